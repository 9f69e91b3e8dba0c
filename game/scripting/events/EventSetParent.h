#pragma once
// Re-parents an object (the character when none is given) under `parentTsf`, or under its
// parent, keeping the object's place in the world; or detaches it to the scene root.
// With `parentIsUnit` the new parent is the character itself (a key carried on its back). The
// character outlives every level, so what this component put on it goes when the component goes:
// whatever is still riding on the character is destroyed with the level.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace game {

class EventSetParent : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> parentTsf;  // the transform to parent under
    bool setParentParent = false;
    bool parentIsUnit = false;  // parent under the character instead of parentTsf

    void SetParent(eng::Transform* targetTsf);
    void SetParent() { SetParent(nullptr); }
    void SetParentNull(eng::Transform* targetTsf);
    void SetParentNull() { SetParentNull(nullptr); }

    void OnDestroy() override;

private:
    std::vector<eng::Handle<eng::GameObject>> carried_;  // put on the character by this component

    // The given transform, else the character's; null (with an error line) when neither exists.
    eng::Transform* subject(eng::Transform* targetTsf, const char* operation) const;
};

}  // namespace game
