#pragma once
// Level events and props built from level data in a clean engine: empty world, no pending
// calls or tweens, clock at zero, no gestures, preferences in a temporary folder. A probe
// records which of its operations an event list called, and when.
#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/Frame.h"
#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/services/SoundManager.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/engine/support/EngineFixture.h"

namespace game::test {

class ScriptProbe : public eng::Behaviour {
public:
    struct Call {
        std::string what;
        double at;
    };
    std::vector<Call> calls;

    void Mark(std::string what) { calls.push_back({std::move(what), engine().time.time()}); }
    void Hit() { Mark("hit"); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.what);
        return out;
    }
    std::vector<double> times() const {
        std::vector<double> out;
        for (auto& c : calls) out.push_back(c.at);
        return out;
    }
};

class ScriptFixture : public eng::test::EngineFixture {
protected:
    void SetUp() override {
        reset();
        engine().prefs.open(folder / "prefs.json");
    }
    void TearDown() override { reset(); }
    void reset() {
        resetEngine();
        engine().tweens.clear();
        engine().gestures.clear();
        engine().input.reset();
        engine().physics.reset();
    }

    // Builds objects from JSON text (comments allowed); any load problem fails the test.
    eng::GameObject* load(const std::string& text) {
        auto data = nlohmann::json::parse(text, nullptr, true, true);
        std::vector<eng::LoadProblem> problems;
        eng::GameObject* root = engine().loader.instantiateJson(data, "Level/Test", nullptr, &problems);
        for (auto& p : problems) ADD_FAILURE() << p.text();
        return root;
    }
    eng::GameObject* object(eng::GameObject* root, const std::string& path) {
        eng::Transform* t = path.empty() ? &root->transform() : root->transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    template <class T> T* find(eng::GameObject* root, const std::string& path = "") {
        eng::GameObject* o = object(root, path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Frames of 0.02 s until the game clock has advanced by `seconds`.
    void advance(double seconds) { runFor(float(seconds), 0.02f); }
    // Frames until the game clock reads `t` (a little past it, against rounding).
    void advanceTo(double t) {
        while (engine().time.time() + 1e-4 < t) engine().frame.run(0.02f);
    }

    // Clip name and volume of every sound effect channel that holds a clip, in channel order.
    std::vector<std::pair<std::string, float>> sounds() {
        std::vector<std::pair<std::string, float>> out;
        for (auto& h : SoundManager::Instance(world())->audioChannels)
            if (eng::AudioSource* c = h.get(); c && c->clip()) out.emplace_back(c->clip()->name(), c->volume());
        return out;
    }
    bool played(const std::string& name) {
        for (auto& [clip, volume] : sounds())
            if (clip.find(name) != std::string::npos) return true;
        return false;
    }

    eng::test::TempFolder folder;
};

}  // namespace game::test
