#pragma once
// Grows into the full BasePanelUI; keep these members.
#include "engine/scene/Component.h"

namespace game {

class BasePanelUI : public eng::Component {
public:
    virtual void Show() { isShow_ = true; }
    virtual void Hide() { isShow_ = false; }
    bool IsShow() const { return isShow_; }

private:
    bool isShow_ = false;
};

}  // namespace game
