/*
 * Caches the collider at start and reads its enabled flag whenever a trigger asks.
 */
#include "game/scripting/triggers/ConditionColliderEnable.h"

#include "engine/reflect/Reflect.h"

namespace game {

void ConditionColliderEnable::Start() { c2d.reset(GetComponent<eng::Collider2D>()); }

bool ConditionColliderEnable::VerifyCondition() {
    const eng::Collider2D* collider = c2d.get();
    return collider && collider->enabled();
}

std::string ConditionColliderEnable::levelDataProblem() const {
    // Tested first, because before Start c2d is still empty and would be reported as a missing
    // collider.
    if (!hasStarted()) return "has not started yet (is its object switched off?)";
    if (!c2d) return "has no 2D collider on its object";
    return {};
}

TRICKDOOR_REFLECT(ConditionColliderEnable) { t.base<BaseCondition>(); }

}  // namespace game
