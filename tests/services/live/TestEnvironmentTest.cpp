// ctest hands these tests a list of variables (CMakeLists.txt): the services' folder and the
// drivers that keep them off the machine's screen and speakers. Every one of them must arrive, not
// only the first of the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(TestEnvironmentTest, EveryVariableOfTheListReachesTheTest) {
    if (!std::getenv("TRICKDOOR_TEST_SERVICES")) GTEST_SKIP() << "not run by ctest";
    const struct {
        const char* name;
        const char* value;
    } expected[] = {{"SDL_VIDEODRIVER", "dummy"},
                    {"SDL_AUDIODRIVER", "dummy"},
                    {"SDL_RENDER_DRIVER", "software"}};
    for (const auto& e : expected) {
        const char* got = std::getenv(e.name);
        EXPECT_EQ(got ? std::string(got) : "(unset)", e.value) << e.name;
    }
}

}  // namespace
