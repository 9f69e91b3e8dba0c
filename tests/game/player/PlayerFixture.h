#pragma once
// A small physics world for the player: a floor on "Ground", the character prefab, a unit
// controller with its buttons wired into the game controller, and helpers to step and read.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <any>
#include <string>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/core/EventManager.h"
#include "tests/engine/support/EngineFixture.h"
#include "game/core/GameCtrl.h"
#include "game/core/UConst.h"
#include "game/player/Character.h"
#include "game/player/UnitCtrl.h"
#include "game/ui/panels/PlayPanel.h"

namespace game::test {

// Stands in for the unit controller where a test wants exact inputs: `axis` every physics step,
// `action` every frame (a jump is asked for once, then forgotten).
class ScriptedInput : public eng::Component {
public:
    eng::Handle<Character> character;
    glm::vec2 axis{0.0f};
    bool held = false;
    Action action = Action::None;
    void FixedUpdate() override {
        if (Character* c = character.get()) c->Move(axis, held);
    }
    void Update() override {
        if (Character* c = character.get()) c->Perform(action);
        action &= ~(Action::Jump | Action::JumpDown);
    }
};

// Counts the "EventUnitJump" pushes.
class JumpCounter {
public:
    int count = 0;
    void listen(eng::World& world) {
        subscription_ = EventManager::Instance(world)->Register(UConst::Event_Unit_Jump, NBEvent::EventHandler([this](const std::any&, const NBEvent::Event&) { ++count; }));
    }

private:
    NBEvent::Subscription subscription_;
};

class PlayerFixture : public eng::test::EngineFixture {
protected:
    void SetUp() override {
        clean();
        floor = box("Floor", {0, -0.5f}, {40, 1}, "Ground");
        character = spawnCharacter({0, 0});
    }
    void TearDown() override { clean(); }

    void clean() {
        world().clear();
        engine().physics.reset();
        engine().scheduler.clear();
        engine().tweens.clear();
        engine().input.reset();
        engine().eventSystem.reset();
        engine().gestures.clear();
        engine().time.reset();
        engine().frame.reset();
    }

    // A static box with no body of its own, on `layer`.
    eng::GameObject* box(const std::string& name, glm::vec2 center, glm::vec2 size, const std::string& layer) {
        eng::GameObject* o = world().createObject(name);
        o->setLayer(eng::World::layerFromName(layer));
        o->transform().setPosition(glm::vec3(center, 0));
        o->AddComponent<eng::BoxCollider2D>()->size = size;
        return o;
    }

    Character* spawnCharacter(glm::vec2 feet) {
        eng::GameObject* o = engine().loader.instantiate("Prefab/Character");
        EXPECT_NE(o, nullptr) << "the character prefab did not load";
        if (!o) return nullptr;
        o->transform().setPosition(glm::vec3(feet, 0));
        Character* c = o->GetComponent<Character>();
        GameCtrl* ctrl = GameCtrl::Instance(world());
        ctrl->setEnabled(false);  // no menus, catalogue or progress here
        ctrl->curCharacter.reset(c);
        return c;
    }

    // A test driver in place of the controls.
    ScriptedInput* script() {
        if (!script_) {
            script_ = world().createObject("Script")->AddComponent<ScriptedInput>();
            script_->character.reset(character);
        }
        return script_;
    }

    // The play panel's unit controller with its six buttons, reachable through the game controller.
    UnitCtrl* controls() {
        if (unitCtrl_) return unitCtrl_;
        eng::GameObject* panelObject = world().createObject("PlayPanel");
        PlayPanel* panel = panelObject->AddComponent<PlayPanel>();
        panel->setEnabled(false);  // the panel's own start-up is not under test
        unitCtrl_ = panelObject->AddComponent<UnitCtrl>();
        auto press = [&](const char* name) {
            return eng::GameObject::Create(name, panelObject->transform())->AddComponent<ButtonPress>();
        };
        auto tap = [&](const char* name) {
            return eng::GameObject::Create(name, panelObject->transform())->AddComponent<ButtonDown>();
        };
        unitCtrl_->leftButton.reset(press("Left"));
        unitCtrl_->rightButton.reset(press("Right"));
        unitCtrl_->jumpButton.reset(press("Jump"));
        unitCtrl_->downButton.reset(press("Down"));
        unitCtrl_->actionButton.reset(tap("Action"));
        unitCtrl_->reverseGravityButton.reset(tap("ReverseGravity"));
        unitCtrl_->curCharacter.reset(character);
        panel->unitCtrl.reset(unitCtrl_);
        panel->leftBtn = unitCtrl_->leftButton;
        panel->rightBtn = unitCtrl_->rightButton;
        panel->jumpBtn = unitCtrl_->jumpButton;
        GameCtrl::Instance(world())->playPanel.reset(panel);
        return unitCtrl_;
    }

    void down(ButtonPress* b) { b->OnPointerDown(eng::PointerEventData{}); }
    void up(ButtonPress* b) { b->OnPointerUp(eng::PointerEventData{}); }
    void down(ButtonDown* b) { b->OnPointerDown(eng::PointerEventData{}); }
    void up(ButtonDown* b) { b->OnPointerUp(eng::PointerEventData{}); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame.run(eng::Time::kFixedDeltaTime);
    }
    void seconds(float s) { frames(int(s / eng::Time::kFixedDeltaTime + 0.5f)); }
    // Runs `s` seconds and returns the highest feet height seen.
    float peakOver(float s) const {
        float peak = feet().y;
        for (int i = 0, n = int(s / eng::Time::kFixedDeltaTime + 0.5f); i < n; ++i) {
            engine().frame.run(eng::Time::kFixedDeltaTime);
            peak = std::max(peak, feet().y);
        }
        return peak;
    }
    glm::vec2 feet() const { return glm::vec2(character->transform().position()); }
    eng::Rigidbody2D& body() const { return *character->body2D.get(); }
    // Lets the character settle on the floor.
    void settle() { seconds(0.3f); }

    eng::GameObject* floor = nullptr;
    Character* character = nullptr;

private:
    ScriptedInput* script_ = nullptr;
    UnitCtrl* unitCtrl_ = nullptr;
};

}  // namespace game::test
