#pragma once
// Re-parents an object (the character when none is given) under `parentTsf`, or under its
// parent, keeping the object's place in the world; or detaches it to the scene root.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class EventSetParent : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> parentTsf;  // the transform to parent under
    bool setParentParent = false;

    void SetParent(eng::Transform* targetTsf);
    void SetParent() { SetParent(nullptr); }
    void SetParentNull(eng::Transform* targetTsf);
    void SetParentNull() { SetParentNull(nullptr); }

private:
    // The given transform, else the character's; null (with an error line) when neither exists.
    eng::Transform* subject(eng::Transform* targetTsf, const char* operation) const;
};

}  // namespace game
