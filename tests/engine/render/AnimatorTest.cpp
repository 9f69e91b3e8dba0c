#include "engine/render/Animator.h"
#include "engine/host/EngineContext.h"

#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Loader.h"
#include "tests/engine/support/EngineFixture.h"

namespace eng {
namespace {

AnimatorState state(std::string name, std::vector<std::string> frames, float fps = 10, bool loop = true) {
    return AnimatorState{std::move(name), std::move(frames), fps, loop};
}

// The state name "any" as `from` matches whatever state is current. Exit time is measured in
// lengths of the state, not in seconds, so the default 1 means one full pass through its frames.
AnimatorTransition transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                              bool hasExitTime = false, float exitTime = 1) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    return t;
}

class AnimatorTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* o = GameObject::Create(world(), "Hero");
        sprite = o->AddComponent<SpriteRenderer>();
        animator = o->AddComponent<Animator>();
        animator->states = {state("idle", {"idle_0", "idle_1"}, 2), state("run", {"run_0", "run_1", "run_2"}, 10),
                            state("jump", {"jump_0"}, 10, false)};
    }
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndIsUsedUp) {
    animator->parameters = {AnimatorParameter{"Jump", AnimatorParameterType::Trigger}};
    animator->transitions = {transition("any", "jump", {{"Jump", AnimatorConditionMode::If}}),
                             transition("jump", "idle", {}, true, 1)};
    // A step of zero time enters the starting state without moving its frames on.
    animator->Step(0);
    EXPECT_EQ(animator->currentState(), "idle");

    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->GetTrigger("Jump"));
    // One short step has to do everything: take the transition, clear the trigger and put the new
    // state's first frame on the sprite.
    animator->Step(0.01f);
    EXPECT_EQ(animator->currentState(), "jump");
    EXPECT_FALSE(animator->GetTrigger("Jump"));
    EXPECT_EQ(sprite->sprite, "jump_0");

    // "jump" is one frame at 10 fps, so exit time 1 falls due after 0.1 s and a step of 0.2 s is
    // past it.
    animator->Step(0.2f);  // exit time passed: back to idle, and the used trigger does not jump again
    EXPECT_EQ(animator->currentState(), "idle");
    animator->Step(0.2f);
    EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesItOrItIsReset) {
    // The trigger is not declared in `parameters`, so the test also relies on SetTrigger accepting
    // a name that is not listed there.
    animator->transitions = {transition("run", "jump", {{"Jump", AnimatorConditionMode::If}})};
    animator->Step(0);
    animator->SetTrigger("Jump");
    animator->Step(0.1f);
    EXPECT_EQ(animator->currentState(), "idle");  // no transition from idle uses it
    // Play changes the state but leaves the pending trigger set, so the next step can still spend
    // it on the transition out of "run".
    animator->Play("run");
    animator->Step(0.1f);
    EXPECT_EQ(animator->currentState(), "jump");

    animator->Play("run");
    animator->SetTrigger("Jump");
    // The reset comes before any step could use the trigger, so the state stays "run" although a
    // matching transition exists.
    animator->ResetTrigger("Jump");
    animator->Step(0.1f);
    EXPECT_EQ(animator->currentState(), "run");
}

TEST_F(AnimatorTest, ConditionsCompareParametersByKind) {
    struct Case {
        const char* name;
        AnimatorCondition condition;
        std::function<void(Animator&)> set;
        bool fires;
    };
    // Greater is strict: 0.1 against a threshold of 0.1 does not fire. The last row sets nothing,
    // and a condition on a parameter that does not exist counts as not met.
    const Case cases[] = {
        {"bool true", {"Grounded", AnimatorConditionMode::If}, [](Animator& a) { a.SetBool("Grounded", true); }, true},
        {"bool false", {"Grounded", AnimatorConditionMode::If}, [](Animator& a) { a.SetBool("Grounded", false); }, false},
        {"bool not", {"Grounded", AnimatorConditionMode::IfNot}, [](Animator& a) { a.SetBool("Grounded", false); }, true},
        {"float greater", {"Speed", AnimatorConditionMode::Greater, 0.1f}, [](Animator& a) { a.SetFloat("Speed", 0.5f); }, true},
        {"float not greater", {"Speed", AnimatorConditionMode::Greater, 0.1f}, [](Animator& a) { a.SetFloat("Speed", 0.1f); }, false},
        {"float less", {"Speed", AnimatorConditionMode::Less, 0.1f}, [](Animator& a) { a.SetFloat("Speed", -2); }, true},
        {"int equals", {"Health", AnimatorConditionMode::Equals, 0}, [](Animator& a) { a.SetInteger("Health", 0); }, true},
        {"int not equal", {"Health", AnimatorConditionMode::Equals, 0}, [](Animator& a) { a.SetInteger("Health", 3); }, false},
        {"int greater", {"Health", AnimatorConditionMode::Greater, 2}, [](Animator& a) { a.SetInteger("Health", 3); }, true},
        {"unknown parameter", {"Nothing", AnimatorConditionMode::If}, [](Animator&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the values and kinds left by the previous row, so a row sees just what its own
        // setter stores.
        animator->parameters.clear();
        animator->transitions = {transition("idle", "run", {c.condition})};
        // Rows that fire leave the animator in "run", so it is put back in "idle" before the
        // setter and the step.
        animator->Play("idle", 0, 0);
        c.set(*animator);
        animator->Step(0.01f);
        EXPECT_EQ(animator->currentState(), c.fires ? "run" : "idle");
    }
}

TEST_F(AnimatorTest, AnyStateDoesNotRestartTheStateItLeadsTo) {
    animator->transitions = {transition("any", "run", {{"Running", AnimatorConditionMode::If}})};
    animator->SetBool("Running", true);
    // Transitions are evaluated even when no time passes, so this step already leaves "idle" and
    // stands at frame 0 of "run".
    animator->Step(0);
    EXPECT_EQ(animator->currentState(), "run");
    // Two steps of 0.1 s at 10 fps lead from frame 0 to frame 2. The condition stays true
    // throughout, so re-entering "run" would put the frame back.
    for (int i = 0; i < 2; ++i) animator->Step(0.1f);
    EXPECT_EQ(animator->currentFrame(), 2);  // kept running instead of starting over each step
    EXPECT_EQ(sprite->sprite, "run_2");
}

TEST_F(AnimatorTest, FramesLoopOrHoldTheLast) {
    animator->Step(0);
    EXPECT_EQ(sprite->sprite, "idle_0");
    animator->Step(0.5f);
    EXPECT_EQ(sprite->sprite, "idle_1");
    animator->Step(0.5f);
    EXPECT_EQ(sprite->sprite, "idle_0");  // looped

    animator->states.push_back(state("die", {"die_0", "die_1"}, 10, false));
    animator->Play("die");
    // "die" is 0.2 s long and does not loop. After 1 s the frame is held at the last one, while
    // normalized time goes on past 1 instead of stopping there.
    animator->Step(1.0f);
    EXPECT_EQ(sprite->sprite, "die_1");
    EXPECT_GT(animator->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateIsAnErrorLineAndChangesNothing) {
    animator->Step(0);
    LogCapture log(engine().log);
    animator->Play("fly");
    EXPECT_TRUE(log.contains("no state \"fly\""));
    EXPECT_EQ(animator->currentState(), "idle");
}

class AnimatorDataTest : public test::EngineFixture {};

TEST_F(AnimatorDataTest, StatesAndTransitionsComeFromLevelData) {
    auto data = nlohmann::json::parse(R"({
        "name": "Hero", "components": [
            { "type": "SpriteRenderer" },
            { "type": "Animator", "defaultState": "idle",
              "parameters": [ { "name": "Jump", "type": "Trigger" }, { "name": "Speed", "type": "Float", "value": 0.5 } ],
              "states": [ { "name": "idle", "frames": ["Sprites/Character/idle_0", "Sprites/Character/idle_1"], "fps": 2 },
                          { "name": "jump", "frames": ["Sprites/Character/jump_0"], "loop": false } ],
              "transitions": [ { "from": "any", "to": "jump", "conditions": [ { "parameter": "Jump", "mode": "If" } ] },
                               { "from": "jump", "to": "idle", "hasExitTime": true, "exitTime": 1 } ] } ] })");
    std::vector<LoadProblem> problems;
    GameObject* hero = engine().loader.instantiateJson(data, "test", nullptr, &problems);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(problems.empty()) << problems.front().text();
    auto* animator = hero->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(animator->states.size(), 2u);
    EXPECT_EQ(animator->states[1].loop, false);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
    runFor(0.04f);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_EQ(hero->GetComponent<SpriteRenderer>()->sprite, "Sprites/Character/idle_0");
    animator->SetTrigger("Jump");
    runFor(0.04f);
    EXPECT_EQ(animator->currentState(), "jump");
}

TEST_F(AnimatorDataTest, BadStateDataIsReportedWithTheField) {
    auto data = nlohmann::json::parse(R"({
        "name": "Hero", "components": [ { "type": "Animator",
            "states": [ { "name": "idle", "frames": "idle_0" } ],
            "transitions": [ { "from": "idle", "to": "run", "conditions": [ { "parameter": "X", "mode": "Sometimes" } ] } ] } ] })");
    std::vector<LoadProblem> problems;
    LogCapture log(engine().log);
    GameObject* hero = engine().loader.instantiateJson(data, "test", nullptr, &problems, LoadOptions{true, false});
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].message.find("frames"), std::string::npos) << problems[0].message;
    EXPECT_NE(problems[1].message.find("Sometimes"), std::string::npos) << problems[1].message;
}

}  // namespace
}  // namespace eng
