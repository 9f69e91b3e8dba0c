/*
 * Shows one notice by restarting the holder's slide, showing the panel with its hide callback, and
 * timing the Hide. A view is reused, so each call first clears what the previous one left running.
 */
#include "game/ui/framework/MessageTipUI.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

void MessageTipUI::ShowTip(const std::string& tip, BtnEventCallBack onHideCallBack, float _hideTime) {
    tweenPos.kill();
    if (eng::RectTransform* rt = CurRectTransform()) {
        rt->anchoredPosition = tweenFrom;
        eng::Handle<eng::RectTransform> target(rt);
        // The slide and the hide timer both take _hideTime, so the view reaches tweenTo about when
        // it disappears.
        tweenPos = eng::Tween::vec2To(
            eng::Handle<eng::Component>(rt), [target] { return target ? target->anchoredPosition : glm::vec2(0); },
            [target](glm::vec2 v) { if (target) target->anchoredPosition = v; }, tweenTo, _hideTime);
    }
    Show(std::move(onHideCallBack));
    if (eng::UIText* label = content.get()) label->text = tip;
    // A Hide still pending from an earlier tip would cut this one short.
    CancelInvoke();
    Invoke("Hide", _hideTime, [this] { Hide(); });
}

TRICKDOOR_REFLECT(MessageTipUI) {
    t.base<BasePanelUI>();
    t.field("bgImage", &MessageTipUI::bgImage);
    t.field("content", &MessageTipUI::content);
    t.field("tweenFrom", &MessageTipUI::tweenFrom);
    t.field("tweenTo", &MessageTipUI::tweenTo);
}

}  // namespace game
