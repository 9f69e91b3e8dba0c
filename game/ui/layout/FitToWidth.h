#pragma once
// Shrinks a UI element laid out for a wide canvas into a narrower one: its scale (about its pivot)
// becomes the share of `contentWidth` that the parent's width holds, at most 1, so everything
// drawn within contentWidth of the centre stays on screen (the level select's board and arrows in
// a portrait window). Followed every frame, so a resize refits it.
#include "engine/scene/Component.h"

namespace game {

class FitToWidth : public eng::Component {
public:
    float contentWidth = 1920;  // canvas units the content needs across

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
    // The scale for a parent `width` canvas units wide.
    float ScaleFor(float width) const;
};

}  // namespace game
