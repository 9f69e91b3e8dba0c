#include <gtest/gtest.h>
#include "engine/host/EngineContext.h"

#include "engine/host/Frame.h"
#include "engine/io/Preferences.h"
#include "game/core/EventManager.h"
#include "game/core/UConst.h"
#include "game/scripting/triggers/ConditionSoundClose.h"
#include "game/scripting/triggers/TriggerOnPausePanelClose.h"
#include "game/scripting/triggers/TriggerOnUnitJump.h"
#include "game/scripting/triggers/TriggerSoundToggle.h"
#include "game/services/SoundManager.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/game/scripting/triggers/TriggerFixture.h"

namespace game::test {
namespace {

class EventTriggersTest : public TriggerFixture {
protected:
    void SetUp() override {
        TriggerFixture::SetUp();
        engine().prefs.open(folder / "prefs.json");
    }
    eng::GameObject* build(const std::string& component) {
        root = load(R"({ "name": "Level", "components": [ )" + component + R"( ],
                        "children": [ { "name": "P", "components": [ { "type": "TriggerProbe" } ] } ] })");
        probe = find<TriggerProbe>(root, "P");
        engine().frame.run(0.02f);
        return root;
    }
    void push(const std::string& name) { EventManager::Instance(world())->PushEvent(name); }

    eng::test::TempFolder folder;
    eng::GameObject* root = nullptr;
    TriggerProbe* probe = nullptr;
};

constexpr const char* kHit = R"("m_voidEvent": [ { "call": "#P:TriggerProbe.Hit" } ])";

TEST_F(EventTriggersTest, BusTriggersFireOnTheirOwnEventOnlyWhileEnabled) {
    struct Case {
        const char* type;
        const std::string& event;
        const std::string& otherEvent;
    };
    const Case cases[] = {
        {"TriggerOnUnitJump", UConst::Event_Unit_Jump, UConst::Event_Pause_Close},
        {"TriggerOnPausePanelClose", UConst::Event_Pause_Close, UConst::Event_Unit_Jump},
    };
    for (const Case& c : cases) {
        build(R"({ "type": ")" + std::string(c.type) + R"(", )" + kHit + " }");
        // The trigger is reached through its base class, so the same code serves every type in the
        // table.
        auto* trigger = dynamic_cast<TriggerBase*>(root->components().front().get());
        ASSERT_NE(trigger, nullptr);
        // Two pushes of its own event and one of the other must give 2 hits: the trigger fires
        // each time, not just once, and ignores foreign events.
        push(c.event);
        push(c.event);
        push(c.otherEvent);
        EXPECT_EQ(probe->hits.size(), 2u) << c.type;

        // While disabled it misses the event for good: enabling it again gives one hit for the
        // next push, 3 in all, and none for the one in between.
        trigger->setEnabled(false);
        push(c.event);
        EXPECT_EQ(probe->hits.size(), 2u) << c.type << " disabled";
        trigger->setEnabled(true);
        push(c.event);
        EXPECT_EQ(probe->hits.size(), 3u) << c.type << " enabled again";

        // Here the component stays enabled and only its object is inactive, which must silence it
        // as well.
        root->SetActive(false);
        push(c.event);
        EXPECT_EQ(probe->hits.size(), 3u) << c.type << " object switched off";
        resetEngine();
    }
}

TEST_F(EventTriggersTest, ADestroyedBusTriggerLeavesNoListenerBehind) {
    build(std::string(R"({ "type": "TriggerOnUnitJump", )") + kHit + " }");
    eng::GameObject::Destroy(root);
    engine().frame.run(0.02f);
    push(UConst::Event_Unit_Jump);  // would reach a dead component if it had stayed registered
    const auto& table = EventManager::Instance(world())->handlers();
    auto it = table.find(UConst::Event_Unit_Jump);
    ASSERT_NE(it, table.end());
    EXPECT_TRUE(it->second.empty());
}

TEST_F(EventTriggersTest, PausePanelCloseWithADelayCountsTheDelayFromWhenTimeResumes) {
    build(std::string(R"({ "type": "TriggerOnPausePanelClose", "delay": 0.5, )") + kHit + " }");
    engine().time.setTimeScale(0.0f);  // the pause panel holds time still
    push(UConst::Event_Pause_Close);
    advance(1.0f);
    EXPECT_TRUE(probe->hits.empty());
    engine().time.setTimeScale(1.0f);
    const double resumed = engine().time.time();
    advance(1.0f);
    ASSERT_EQ(probe->hits.size(), 1u);
    EXPECT_NEAR(probe->hits[0] - resumed, 0.5, 0.03);
}

TEST_F(EventTriggersTest, SoundToggleFiresOnlyWhenSoundIsSwitchedToTheChosenState) {
    build(std::string(R"({ "type": "TriggerSoundToggle", "triggerOn": "Off", )") + kHit + " }");
    SoundManager* sound = SoundManager::Instance(world());
    sound->StopSound();
    push(UConst::Event_Sound_Toggle);
    EXPECT_EQ(probe->hits.size(), 1u);
    sound->ResumeSound();
    push(UConst::Event_Sound_Toggle);
    EXPECT_EQ(probe->hits.size(), 1u);
}

TEST_F(EventTriggersTest, SoundToggleJudgesOnceAtStartWhenAsked) {
    struct Case {
        bool onStart;
        const char* triggerOn;
        bool soundOn;
        size_t runs;
    };
    const Case cases[] = {
        {true, "On", true, 1}, {true, "Off", true, 0}, {true, "Off", false, 1}, {false, "On", true, 0}};
    for (const Case& c : cases) {
        SoundManager* sound = SoundManager::Instance(world());
        if (c.soundOn) sound->ResumeSound();
        else sound->StopSound();
        build(R"({ "type": "TriggerSoundToggle", "triggerOnStart": )" + std::string(c.onStart ? "true" : "false") +
              R"(, "triggerOn": ")" + c.triggerOn + R"(", )" + kHit + " }");
        EXPECT_EQ(probe->hits.size(), c.runs) << c.onStart << " " << c.triggerOn << " " << c.soundOn;
        resetEngine();
    }
}

TEST_F(EventTriggersTest, SoundCloseConditionFollowsTheEffectsSwitch) {
    build(std::string(R"({ "type": "ConditionSoundClose" })"));
    auto* condition = root->GetComponent<ConditionSoundClose>();
    SoundManager* sound = SoundManager::Instance(world());
    sound->ResumeSound();
    EXPECT_FALSE(condition->VerifyCondition());
    sound->StopSound();
    EXPECT_TRUE(condition->VerifyCondition());
}

}  // namespace
}  // namespace game::test
