#pragma once
// What the world drawing collects: sprites, world text, lines and particles, each with a sorting order.
#include <cstdint>

#include "engine/scene/Component.h"

namespace eng {

class Renderer;
struct CameraView;

class Renderable : public Component {
public:
    Renderable();
    int sortingOrder = 0;

    // Drawn after everything of a lower sorting order, then farther (larger z) before nearer.
    virtual void draw(Renderer& renderer, const CameraView& view) = 0;
    uint64_t creationIndex() const { return creationIndex_; }

private:
    uint64_t creationIndex_;
};

}  // namespace eng
