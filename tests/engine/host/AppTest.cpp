#include <gtest/gtest.h>

#include "engine/host/App.h"

namespace eng {
namespace {

TEST(AppTest, PicksSoftwareDrawingWhereOpenGlWouldBeEmulated) {
    struct Case {
        RendererChoice choice;
        const char* sdlDriver;
        bool device;
        bool software;
    };
    const Case cases[] = {
        {RendererChoice::Auto, "", true, false},
        {RendererChoice::Auto, "", false, true},             // Xvfb, a container: no GPU to draw with
        {RendererChoice::Auto, "software", true, true},      // SDL told directly
        {RendererChoice::Auto, "opengl", false, false},      // ... either way
        {RendererChoice::Hardware, "", false, false},        // the player's choice wins
        {RendererChoice::Hardware, "software", true, false},
        {RendererChoice::Software, "opengl", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::drawsInSoftware(c.choice, c.sdlDriver, c.device), c.software)
            << int(c.choice) << " " << c.sdlDriver << " " << c.device;
}

}  // namespace
}  // namespace eng
