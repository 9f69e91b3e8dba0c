// The program of the tests against the running local services: the engine's and the game's types
// are registered once, and every test runs in an engine context of its own.
#include <gtest/gtest.h>

#include <memory>

#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "engine/reflect/Registry.h"
#include "game/GameTypes.h"

namespace {
class FreshEngineContext : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { context_ = std::make_unique<eng::EngineContext>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { context_.reset(); }
    std::unique_ptr<eng::EngineContext> context_;
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEngineContext);
    if (!game::registerAllTypes(eng::Registry::process())) return 1;
    return RUN_ALL_TESTS();
}
