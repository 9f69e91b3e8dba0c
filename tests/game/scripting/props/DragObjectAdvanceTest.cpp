#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/input/Input.h"
#include "engine/input/WorldPick.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/Transform.h"
#include "game/scripting/props/DragObjectAdvance.h"
#include "tests/engine/support/EngineFixture.h"

namespace game::test {
namespace {

// A camera over a 1920 x 1080 window whose renderer draws at another size, as on a high-density
// display or in a headless run: pointer pixels are the window's.
struct OutputCase {
    const char* name;
    // Pixel size given to the renderer. The window stays 1920 x 1080 in every case, and all three
    // sizes share its 16:9 shape.
    glm::ivec2 output;
};

class DragObjectAdvanceTest : public eng::test::EngineFixture, public ::testing::WithParamInterface<OutputCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        clean();
        engine().input.setScreenSize({1920, 1080});
        engine().installRenderer(std::make_unique<eng::NullRenderer>(GetParam().output));
        const auto data = nlohmann::json::parse(R"({ "name": "Level", "children": [
            { "name": "Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
            { "name": "Bridge", "position": [-5.5, 1.5], "components": [ { "type": "BoxCollider2D", "size": [2, 0.4] },
                                                                       { "type": "DragObjectAdvance" } ] } ] })");
        std::vector<eng::LoadProblem> problems;
        eng::GameObject* root = engine().loader.instantiateJson(data, "Level/Test", nullptr, &problems);
        for (const auto& p : problems) ADD_FAILURE() << p.text();
        bridge = &root->transform().find("Bridge")->gameObject();
        frame();
    }
    void TearDown() override {
        clean();
        engine().installRenderer(std::make_unique<eng::NullRenderer>());
        EngineFixture::TearDown();
    }
    void clean() {
        engine().input.reset();
        engine().physics.reset();
    }
    void frame() { engine().frame.run(0.02f); }
    glm::vec2 pixel(glm::vec2 world) { return engine().pick.worldToScreen(glm::vec3(world, 0.0f)); }
    glm::vec2 at() const { return glm::vec2(bridge->transform().position()); }

    eng::GameObject* bridge = nullptr;
};

TEST_P(DragObjectAdvanceTest, TheGrabPointStaysUnderTheFinger) {
    engine().input.injectPointerDown(3, pixel({-5.2f, 1.6f}));
    frame();
    engine().input.injectPointerMove(3, pixel({-1.2f, -1.4f}));
    frame();
    EXPECT_NEAR(at().x, -1.5f, 1e-3f);
    EXPECT_NEAR(at().y, -1.5f, 1e-3f);
    EXPECT_NEAR(bridge->transform().position().z, 0.0f, 1e-3f);  // its depth stays
}

// A fast flick can lift the finger in the frame of its last move: the object still ends where it let go.
TEST_P(DragObjectAdvanceTest, AMoveAndReleaseInOneFrameEndAtTheReleasePoint) {
    engine().input.injectPointerDown(3, pixel({-5.5f, 1.5f}));
    frame();
    engine().input.injectPointerMove(3, pixel({-2.0f, -1.0f}));
    frame();
    engine().input.injectPointerMove(3, pixel({0.0f, -2.7f}));
    engine().input.injectPointerUp(3, pixel({0.0f, -2.7f}));
    frame();
    EXPECT_NEAR(at().x, 0.0f, 1e-3f);
    EXPECT_NEAR(at().y, -2.7f, 1e-3f);

    engine().input.injectPointerDown(4, pixel({5.0f, 3.0f}));  // a later press beside it drags nothing
    frame();
    engine().input.injectPointerMove(4, pixel({6.0f, 3.0f}));
    frame();
    EXPECT_NEAR(at().x, 0.0f, 1e-3f);
}

TEST_P(DragObjectAdvanceTest, ClosedItStaysPutThroughTheRelease) {
    engine().input.injectPointerDown(3, pixel({-5.5f, 1.5f}));
    frame();
    engine().input.injectPointerMove(3, pixel({-3.0f, 1.5f}));
    frame();
    bridge->GetComponent<DragObjectAdvance>()->Close();
    engine().input.injectPointerMove(3, pixel({2.0f, 1.5f}));
    engine().input.injectPointerUp(3, pixel({2.0f, 1.5f}));
    frame();
    EXPECT_NEAR(at().x, -3.0f, 1e-3f);
}

// The last argument names each instance after its case. GoogleTest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outputs, DragObjectAdvanceTest,
                         ::testing::Values(OutputCase{"SameAsWindow", {1920, 1080}}, OutputCase{"Smaller", {1280, 720}},
                                           OutputCase{"HighDensity", {3840, 2160}}),
                         [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
