#pragma once
// Sizes a full-screen picture so that it covers the canvas without distortion.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class RectTransform;
class UIImage;
}  // namespace eng

namespace game {

class BackgroundFitter : public eng::Component {
public:
    eng::Handle<eng::RectTransform> m_uiCanvasRect;
    eng::Handle<eng::RectTransform> m_painting;
    eng::Handle<eng::UIImage> m_image;

    void Start() override;
    // Optionally a new picture (a resource path), then the cover fit.
    void SetImageSize(const std::string& _sprite = "");
};

}  // namespace game
