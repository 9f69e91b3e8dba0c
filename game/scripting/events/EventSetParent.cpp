#include "game/scripting/events/EventSetParent.h"

#include "engine/reflect/Reflect.h"
#include "game/core/GameCtrl.h"
#include "game/player/Character.h"
#include "game/scripting/events/ScriptError.h"

namespace game {

eng::Transform* EventSetParent::subject(eng::Transform* targetTsf, const char* operation) const {
    if (targetTsf) return targetTsf;
    if (Character* c = GameCtrl::Instance(world())->curCharacter.get()) return &c->transform();
    levelDataError(*this, std::string(operation) + ": no target and no character");
    return nullptr;
}

void EventSetParent::SetParent(eng::Transform* targetTsf) {
    eng::Transform* target = subject(targetTsf, "SetParent");
    if (!target) return;
    eng::GameObject* parent = parentTsf.get();
    eng::Transform* newParent = parent ? &parent->transform() : nullptr;
    if (parentIsUnit) {
        Character* c = GameCtrl::Instance(world())->curCharacter.get();
        if (!c) {
            levelDataError(*this, "SetParent: parentIsUnit but no character");
            return;
        }
        newParent = &c->transform();
    } else if (setParentParent) {
        if (!parent) {
            levelDataError(*this, "SetParent: setParentParent needs parentTsf");
            return;
        }
        newParent = parent->transform().parent();
    }
    if (newParent && (newParent == target || newParent->isChildOf(target))) {
        levelDataError(*this, "SetParent: " + target->gameObject().name() + " cannot go under itself");
        return;
    }
    target->setParent(newParent, true);
    if (parentIsUnit) carried_.emplace_back(&target->gameObject());
}

void EventSetParent::OnDestroy() {
    if (carried_.empty()) return;
    Character* c = GameCtrl::Instance(world())->curCharacter.get();
    for (const eng::Handle<eng::GameObject>& h : carried_) {
        eng::GameObject* o = h.get();
        if (o && c && o->transform().isChildOf(&c->transform())) eng::GameObject::Destroy(o);
    }
    carried_.clear();
}

void EventSetParent::SetParentNull(eng::Transform* targetTsf) {
    if (eng::Transform* target = subject(targetTsf, "SetParentNull")) target->setParent(nullptr, true);
}

TRICKDOOR_REFLECT(EventSetParent) {
    t.field("parentTsf", &EventSetParent::parentTsf);
    t.field("setParentParent", &EventSetParent::setParentParent);
    t.field("parentIsUnit", &EventSetParent::parentIsUnit);
    t.operation("SetParent", static_cast<void (EventSetParent::*)(eng::Transform*)>(&EventSetParent::SetParent));
    t.operation("SetParent", static_cast<void (EventSetParent::*)()>(&EventSetParent::SetParent));
    t.operation("SetParentNull", static_cast<void (EventSetParent::*)(eng::Transform*)>(&EventSetParent::SetParentNull));
    t.operation("SetParentNull", static_cast<void (EventSetParent::*)()>(&EventSetParent::SetParentNull));
}

}  // namespace game
