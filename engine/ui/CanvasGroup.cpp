/*
 * Combines the settings of the enabled groups on an object and its parents. The three static
 * queries share eachGroup, which walks upwards and stops when the callback returns false or a
 * group ignores its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/reflect/Reflect.h"

namespace eng {

TRICKDOOR_REFLECT(CanvasGroup) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
template <class F>
void eachGroup(const GameObject& object, F&& f) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // The callback runs before the flag is tested, so a group that ignores its parents still
        // counts itself.
        if (!f(*g) || g->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::alphaOf(const GameObject& object) {
    float a = 1.0f;
    // Factors multiply: 0.5 inside 0.5 gives 0.25.
    eachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; return true; });
    return a;
}

bool CanvasGroup::interactableOf(const GameObject& object) {
    bool on = true;
    // One false settles the answer, so returning it ends the walk.
    eachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; return on; });
    return on;
}

bool CanvasGroup::blocksRaycastsOf(const GameObject& object) {
    bool on = true;
    eachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; return on; });
    return on;
}

}  // namespace eng
