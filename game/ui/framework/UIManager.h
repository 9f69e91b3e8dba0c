#pragma once
// The UI root on the main canvas: the shared overlays (message box, fly tips, loading panel), the
// reference resolution, icons, and Esc for the top-most dialog.
#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/time/Scheduler.h"
#include "game/core/Singleton.h"
#include "game/platform/ads/AdsPanelData.h"
#include "game/ui/framework/BasePanelUI.h"
#include "game/ui/framework/FlyTipData.h"

namespace eng {
class Canvas;
class CanvasScaler;
class RectTransform;
}  // namespace eng

namespace game {

class GiftCodeUI;
class LoadingPanel;
class MessageBoxUI;
class MessageTipUI;
class ThanksUI;

class UIManager : public Singleton<UIManager> {
public:
    int screenBig = 1920;
    int screenSmall = 1080;
    eng::Handle<eng::CanvasScaler> canvasScaler;
    eng::Handle<eng::Canvas> rootCanvas;  // parent of cloned fly-tip views
    eng::Handle<MessageBoxUI> messageBoxUI;
    eng::Handle<MessageTipUI> messageTipUI;  // the template of fly-tip views
    // The resource the fly-tip template was made from; views are cloned from it.
    std::string messageTipPrefab = "Prefab/UI/MessageTipUI";
    eng::Handle<LoadingPanel> loadingPanel;
    eng::Handle<ThanksUI> thanksUI;                           // the thank-you letter
    eng::Handle<GiftCodeUI> giftCodeUI;                       // the gift-code panel
    std::vector<AdsPanelData> adsDataArray;  // the promotion pager's entries, made on waking

    std::vector<eng::Handle<MessageTipUI>> messageTipList;  // idle fly-tip views, front first
    std::deque<FlyTipData> tipDataQueue;                     // pending fly tips, first in first out
    bool isShowFlyTip = false;

    static constexpr float kFlyTipSpacing = 0.3f;  // seconds between two fly tips starting

    void Awake() override;
    void Start() override;
    // Shows the panel at `name` under this canvas (the consent dialog with its own labels).
    void ShowPanelByName(const std::string& name);
    void Update() override;

    // The UI root's own layout rectangle; none (and an error line) when it has none.
    eng::RectTransform* GetRectTransform();
    // Resource path of the icon "UI/Art/ICON/" + name; empty (and an error line) when missing.
    std::string GetGameIcon(const std::string& _iconName);

    void ShowFlyTip(const std::string& tip, float durTime);
    void ShowFlyTipRepeat();
    void ShowOneBtnBox(const std::string& content, const std::string& btnText, BtnEventCallBack callBack);
    void ShowTwoBtnBox(const std::string& content, const std::string& okText, const std::string& cancelText,
                       BtnEventCallBack okCallBack, BtnEventCallBack cancelCallBack);

    // Reference resolution for the screen: portrait gets (small, big), anything else (big, small).
    void SetReferenceResolution();
    // Desktop habit: Esc reaches the top-most shown panel that asks for it.
    bool CloseTopPanelOnEscape();
    // Enter presses the main button of the top-most shown panel, when it has one that can be pressed.
    bool PressTopPanelMainButton();

private:
    glm::ivec2 referenceFor_{0};  // the screen size the reference resolution was chosen for
    MessageTipUI* TakeFlyTipView();

private:
    eng::TimerHandle showPanelTimer_;
};

}  // namespace game
