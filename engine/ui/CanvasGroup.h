#pragma once
// Settings for a whole branch of the UI: alpha multiplies everything beneath, interactable false
// switches its buttons off, blocksRaycasts false lets pointers through to whatever lies behind.
#include "engine/scene/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined over the object and its parents (up to a group that ignores its parents).
    static float alphaOf(const GameObject& object);
    static bool interactableOf(const GameObject& object);
    static bool blocksRaycastsOf(const GameObject& object);
};

}  // namespace eng
