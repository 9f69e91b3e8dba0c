#pragma once
// Rides on a scene object that came out of one of PoolManager's pools. Despawn puts the object
// back into its pool; with a lifetime it goes back by itself that many game seconds after it was
// taken. Going back resets it: its particles stop and vanish, and its root's rotation and scale
// are those it had when it was first made (the caller places it again when it takes it).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class PoolManager;
enum class PoolSet;

class PooledObject : public eng::Component {
public:
    void Update() override;

    // Back into the pool it came from, or destroyed when that pool (or the manager) is gone.
    void Despawn();
    // Removes `obj`: back into its pool when it came from one, destroyed otherwise.
    static void Despawn(eng::GameObject* obj);

    float lifetime() const { return lifetime_; }
    float age() const { return age_; }

private:
    friend class PoolManager;
    // Called by PoolManager each time the object is handed out.
    void taken(PoolManager& manager, PoolSet set, const std::string& pool, float lifetime);
    void reset();

    eng::Handle<PoolManager> manager_;
    PoolSet set_{};
    std::string pool_;
    float lifetime_ = 0.0f;  // 0: stays out until Despawn
    float age_ = 0.0f;
    bool out_ = false;       // handed out and not yet back
    glm::quat rotation0_{1, 0, 0, 0};
    glm::vec3 scale0_{1.0f};
};

}  // namespace game
