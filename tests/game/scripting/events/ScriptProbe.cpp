/*
 * Makes the probe's Mark and Hit callable by name from event lists.
 */
#include "engine/reflect/Reflect.h"
#include "tests/game/scripting/events/ScriptFixture.h"

namespace game::test {

TRICKDOOR_REFLECT(ScriptProbe) {
    t.operation("Mark", &ScriptProbe::Mark);
    t.operation("Hit", &ScriptProbe::Hit);
}

}  // namespace game::test
