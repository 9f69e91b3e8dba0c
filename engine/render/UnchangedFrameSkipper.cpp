#include "engine/render/UnchangedFrameSkipper.h"

#include <utility>

namespace eng {

namespace {

bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.pixelSize == b.pixelSize && a.color == b.color && a.align == b.align && a.wrapWidth == b.wrapWidth &&
           a.richText == b.richText && a.sizeTagScale == b.sizeTagScale && a.drawScale == b.drawScale;
}

}  // namespace

bool UnchangedFrameSkipper::Call::operator==(const Call& o) const {
    if (kind != o.kind || texture != o.texture || color != o.color || width != o.width) return false;
    for (int i = 0; i < 4; ++i)
        if (corners[i].position != o.corners[i].position || corners[i].uv != o.corners[i].uv) return false;
    if (kind != Kind::Text) return true;
    return textBegin == o.textBegin && textSize == o.textSize && sameStyle(style, o.style);
}

UnchangedFrameSkipper::UnchangedFrameSkipper(std::unique_ptr<Renderer> backEnd) : backEnd_(std::move(backEnd)) {}

void UnchangedFrameSkipper::beginFrame(glm::vec4 clearColor) {
    frame_.clearColor = clearColor;
    frame_.outputSize = backEnd_->outputSize();
    frame_.calls.clear();
    frame_.text.clear();
    started_ = false;
    sent_ = 0;
}

UnchangedFrameSkipper::Call& UnchangedFrameSkipper::add(Kind kind) {
    Call& c = frame_.calls.emplace_back();
    c.kind = kind;
    c.texture = TextureRef{};
    c.color = glm::vec4(0);
    c.width = 0;
    c.style = TextStyle{};
    c.textBegin = c.textSize = 0;
    for (QuadVertex& v : c.corners) v = QuadVertex{glm::vec2(0), glm::vec2(0)};
    return c;
}

void UnchangedFrameSkipper::drawQuad(TextureRef tex, const QuadVertex (&corners)[4], glm::vec4 color) {
    Call& c = add(Kind::Quad);
    c.texture = tex;
    for (int i = 0; i < 4; ++i) c.corners[i] = corners[i];
    c.color = color;
}

void UnchangedFrameSkipper::fillQuad(const glm::vec2 (&corners)[4], glm::vec4 color) {
    Call& c = add(Kind::Fill);
    for (int i = 0; i < 4; ++i) c.corners[i].position = corners[i];
    c.color = color;
}

void UnchangedFrameSkipper::drawLine(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
    Call& c = add(Kind::Line);
    c.corners[0].position = a;
    c.corners[1].position = b;
    c.width = width;
    c.color = color;
}

void UnchangedFrameSkipper::drawText(std::string_view utf8, glm::vec2 origin, const TextStyle& style,
                                     float angleDegrees) {
    Call& c = add(Kind::Text);
    c.corners[0].position = origin;
    c.width = angleDegrees;
    c.style = style;
    c.textBegin = frame_.text.size();
    c.textSize = utf8.size();
    frame_.text.append(utf8);
}

void UnchangedFrameSkipper::sendTo(size_t end) {
    if (!started_) {
        backEnd_->beginFrame(frame_.clearColor);
        started_ = true;
    }
    for (; sent_ < end; ++sent_) {
        const Call& c = frame_.calls[sent_];
        switch (c.kind) {
            case Kind::Quad: backEnd_->drawQuad(c.texture, c.corners, c.color); break;
            case Kind::Fill: {
                const glm::vec2 q[4] = {c.corners[0].position, c.corners[1].position, c.corners[2].position,
                                        c.corners[3].position};
                backEnd_->fillQuad(q, c.color);
                break;
            }
            case Kind::Line: backEnd_->drawLine(c.corners[0].position, c.corners[1].position, c.width, c.color); break;
            case Kind::Text:
                backEnd_->drawText(std::string_view(frame_.text).substr(c.textBegin, c.textSize),
                                   c.corners[0].position, c.style, c.width);
                break;
        }
    }
}

bool UnchangedFrameSkipper::capturePng(const std::string& path) {
    sendTo(frame_.calls.size());
    return backEnd_->capturePng(path);
}

void UnchangedFrameSkipper::endFrame() {
    if (!started_ && !invalid_ && frame_ == presented_) {
        ++framesSkipped_;
        return;
    }
    sendTo(frame_.calls.size());
    backEnd_->endFrame();
    invalid_ = false;
    ++framesDrawn_;
    std::swap(frame_, presented_);  // both keep their capacity: no allocation once warmed up
}

}  // namespace eng
