#include "game/ui/panels/StartPanel.h"

#include <algorithm>

#include "engine/host/EngineContext.h"
#include "game/player/ControlKeys.h"
#include "engine/host/Platform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/player/GameCamera.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/GameCtrl.h"
#include "game/core/Main.h"
#include "game/core/EventManager.h"
#include "game/core/UConst.h"
#include "game/player/Character.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/panels/LevelPanel.h"
#include "game/ui/panels/PanelUtil.h"
#include "game/ui/panels/SettingPanel.h"

namespace game {

namespace {
bool storeChannel(EChannelType c) { return c == EChannelType::GooglePlay || c == EChannelType::AppleStore; }

// The title screen's world is drawn for a 16:9 view, five units above and below its centre; the
// tile map's own units are those of that view. A view less than ten of them wide (portrait) is
// scaled by its width instead, so the character and the ground keep their size beside the buttons.
constexpr float kDrawnHalfSize = 5;
// Beyond the view on every side, so no edge of the backdrop or the ground ever shows.
constexpr float kOverscan = 1;
// The ground's layers, in the tile map's units above the view's bottom edge: a row of grass
// tiles, earth below it down past the edge, and the walkable top a little into the grass.
constexpr float kGrassTop = 1.4f, kGroundWalkTop = 1.25f;
// Where uiUnitPos's height is counted from: the grass top of the 16:9 view.
constexpr float kDrawnGrassTop = kGrassTop - kDrawnHalfSize;
// The character keeps at least this far from the view's left edge (tile map units).
constexpr float kUnitEdgeMargin = 1.3f;
// Canvas units: the corner buttons' row (age notice at the left; language and settings at the
// right) reaches this far in from each side and down from the top.
constexpr float kTopRowSide = 480, kTopRowBottom = 200, kTitleSideMargin = 40;
// A title squeezed below this share of its width between the corner buttons moves below them.
constexpr float kTitleMinSqueeze = 0.75f;
}  // namespace

std::string StartPanel::AgeNoticeUrl(eng::EngineContext& ctx) { return UConst::Url(ctx, "AgeNoticeUrl", "https://www.nubogames.com/age.html"); }

void StartPanel::Init() {
    BasePanelUI::Init();
    // The subscription works through a handle, so an event that comes after the panel is gone
    // finds null and does nothing. While hidden the event is ignored, as Show refreshes the title
    // anyway.
    eng::Handle<StartPanel> self(this);
    languageChange_ = EventManager::Instance(world())->Register(
        UConst::Event_LanguageChanage, NBEvent::EventHandler(this, [self](const std::any&, const NBEvent::Event&) {
            if (StartPanel* p = self.get(); p && p->IsShow()) p->OnLanguageChange();
        }));
}

void StartPanel::BtnEvent() {
    PanelUtil::OnClick(playBtn, this, &StartPanel::OnPlayBtnPress);
    PanelUtil::OnClick(levelBtn, this, &StartPanel::OnLevelBtnPress);
    PanelUtil::OnClick(ageBtn, this, &StartPanel::OnAgeBtnPress);
    PanelUtil::OnClick(infoBtn, this, &StartPanel::OnInfoBtnPress);
    BasePanelUI::BtnEvent();
}

void StartPanel::OnPlayBtnPress() {
    PanelUtil::PlayButtonSound(world());
    GameCtrl& gc = *GameCtrl::Instance(world());
    const int max = gc.CurMaxLevelId();
    const int n = int(gc.LevelDatas().size());
    // Picks the level after the highest one reached, held at the last level. With 20 levels, a
    // maximum of 0 gives 1, 12 gives 13, and 20 gives 20 again.
    const int id = max < n ? max + 1 : max;
    if (gc.GetLevelData(id)) {
        // Hiding waits for the callback, so the title screen stays up until the play panel is
        // there. The panel is held by handle because it may be gone by then; the world is a plain
        // pointer and has to outlive the load.
        gc.LoadLevel(id, [self = eng::Handle<StartPanel>(this), w = &world()] {
            GameCtrl::Instance(*w)->ShowPlayPanel(EPanelType::Start);
            if (StartPanel* p = self.get()) p->Hide();
        });
        return;
    }
    // Reached when the chosen id has no level data, for instance id 0 with an empty level list;
    // the player then gets the level list instead.
    if (LevelPanel* level = gc.levelPanel.get()) level->Show();
    Hide();
}

void StartPanel::OnLevelBtnPress() {
    PanelUtil::PlayButtonSound(world());
    if (LevelPanel* level = GameCtrl::Instance(world())->levelPanel.get()) level->Show();
    Hide();
}

void StartPanel::OnAgeBtnPress() {
    engine().platform.openUrl(AgeNoticeUrl(engine()));
    PanelUtil::PlayButtonSound(world());
}

void StartPanel::OnInfoBtnPress() {
    PanelUtil::PlayButtonSound(world());
    // The title screen stays shown under the settings box, so Update needs the covering check to
    // leave Esc to that box.
    if (SettingPanel* settings = GameCtrl::Instance(world())->settingPanel.get()) settings->Show();
}

void StartPanel::Show() {
    // The pictures the panel will not show are switched off before it shows, so that they are
    // never enabled (and loaded) at all.
    UpdateGameTitleImage();
    if (eng::UIButton* age = ageBtn.get()) age->gameObject().SetActive(!storeChannel(Main::Instance(world())->channelType));
    BasePanelUI::Show();
    if (Character* c = GameCtrl::Instance(world())->curCharacter.get()) {
        c->transform().setLocalScale(glm::vec3(2.0f));
        c->transform().setLocalPosition(uiUnitPos);
        c->gameObject().SetActive(true);
    }
    if (eng::GameObject* tiles = uiTileMap.get()) tiles->SetActive(true);
    fittedView_ = glm::vec4(0);
    fittedCanvas_ = glm::vec2(0);
    FitToWindow();
}

void StartPanel::Hide() {
    BasePanelUI::Hide();
    // Only the tile map is put away; the character that Show placed and enlarged is left as it is.
    if (eng::GameObject* tiles = uiTileMap.get()) tiles->SetActive(false);
}

void StartPanel::UpdateGameTitleImage() {
    const SystemLanguage language = Localization::Instance(world())->curLanguage;
    const bool cn = language == SystemLanguage::Chinese;
    const bool en = language == SystemLanguage::English;
    const bool tc = language == SystemLanguage::ChineseTraditional && gameTitleTC;
    if (eng::UIImage* i = gameTitleCN.get()) i->gameObject().SetActive(cn);
    if (eng::UIImage* i = gameTitleEN.get()) i->gameObject().SetActive(en);
    if (eng::UIImage* i = gameTitleTC.get()) i->gameObject().SetActive(tc);
    // A language without a picture gets the text title.
    if (eng::UIText* t = gameTitleText.get()) {
        t->gameObject().SetActive(!cn && !en && !tc);
        t->text = Localization::Instance(world())->GetString("UI_GameTitle");
    }
}

void StartPanel::OnLanguageChange() { UpdateGameTitleImage(); }

void StartPanel::Update() {
    if (!IsShow() || escapeBlocked_ || !ControlKeys::Back(engine())) return;
    // Desktop: Esc on the title screen asks whether to quit.
    const Localization& loc = *Localization::Instance(world());
    UIManager::Instance(world())->ShowTwoBtnBox(loc.GetString("UI_QuitConfirm"), loc.GetString("UI_Quit"),
                                         loc.GetString("UI_Cancel"), [&ctx = engine()] { ctx.platform.quit(); }, {});
}

void StartPanel::LateUpdate() {
    escapeBlocked_ = PanelUtil::ShownPanelAbove(*this);
    if (IsShow()) FitToWindow();
}

void StartPanel::FitToWindow() {
    FitTileMap();
    FitTitle();
}

void StartPanel::FitTileMap() {
    eng::GameObject* tiles = uiTileMap.get();
    GameCamera* gameCamera = GameCamera::Instance(world());
    const eng::Camera* camera = gameCamera ? gameCamera->curCamera.get() : nullptr;
    if (!tiles || !camera) return;
    const eng::WorldBounds view = camera->viewWorldBounds(glm::vec2(engine().renderer().outputSize()));
    const glm::vec2 centre = (view.min + view.max) * 0.5f, half = (view.max - view.min) * 0.5f;
    if (half.x <= 0 || half.y <= 0) return;
    const glm::vec4 key(centre, half);
    if (key == fittedView_) return;
    fittedView_ = key;

    // Scaled with the view's height, so the title screen looks the same at any window height;
    // the tiles are never stretched, a wider view shows more of them.
    const float scale = std::min(half.x, half.y) / kDrawnHalfSize;
    const glm::vec2 local = half / scale + kOverscan;  // half the covered area, tile map units
    eng::Transform& map = tiles->transform();
    map.setPosition(glm::vec3(centre, map.position().z));
    map.setLocalScale(glm::vec3(scale, scale, 1));
    auto sprite = [&](const char* name) -> eng::SpriteRenderer* {
        eng::Transform* t = map.find(name);
        return t ? t->gameObject().GetComponent<eng::SpriteRenderer>() : nullptr;
    };
    if (eng::SpriteRenderer* backdrop = sprite("Backdrop")) {
        backdrop->transform().setLocalPosition(glm::vec3(0, 0, backdrop->transform().localPosition().z));
        backdrop->size = 2.0f * local;
    }
    const float edge = -half.y / scale;  // the view's bottom edge
    const float grassTop = edge + kGrassTop;
    if (eng::SpriteRenderer* grass = sprite("Grass")) {
        grass->transform().setLocalPosition(glm::vec3(0, grassTop - 0.5f, grass->transform().localPosition().z));
        grass->size = glm::vec2(2.0f * local.x, 1.0f);
    }
    if (eng::SpriteRenderer* ground = sprite("Ground")) {
        const float top = grassTop - 1.0f, bottom = edge - kOverscan, walkTop = edge + kGroundWalkTop;
        ground->transform().setLocalPosition(glm::vec3(0, (top + bottom) * 0.5f, ground->transform().localPosition().z));
        ground->size = glm::vec2(2.0f * local.x, top - bottom);
        if (auto* box = ground->gameObject().GetComponent<eng::BoxCollider2D>()) {
            box->size = glm::vec2(2.0f * local.x, walkTop - bottom);
            box->offset = glm::vec2(0, (walkTop + bottom) * 0.5f - (top + bottom) * 0.5f);
        }
    }
    // The character, scaled with the map, stands where the title screen puts it, but never
    // beyond the view's left edge (a narrow window).
    if (Character* c = GameCtrl::Instance(world())->curCharacter.get()) {
        const float x = std::max(uiUnitPos.x, -half.x / scale + kUnitEdgeMargin);
        const float y = grassTop + (uiUnitPos.y - kDrawnGrassTop);
        c->transform().setLocalScale(glm::vec3(2.0f * scale));
        c->transform().setPosition(glm::vec3(centre + scale * glm::vec2(x, y), uiUnitPos.z));
        if (eng::Rigidbody2D* body = c->body2D.get()) body->setVelocity(glm::vec2(0));
    }
}

void StartPanel::FitTitle() {
    eng::RectTransform* root = rootRect.get();
    if (!root) return;
    const glm::vec2 canvas = root->worldRect().size() / glm::max(root->worldScale(), glm::vec2(1e-6f));
    if (canvas == fittedCanvas_ || canvas.x <= 0) return;
    fittedCanvas_ = canvas;
    if (titlePlaces_.empty()) {
        auto keep = [&](eng::Component* title) {
            if (auto* rt = title ? title->GetComponent<eng::RectTransform>() : nullptr)
                titlePlaces_.push_back({eng::Handle<eng::RectTransform>(rt), rt->anchoredPosition});
        };
        keep(gameTitleCN.get());
        keep(gameTitleEN.get());
        keep(gameTitleTC.get());
        keep(gameTitleText.get());
    }
    const float between = canvas.x - 2 * kTopRowSide;
    for (const TitlePlace& place : titlePlaces_) {
        eng::RectTransform* rt = place.rect.get();
        if (!rt) continue;
        const float width = std::max(rt->size().x, 1.0f);
        float scale = 1;
        glm::vec2 at = place.anchoredPosition;
        if (between >= kTitleMinSqueeze * width) {
            scale = std::min(1.0f, between / width);
        } else {
            // Too narrow a window for the title beside the corner buttons: it goes below them.
            scale = std::min(1.0f, (canvas.x - 2 * kTitleSideMargin) / width);
            at.y = std::min(at.y, -kTopRowBottom);
        }
        rt->anchoredPosition = at;
        rt->transform().setLocalScale(glm::vec3(scale, scale, 1));
    }
}

TRICKDOOR_REFLECT(StartPanel) {
    t.base<BasePanelUI>();
    t.field("uiTileMap", &StartPanel::uiTileMap);
    t.field("uiUnitPos", &StartPanel::uiUnitPos);
    t.field("playBtn", &StartPanel::playBtn);
    t.field("levelBtn", &StartPanel::levelBtn);
    t.field("ageBtn", &StartPanel::ageBtn);
    t.field("infoBtn", &StartPanel::infoBtn);
    t.field("playBtnText", &StartPanel::playBtnText);
    t.field("levelBtnText", &StartPanel::levelBtnText);
    t.field("versionText", &StartPanel::versionText);
    t.field("gameTitleCN", &StartPanel::gameTitleCN);
    t.field("gameTitleEN", &StartPanel::gameTitleEN);
    t.field("gameTitleTC", &StartPanel::gameTitleTC);
    t.field("gameTitleText", &StartPanel::gameTitleText);
    t.operation("OnPlayBtnPress", &StartPanel::OnPlayBtnPress);
    t.operation("OnLevelBtnPress", &StartPanel::OnLevelBtnPress);
    t.operation("UpdateGameTitleImage", &StartPanel::UpdateGameTitleImage);
    t.operation("OnLanguageChange", &StartPanel::OnLanguageChange);
}

}  // namespace game

namespace game {
// Starting play is the default action of the title screen; the result is null if no play button is
// set.
eng::UIButton* StartPanel::MainButton() { return playBtn.get(); }
}  // namespace game
