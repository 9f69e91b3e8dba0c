#include "game/scripting/triggers/TriggerCollisionAdv.h"
#include "engine/host/EngineContext.h"

#include <cmath>
#include <cstdio>

#include "engine/io/Log.h"
#include "game/scripting/triggers/ContactLine.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

// Names and numbers must stay in step with the enumerators of ETriggerDirection.
TRICKDOOR_ENUM_NAMES(game::ETriggerDirection, {"None", 0}, {"Top", 1}, {"Bottom", 2}, {"Left", 3}, {"Right", 4});

namespace game {

namespace {

// snprintf cuts off what does not fit, so very large coordinates give a shortened text, not an
// overrun.
std::string text(glm::vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}
std::string text(glm::vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
    return buf;
}

float sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

}  // namespace

// Runs from TriggerBase::Start, so a box resized later keeps its old ratios. A box 4 wide and 1
// high gives heightWidth 0.25 and widthHeight 4.
void TriggerCollisionAdv::InitTrigger() {
    TriggerBase::InitTrigger();
    eng::BoxCollider2D* box = GetComponent<eng::BoxCollider2D>();
    boxCollider2D.reset(box);
    if (!box) return;
    const eng::Bounds bounds = box->bounds();
    const float width = bounds.size.x, height = bounds.size.y;
    // A box without area leaves the ratios at 0: every side is then None.
    if (width > 0.0f && height > 0.0f) {
        heightWidth = height / width;
        widthHeight = width / height;
    }
}

// Each component is divided by its ratio before the two are compared. With widthHeight 4 and
// heightWidth 0.25, an offset of (0.8, 0.6) gives h = 0.2 and v = 2.4, so the side is Top although
// x is larger.
ETriggerDirection TriggerCollisionAdv::directionFromOffset(glm::vec2 d, float widthHeight, float heightWidth) {
    // The negated comparison refuses NaN as well as zero, before the divisions below.
    if (!(widthHeight > 0.0f) || !(heightWidth > 0.0f)) return ETriggerDirection::None;
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return ETriggerDirection::None;
    const float h = std::abs(d.x / widthHeight);
    const float v = std::abs(d.y / heightWidth);
    if (h > v) return sign(d.x) > 0 ? ETriggerDirection::Right : ETriggerDirection::Left;
    if (h < v) return sign(d.y) > 0 ? ETriggerDirection::Top : ETriggerDirection::Bottom;
    // A tie, such as a square box met exactly on its diagonal, has no side.
    return ETriggerDirection::None;
}

// With c = 0.01 a unit normal must lie within about 8 degrees of an axis: (0, -0.995) is off by
// 0.005 and gives Top, while (0.6, -0.8) is off by 0.2 and gives None.
ETriggerDirection TriggerCollisionAdv::directionFromNormal(glm::vec2 n, float c) {
    if (std::abs(n.y + 1.0f) < c) return ETriggerDirection::Top;
    if (std::abs(1.0f - n.y) < c) return ETriggerDirection::Bottom;
    // The normal points from the other body towards ours, so a body coming from the left gives
    // (1, 0): the sides follow where the other body came from, as Top and Bottom do.
    if (std::abs(1.0f - n.x) < c) return ETriggerDirection::Left;
    if (std::abs(n.x + 1.0f) < c) return ETriggerDirection::Right;
    return ETriggerDirection::None;
}

void TriggerCollisionAdv::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject& object = other.gameObject();
    contactLine(engine().log, "collider2d ", object.name());
    if (!layerInMask(triggerLayer.value, object.layer())) return;

    const glm::vec3 otherPos = object.transform().position();
    const glm::vec3 ownPos = transform().position();
    const glm::vec3 offset = otherPos - ownPos;
    const float length = glm::length(offset);
    // Standing exactly on the trigger's position gives no usable vector.
    const glm::vec3 d = length > 0.0f ? offset / length : glm::vec3(0.0f);
    if (engine().log.enabled()) engine().log.info(text(otherPos) + " tsf pos : " + text(ownPos));
    if (engine().log.enabled()) engine().log.info("direction " + text(d));

    const ETriggerDirection direction =
        length > 0.0f ? directionFromOffset(glm::vec2(d), widthHeight, heightWidth) : ETriggerDirection::None;
    switch (direction) {
        case ETriggerDirection::Right: engine().log.info("Hit From Right"); break;
        case ETriggerDirection::Left: engine().log.info("Hit From Left"); break;
        case ETriggerDirection::Top: engine().log.info("Hit From Top"); break;
        case ETriggerDirection::Bottom: engine().log.info("Hit From Bot"); break;
        case ETriggerDirection::None: break;
    }
    if (direction == triggerDirection) OnTrigger();
}

void TriggerCollisionAdv::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (!collision.gameObject) return;
    eng::GameObject& object = *collision.gameObject;
    contactLine(engine().log, "Collision2D ", object.name());
    if (!layerInMask(triggerLayer.value, object.layer())) return;
    contactLine(engine().log, "Collision2D ", std::to_string(object.layer()));

    const glm::vec2 n = collision.normal();
    const ETriggerDirection direction = directionFromNormal(n, compareValue);
    switch (direction) {
        case ETriggerDirection::Top: engine().log.info("++++++++++++++从上方碰撞"); break;
        case ETriggerDirection::Bottom: engine().log.info("++++++++++++++从下方碰撞"); break;
        case ETriggerDirection::Left: engine().log.info("++++++++++++++从左边碰撞"); break;
        case ETriggerDirection::Right: engine().log.info("++++++++++++++从右边碰撞"); break;
        case ETriggerDirection::None: engine().log.info("++++++++++++++  " + text(n)); break;
    }
    if (direction == triggerDirection) OnTrigger();
}

TRICKDOOR_REFLECT(TriggerCollisionAdv) {
    t.base<TriggerBase>();
    t.field("triggerLayer", &TriggerCollisionAdv::triggerLayer);
    t.field("triggerDirection", &TriggerCollisionAdv::triggerDirection);
}

}  // namespace game
