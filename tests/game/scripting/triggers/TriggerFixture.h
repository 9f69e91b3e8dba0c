#pragma once
// Triggers built from level data, in a clean engine, with a probe that records when a list ran
// and a condition whose answer the test sets.
#include <nlohmann/json.hpp>
#include "engine/host/EngineContext.h"
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Loader.h"
#include "engine/time/Clock.h"
#include "game/scripting/triggers/BaseCondition.h"
#include "tests/engine/support/EngineFixture.h"

namespace game::test {

// Target of event lists: "Hit" notes the game time of each call.
class TriggerProbe : public eng::Behaviour {
public:
    std::vector<double> hits;
    void Hit() { hits.push_back(engine().time.time()); }
};

// A condition that answers `answer` and counts how often it was asked.
class ProbeCondition : public BaseCondition {
public:
    bool answer = true;
    int asked = 0;
    bool VerifyCondition() override {
        ++asked;
        return answer;
    }
};

class TriggerFixture : public eng::test::EngineFixture {
protected:
    // Builds a level from JSON text (comments allowed); any load problem fails the test.
    eng::GameObject* load(const std::string& text) {
        auto data = nlohmann::json::parse(text, nullptr, true, true);
        std::vector<eng::LoadProblem> problems;
        eng::GameObject* root = engine().loader.instantiateJson(data, "Level/Test", nullptr, &problems);
        for (auto& p : problems) ADD_FAILURE() << p.text();
        return root;
    }
    template <class T> T* find(eng::GameObject* root, const std::string& path) {
        eng::Transform* t = path.empty() ? &root->transform() : root->transform().find(path);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    // Frames of 0.02 s until the game clock has advanced by `seconds` (at time scale 1).
    void advance(float seconds) { runFor(seconds, 0.02f); }
};

}  // namespace game::test
