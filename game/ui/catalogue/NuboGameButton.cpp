#include "game/ui/catalogue/NuboGameButton.h"

#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/Main.h"
#include "game/platform/hykb/HYKBManager.h"
#include "game/services/Util.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/localization/Localization.h"

namespace game {

namespace {
// Gives the icon's resource path, or an empty string when there is no UI manager or the manager
// finds no such icon.
std::string iconPath(eng::World& w, const std::string& iconName) {
    UIManager* ui = UIManager::Instance(w);
    return ui ? ui->GetGameIcon(iconName) : std::string();
}
}  // namespace

void NuboGameButton::Start() {
    const NuboGameData* record = Main::Instance(world())->GetNuboGameData(gameType);
    // The copy is what OnButtonPress hands on later, so the button does not depend on the
    // catalogue's pointer staying valid.
    nuboGameData = record ? std::optional<NuboGameData>(*record) : std::nullopt;
    if (record) {
        if (eng::UIText* t = nameText.get()) t->text = record->name;
        if (eng::UIImage* i = gameIcon.get()) i->sprite = iconPath(world(), record->iconName);
    }
    gameObject().SetActive(record != nullptr);
    if (eng::UIButton* b = gameBtn.get()) {
        // Clears whatever the button already had, so a press runs this handler alone.
        b->onClick.RemoveAllListeners();
        // The listener holds a handle instead of this: once the component is destroyed, a press
        // does nothing.
        eng::Handle<NuboGameButton> self(this);
        b->onClick.AddListener([self] {
            if (NuboGameButton* me = self.get()) me->OnButtonPress();
        });
    }
}

void NuboGameButton::OnButtonPress() {
    // Turns the optional into a pointer, null when Start found no record.
    Main::Instance(world())->OpenGameOnMarket(nuboGameData ? &*nuboGameData : nullptr, false);
}

void NuboGameItem::Start() {
    if (eng::UIButton* b = btn.get()) {
        eng::Handle<NuboGameItem> self(this);
        b->onClick.AddListener([self] {
            if (NuboGameItem* me = self.get()) me->OnOpen();
        });
    }
}

void NuboGameItem::OnEnable() {
    Main& main = *Main::Instance(world());
    const NuboGameData* record = adType == EGameType::None ? main.GetRandomAdGameData() : main.GetNuboGameData(adType);
    if (!record) {
        // Nothing to show: an empty adGameList or a title the catalogue does not hold.
        engine().log.error(std::string("NuboGameItem: no catalogue record to show for ") + ToString(adType));
        data.reset();
        gameObject().SetActive(false);
        return;
    }
    data = *record;
    Show();
}

void NuboGameItem::Show() {
    const SystemLanguage language = Localization::Instance(world())->curLanguage;
    const bool chinese = Localization::IsChinese(language);
    if (eng::UIText* t = name.get()) t->text = data->GameName(language);
    if (eng::UIText* t = introduce.get()) t->text = data->GameIntroduce(language);
    if (eng::UIText* t = adText.get()) t->text = chinese ? "广告" : "AD";
    if (eng::UIText* t = moreGameText.get()) t->text = chinese ? "更多我们的游戏" : "MORE GAME";
    const std::string path = iconPath(world(), data->iconName);
    if (path.empty()) {
        engine().log.info(std::string("游戏类型：") + ToString(data->gameType));
        gameObject().SetActive(false);
        return;
    }
    if (eng::UIImage* i = icon.get()) i->sprite = path;
}

void NuboGameItem::OnOpen() {
    if (!data) return;
    const bool chinese = Localization::IsChinese(Localization::Instance(world())->curLanguage);
    if (!chinese && isKb) {
        HYKBManager::OpenOnHYKBApp(engine(), HYKBManager::GetHYKBGameId(engine(), data->gameType));
        return;
    }
    Main::Instance(world())->OpenGameOnMarket(&*data, false);
}

void JoinQQ::Start() {
    if (eng::UIButton* b = btn.get()) b->onClick.AddListener([&ctx = engine()] { Util::JionQQ(ctx); });
}

TRICKDOOR_REFLECT(NuboGameButton) {
    t.field("gameType", &NuboGameButton::gameType);
    t.field("gameIcon", &NuboGameButton::gameIcon);
    t.field("nameText", &NuboGameButton::nameText);
    t.field("gameBtn", &NuboGameButton::gameBtn);
    t.operation("OnButtonPress", &NuboGameButton::OnButtonPress);
}

TRICKDOOR_REFLECT(NuboGameItem) {
    t.field("isKb", &NuboGameItem::isKb);
    t.field("gameType", &NuboGameItem::gameType);
    t.field("btn", &NuboGameItem::btn);
    t.field("icon", &NuboGameItem::icon);
    t.field("name", &NuboGameItem::name);
    t.field("introduce", &NuboGameItem::introduce);
    t.field("adText", &NuboGameItem::adText);
    t.field("moreGameText", &NuboGameItem::moreGameText);
    t.field("adType", &NuboGameItem::adType);
    t.operation("OnOpen", &NuboGameItem::OnOpen);
}

TRICKDOOR_REFLECT(JoinQQ) { t.field("btn", &JoinQQ::btn); }

}  // namespace game
