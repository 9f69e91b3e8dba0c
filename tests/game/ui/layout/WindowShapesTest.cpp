// The shipped main scene in windows of every shape the desktop meets (4:3, 16:10, 16:9, 21:9,
// portrait), each reached by resizing a running game: within the resize's own frame the camera and
// the canvas are refitted; the title screen, the level select, the play panel's controls and the
// pause box keep their elements inside the window without overlapping; the title screen's
// backdrop and ground cover the view.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/WorldPick.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/core/GameCtrl.h"
#include "game/core/Level.h"
#include "game/scripting/events/EventCameraFollowPlayer.h"
#include "game/scripting/props/Door.h"
#include "game/player/GameCamera.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/layout/UICanvasScaler.h"
#include "game/ui/panels/LevelPanel.h"
#include "game/ui/panels/PausePanel.h"
#include "game/ui/panels/PlayPanel.h"
#include "game/ui/panels/StartPanel.h"
#include "tests/game/core/GameFixture.h"

namespace game::test {
namespace {

struct Shape {
    const char* name;
    glm::ivec2 size;
};
const Shape kShapes[] = {
    {"4:3", {800, 600}},      {"16:10", {1920, 1200}}, {"16:9", {1280, 720}}, {"16:9 large", {1920, 1080}},
    {"21:9", {2560, 1080}},   {"portrait", {720, 1280}}, {"tall portrait", {1080, 2340}},
};

struct Placed {
    std::string name;
    eng::UIRect rect;  // canvas units
};

bool overlap(const eng::UIRect& a, const eng::UIRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class WindowShapesTest : public MainSceneFixture {
protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        renderer_ = new eng::NullRenderer({1920, 1080});
        engine().installRenderer(std::unique_ptr<eng::Renderer>(renderer_));
        resize({1920, 1080});
        std::vector<eng::LoadProblem> problems;
        ASSERT_NE(engine().loader.instantiate("Scene/Main", nullptr, &problems), nullptr);
        for (const auto& p : problems) ADD_FAILURE() << p.text();
        engine().frame.run(0.02f);
        gc = GameCtrl::Instance(world());
        ui = UIManager::Instance(world());
        camera = GameCamera::Instance(world());
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(camera, nullptr);
    }
    // What the host does when the window's size changes, then the frame that follows.
    void resize(glm::ivec2 size) {
        renderer_->setOutputSize(size);
        engine().platform.setScreenSize(size);
        engine().input.setScreenSize(size);
    }
    void resizeAndRunOneFrame(glm::ivec2 size) {
        resize(size);
        engine().frame.run(0.02f);
    }

    // The active elements with a layout rectangle directly under `parent`, shadows left out (they
    // sit under their image by design).
    static std::vector<Placed> placedChildren(const eng::Transform& parent, const std::vector<std::string>& skip = {}) {
        std::vector<Placed> out;
        for (const eng::Transform* child : parent.children()) {
            const eng::GameObject& o = child->gameObject();
            const std::string& name = o.name();
            if (!o.activeInHierarchy() || name.ends_with("_shadow")) continue;
            if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
            if (const auto* rt = o.GetComponent<eng::RectTransform>()) out.push_back({name, rt->worldRect()});
        }
        return out;
    }
    static void expectApartAndInside(const std::vector<Placed>& placed, glm::vec2 canvas, const std::string& where) {
        constexpr float kSlack = 0.5f;  // canvas units of rounding
        for (size_t i = 0; i < placed.size(); ++i) {
            const eng::UIRect& r = placed[i].rect;
            EXPECT_TRUE(r.min.x >= -kSlack && r.min.y >= -kSlack && r.max.x <= canvas.x + kSlack && r.max.y <= canvas.y + kSlack)
                << where << ": " << placed[i].name << " leaves the window (" << r.min.x << "," << r.min.y << " .. "
                << r.max.x << "," << r.max.y << " on " << canvas.x << "x" << canvas.y << ")";
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(overlap(r, placed[j].rect)) << where << ": " << placed[i].name << " overlaps " << placed[j].name;
        }
    }

    eng::NullRenderer* renderer_ = nullptr;
    GameCtrl* gc = nullptr;
    UIManager* ui = nullptr;
    GameCamera* camera = nullptr;
};

TEST_F(WindowShapesTest, AResizeRefitsCameraAndCanvasInItsOwnFrame) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        resizeAndRunOneFrame(shape.size);
        const glm::vec2 screen(shape.size);
        EXPECT_NEAR(camera->CameraSize(), camera->FitSize(screen), 1e-4f);
        EXPECT_NEAR(camera->curCamera->orthographicSize, camera->CameraSize(), 1e-4f) << "no level scales it here";

        // The canvas: reference sides turned with the window, the matched side from its shape.
        const bool portrait = shape.size.y > shape.size.x;
        EXPECT_EQ(ui->canvasScaler->referenceResolution, portrait ? glm::vec2(1080, 1920) : glm::vec2(1920, 1080));
        EXPECT_EQ(ui->canvasScaler->matchWidthOrHeight, UICanvasScaler::matchFor(shape.size, 1.778f));
        const eng::Canvas* canvas = ui->rootCanvas.get();
        ASSERT_NE(canvas, nullptr);
        const float scale = ui->canvasScaler->scaleFor(screen);
        EXPECT_NEAR(canvas->scaleFactor(), scale, 1e-4f);
        EXPECT_NEAR(canvas->size().x, screen.x / scale, 0.5f);
        EXPECT_NEAR(canvas->size().y, screen.y / scale, 0.5f);
    }
}

TEST_F(WindowShapesTest, TitleScreenFitsEveryShapeInEveryLanguage) {
    StartPanel* start = gc->startPanel.get();
    ASSERT_NE(start, nullptr);
    start->Show();
    const char* titles[] = {"GameTitleCN", "GameTitleEN", "GameTitleTC", "GameTitleText"};
    for (const Shape& shape : kShapes) {
        resizeAndRunOneFrame(shape.size);
        const glm::vec2 canvas = ui->rootCanvas->size();
        const eng::Transform& root = start->rootRect->transform();
        // Each title in turn with the buttons (one language's title shows at a time).
        for (const char* title : titles) {
            std::vector<std::string> others;
            for (const char* t : titles)
                if (std::string(t) != title) others.push_back(t);
            eng::Transform* shown = root.find(title);
            ASSERT_NE(shown, nullptr) << title;
            const bool wasActive = shown->gameObject().activeSelf();
            shown->gameObject().SetActive(true);
            expectApartAndInside(placedChildren(root, others), canvas, std::string(shape.name) + " " + title);
            shown->gameObject().SetActive(wasActive);
        }

        // The world behind: backdrop and ground cover the whole view, the ground stays below the
        // lowest button and the character stands inside the view.
        const eng::Camera& cam = *camera->curCamera;
        const eng::WorldBounds view = cam.viewWorldBounds();
        eng::Transform& map = start->uiTileMap->transform();
        auto box = [&](const char* name) {
            const eng::SpriteRenderer* s = map.find(name)->gameObject().GetComponent<eng::SpriteRenderer>();
            const glm::vec2 at(s->transform().position()), half = 0.5f * s->size * glm::vec2(s->transform().lossyScale());
            return eng::WorldBounds{at - half, at + half};
        };
        const eng::WorldBounds backdrop = box("Backdrop"), grass = box("Grass"), ground = box("Ground");
        EXPECT_TRUE(backdrop.min.x <= view.min.x && backdrop.min.y <= view.min.y && backdrop.max.x >= view.max.x &&
                    backdrop.max.y >= view.max.y) << shape.name << ": the backdrop leaves an edge of the view bare";
        EXPECT_TRUE(grass.min.x <= view.min.x && grass.max.x >= view.max.x && ground.min.x <= view.min.x &&
                    ground.max.x >= view.max.x) << shape.name << ": the ground does not span the view";
        EXPECT_LE(ground.min.y, view.min.y) << shape.name << ": a gap under the ground";
        EXPECT_NEAR(ground.max.y, grass.min.y, 1e-3f) << shape.name << ": the earth does not meet the grass";
        const eng::UIRect levelBtn = start->levelBtn->GetComponent<eng::RectTransform>()->worldRect();
        const float groundTopPixel = cam.WorldToScreenPoint(glm::vec3(0, grass.max.y, 0)).y;  // y down
        const float buttonBottomPixel = ui->rootCanvas->canvasToScreen(levelBtn.min).y;
        EXPECT_GT(groundTopPixel, buttonBottomPixel) << shape.name << ": the Levels button sits on the ground";
        const glm::vec2 unit(gc->curCharacter->transform().position());
        EXPECT_TRUE(view.contains(unit)) << shape.name << ": the character is out of view";
        EXPECT_GT(unit.y, grass.max.y - 0.5f) << shape.name << ": the character is not on the ground";
    }
}

TEST_F(WindowShapesTest, ControlButtonsKeepApartInEveryShape) {
    PlayPanel* play = gc->playPanel.get();
    ASSERT_NE(play, nullptr);
    play->Show();
    const eng::Transform& root = play->rootRect->transform();
    // Every control a level can show at once; the gravity button takes the jump button's place
    // in the levels that have it, so it is checked in its stead.
    for (const char* instead : {"ReverseGravityBtn", "JumpBtn"}) {
        for (const char* name : {"LeftBtn", "RightBtn", "JumpBtn", "DownBtn", "ReverseGravityBtn", "PauseBtn", "TipBtn", "LevelText"})
            if (eng::Transform* t = root.find(name)) t->gameObject().SetActive(std::string(name) != instead);
        for (const Shape& shape : kShapes) {
            resizeAndRunOneFrame(shape.size);
            expectApartAndInside(placedChildren(root), ui->rootCanvas->size(), std::string(shape.name) + " without " + instead);
        }
    }
}

TEST_F(WindowShapesTest, LevelSelectBoardAndArrowsStayInEveryShape) {
    LevelPanel* levels = gc->levelPanel.get();
    ASSERT_NE(levels, nullptr);
    levels->Show();
    const eng::Transform& root = levels->rootRect->transform();
    const eng::Transform* pages = root.find("Pages");
    ASSERT_NE(pages, nullptr);
    for (const Shape& shape : kShapes) {
        resizeAndRunOneFrame(shape.size);
        // The board with its arrows as one block, beside the title, the corner buttons and the
        // page number; the parked pages and the hidden item template are left out.
        std::vector<Placed> placed = placedChildren(root, {"Bg", "Pages"});
        std::vector<Placed> block = placedChildren(*pages, {"LeftPos", "RightPos", "Grid1", "Grid2", "LevelPanelItem"});
        ASSERT_FALSE(block.empty());
        Placed all{"board and arrows", block.front().rect};
        for (const Placed& p : block) {
            all.rect.min = glm::min(all.rect.min, p.rect.min);
            all.rect.max = glm::max(all.rect.max, p.rect.max);
        }
        placed.push_back(all);
        expectApartAndInside(placed, ui->rootCanvas->size(), shape.name);
    }
}

TEST_F(WindowShapesTest, PauseBoxKeepsItsButtonsAndKeyListApartInEveryShape) {
    PausePanel* pause = gc->pausePanel.get();
    ASSERT_NE(pause, nullptr);
    pause->Show();
    runFor(1.0f);  // the box has dropped into place
    const eng::Transform* box = pause->rootRect->transform().find("Box");
    ASSERT_NE(box, nullptr);
    for (const Shape& shape : kShapes) {
        resizeAndRunOneFrame(shape.size);
        const glm::vec2 canvas = ui->rootCanvas->size();
        expectApartAndInside({{"Box", box->gameObject().GetComponent<eng::RectTransform>()->worldRect()}}, canvas, shape.name);
        expectApartAndInside(placedChildren(*box), canvas, shape.name);
    }
}


// While a level plays, every window shows the world in a shape levels are laid out for: a
// portrait or squarer window letterboxes it to 4:3, a window wider than the widest shape
// pillarboxes it, so no shape shows more of a level than a 4:3 or a 16:9 screen does; a tap on a
// world point lands on that point in every shape, and a tap on a band touches nothing.
TEST_F(WindowShapesTest, ALevelShowsTheWorldOnlyInItsLaidOutShapesAndTapsMapThroughTheViewport) {
    const Shape shapes[] = {
        {"4:3", {800, 600}},         {"16:10", {1920, 1200}},      {"16:9", {1280, 720}},
        {"21:9", {2560, 1080}},      {"32:9", {3840, 1080}},       {"portrait", {720, 1280}},
        {"tall portrait", {1080, 2340}}, {"square", {1000, 1000}},
    };
    struct LevelCase {
        int id;
        const char* name;
    };
    // Plain, zoomed out, zoomed in, rolled half a turn.
    for (const LevelCase level : {LevelCase{1, "Level_Easy"}, LevelCase{10, "Level_BigCamera"}, LevelCase{11, "Level_SmallCamera"},
                                  LevelCase{7, "Level_CameraRotZ"}, LevelCase{27, "Level_FindWay"}}) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(level.name) + " " + shape.name);
            // Loaded in 16:9, then the window takes the shape.
            resizeAndRunOneFrame({1920, 1080});
            gc->LoadLevel(level.id);
            engine().frame.run(0.02f);
            const Level* playing = gc->curLevel.get();
            ASSERT_NE(playing, nullptr);
            ASSERT_TRUE(camera->isViewLimited());
            const float multiply = playing->CameraSizeMultiply;
            // The most a laid-out screen shows: 4:3's height and width.
            const float tallest = 2 * camera->sizeMax * multiply, widest = tallest * 4.0f / 3.0f;
            resizeAndRunOneFrame(shape.size);
            const eng::Camera& cam = *camera->curCamera;
            const glm::vec2 screen(shape.size);
            const eng::PixelRect port = cam.viewport(screen);
            const float aspect = port.size.x / port.size.y;
            EXPECT_GE(aspect, 4.0f / 3.0f - 0.01f);
            EXPECT_LE(aspect, camera->WidestAspect() + 0.01f);
            EXPECT_TRUE(port.size.x == screen.x || port.size.y == screen.y) << "the viewport fills one side";
            EXPECT_NEAR(cam.orthographicSize, multiply * camera->FitSize(screen), 1e-4f);
            EXPECT_NEAR(cam.orthographicSize, multiply * camera->CameraSize(), 1e-4f);
            // What is seen, in the camera's own frame (the roll turns the world, not the view).
            const float seenHeight = 2 * cam.orthographicSize, seenWidth = seenHeight * aspect;
            EXPECT_LE(seenHeight, tallest + 1e-3f);
            EXPECT_LE(seenWidth, widest + 0.05f);
            if (shape.size.x * 3 <= shape.size.y * 4) {
                EXPECT_NEAR(seenHeight, tallest, 1e-3f) << "shows what 4:3 shows";
            }

            // Taps: the character and points towards the view's corners come back as themselves.
            const glm::vec3 centre = cam.transform().position();
            const glm::vec3 unit = gc->curCharacter->transform().position();
            for (const glm::vec3 at : {unit, centre + glm::vec3(0.45f * seenWidth, 0.45f * seenHeight, 0),
                                       centre - glm::vec3(0.45f * seenWidth, 0.45f * seenHeight, 0)}) {
                const glm::vec2 pixel = engine().pick.worldToScreen(glm::vec3(glm::vec2(at), 0));
                EXPECT_TRUE(port.contains(pixel)) << "a seen point lies in the viewport";
                const glm::vec3 back = engine().pick.screenToWorld(pixel);
                EXPECT_NEAR(back.x, at.x, 1e-3f);
                EXPECT_NEAR(back.y, at.y, 1e-3f);
            }
            // A tap on a piece of the level in view finds it (world taps go through the viewport).
            const eng::Collider2D* piece = nullptr;
            glm::vec2 piecePixel(0);
            for (const eng::BoxCollider2D* c : playing->gameObject().GetComponentsInChildren<eng::BoxCollider2D>()) {
                // The point of the box nearest the view's centre, a little inside the box.
                const eng::Bounds b = c->bounds();
                const glm::vec3 inside = glm::clamp(centre, b.min() + 0.25f * b.extents(), b.max() - 0.25f * b.extents());
                piecePixel = engine().pick.worldToScreen(glm::vec3(glm::vec2(inside), 0));
                if (c->enabled() && port.contains(piecePixel)) {
                    piece = c;
                    break;
                }
            }
            ASSERT_NE(piece, nullptr) << "nothing of the level in view";
            const std::vector<eng::GameObject*> under = engine().pick.objectsAtPixel(piecePixel);
            EXPECT_NE(std::find(under.begin(), under.end(), &piece->gameObject()), under.end()) << "a tap finds " << piece->gameObject().name();
            // The edge midpoints are the viewport's.
            camera->SetLeftRightPos();
            EXPECT_NEAR(glm::distance(camera->topCenterPos, camera->bottomCenterPos), seenHeight, 1e-2f);
            EXPECT_NEAR(glm::distance(camera->leftCenterPos, camera->rightCenterPos), seenWidth, 1e-2f);
            if (port.min.y > 0) {
                // A tap on the band above the world, straight over something seen just below the band.
                const glm::vec2 band(port.min.x + port.size.x * 0.5f, port.min.y * 0.5f);
                EXPECT_TRUE(engine().pick.objectsAtPixel(band).empty()) << "a band hides the world behind it";
            }
        }
    }
}

// No on-screen button hides a door, a key or spikes of a level, in the shapes levels are laid out
// for: the player has to see what the trick is made of. A button's box may touch the edge of a key
// or spikes (a tenth of it: the buttons are round), but not a door, which stays clear of every
// box; what waits inside the ground (drawn behind it) is not seen anyway, and a level whose camera
// goes with the character is seen from elsewhere later.
TEST_F(WindowShapesTest, NoButtonHidesADoorAKeyOrSpikesOfALevel) {
    const Shape shapes[] = {{"4:3", {800, 600}},    {"16:10", {1920, 1200}},   {"16:9", {1280, 720}},
                            {"12:5", {2520, 1080}}, {"portrait", {720, 1280}}};
    const struct {
        std::string_view sprite;
        float mayHide;  // of the sprite's box
    } shown[] = {{"Sprites/World/door", 0}, {"Sprites/World/door_frame", 0}, {"Sprites/World/door_leaf", 0},
                 {"Sprites/World/key", 0.1f}, {"Sprites/World/spikes", 0.1f}};
    PlayPanel* play = gc->playPanel.get();
    ASSERT_NE(play, nullptr);
    const std::vector<std::string>& names = GameCtrl::LevelNames();
    for (int id = 1; id <= int(names.size()); ++id) {
        const std::string& name = names[size_t(id - 1)];
        resizeAndRunOneFrame({1920, 1080});
        gc->LoadLevel(id);
        for (int f = 0; f < 10; ++f) engine().frame.run(0.02f);
        const Level* playing = gc->curLevel.get();
        ASSERT_NE(playing, nullptr) << name;
        if (!playing->gameObject().GetComponentsInChildren<EventCameraFollowPlayer>().empty()) continue;
        for (const Shape& shape : shapes) {
            resizeAndRunOneFrame(shape.size);
            play->Show();
            const eng::Canvas& canvas = *ui->rootCanvas;
            const float perUnit = canvas.scaleFactor(), canvasHeight = canvas.size().y;
            std::vector<Placed> buttons;  // screen pixels, y down
            for (const Placed& b : placedChildren(play->rootRect->transform(), {"LevelText"}))
                buttons.push_back({b.name, {{b.rect.min.x * perUnit, (canvasHeight - b.rect.max.y) * perUnit},
                                            {b.rect.max.x * perUnit, (canvasHeight - b.rect.min.y) * perUnit}}});
            ASSERT_FALSE(buttons.empty()) << name << " " << shape.name;
            for (eng::SpriteRenderer* sprite : playing->gameObject().GetComponentsInChildren<eng::SpriteRenderer>()) {
                if (!sprite->gameObject().activeInHierarchy() || sprite->color().a <= 0 || sprite->sortingOrder < 0) continue;
                const auto kind = std::find_if(std::begin(shown), std::end(shown),
                                               [&](const auto& k) { return k.sprite == sprite->sprite; });
                if (kind == std::end(shown)) continue;
                const glm::vec2 size = sprite->worldSize();
                eng::UIRect seen{glm::vec2(1e9f), glm::vec2(-1e9f)};
                for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
                    const glm::vec3 world = sprite->transform().transformPoint(glm::vec3((corner - sprite->pivot) * size, 0));
                    const glm::vec2 px = engine().pick.worldToScreen(world);
                    seen.min = glm::min(seen.min, px), seen.max = glm::max(seen.max, px);
                }
                for (const Placed& b : buttons) {
                    const glm::vec2 lo = glm::max(seen.min, b.rect.min), hi = glm::min(seen.max, b.rect.max);
                    const float hidden = glm::max(hi.x - lo.x, 0.0f) * glm::max(hi.y - lo.y, 0.0f);
                    EXPECT_LE(hidden, kind->mayHide * seen.width() * seen.height())
                        << name << " " << shape.name << ": " << b.name << " hides " << sprite->gameObject().name() << " (" << hidden << " px²)";
                }
            }
        }
    }
}

// The dialogs keep a margin to the window's sides in every shape (a portrait canvas is narrower
// than some of them are laid out).
TEST_F(WindowShapesTest, DialogsKeepClearOfTheWindowsSides) {
    const struct {
        const char* panel;
        const char* box;
    } dialogs[] = {{"PrivacyUI", "Root/Dialog"}, {"TipPanel", "Root/Box"},      {"SettingPanel", "Root/Box"},
                   {"MessageBoxUI", "Root/Dialog"}, {"ResultPanel", "Root/Box"}, {"GiftCodeUI", "Root/Box"},
                   {"CataloguePanel", "Root/Box"}, {"CuruePanel", "Root/Box"},  {"PausePanel", "Root/Box"},
                   {"ThanksUI", "Root/Letter"},    {"FcmPanel", "Root/Box"},    {"LanguagePanel", "Root/Box"},
                   {"RateUsPanel", "Root/Box"},    {"MessageAdsUI", "Root/Box"}};
    for (const auto& d : dialogs) {
        eng::Transform* panel = ui->transform().find(d.panel);
        ASSERT_NE(panel, nullptr) << d.panel;
        eng::Transform* box = panel->find(d.box);
        ASSERT_NE(box, nullptr) << d.panel << "/" << d.box;
        box->parent()->gameObject().SetActive(true);
        for (const Shape& shape : kShapes) {
            resizeAndRunOneFrame(shape.size);
            const glm::vec2 canvas = ui->rootCanvas->size();
            const eng::UIRect r = box->gameObject().GetComponent<eng::RectTransform>()->worldRect();
            constexpr float kMargin = 30;  // canvas units
            EXPECT_GE(r.min.x, kMargin - 0.5f) << d.panel << " " << shape.name;
            EXPECT_LE(r.max.x, canvas.x - kMargin + 0.5f) << d.panel << " " << shape.name;
        }
        box->parent()->gameObject().SetActive(false);
    }
}

TEST_F(WindowShapesTest, TheTitleScreenWorldFillsTheWindowAndLeavingALevelLiftsTheLimit) {
    gc->LoadLevel(1);
    engine().frame.run(0.02f);
    ASSERT_TRUE(camera->isViewLimited());
    resizeAndRunOneFrame({720, 1280});
    EXPECT_EQ(camera->curCamera->viewport(glm::vec2(720, 1280)).size, glm::vec2(720, 540));
    gc->ReleaseCurLevel();
    EXPECT_FALSE(camera->isViewLimited());
    EXPECT_EQ(camera->curCamera->viewport(glm::vec2(720, 1280)).size, glm::vec2(720, 1280));
    EXPECT_NEAR(camera->curCamera->orthographicSize, camera->FitSize(glm::vec2(720, 1280)), 1e-4f);
}

}  // namespace
}  // namespace game::test
