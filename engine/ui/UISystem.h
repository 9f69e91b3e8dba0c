#pragma once
// The UI's two frame duties: pointer input once per frame, drawing every canvas after the world.
#include "engine/ui/UIGraphic.h"

namespace eng {

class Canvas;
class Renderer;

class UISystem {
public:
    // Pointer events to widgets. Called by the frame function right after Input::beginFrame().
    static void update();
    // Every active root canvas, over the world, in sorting and sibling order.
    static void draw(Renderer& renderer);

    // Canvas units to output pixels for one canvas on a back end.
    static UIDrawContext drawContext(const Canvas& canvas, Renderer& renderer);
    // The back end used for text measurement outside drawing; Renderer::current() unless a test
    // puts another in place (null puts it back).
    static Renderer& renderer();
    static void setRenderer(Renderer* renderer);
};

}  // namespace eng
