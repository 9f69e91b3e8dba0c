#pragma once
// The small set of moves the panels make: anchored-position slides, alpha fades, the button click
// sound, and wiring a button to a member of a panel that may be gone by the time it is pressed.
#include <glm/glm.hpp>
#include <initializer_list>

#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIButton.h"

namespace eng {
class RectTransform;
class UIGraphic;
class World;
}  // namespace eng

namespace game {
class BasePanelUI;
}  // namespace game

namespace game::PanelUtil {

// Slides the anchored position to `end`; game time unless `realTime`.
eng::TweenRef SlideTo(eng::RectTransform& rect, glm::vec2 end, float duration, bool realTime);
// Slides only the anchored x.
eng::TweenRef SlideXTo(eng::RectTransform& rect, float endX, float duration, bool realTime);
// Fades the graphic's alpha to `end`.
eng::TweenRef FadeTo(eng::UIGraphic& graphic, float end, float duration, bool realTime);

// "Button_UI", no loop, volume 1.
void PlayButtonSound(eng::World& world);
// The sound button of the pause and settings panels: sound and music off together, or on again.
void ToggleSoundAndMusic(eng::World& world);

// Adds a click listener that calls `method` on `self` while `self` still exists; nothing when
// the button is not set.
template <class P>
void OnClick(const eng::Handle<eng::UIButton>& button, P* self, void (P::*method)()) {
    eng::UIButton* b = button.get();
    if (!b) return;
    b->onClick.AddListener([panel = eng::Handle<P>(self), method] {
        if (P* p = panel.get()) (p->*method)();
    });
}

// Whether a shown panel other than those in `except` is drawn over `panel` (sits on a later sibling
// of its holder). Esc goes to the top-most dialog only.
bool ShownPanelAbove(const BasePanelUI& panel, std::initializer_list<const BasePanelUI*> except = {});

}  // namespace game::PanelUtil
