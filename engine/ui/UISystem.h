#pragma once
// The UI's two frame duties: pointer input once per frame, drawing every canvas after the world.
// It also keeps the list of enabled canvases, which drawing and raycasts walk.
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/UIGraphic.h"

namespace eng {

class Canvas;
class EngineContext;
class Renderer;

class UISystem {
public:
    explicit UISystem(EngineContext& ctx) : ctx_(ctx) {}
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Pointer events to widgets. Called by the frame function right after Input::beginFrame().
    void update();
    // Every active root canvas, over the world, in sorting and sibling order.
    void draw(Renderer& renderer);

    // Canvas units to output pixels for one canvas on a back end.
    UIDrawContext drawContext(const Canvas& canvas, Renderer& renderer) const;
    // The back end used for text measurement outside drawing; the context's renderer unless a
    // test puts another in place (null puts it back).
    Renderer& renderer();
    void setRenderer(Renderer* renderer) { overrideRenderer_ = renderer; }

    // Every enabled root canvas on an active object, lowest sortingOrder first.
    std::vector<Canvas*> rootCanvases();
    void rootCanvases(std::vector<Canvas*>& out);  // the same into a kept list
    // Called by a canvas as it is enabled and disabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(const Canvas& canvas);

private:
    EngineContext& ctx_;
    Renderer* overrideRenderer_ = nullptr;
    std::vector<Handle<Canvas>> canvases_;  // enabled canvases, in the order they were enabled
    std::vector<Canvas*> drawList_;         // kept between frames
};

}  // namespace eng
