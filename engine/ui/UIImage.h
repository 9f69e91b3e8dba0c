#pragma once
// A picture (or a plain coloured rectangle when it has no sprite) filling its rectangle.
// Sliced images keep their border insets (left, top, right, bottom, in picture pixels) unstretched;
// filled images show the fraction fillAmount of the picture, from the left (fillOrigin 0) or
// the right (1).
#include <string>
#include <string_view>

#include "engine/ui/UIGraphic.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };

class UIImage : public UIGraphic {
public:
    std::string sprite;  // resource path, "UI/btn_play"
    ImageType type = ImageType::Simple;
    glm::vec4 border{0.0f};
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool preserveAspect = false;

    // Size of the picture in pixels (zero when it cannot be loaded or the back end draws nothing).
    glm::vec2 nativeSize() const;
    // The rectangle takes the picture's size.
    void SetNativeSize();
    // Shown instead of `sprite` while not empty (a button's pressed picture).
    // Called every frame by a held button: the same picture again changes (and allocates) nothing.
    void setSpriteOverride(std::string_view path) {
        if (override_ != path) override_.assign(path);
    }
    const std::string& shownSprite() const { return override_.empty() ? sprite : override_; }

    void draw(Renderer& renderer, const UIDrawContext& ctx) override;

private:
    std::string override_;
};

}  // namespace eng
