#pragma once
// Position, rotation and scale of a scene object, local to its parent; world values are derived.
#include <glm/glm.hpp>
#include "engine/scene/SceneChanges.h"
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class GameObject;

// Euler angles are in degrees and applied as roll (z), then pitch (x), then yaw (y).
glm::quat quatFromEuler(glm::vec3 degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);  // each angle in [0, 360)

class Transform {
public:
    Transform(GameObject& owner, SceneChanges& changes) : owner_(&owner), changes_(&changes) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s);

    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(glm::vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 p) const;
    glm::vec3 inverseTransformPoint(glm::vec3 p) const;
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the object keeps its place in the world.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t i) const { return children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    // "A/B/C" relative to this transform; empty path is this transform itself.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isChildOf(const Transform* other) const;
    // Changes whenever this transform or one of its parents moves; cheap change detection.
    uint64_t changeStamp() const;
    // The same, but a move of this transform alone (its local position) leaves it as it was: what
    // something fixed to this object in its own frame (a collider on its body) cares about.
    uint64_t orientationStamp() const;
    // While on, a plain move of this transform (its own position) is no scene change as long as
    // it has no children. Physics sets it on the object of a kinematic body: the next step sweeps
    // the body to wherever the object stands, and a query before that leaves it where it was.
    void setQuietMoves(bool on) { quietMoves_ = on; }

private:
    friend class GameObject;
    friend class World;
    void detachFromParent();
    void touch() {
        ++stamp_;
        if (!quietMoves_ || !children_.empty()) changes_->note();
    }
    void turn() { ++stamp_, ++turnStamp_, changes_->note(); }
    // Children by name, for find() among many children (a level's root holds thousands): made on
    // the first such look-up, then kept in step as children come, go and are renamed.
    // Per name: how many children have it, and the child when that is one (null after a namesake
    // left: found again by a scan on the next look-up).
    struct NamedChildren {
        Transform* only = nullptr;
        uint32_t count = 0;
    };
    using NameIndex = std::unordered_map<std::string_view, NamedChildren>;
    void indexAdd(Transform* child) const;
    void indexRemove(Transform* child);
    const Transform* childNamed(std::string_view name) const;

    GameObject* owner_;
    SceneChanges* changes_;  // its context's
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t stamp_ = 0;
    uint64_t turnStamp_ = 0;  // rotation, scale and parent changes only
    bool quietMoves_ = false;
    mutable std::unique_ptr<NameIndex> byName_;
};

}  // namespace eng
