/*
 * Gives panels shared helpers for tweens, sound and stacking order. The tween helpers start the
 * motion, choose its clock and hand back the tween, so the caller can attach a completion step.
 * The rest hold no state of their own: they ask the sound manager or the scene tree at each call.
 */
#include "game/ui/panels/PanelUtil.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UiTweens.h"
#include "game/services/ESoundType.h"
#include "game/services/SoundManager.h"
#include "game/ui/framework/BasePanelUI.h"

namespace game::PanelUtil {

eng::TweenRef SlideTo(eng::RectTransform& rect, glm::vec2 end, float duration, bool realTime) {
    eng::TweenRef tween = eng::tweenAnchorPos(rect, end, duration);
    tween.setUpdate(realTime);
    return tween;
}

eng::TweenRef SlideXTo(eng::RectTransform& rect, float endX, float duration, bool realTime) {
    // Both callbacks go through this handle, so a rect destroyed in mid-slide is skipped. Only x
    // is written, which leaves y free for other code.
    eng::Handle<eng::RectTransform> target(&rect);
    eng::TweenRef tween = eng::Tween::floatTo(
        eng::Handle<eng::Component>(&rect), [target] { return target.get() ? target->anchoredPosition.x : 0.0f; },
        [target](float x) {
            if (eng::RectTransform* r = target.get()) r->anchoredPosition.x = x;
        },
        endX, duration);
    tween.setUpdate(realTime);
    return tween;
}

eng::TweenRef FadeTo(eng::UIGraphic& graphic, float end, float duration, bool realTime) {
    eng::TweenRef tween = eng::tweenImageAlpha(graphic, end, duration);
    tween.setUpdate(realTime);
    return tween;
}

void ToggleSoundAndMusic(eng::World& world) {
    SoundManager& sound = *SoundManager::Instance(world);
    // The sound state alone decides, and music follows it, so the two are switched the same way
    // even if they differed before.
    if (sound.SoundOpen()) {
        sound.StopSound();
        sound.StopMusic();
    } else {
        sound.ResumeSound();
        sound.ResumeMusic();
    }
}

void PlayButtonSound(eng::World& world) { SoundManager::Instance(world)->PlayAudio(ToString(ESoundType::Button_UI), false, 1.0f); }

bool ShownPanelAbove(const BasePanelUI& panel, std::initializer_list<const BasePanelUI*> except) {
    const eng::Transform* holder = &panel.transform();
    const eng::Transform* parent = holder->parent();
    // A panel without a parent has no siblings that could cover it.
    if (!parent) return false;
    bool above = false;
    for (const eng::Transform* sibling : parent->children()) {
        if (sibling == holder) {
            above = true;
            continue;
        }
        // Siblings before the panel's own holder lie beneath it. For children A, panel, B only B
        // can count, and only while it is active and its panel reports itself shown.
        if (!above || !sibling->gameObject().activeInHierarchy()) continue;
        const BasePanelUI* other = sibling->gameObject().GetComponent<BasePanelUI>();
        if (!other || !other->IsShow()) continue;
        bool skipped = false;
        // Compares identity, so a null entry in the list matches nothing.
        for (const BasePanelUI* e : except) skipped = skipped || e == other;
        if (!skipped) return true;
    }
    return false;
}

}  // namespace game::PanelUtil
