/*
 * Reads the target's angles at the moment of the call and starts a tween towards the new ones, so
 * a call made during an earlier turn counts from the angle reached so far and not from where that
 * turn would have ended.
 */
#include "game/scripting/events/EventAddRotation.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

void EventAddRotation::AddRotation(int angle) {
    eng::GameObject* target = targetTsf.get();
    if (!target) {
        levelDataError(*this, "AddRotation: targetTsf is not set");
        return;
    }
    glm::vec3 euler = target->transform().eulerAngles();
    // x and y keep the values just read; with z at 30, an angle of 90 aims for 120.
    euler.z += float(angle);
    // Fast: no axis turns more than 180 degrees, so 270 turns back by 90 and 360 stays put.
    eng::Tween::localRotate(target->transform(), euler, durTime, eng::RotateMode::Fast);
}

TRICKDOOR_REFLECT(EventAddRotation) {
    t.field("targetTsf", &EventAddRotation::targetTsf);
    t.field("durTime", &EventAddRotation::durTime);
    t.operation("AddRotation", &EventAddRotation::AddRotation);
}

}  // namespace game
