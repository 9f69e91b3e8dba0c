#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/TextAlignNames.h"

namespace eng {

TRICKDOOR_REFLECT(TextMesh) {
    t.base<Renderable>();
    t.field("text", &TextMesh::text);
    t.field("characterSize", &TextMesh::characterSize);
    t.field("fontSize", &TextMesh::characterSize);
    t.field("size", &TextMesh::characterSize);
    t.field("color", &TextMesh::color);
    t.field("anchor", &TextMesh::anchor);
    t.field("alignment", &TextMesh::alignment);
    t.field("wrapWidth", &TextMesh::wrapWidth);
    t.field("richText", &TextMesh::richText);
}

TextMesh::Placement TextMesh::placement(Renderer& renderer, const CameraView& view) const {
    const Transform& tf = transform();
    const float scale = std::abs(tf.lossyScale().y);
    TextStyle style;
    style.pixelSize = characterSize * scale * view.pixelsPerUnit;
    style.sizeTagScale = style.pixelSize / 32.0f;  // <size=N> is relative to a 32-pixel line
    style.color = color;
    style.align = alignment;
    style.wrapWidth = wrapWidth * scale * view.pixelsPerUnit;
    style.richText = richText;

    const glm::vec2 block = renderer.measureText(text, style);
    const int a = int(anchor);
    const int column = a % 3, row = a / 3;
    // Offset from the anchor point to the block's top-left, in unrotated screen pixels.
    const float left = column == 0 ? 0.0f : column == 1 ? -block.x * 0.5f : -block.x;
    const float top = row == 0 ? 0.0f : row == 1 ? -block.y * 0.5f : -block.y;
    const float alignX = alignment == TextAlign::Left ? 0.0f : alignment == TextAlign::Center ? block.x * 0.5f : block.x;
    const glm::vec2 offset(left + alignX, top);

    // Screen angle: the object's turn in the world, seen through the camera's roll (clockwise on screen).
    const glm::vec3 right = tf.rotation() * glm::vec3(1, 0, 0);
    const float worldAngle = glm::degrees(std::atan2(right.y, right.x));
    const float angle = -(worldAngle - view.rollDegrees);
    const float r = glm::radians(angle);
    const float c = std::cos(r), s = std::sin(r);
    const glm::vec2 anchorPx = view.toScreen2(tf.position());
    return Placement{anchorPx + glm::vec2(offset.x * c - offset.y * s, offset.x * s + offset.y * c), style, angle};
}

void TextMesh::draw(Renderer& renderer, const CameraView& view) {
    if (text.empty() || color.a <= 0) return;
    const Placement p = placement(renderer, view);
    renderer.drawText(text, p.origin, p.style, p.angleDegrees);
}

}  // namespace eng
