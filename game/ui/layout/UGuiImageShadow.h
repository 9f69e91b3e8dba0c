#pragma once
// A drop shadow for a UI image: a tinted copy of the picture, made once at start-up as the image's
// first sibling (so it is drawn beneath it) and kept at `offset` from it after every frame's
// updates. The picture, size and colour are taken once; position, rotation and scale follow.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class GameObject;
class UIImage;
}  // namespace eng

namespace game {

class UGuiImageShadow : public eng::Component {
public:
    glm::vec3 offset{3.0f, 3.0f, 0.0f};  // canvas units; y up
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.3f};
    eng::Handle<eng::UIImage> curImage;
    eng::Handle<eng::UIImage> shadowImage;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void InitShadow();
    void UpdateShadow();
};

}  // namespace game
