/*
 * Registers the probe and the condition with reflection, so level data can name their members.
 */
#include "tests/game/scripting/triggers/TriggerFixture.h"

#include "engine/reflect/Reflect.h"

namespace game::test {

TRICKDOOR_REFLECT(TriggerProbe) { t.operation("Hit", &TriggerProbe::Hit); }

TRICKDOOR_REFLECT(ProbeCondition) {
    t.base<BaseCondition>();
    t.field("answer", &ProbeCondition::answer);
}

}  // namespace game::test
