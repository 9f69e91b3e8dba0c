/*
 * Reads the target's own active flag; an unset target is reported by levelDataProblem, which
 * TriggerBase asks first, so NOT cannot take it for a plain false.
 */
#include "game/scripting/triggers/ConditionActive.h"

#include "engine/reflect/Reflect.h"

namespace game {

bool ConditionActive::VerifyCondition() {
    const eng::GameObject* target = targetObj.get();
    return target && target->activeSelf();
}

std::string ConditionActive::levelDataProblem() const {
    return targetObj ? std::string() : std::string("has no targetObj");
}

TRICKDOOR_REFLECT(ConditionActive) {
    t.base<BaseCondition>();
    t.field("targetObj", &ConditionActive::targetObj);
}

}  // namespace game
