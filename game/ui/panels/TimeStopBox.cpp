#include "game/ui/panels/TimeStopBox.h"

#include "engine/host/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/framework/BasePanelUI.h"
#include "game/ui/actions/UIAct.h"

namespace game {

TimeStopBox::TimeStopBox(BasePanelUI& panel, const eng::Handle<eng::RectTransform>& box, const eng::Handle<eng::UIImage>& bg,
                         const glm::vec2& showPos, const glm::vec2& hidePos, float& timeS)
    : panel_(panel), box_(box), bg_(bg), showPos_(showPos), hidePos_(hidePos), timeS_(timeS) {}

bool TimeStopBox::Open() {
    if (panel_.IsShow() && !closing_) return false;
    const bool reopening = closing_;
    closing_ = false;
    stopMoving();
    panel_.BasePanelUI::Show();
    // Reopened during the closing slide: time still stands and timeS_ still holds the scale to restore.
    if (!reopening || !timeSaved_) {
        timeS_ = panel_.engine().time.timeScale();
        timeSaved_ = true;
    }
    panel_.engine().time.setTimeScale(0);
    play(showPos_, 0.5f, 0.2f, 0.3f);
    return true;
}

void TimeStopBox::play(glm::vec2 boxTo, float boxSeconds, float bgAlpha, float bgSeconds) {
    // The box slides and the background fades together, from wherever they are now, on real time
    // (game time stands while the box is up).
    eng::EngineContext& engine = panel_.engine();
    move_ = std::make_shared<ActParallel>(engine);
    move_->SetRealTime(true);
    if (eng::RectTransform* box = box_.get()) {
        const glm::vec3 from(box->anchoredPosition, box->transform().localPosition().z);
        move_->AddChildAct(std::make_shared<UIActPosition>(*box, from, glm::vec3(boxTo, from.z), boxSeconds));
    }
    if (eng::UIImage* bg = bg_.get()) {
        if (eng::RectTransform* rect = bg->GetComponent<eng::RectTransform>()) {
            const glm::vec4 from = bg->color;
            move_->AddChildAct(std::make_shared<UIActColor>(*rect, from, glm::vec4(glm::vec3(from), bgAlpha), bgSeconds));
        }
    }
    if (!move_->children().empty()) move_->Play();
}

void TimeStopBox::Close() {
    if (!panel_.IsShow() || closing_) return;
    closing_ = true;
    stopMoving();
    if (!box_.get()) {
        panel_.Hide();
        return;
    }
    play(hidePos_, 0.5f, 0.0f, 0.38f);
    // Both have ended once the slide has (the fade is the shorter): then the panel hides. The box
    // lives inside the panel: while the handle reads the panel, `this` is there too.
    move_->SetFinishCallBack([panel = eng::Handle<BasePanelUI>(&panel_), this](Act&) {
        if (BasePanelUI* p = panel.get(); p && closing_) p->Hide();
    });
}

void TimeStopBox::stopMoving() {
    if (!move_) return;
    // Stopped where they are and released. The tree is kept until the next stop: this may run
    // inside its own finish (the closing slide's end hides the panel).
    retired_ = std::move(move_);
    retired_->Stop();
    retired_->Release();
}

void TimeStopBox::hideAndGiveTimeBack() {
    panel_.BasePanelUI::Hide();
    if (timeSaved_) {
        panel_.engine().time.setTimeScale(timeS_);
        timeSaved_ = false;
    }
}

}  // namespace game
