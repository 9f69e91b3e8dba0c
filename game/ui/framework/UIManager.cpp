#include "game/ui/framework/UIManager.h"

#include <cstdlib>

#include "engine/host/EngineContext.h"
#include "game/ui/privacy/PrivacyUI.h"

#include "engine/host/Platform.h"
#include "engine/host/EngineContext.h"
#include "engine/ui/UIButton.h"
#include "game/player/ControlKeys.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UConst.h"
#include "game/core/LoadingPanel.h"
#include "game/platform/ads/ThanksUI.h"
#include "game/platform/giftcode/GiftCodeUI.h"
#include "game/services/Util.h"
#include "game/ui/framework/MessageBoxUI.h"
#include "game/ui/framework/MessageTipUI.h"

namespace game {

void UIManager::Awake() {
    claimInstance();
    adsDataArray = buildAdsDataArray(engine());
    world().markPersistent(&gameObject());
}

void UIManager::Start() {
    SetReferenceResolution();
    // TRICKDOOR_SHOW_PANEL=NAME opens the panel NAME under this canvas once every panel has
    // started (for screenshots of a panel the start path does not show, the consent dialog).
    if (const char* name = std::getenv("TRICKDOOR_SHOW_PANEL"); name && *name) {
        // The manager may be destroyed before the timer fires, so the callback checks a handle.
        eng::Handle<UIManager> self(this);
        const std::string panelName = name;
        showPanelTimer_ = engine().scheduler.after(0.0f, [self, panelName] {
            if (UIManager* ui = self.get()) ui->ShowPanelByName(panelName);
        }, true, this);
    }
}

void UIManager::ShowPanelByName(const std::string& name) {
    eng::Transform* found = transform().find(name);
    BasePanelUI* panel = found ? found->gameObject().GetComponent<BasePanelUI>() : nullptr;
    if (!panel) {
        engine().log.error("TRICKDOOR_SHOW_PANEL: no panel " + gameObject().name() + "/" + name);
        return;
    }
    engine().log.info("TRICKDOOR_SHOW_PANEL: " + name);
    if (auto* privacy = dynamic_cast<PrivacyUI*>(panel)) privacy->ShowPrivacyUI("", "", {}, {});
    else panel->Show();
}

void UIManager::Update() {
    // A window that changed between landscape and portrait swaps the reference sides.
    if (engine().platform.screenSize() != referenceFor_) SetReferenceResolution();
    // Back wins when both keys arrive in one frame, even if no panel takes it.
    if (ControlKeys::Back(engine())) CloseTopPanelOnEscape();
    else if (ControlKeys::Confirm(engine())) PressTopPanelMainButton();
}

void UIManager::SetReferenceResolution() {
    eng::CanvasScaler* scaler = canvasScaler.get();
    if (!scaler) return;
    const glm::ivec2 screen = engine().platform.screenSize();
    // Remembers the size this choice was made for, so Update calls again only after a change.
    referenceFor_ = screen;
    // A 1080 x 1920 screen puts screenSmall on x and screenBig on y; 1920 x 1080 swaps them. A
    // square screen counts as landscape.
    if (screen.x < screen.y)
        scaler->referenceResolution = glm::vec2(float(screenSmall), float(screenBig));
    else
        scaler->referenceResolution = glm::vec2(float(screenBig), float(screenSmall));
}

eng::RectTransform* UIManager::GetRectTransform() {
    eng::RectTransform* rt = GetComponent<eng::RectTransform>();
    if (!rt) engine().log.error("GetManagerRecttransform is null");
    return rt;
}

std::string UIManager::GetGameIcon(const std::string& _iconName) {
    const std::string path = UConst::NuboGameIconPath + _iconName;
    if (_iconName.empty() || !engine().resources.find(path, {".png"})) {
        engine().log.error("获取ICON 失败，icon名字 ： " + _iconName);
        return {};
    }
    return path;
}

void UIManager::ShowFlyTip(const std::string& tip, float durTime) {
    tipDataQueue.emplace_back(tip, durTime);
    // While a chain of tips is running, a new one only joins the queue. Of three tips added at
    // once, the first shows immediately, the second after one kFlyTipSpacing and the third after
    // two.
    if (!isShowFlyTip) ShowFlyTipRepeat();
}

MessageTipUI* UIManager::TakeFlyTipView() {
    while (!messageTipList.empty()) {
        eng::Handle<MessageTipUI> front = messageTipList.front();
        messageTipList.erase(messageTipList.begin());
        if (MessageTipUI* view = front.get()) return view;  // a view destroyed with its scene is skipped
    }
    eng::Canvas* canvas = rootCanvas.get();
    eng::Transform* parent = canvas ? &canvas->transform() : &transform();
    MessageTipUI* view = Util::CreateItem<MessageTipUI>(engine().loader, messageTipPrefab, parent);
    if (!view) engine().log.error("UIManager: cannot clone the fly tip " + messageTipPrefab);
    return view;
}

void UIManager::ShowFlyTipRepeat() {
    if (tipDataQueue.empty()) {
        // Ends the chain, and the next ShowFlyTip starts a new one. This call comes one spacing
        // after the last tip, so a tip added within that time still waits its turn.
        isShowFlyTip = false;
        return;
    }
    isShowFlyTip = true;
    const FlyTipData entry = std::move(tipDataQueue.front());
    tipDataQueue.pop_front();

    // Without a view the tip is dropped, but the chain goes on to the next entry.
    if (MessageTipUI* view = TakeFlyTipView()) {
        eng::Handle<MessageTipUI> handle(view);
        eng::Handle<UIManager> self(this);
        // Passed as the view's hide callback, so the view becomes idle when it hides, not when the
        // next tip starts. With a duration longer than the spacing, several views are on screen
        // together.
        view->ShowTip(entry.tip, [self, handle] {
            UIManager* manager = self.get();
            if (!manager || !handle) return;
            // A view hidden twice goes back to the pool once.
            for (const auto& idle : manager->messageTipList)
                if (idle == handle) return;
            manager->messageTipList.push_back(handle);
        }, entry.duration);
        // Puts the newest tip above older tips and open panels.
        view->SetAsLast();
    }
    // Scheduled even when the queue is now empty, since that extra call is what resets
    // isShowFlyTip.
    Invoke("ShowFlyTipRepeat", kFlyTipSpacing, [this] { ShowFlyTipRepeat(); });
}

void UIManager::ShowOneBtnBox(const std::string& content, const std::string& btnText, BtnEventCallBack callBack) {
    MessageBoxUI* box = messageBoxUI.get();
    if (!box) {
        engine().log.error("UIManager: no message box for \"" + content + "\"");
        return;
    }
    box->ShowMessageOneBtn(content, std::move(callBack), btnText);
}

void UIManager::ShowTwoBtnBox(const std::string& content, const std::string& okText, const std::string& cancelText,
                              BtnEventCallBack okCallBack, BtnEventCallBack cancelCallBack) {
    MessageBoxUI* box = messageBoxUI.get();
    if (!box) {
        engine().log.error("UIManager: no message box for \"" + content + "\"");
        return;
    }
    box->ShowMessageTwoBtn(content, okText, cancelText, std::move(okCallBack), std::move(cancelCallBack));
}

// Returns true only when a button was actually pressed.
bool UIManager::PressTopPanelMainButton() {
    eng::Canvas* canvas = rootCanvas.get();
    eng::Transform& root = canvas ? canvas->transform() : transform();
    const std::vector<eng::Transform*> children = root.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        eng::GameObject& holder = (*it)->gameObject();
        // Inactive holders and panels that are not shown do not count as covering the ones below.
        if (!holder.activeInHierarchy()) continue;
        BasePanelUI* panel = holder.GetComponent<BasePanelUI>();
        if (!panel || !panel->IsShow()) continue;
        // Only the top-most panel answers; the ones under it are covered.
        eng::UIButton* button = panel->MainButton();
        // A top panel without a usable main button ends the search, so the key never reaches a
        // covered panel.
        if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
        button->Press();
        return true;
    }
    return false;
}

bool UIManager::CloseTopPanelOnEscape() {
    eng::Canvas* canvas = rootCanvas.get();
    eng::Transform& root = canvas ? canvas->transform() : transform();
    const std::vector<eng::Transform*> children = root.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        eng::GameObject& holder = (*it)->gameObject();
        if (!holder.activeInHierarchy()) continue;
        BasePanelUI* panel = holder.GetComponent<BasePanelUI>();
        if (!panel || !panel->IsShow()) continue;
        // A shown panel that does not take Esc is passed over, unlike in PressTopPanelMainButton,
        // so a panel beneath it may close instead.
        if (!panel->closeOnEscape) continue;
        // A message box goes through its button handlers so that the request's callback runs; a
        // plain Hide would close it without an answer.
        if (auto* box = dynamic_cast<MessageBoxUI*>(panel)) {
            // Esc answers a question with cancel; a box with one button only has OK.
            if (box->CancelShown()) box->OnCancelBtnClick();
            else box->OnOKBtnClick();
        } else {
            // Virtual, so the panel's own closing steps run, and in the base version its hide
            // callback too.
            panel->Hide();
        }
        return true;
    }
    return false;
}

TRICKDOOR_REFLECT(UIManager) {
    t.field("screenBig", &UIManager::screenBig);
    t.field("screenSmall", &UIManager::screenSmall);
    t.field("canvasScaler", &UIManager::canvasScaler);
    t.field("rootCanvas", &UIManager::rootCanvas);
    t.field("messageBoxUI", &UIManager::messageBoxUI);
    t.field("messageTipUI", &UIManager::messageTipUI);
    t.field("messageTipPrefab", &UIManager::messageTipPrefab);
    t.field("loadingPanel", &UIManager::loadingPanel);
    t.field("thanksUI", &UIManager::thanksUI);
    t.field("giftCodeUI", &UIManager::giftCodeUI);
}

}  // namespace game
