#include "engine/host/EngineContext.h"
#include "game/platform/ads/AdsPanel.h"

#include <random>

#include "engine/host/Platform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/services/Util.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/layout/BackgroundFitter.h"

namespace game {

void AdsPanel::Init() {
    // The panel gets its own vector, so later changes to the manager's array do not reach it.
    data = UIManager::Instance(world())->adsDataArray;
    BasePanelUI::Init();
}

void AdsPanel::BtnEvent() {
    BasePanelUI::BtnEvent();
    eng::Handle<AdsPanel> self(this);
    auto wire = [&](const eng::Handle<eng::UIButton>& button, void (AdsPanel::*action)()) {
        if (eng::UIButton* b = button.get())
            b->onClick.AddListener([self, action] {
                // The listener holds a handle, not a raw this, and looks the panel up at each
                // click; once the panel is gone a click does nothing.
                if (AdsPanel* p = self.get()) (p->*action)();
            });
    };
    wire(leftButton, &AdsPanel::MovePrevious);
    wire(rightButton, &AdsPanel::MoveNext);
    wire(freePlayButton, &AdsPanel::FreePlayBtnClick);
}

void AdsPanel::ShowAds() {
    // Checked before Show so that an empty list never opens a blank panel. It also keeps the
    // distribution below valid: its upper bound would be -1 for no entries, while two entries give
    // 0 to 1.
    if (data.empty()) return;
    Show();
    struct Random {
        std::mt19937 engine{std::random_device{}()};
    };
    ShowEntry(std::uniform_int_distribution<int>(0, int(data.size()) - 1)(engine().local<Random>().engine));
}

void AdsPanel::ShowEntry(int index) {
    // An index out of range leaves the picture, label and curIndex as they were. A missing fitter
    // or label is merely skipped, and curIndex still moves.
    if (index < 0 || index >= int(data.size())) return;
    const AdsPanelData& entry = data[size_t(index)];
    if (BackgroundFitter* fitter = background.get()) fitter->SetImageSize(entry.imagePath);
    curIndex = index;
    if (eng::UIText* label = freeButtonText.get()) label->text = entry.tipType == ETipType::QUN ? "加群" : "免费玩";
}

void AdsPanel::MoveNext() {
    if (data.empty()) return;
    // With two entries, index 0 goes to 1, and 1 goes back to 0.
    ShowEntry(curIndex + 1 < int(data.size()) ? curIndex + 1 : 0);
}

void AdsPanel::MovePrevious() {
    if (data.empty()) return;
    ShowEntry(curIndex > 0 ? curIndex - 1 : int(data.size()) - 1);
}

void AdsPanel::FreePlayBtnClick() {
    if (curIndex >= 0 && curIndex < int(data.size())) {
        const AdsPanelData& entry = data[size_t(curIndex)];
        switch (entry.tipType) {
            case ETipType::OPEN_URL:
            case ETipType::QUN:
                engine().platform.openUrl(entry.url);
                break;
            case ETipType::APP_STORE:
                Util::OpenOnMarket(engine(), entry.appID);
                break;
        }
    }
    OnClose();
}

TRICKDOOR_REFLECT(AdsPanel) {
    t.base<BasePanelUI>();
    t.field("leftButton", &AdsPanel::leftButton);
    t.field("rightButton", &AdsPanel::rightButton);
    t.field("freePlayButton", &AdsPanel::freePlayButton);
    t.field("freeButtonText", &AdsPanel::freeButtonText);
    t.field("background", &AdsPanel::background);
    t.operation("ShowAds", &AdsPanel::ShowAds);
    t.operation("MoveNext", &AdsPanel::MoveNext);
    t.operation("MovePrevious", &AdsPanel::MovePrevious);
    t.operation("FreePlayBtnClick", &AdsPanel::FreePlayBtnClick);
}

}  // namespace game
