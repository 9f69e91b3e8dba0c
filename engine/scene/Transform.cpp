#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace eng {

glm::quat quatFromEuler(glm::vec3 d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Products apply right to left, and eulerFromQuat() takes apart a matrix of this same order;
    // changing one alone breaks the round trip.
    return glm::normalize(qy * qx * qz);
}

static float wrapDegrees(float a) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below. Rounding noise such as
    // -0.0001 would end up near 359.9999, which the last test turns into 0.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0.0f;
    return a;
}

glm::vec3 eulerFromQuat(const glm::quat& qIn) {
    const glm::quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row]
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // Near a pitch of 90 or -90 degrees these atan2 inputs vanish, and yaw and roll turn about the
    // same axis. The other branch puts the whole turn into yaw: pitch 90, yaw 30, roll 10 comes
    // back as 90, 20, 0, the same rotation.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

void Transform::setLocalPosition(glm::vec3 p) { localPosition_ = p; touch(); }
void Transform::setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); turn(); }
void Transform::setLocalScale(glm::vec3 s) { localScale_ = s; turn(); }

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
    return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
}
glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const {
    return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}
void Transform::setPosition(glm::vec3 p) {
    setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)) : p);
}
glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::setRotation(const glm::quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
// Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale it
// only approximates what localToWorld() does.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}
glm::vec3 Transform::transformPoint(glm::vec3 p) const { return glm::vec3(localToWorld() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::inverseTransformPoint(glm::vec3 p) const { return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f)); }

// Stamps only count up, so under an unchanged parent chain a bump anywhere in it alters the sum.
// The result is for comparing with an earlier one; its size means nothing.
uint64_t Transform::changeStamp() const {
    uint64_t s = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) s += t->stamp_ * 1000003ull;
    return s;
}

uint64_t Transform::orientationStamp() const {
    uint64_t s = turnStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) s += t->stamp_ * 1000003ull;
    return s;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    parent_->indexRemove(this);
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(this)) return;  // would make a cycle
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->indexAdd(this);
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(wp, 1.0f)) : wp;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * wr) : wr;
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    turn();
    owner_->hierarchyChanged();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = part == ".." ? cur->parent_ : cur->childNamed(part);
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

namespace {
constexpr size_t kIndexedChildren = 16;  // fewer children are scanned
}

const Transform* Transform::childNamed(std::string_view name) const {
    if (!byName_ && children_.size() >= kIndexedChildren) {
        byName_ = std::make_unique<NameIndex>();
        byName_->reserve(children_.size());
        for (Transform* c : children_) indexAdd(c);
    }
    if (byName_) {
        const auto at = byName_->find(name);
        if (at == byName_->end()) return nullptr;
        NamedChildren& named = at->second;
        if (named.count == 1) {
            if (!named.only)
                for (Transform* c : children_)
                    if (c->owner_->name() == name) { named.only = c; break; }
            const Transform* c = named.only;
            return !c || c->owner_->isDestroyed() ? nullptr : c;
        }
        // Several children of that name: the first in sibling order that is not destroyed, as below.
    }
    for (const Transform* c : children_)
        if (c->owner_->name() == name && !c->owner_->isDestroyed()) return c;
    return nullptr;
}

void Transform::indexAdd(Transform* child) const {
    if (!byName_) return;
    NamedChildren& named = (*byName_)[child->owner_->name()];
    named.only = named.count++ == 0 ? child : nullptr;
}

void Transform::indexRemove(Transform* child) {
    if (!byName_) return;
    const auto at = byName_->find(child->owner_->name());
    if (at == byName_->end()) return;
    if (--at->second.count == 0) {
        byName_->erase(at);
        return;
    }
    at->second.only = nullptr;
    // The key is a view of one child's name: when that child goes (or is renamed), a namesake
    // that stays lends it its own.
    if (at->first.data() != child->owner_->name().data()) return;
    for (Transform* c : children_)
        if (c != child && c->owner_->name() == at->first) {
            auto node = byName_->extract(at);
            node.key() = c->owner_->name();
            byName_->insert(std::move(node));
            return;
        }
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // The index counts places without this transform: in A, B, C, moving A to 1 gives B, A, C.
    // Erasing first also makes the clamp's upper end the last place.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}
void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }
void Transform::setAsFirstSibling() { setSiblingIndex(0); }

}  // namespace eng
