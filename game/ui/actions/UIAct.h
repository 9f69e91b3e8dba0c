#pragma once
// Actions that animate one UI element through a tween: its colour (the element's graphic), its
// position (anchored position; z is the element's local depth) or its scale (all three axes).
// The action finishes when its tween reports the end.
#include <glm/glm.hpp>

#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/actions/Act.h"

namespace game {

class UIAct : public Act {
public:
    explicit UIAct(eng::RectTransform& rectTransform, float duration);
    ~UIAct() override;

    void Play() override;
    void Stop() override;
    void Finish() override;
    void Release() override;

    void SetEaseType(eng::Ease _easeType) { easeType = _easeType; }
    void SetLoopStyle(eng::LoopType _loopStyle) { loopStyle = _loopStyle; }

    eng::Ease easeType = eng::Ease::Unset;
    eng::LoopType loopStyle = eng::LoopType::Restart;

    eng::RectTransform* rectTransform() const { return m_rectTransform.get(); }
    const eng::TweenRef& tween() const { return m_tween; }

protected:
    // Puts the start value on the element and makes the tween to the end value.
    virtual eng::TweenRef MakeTween(eng::RectTransform& rect) = 0;

    eng::Handle<eng::RectTransform> m_rectTransform;
    float m_duration = 0.0f;
    eng::TweenRef m_tween;
};

class UIActColor : public UIAct {
public:
    UIActColor(eng::RectTransform& _rectTransform, glm::vec4 _startColor, glm::vec4 _endColor, float _duration);
    glm::vec4 m_startColor, m_endColor;

protected:
    eng::TweenRef MakeTween(eng::RectTransform& rect) override;
};

class UIActPosition : public UIAct {
public:
    UIActPosition(eng::RectTransform& _rectTransform, glm::vec3 _startPosition, glm::vec3 _endPosition, float _duration);
    glm::vec3 m_startPosition, m_endPosition;

protected:
    eng::TweenRef MakeTween(eng::RectTransform& rect) override;
};

class UIActScale : public UIAct {
public:
    UIActScale(eng::RectTransform& _rectTransform, float _startScale, float _endScale, float _duration);
    float m_startScale, m_endScale;

protected:
    eng::TweenRef MakeTween(eng::RectTransform& rect) override;
};

}  // namespace game
