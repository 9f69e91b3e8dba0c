/*
 * Draws a polyline by mapping its world points through the camera view and sending one line per
 * segment to the renderer, with the width scaled to pixels.
 */
#include "engine/render/LineRenderer.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace eng {

TRICKDOOR_REFLECT(LineRenderer) {
    t.base<Renderable>();
    t.field("points", &LineRenderer::points);
    t.field("width", &LineRenderer::width);
    t.field("color", &LineRenderer::color);
    t.field("loop", &LineRenderer::loop);
}

void LineRenderer::draw(Renderer& renderer, const CameraView& view) {
    if (points.size() < 2 || color.a <= 0) return;
    const float px = width * view.pixelsPerUnit;
    for (size_t i = 0; i + 1 < points.size(); ++i) renderer.drawLine(view.toScreen2(points[i]), view.toScreen2(points[i + 1]), px, color);
    // With two points the closing line would cover the existing segment again.
    if (loop && points.size() > 2) renderer.drawLine(view.toScreen2(points.back()), view.toScreen2(points.front()), px, color);
}

}  // namespace eng
