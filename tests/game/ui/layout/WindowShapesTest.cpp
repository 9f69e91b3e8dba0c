// The shipped main scene in windows of every shape the desktop meets (4:3, 16:10, 16:9, 21:9,
// portrait), each reached by resizing a running game: within the resize's own frame the camera and
// the canvas are refitted; the title screen, the level select, the play panel's controls and the
// pause box keep their elements inside the window without overlapping; the title screen's
// backdrop and ground cover the view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/host/Platform.h"
#include "engine/host/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/core/GameCtrl.h"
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

class WindowShapesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng::Platform::reset();
        eng::Platform::setHeadless(true);
        eng::Platform::setNetworkOverride(eng::NetworkOverride::Online);
        renderer_ = new eng::NullRenderer({1920, 1080});
        engine().installRenderer(std::unique_ptr<eng::Renderer>(renderer_));
        resize({1920, 1080});
        std::vector<eng::LoadProblem> problems;
        ASSERT_NE(eng::Loader::instantiate("Scene/Main", nullptr, &problems), nullptr);
        for (const auto& p : problems) ADD_FAILURE() << p.text();
        eng::Frame::run(0.02f);
        gc = GameCtrl::Instance();
        ui = UIManager::Instance();
        camera = GameCamera::Instance();
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override {
        eng::SceneManager::reset();
        eng::Platform::reset();
        eng::Input::reset();
        GameFixture::TearDown();
    }
    // What the host does when the window's size changes, then the frame that follows.
    void resize(glm::ivec2 size) {
        renderer_->setOutputSize(size);
        eng::Platform::setScreenSize(size);
        eng::Input::setScreenSize(size);
    }
    void resizeAndRunOneFrame(glm::ivec2 size) {
        resize(size);
        eng::Frame::run(0.02f);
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

}  // namespace
}  // namespace game::test
