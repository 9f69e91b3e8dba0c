/*
 * Looks up trigger and condition types in the process-wide registry by the string names that level
 * data uses. The first test walks a table of trigger kinds and asks each type record for its own
 * and its inherited fields and operations; the second checks the conditions and one further marker
 * type. No component is created: the tests read only the TypeInfo records, so a renamed or
 * unregistered member fails here by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/Registry.h"

namespace game::test {
namespace {

// One expected row: the registered type name and what that kind adds to the base. An empty list
// means that only the base names are checked.
struct Registered {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> operations;
};

// What level data may write for each kind, base members included.
TEST(TriggerRegistration, EveryKindOffersItsLevelDataFieldsAndOperationsByName) {
    const std::vector<const char*> base = {"m_voidEvent", "delay", "triggerMaxCount", "triggerCount", "conditionType",
                                           "conditionList"};
    const std::vector<const char*> baseOps = {"OnTrigger", "ResetTrigger", "ClearAllEvent"};
    const Registered kinds[] = {
        {"TriggerCollision", {"triggerLayer"}, {}},
        {"TriggerCollisionExit", {"triggerLayer"}, {}},
        {"TriggerCollisionAdv", {"triggerLayer", "triggerDirection"}, {}},
        {"TriggerTapOn", {"tapOnObject", "isTapOnUnit"}, {}},
        {"TriggerTimer", {"delayTime"}, {}},
        {"TriggerInterval", {"interval", "triggerOnStart", "startDelay"}, {"Trigger"}},
        {"TriggerRepeat", {"interval", "repeatCount"}, {"OnTriggerRepeat"}},
        {"TriggerCounter", {"needCount", "curCount"}, {"AddCount1"}},
        {"TriggerOnStart", {}, {}},
        {"TriggerOnUnitJump", {}, {}},
        {"TriggerOnPausePanelClose", {}, {}},
        {"TriggerSoundToggle", {"triggerOnStart", "triggerOn"}, {}},
    };
    const eng::TypeInfo* triggerBase = eng::Registry::process().find("TriggerBase");
    ASSERT_NE(triggerBase, nullptr);
    EXPECT_FALSE(triggerBase->create) << "the base is not a component of its own";
    for (const Registered& k : kinds) {
        const eng::TypeInfo* info = eng::Registry::process().find(k.type);
        // An assertion, because the lines below dereference info. The member checks use EXPECT
        // instead, so one run reports every missing name of a kind.
        ASSERT_NE(info, nullptr) << k.type;
        EXPECT_TRUE(info->create) << k.type;
        EXPECT_TRUE(info->derivesFrom(*triggerBase)) << k.type;
        // Asked of the kind's own record and not of triggerBase, so this also proves that
        // inherited names resolve through the derived type.
        for (const char* f : base) EXPECT_NE(info->field(f), nullptr) << k.type << "." << f;
        for (const char* f : k.fields) EXPECT_NE(info->field(f), nullptr) << k.type << "." << f;
        for (const char* o : baseOps) EXPECT_NE(info->operation(o), nullptr) << k.type << "." << o;
        for (const char* o : k.operations) EXPECT_NE(info->operation(o), nullptr) << k.type << "." << o;
    }
}

TEST(TriggerRegistration, ConditionsAndTheInertTipMarkerAreRegistered) {
    const eng::TypeInfo* condition = eng::Registry::process().find("BaseCondition");
    ASSERT_NE(condition, nullptr);
    EXPECT_FALSE(condition->create);
    for (const char* type : {"ConditionActive", "ConditionUnActive", "ConditionColliderEnable", "ConditionSoundClose"}) {
        const eng::TypeInfo* info = eng::Registry::process().find(type);
        ASSERT_NE(info, nullptr) << type;
        EXPECT_TRUE(info->create) << type;
        EXPECT_TRUE(info->derivesFrom(*condition)) << type;
    }
    // The loop has already asserted that ConditionActive is registered, so the result is
    // dereferenced directly.
    EXPECT_NE(eng::Registry::process().find("ConditionActive")->field("targetObj"), nullptr);
    const eng::TypeInfo* tip = eng::Registry::process().find("TriggerOnTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->create);
}

}  // namespace
}  // namespace game::test
