/*
 * Opens and closes a panel's sliding box while holding the game's time scale at zero. Open shows
 * the panel, saves the scale and starts the slide and fade; Close slides out and, on completion,
 * calls the panel's virtual Hide, which is expected to come back through this class's Hide to
 * restore the scale. Closing_ and timeSaved_ carry the state between these steps, so a Close can
 * be overtaken by a new Open.
 */
#include "game/ui/panels/TimeStopBox.h"

#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/framework/BasePanelUI.h"
#include "game/ui/panels/PanelUtil.h"

namespace game {

TimeStopBox::TimeStopBox(BasePanelUI& panel, const eng::Handle<eng::RectTransform>& box, const eng::Handle<eng::UIImage>& bg,
                         const glm::vec2& showPos, const glm::vec2& hidePos, float& timeS)
    : panel_(panel), box_(box), bg_(bg), showPos_(showPos), hidePos_(hidePos), timeS_(timeS) {}

bool TimeStopBox::Open() {
    if (panel_.IsShow() && !closing_) return false;
    const bool reopening = closing_;
    closing_ = false;
    stopMoving();
    // The qualified call bypasses the panel's own Show override, which is the caller of Open and
    // would otherwise be entered again.
    panel_.BasePanelUI::Show();
    // Reopened during the closing slide: time still stands and timeS_ still holds the scale to restore.
    if (!reopening || !timeSaved_) {
        timeS_ = eng::Time::timeScale();
        timeSaved_ = true;
    }
    eng::Time::setTimeScale(0);
    if (eng::RectTransform* box = box_.get()) slide_ = PanelUtil::SlideTo(*box, showPos_, 0.5f, true);
    if (eng::UIImage* bg = bg_.get()) fade_ = PanelUtil::FadeTo(*bg, 0.2f, 0.3f, true);
    return true;
}

void TimeStopBox::Close() {
    if (!panel_.IsShow() || closing_) return;
    closing_ = true;
    stopMoving();
    if (eng::RectTransform* box = box_.get()) {
        slide_ = PanelUtil::SlideTo(*box, hidePos_, 0.5f, true);
        // The box lives inside the panel: while the handle reads the panel, `this` is there too.
        slide_.onComplete([panel = eng::Handle<BasePanelUI>(&panel_), this] {
            if (BasePanelUI* p = panel.get(); p && closing_) p->Hide();
        });
    }
    if (eng::UIImage* bg = bg_.get()) fade_ = PanelUtil::FadeTo(*bg, 0.0f, 0.38f, true);
    // With no box there is no slide whose completion could hide the panel.
    if (!box_.get()) panel_.Hide();
}

void TimeStopBox::stopMoving() {
    slide_.kill();
    fade_.kill();
}

void TimeStopBox::hideAndGiveTimeBack() {
    panel_.BasePanelUI::Hide();
    // A repeated Hide finds the flag cleared and leaves the current time scale alone.
    if (timeSaved_) {
        eng::Time::setTimeScale(timeS_);
        timeSaved_ = false;
    }
}

}  // namespace game
