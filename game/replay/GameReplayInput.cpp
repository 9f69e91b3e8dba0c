#include "game/replay/GameReplayInput.h"
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <optional>

#include "engine/input/Key.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/player/UnitCtrl.h"

namespace game {

namespace {

// This id and the next lie outside the 1 to 6 of the control buttons, so a tap never moves the
// finger that holds a button.
constexpr eng::PointerId kWorldPointer = 10;  // taps and drags in the level
constexpr eng::PointerId kClickPointer = 11;  // clicks on menu buttons

// Where a widget sits in window pixels.
std::optional<glm::vec2> widgetCentre(const eng::GameObject& object) {
    // Empty when the object has no RectTransform or sits on no canvas. The midpoint is taken
    // before the conversion to pixels: corners (100, 40) and (180, 80) give (140, 60), which the
    // canvas then maps to the screen.
    auto* rt = object.GetComponent<eng::RectTransform>();
    if (!rt || !rt->canvas()) return std::nullopt;
    const eng::UIRect r = rt->worldRect();
    return rt->canvas()->canvasToScreen((r.min + r.max) * 0.5f);
}

// A name is listed at most once: holding it again adds nothing, and releasing a name that is not
// listed does nothing.
void remember(std::vector<std::string>& held, const std::string& name, bool down) {
    auto at = std::find(held.begin(), held.end(), name);
    if (down && at == held.end()) held.push_back(name);
    if (!down && at != held.end()) held.erase(at);
}

// Separate ids let several buttons be held at once, such as right and jump. The names must match
// those in buttonObject, since setButton needs both lookups to succeed.
std::optional<eng::PointerId> pointerOf(const std::string& button) {
    static const std::map<std::string, eng::PointerId> ids{{"left", 1}, {"right", 2}, {"jump", 3},
                                                           {"down", 4}, {"action", 5}, {"gravity", 6}};
    auto it = ids.find(button);
    if (it == ids.end()) return std::nullopt;
    return it->second;
}

glm::vec2 toPixel(eng::EngineContext& engine, glm::vec2 world) {
    eng::Camera* cam = eng::Camera::main(engine.world);
    if (!cam) return world;
    const glm::vec3 p = cam->WorldToScreenPoint(glm::vec3(world, 0.0f), glm::vec2(engine.input.screenSize()));
    return {p.x, p.y};
}

}  // namespace

void GameReplayInput::releaseAll() {
    for (const std::string& button : heldButtons_)
        if (const auto pointer = pointerOf(button)) engine_.input.injectPointerUp(*pointer, lastAt_[*pointer]);
    for (const std::string& key : heldKeys_)
        if (const auto k = eng::keyFromName(key)) engine_.input.injectKeyUp(*k);
    heldButtons_.clear();
    heldKeys_.clear();
}

void GameReplayInput::setButton(const std::string& button, bool held) {
    remember(heldButtons_, button, held);
    const auto pointer = pointerOf(button);
    eng::GameObject* widget = buttonObject(engine_.world, button);
    if (!pointer || !widget) {
        engine_.log.error("replay: no control button \"" + button + "\"");
        return;
    }
    const auto at = widgetCentre(*widget);
    if (!at) return;
    if (!widget->activeInHierarchy()) engine_.log.warning("replay: the " + button + " button is hidden");
    lastAt_[*pointer] = *at;
    if (held) engine_.input.injectPointerDown(*pointer, *at);
    else engine_.input.injectPointerUp(*pointer, *at);
}

void GameReplayInput::setKey(const std::string& key, bool held) {
    remember(heldKeys_, key, held);
    const auto k = eng::keyFromName(key);
    if (!k) {
        engine_.log.error("replay: unknown key \"" + key + "\"");
        return;
    }
    if (held) engine_.input.injectKeyDown(*k);
    else engine_.input.injectKeyUp(*k);
}

void GameReplayInput::pointerDownAt(glm::vec2 world) { engine_.input.injectPointerDown(kWorldPointer, toPixel(engine_, world)); }
void GameReplayInput::pointerMoveTo(glm::vec2 world) { engine_.input.injectPointerMove(kWorldPointer, toPixel(engine_, world)); }
void GameReplayInput::pointerUpAt(glm::vec2 world) { engine_.input.injectPointerUp(kWorldPointer, toPixel(engine_, world)); }

void GameReplayInput::tap(const eng::GameObject& widget) {
    if (const auto at = widgetCentre(widget)) {
        engine_.input.injectPointerDown(kClickPointer, *at);
        engine_.input.injectPointerUp(kClickPointer, *at);
    }
}

bool GameReplayInput::click(const std::string& path) {
    for (eng::Canvas* canvas : engine_.ui.rootCanvases()) {
        eng::Transform* t = canvas->transform().find(path);
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        if (const auto at = widgetCentre(t->gameObject())) {
            engine_.input.injectPointerDown(kClickPointer, *at);
            engine_.input.injectPointerUp(kClickPointer, *at);
            return true;
        }
    }
    engine_.log.error("replay: no button shown at \"" + path + "\"");
    return false;
}

eng::GameObject* GameReplayInput::buttonObject(const eng::World& world, const std::string& button) {
    UnitCtrl* ctrl = world.findFirst<UnitCtrl>();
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

}  // namespace game
