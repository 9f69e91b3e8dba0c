/*
 * Places the panel at fromPos and prepares a paused slide to toPos. Init builds the tween from the
 * positions and duration set at that moment, so later changes to them need another Init.
 */
#include "game/platform/ads/MessageAdsTweenUI.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"

namespace game {

void MessageAdsTweenUI::Init() {
    BasePanelUI::Init();
    eng::RectTransform* rt = CurRectTransform();
    if (!rt) return;
    rt->anchoredPosition = fromPos;
    eng::Handle<eng::RectTransform> target(rt);
    // Init may run again; the previous tween is killed first so that two do not drive the same
    // position.
    tweenPosition.kill();
    // Both lambdas check the handle, so a destroyed panel reads as zero and is not written.
    tweenPosition = eng::Tween::vec2To(
        eng::Handle<eng::Component>(rt), [target] { return target ? target->anchoredPosition : glm::vec2(0); },
        [target](glm::vec2 v) { if (target) target->anchoredPosition = v; }, toPos, tweenDuration);
    tweenPosition.setAutoKill(false).pause();
}

void MessageAdsTweenUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    if (eng::UIButton* b = adsBtn.get())
        b->onClick.AddListener([self = eng::Handle<MessageAdsTweenUI>(this)] {
            if (MessageAdsTweenUI* p = self.get()) p->OnAdsBtnClick();
        });
}

void MessageAdsTweenUI::OnAdsBtnClick() {}

TRICKDOOR_REFLECT(MessageAdsTweenUI) {
    t.base<BasePanelUI>();
    t.field("fromPos", &MessageAdsTweenUI::fromPos);
    t.field("toPos", &MessageAdsTweenUI::toPos);
    t.field("adsBtn", &MessageAdsTweenUI::adsBtn);
    t.field("tweenDuration", &MessageAdsTweenUI::tweenDuration);
    t.operation("OnAdsBtnClick", &MessageAdsTweenUI::OnAdsBtnClick);
}

}  // namespace game
