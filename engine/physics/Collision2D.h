#pragma once
// What a solid contact report carries.
//
// Normal convention: a report given to one collider ("ours") has normals that point from the
// other body towards ours. A box landing on top of a floor: the floor's report reads (0, -1),
// the box's report reads (0, 1). A box moving right into a wall's left face: the wall's report
// reads (1, 0), the box's report reads (-1, 0).
#include <glm/glm.hpp>
#include <vector>

namespace eng {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};  // from the other body towards ours
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other one
    Collider2D* otherCollider = nullptr;  // ours
    Rigidbody2D* rigidbody = nullptr;     // the other's body; null for a collider without one
    GameObject* gameObject = nullptr;     // the other's object
    std::vector<ContactPoint2D> contacts;
    // Our body's velocity minus the other's, taken before the step that made the contact.
    glm::vec2 relativeVelocity{0.0f};

    // Normal of the first contact point; zero when there is none.
    glm::vec2 normal() const { return contacts.empty() ? glm::vec2(0.0f) : contacts.front().normal; }
};

}  // namespace eng
