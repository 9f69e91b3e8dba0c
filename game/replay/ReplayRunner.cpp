#include "game/replay/ReplayRunner.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "engine/host/Platform.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameRunner.h"
#include "game/core/GameCtrl.h"
#include "game/platform/ads/SimulatedAdScreen.h"
#include "game/player/UnitCtrl.h"
#include "game/replay/ReplayScript.h"

namespace game {

namespace {

constexpr eng::PointerId kWorldPointer = 10;  // taps and drags in the level
constexpr eng::PointerId kClickPointer = 11;  // clicks on menu buttons
constexpr double kLookAtResult = 0.5;         // seconds on a result before the next replay's level

// Where a widget sits in window pixels.
std::optional<glm::vec2> widgetCentre(const eng::GameObject& object) {
    auto* rt = object.GetComponent<eng::RectTransform>();
    if (!rt || !rt->canvas()) return std::nullopt;
    const eng::UIRect r = rt->worldRect();
    return rt->canvas()->canvasToScreen((r.min + r.max) * 0.5f);
}

// Feeds a replay's steps into the game the way a player's fingers and keys would.
class GameReplayInput : public ReplayInput {
public:
    // Lets go of every button and key the script left held (a button's finger is lifted even
    // when the result panel has hidden the button).
    void releaseAll() {
        for (const std::string& button : heldButtons_)
            if (const auto pointer = pointerOf(button)) eng::Input::injectPointerUp(*pointer, lastAt_[*pointer]);
        for (const std::string& key : heldKeys_)
            if (const auto k = eng::keyFromName(key)) eng::Input::injectKeyUp(*k);
        heldButtons_.clear();
        heldKeys_.clear();
    }

    void setButton(const std::string& button, bool held) override {
        remember(heldButtons_, button, held);
        const auto pointer = pointerOf(button);
        eng::GameObject* widget = buttonObject(button);
        if (!pointer || !widget) {
            eng::log::error("replay: no control button \"" + button + "\"");
            return;
        }
        const auto at = widgetCentre(*widget);
        if (!at) return;
        if (!widget->activeInHierarchy()) eng::log::warning("replay: the " + button + " button is hidden");
        lastAt_[*pointer] = *at;
        if (held) eng::Input::injectPointerDown(*pointer, *at);
        else eng::Input::injectPointerUp(*pointer, *at);
    }

    void setKey(const std::string& key, bool held) override {
        remember(heldKeys_, key, held);
        const auto k = eng::keyFromName(key);
        if (!k) {
            eng::log::error("replay: unknown key \"" + key + "\"");
            return;
        }
        if (held) eng::Input::injectKeyDown(*k);
        else eng::Input::injectKeyUp(*k);
    }

    void pointerDownAt(glm::vec2 world) override { eng::Input::injectPointerDown(kWorldPointer, toPixel(world)); }
    void pointerMoveTo(glm::vec2 world) override { eng::Input::injectPointerMove(kWorldPointer, toPixel(world)); }
    void pointerUpAt(glm::vec2 world) override { eng::Input::injectPointerUp(kWorldPointer, toPixel(world)); }

    // A finger down and up on a widget.
    void tap(const eng::GameObject& widget) {
        if (const auto at = widgetCentre(widget)) {
            eng::Input::injectPointerDown(kClickPointer, *at);
            eng::Input::injectPointerUp(kClickPointer, *at);
        }
    }

    bool click(const std::string& path) override {
        for (eng::Canvas* canvas : eng::Canvas::rootCanvases()) {
            eng::Transform* t = canvas->transform().find(path);
            if (!t || !t->gameObject().activeInHierarchy()) continue;
            if (const auto at = widgetCentre(t->gameObject())) {
                eng::Input::injectPointerDown(kClickPointer, *at);
                eng::Input::injectPointerUp(kClickPointer, *at);
                return true;
            }
        }
        eng::log::error("replay: no button shown at \"" + path + "\"");
        return false;
    }

private:
    static void remember(std::vector<std::string>& held, const std::string& name, bool down) {
        auto at = std::find(held.begin(), held.end(), name);
        if (down && at == held.end()) held.push_back(name);
        if (!down && at != held.end()) held.erase(at);
    }

    std::vector<std::string> heldButtons_, heldKeys_;
    std::map<eng::PointerId, glm::vec2> lastAt_;  // where each button's finger went down

    static std::optional<eng::PointerId> pointerOf(const std::string& button) {
        static const std::map<std::string, eng::PointerId> ids{{"left", 1}, {"right", 2}, {"jump", 3},
                                                               {"down", 4}, {"action", 5}, {"gravity", 6}};
        auto it = ids.find(button);
        if (it == ids.end()) return std::nullopt;
        return it->second;
    }

    static eng::GameObject* buttonObject(const std::string& button) {
        UnitCtrl* ctrl = eng::world().findFirst<UnitCtrl>();
        if (!ctrl) return nullptr;
        eng::Component* c = nullptr;
        if (button == "left") c = ctrl->leftButton.get();
        else if (button == "right") c = ctrl->rightButton.get();
        else if (button == "jump") c = ctrl->jumpButton.get();
        else if (button == "down") c = ctrl->downButton.get();
        else if (button == "action") c = ctrl->actionButton.get();
        else if (button == "gravity") c = ctrl->reverseGravityButton.get();
        return c ? &c->gameObject() : nullptr;
    }

    static glm::vec2 toPixel(glm::vec2 world) {
        eng::Camera* cam = eng::Camera::main();
        if (!cam) return world;
        const glm::vec3 p = cam->WorldToScreenPoint(glm::vec3(world, 0.0f), glm::vec2(eng::Input::screenSize()));
        return {p.x, p.y};
    }
};

}  // namespace

int runReplay(const eng::CommandLine& commandLine) {
    std::vector<ReplayScript> scripts;
    for (const std::string& file : commandLine.replays) {
        const auto text = eng::Resources::readFile(file);
        if (!text) {
            std::printf("replay: cannot read %s\nresult: none (0.00 s)\n", file.c_str());
            return 2;
        }
        std::string error;
        auto script = ReplayScript::parse(*text, file, error);
        if (!script) {
            std::printf("replay: %s\nresult: none (0.00 s)\n", error.c_str());
            return 2;
        }
        scripts.push_back(std::move(*script));
    }
    if (scripts.empty()) return 2;

    eng::CommandLine cl = commandLine;
    cl.level = scripts.front().level;
    cl.frames.reset();
    GameReplayInput input;
    std::optional<ReplayPlayer> player;
    size_t current = 0;
    bool allExpected = true, between = false;
    double realStart = 0, gameStart = 0, gameTaken = 0, resultAt = 0;

    // Steps are timed in real seconds since the level began, so a script can wait out a pause.
    // Several scripts play one after another in the same session, each in its own level: after a
    // result the player looks at it for a moment, closes an advertisement that comes up, then the
    // next level starts.
    auto perFrame = [&](int) {
        if (current >= scripts.size()) return;
        const double now = eng::Time::realtimeSinceStartup();
        if (between) {
            if (now - resultAt < kLookAtResult) return;
            if (SimulatedAdScreen* ad = eng::world().findFirst<SimulatedAdScreen>()) {
                if (ad->closable() && ad->closeButton()) input.tap(ad->closeButton()->gameObject());
                return;
            }
            between = false;
            if (!startLevel(scripts[current].level)) {
                allExpected = false;
                current = scripts.size();
                eng::Platform::quit();
            }
            return;
        }
        const ReplayScript& script = scripts[current];
        if (!player) {
            player.emplace(script, input);
            realStart = now;
            gameStart = eng::Time::time();
        }
        const double t = now - realStart;
        gameTaken = eng::Time::time() - gameStart;
        GameCtrl* gc = GameCtrl::Instance();
        ReplayOutcome outcome = ReplayOutcome::None;
        bool done = false;
        if (gc->GameState() == EGameState::GameResult) {
            outcome = gc->GameResult() ? ReplayOutcome::Win : ReplayOutcome::Lose;
            done = true;
        } else if (t > script.within) {
            done = true;
        } else {
            player->advance(t);
        }
        if (!done) return;
        if (scripts.size() > 1) std::printf("replay: %s\n", script.level.c_str());
        std::printf("result: %s (%.2f s)\n", outcomeName(outcome), gameTaken);
        std::fflush(stdout);
        allExpected &= outcome == script.expect;
        input.releaseAll();  // nothing held over into the next level
        player.reset();
        between = ++current < scripts.size();
        resultAt = now;
        if (!between) eng::Platform::quit();
    };
    if (cl.headless) runHeadless(cl, perFrame);
    else runWindowed(cl, perFrame);
    if (current < scripts.size()) {  // the window was closed before the end
        std::printf("result: none (%.2f s)\n", gameTaken);
        return 1;
    }
    return allExpected ? 0 : 1;
}

}  // namespace game
