#pragma once
// The open and close of a box that slides in on real time over a dimming background and stops
// game time while it is up. The scale it stopped is given back only once the closing slide is over,
// so nothing in the level moves while the box is still on screen.
#include <glm/glm.hpp>

#include "engine/scene/Handle.h"
#include <memory>

#include "game/ui/actions/Act.h"

namespace eng {
class RectTransform;
class UIImage;
}  // namespace eng

namespace game {

class BasePanelUI;

class TimeStopBox {
public:
    // Bound to the panel's own fields, read at each call: level data may set them after construction.
    TimeStopBox(BasePanelUI& panel, const eng::Handle<eng::RectTransform>& box, const eng::Handle<eng::UIImage>& bg,
                const glm::vec2& showPos, const glm::vec2& hidePos, float& timeS);
    TimeStopBox(const TimeStopBox&) = delete;
    TimeStopBox& operator=(const TimeStopBox&) = delete;

    // The panel's Show up to its own parts: false, doing nothing, while the box is open and not
    // closing (saving the time scale then would save 0). Reopening during the closing slide keeps
    // the scale saved by the first opening.
    bool Open();
    // The animated hide: slides out, then the panel's (virtual) Hide. Without a box, hides at once.
    void Close();
    // The panel's Hide: stops the slides, runs `putAway` (what goes away with the box), hides the
    // panel and gives the saved time scale back.
    template <class F>
    void Hide(F&& putAway) {
        closing_ = false;
        stopMoving();
        putAway();
        hideAndGiveTimeBack();
    }
    void Hide() {
        Hide([] {});
    }

    // Between Close and the end of its slide.
    bool IsClosing() const { return closing_; }

private:
    void play(glm::vec2 boxTo, float boxSeconds, float bgAlpha, float bgSeconds);
    void stopMoving();
    void hideAndGiveTimeBack();

    BasePanelUI& panel_;
    const eng::Handle<eng::RectTransform>& box_;
    const eng::Handle<eng::UIImage>& bg_;
    const glm::vec2& showPos_;
    const glm::vec2& hidePos_;
    float& timeS_;
    bool timeSaved_ = false;  // timeS_ holds a scale to give back
    bool closing_ = false;
    std::shared_ptr<ActParallel> move_;     // the slide and the fade now playing
    std::shared_ptr<ActParallel> retired_;  // the last one stopped
};

}  // namespace game
