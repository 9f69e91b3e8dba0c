#pragma once
// Base of every menu, dialog and overlay. The component sits on a holder that stays active; what
// the player sees is the content root `rootRect`, switched on by Show and off by Hide.
#include <concepts>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace eng {
class RectTransform;
class UIButton;
}  // namespace eng

namespace game {

class BasePanelUI : public eng::Component {
public:
    // A no-argument reaction (panel hidden, OK, cancel). Multicast: combined targets run in the
    // order they were added.
    class BtnEventCallBack {
    public:
        BtnEventCallBack() = default;
        BtnEventCallBack(std::nullptr_t) {}
        template <class F>
            requires(!std::same_as<std::remove_cvref_t<F>, BtnEventCallBack> && std::invocable<F&>)
        BtnEventCallBack(F fn) {
            targets_.emplace_back(std::move(fn));
        }
        BtnEventCallBack& operator+=(const BtnEventCallBack& other) {
            targets_.insert(targets_.end(), other.targets_.begin(), other.targets_.end());
            return *this;
        }
        // Runs a copy of the targets, so a target may replace the callback that runs it.
        void operator()() const {
            const auto targets = targets_;
            for (const auto& t : targets)
                if (t) t();
        }
        explicit operator bool() const { return !targets_.empty(); }
        void clear() { targets_.clear(); }

    private:
        std::vector<std::function<void()>> targets_;
    };

    BtnEventCallBack panelHideEvent;         // run by every Hide until the next Show(callback)
    eng::Handle<eng::RectTransform> rootRect;  // content root, active exactly while shown
    eng::Handle<eng::UIButton> closeBtn;       // optional: pressing it hides the panel
    bool closeOnEscape = false;                // desktop: Esc hides it while it is the top-most shown panel

    // Starting initialises the panel once, whether or not it is ever shown.
    void Start() override { Init(); }

    virtual void Init();
    virtual void BtnEvent();
    virtual void Show(BtnEventCallBack onHideCallBack);
    virtual void Show();
    virtual void Hide();
    virtual void OnClose();
    virtual void OnRealse();

    // The holder's own layout rectangle, looked up once.
    eng::RectTransform* CurRectTransform();
    void SetAsFirst();
    void SetAsLast();
    bool IsShow() const;
    // The button Enter (or the pad's A) presses while this is the top-most shown panel; none by
    // default.
    virtual eng::UIButton* MainButton() { return nullptr; }

private:
    eng::Handle<eng::RectTransform> curRectTransform;
    bool curRectLooked_ = false;
    bool shown_ = false;  // a panel laid out without a content root still knows whether it is shown
};

using BtnEventCallBack = BasePanelUI::BtnEventCallBack;

}  // namespace game
