#include "game/ui/actions/UIAct.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UiTweens.h"

namespace game {

UIAct::UIAct(eng::RectTransform& rectTransform, float duration)
    : Act(rectTransform.engine()), m_rectTransform(&rectTransform), m_duration(duration) {}

UIAct::~UIAct() {
    // The tween reports to this action: it goes with it.
    if (m_tween) m_tween.kill();
}

void UIAct::Play() {
    Act::Play();
    eng::RectTransform* rect = m_rectTransform.get();
    if (!rect) return;  // the element is gone: nothing to animate, nothing will report
    if (m_tween) m_tween.kill();
    m_tween = MakeTween(*rect);
    if (!m_tween) return;
    m_tween.setEase(easeType).setLoops(1, loopStyle).setUpdate(m_realTime).onComplete([this] { Finish(); }).playForward();
}

void UIAct::Stop() {
    // The paused tween is not resumed later: the next Play kills it and begins again from the
    // start value.
    if (m_tween) m_tween.pause();
    Act::Stop();
}

void UIAct::Finish() { Act::Finish(); }

void UIAct::Release() {
    Act::Release();
    if (m_tween) m_tween.kill();
    m_tween = {};
    // With the handle emptied, a Play after Release gets no further than the base call.
    m_rectTransform = {};
}

UIActColor::UIActColor(eng::RectTransform& _rectTransform, glm::vec4 _startColor, glm::vec4 _endColor, float _duration)
    : UIAct(_rectTransform, _duration), m_startColor(_startColor), m_endColor(_endColor) {}

eng::TweenRef UIActColor::MakeTween(eng::RectTransform& rect) {
    eng::UIGraphic* graphic = rect.gameObject().GetComponent<eng::UIGraphic>();
    if (!graphic) return {};
    graphic->color = m_startColor;
    return eng::tweenGraphicColor(*graphic, m_endColor, m_duration);
}

UIActPosition::UIActPosition(eng::RectTransform& _rectTransform, glm::vec3 _startPosition, glm::vec3 _endPosition,
                             float _duration)
    : UIAct(_rectTransform, _duration), m_startPosition(_startPosition), m_endPosition(_endPosition) {}

eng::TweenRef UIActPosition::MakeTween(eng::RectTransform& rect) {
    rect.anchoredPosition = glm::vec2(m_startPosition);
    // The local position is read back so that only its z changes; x and y stay as they are.
    glm::vec3 local = rect.transform().localPosition();
    local.z = m_startPosition.z;
    rect.transform().setLocalPosition(local);
    // The setter below captures copies, so changing the action's public start and end values does
    // not affect a running tween.
    const float z0 = m_startPosition.z, z1 = m_endPosition.z;
    const glm::vec2 from(m_startPosition), to(m_endPosition);
    eng::RectTransform* r = &rect;
    // One tween for all three: the fraction drives the anchored position and the depth together.
    return eng::Tween::floatTo(eng::Handle<eng::Component>(r), [] { return 0.0f; },
                               [r, from, to, z0, z1](float t) {
                                   r->anchoredPosition = from + (to - from) * t;
                                   glm::vec3 p = r->transform().localPosition();
                                   // For a depth from 2 to 6, t = 0.25 gives 2 + 4 * 0.25 = 3.
                                   p.z = z0 + (z1 - z0) * t;
                                   r->transform().setLocalPosition(p);
                               },
                               1.0f, m_duration);
}

UIActScale::UIActScale(eng::RectTransform& _rectTransform, float _startScale, float _endScale, float _duration)
    : UIAct(_rectTransform, _duration), m_startScale(_startScale), m_endScale(_endScale) {}

eng::TweenRef UIActScale::MakeTween(eng::RectTransform& rect) {
    rect.transform().setLocalScale(glm::vec3(m_startScale));
    return eng::Tween::localScale(rect.transform(), glm::vec3(m_endScale), m_duration);
}

}  // namespace game
