#include "game/player/Character.h"
#include "engine/host/EngineContext.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/io/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Loader.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "game/core/EventManager.h"
#include "game/core/UConst.h"
#include "game/core/pool/PoolManager.h"

// The numbers matter as much as the names: int(CurrentDirection) is multiplied into the wall-jump
// force and the hit direction, so left has to stay -1 and right 1.
TRICKDOOR_ENUM_NAMES(game::Direction, {"Left", -1}, {"Right", 1});
TRICKDOOR_ENUM_NAMES(game::WeaponType, {"None", 0}, {"Staff", 1}, {"Sword", 2}, {"Bow", 3}, {"Gun", 4});

namespace game {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, which a plain char can hold for bytes above 127.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool approximately(float a, float b) { return std::abs(a - b) < 1e-6f; }

// The fraction is held to 0..1, so a long frame can reach b but not pass it: lerp(4, 0, 1.5) gives
// 0, not -2.
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Lets the checker and launch points stay unset: an empty handle falls back to the given
// transform, which the callers here make the character's own.
glm::vec2 pointOf(const eng::Handle<eng::GameObject>& o, const eng::Transform& fallback) {
    if (eng::GameObject* g = o.get()) return glm::vec2(g->transform().position());
    return glm::vec2(fallback.position());
}

// The handle is asked again after the wait, since the component may be gone by then.
eng::Routine waitThenEnable(float seconds, eng::Handle<eng::Component> target) {
    co_await eng::WaitSeconds{seconds};
    if (eng::Component* c = target.get()) c->setEnabled(true);
}

eng::Routine waitThenDestroy(float seconds, eng::Handle<eng::GameObject> target) {
    co_await eng::WaitSeconds{seconds};
    if (eng::GameObject* o = target.get()) eng::GameObject::Destroy(o);
}

// Settings of a particle template, onto a fresh system.
void copySettings(const eng::ParticleSystem& from, eng::ParticleSystem& to) {
    to.count = from.count;
    to.emissionRate = from.emissionRate;
    to.duration = from.duration;
    to.loop = from.loop;
    // The template's own value is not copied: createEffect starts the system itself once all
    // settings are in place.
    to.playOnAwake = false;
    to.maxParticles = from.maxParticles;
    to.lifetime = from.lifetime;
    to.startSpeed = from.startSpeed;
    to.direction = from.direction;
    to.coneAngle = from.coneAngle;
    to.gravityModifier = from.gravityModifier;
    to.startSize = from.startSize;
    to.color = from.color;
    to.fadeOut = from.fadeOut;
    to.sprite = from.sprite;
    to.seed = from.seed;
    to.sortingOrder = from.sortingOrder;
}

}  // namespace

// Matches either the tag or the object name, ignoring case, so an object named "Water" counts even
// when its tag says something else.
bool Character::IsTrigger(const eng::GameObject& other, const std::string& name) {
    const std::string want = lower(name);
    return lower(other.tag()) == want || lower(other.name()) == want;
}

// Depends on the exact state names in the animator; renaming a state there makes this return
// false.
bool Character::IsAttacking() const {
    const eng::Animator* a = animatorObject.get();
    if (!a) return false;
    return a->currentState() == "Attack" || a->currentState() == "Quick Attack";
}

// Runs from both Awake and Start. Parts already wired or found are kept, so the second call
// changes nothing once both handles are set.
void Character::takeParts() {
    if (!animatorObject) animatorObject.reset(GetComponent<eng::Animator>());
    if (body2D) return;
    // A body wired by the data is one a level may already have tuned (the character is first
    // shown after the first level set its gravity): only a body taken here gets GravityScale.
    body2D.reset(GetComponent<eng::Rigidbody2D>());
    if (eng::Rigidbody2D* body = body2D.get()) body->gravityScale = GravityScale;
}

void Character::Awake() { takeParts(); }

void Character::Start() {
    takeParts();
    CurrentHealth = MaxHealth;
    ApplyDamage(0, 0);
    if (eng::Rigidbody2D* body = body2D.get()) body->setCenterOfMass(glm::vec2(0.0f, 0.4f));
    if (startDirection == Direction::Right) CurrentDirection = Direction::Right;
    else ChangeDirection(startDirection);
    if (eng::ParticleSystem* bubbles = BubbleEmitter.get(); bubbles && bubbles->isPlaying()) {
        bubbles->Stop();
        bubbles->gameObject().SetActive(false);
    }
    if (GroundLayer.contains(gameObject().layer()))
        engine().log.warning(
            "The character has its GroundLayer set incorrectly.\r\nThe GroundLayer matches the Character's main Layer, so it "
            "will not jump/fall correctly\r\nPlease update either the GroundLayer or the Layer of the character.");
    isGrounded = CheckGround() != nullptr;
    UpdateWeaponCollision();
}

glm::vec2 Character::groundCheckerPosition() const { return pointOf(GroundChecker, transform()); }

eng::Collider2D* Character::CheckGround() const {
    return engine().physics.OverlapCircle(groundCheckerPosition(), groundRadius, GroundLayer);
}

void Character::Stop() {
    if (eng::Rigidbody2D* body = body2D.get()) {
        body->setVelocity(glm::vec2(0.0f));
        body->setAngularVelocity(0.0f);
    }
    wallJumpX = 0;
    carryX_ = 0;
    // Forgetting the platform makes the next probe start from a carry of zero instead of measuring
    // from an old position.
    lastGround_.reset();
}

void Character::probeGroundMotion(eng::Collider2D* ground) {
    carryX_ = 0;
    if (!ground) {
        lastGround_.reset();
        return;
    }
    const glm::vec2 at(ground->transform().position());
    // A character parented to the platform already moves with it.
    const bool parented = transform().isChildOf(&ground->transform()) ||
                          (ground->attachedRigidbody() && transform().isChildOf(&ground->attachedRigidbody()->transform()));
    const float dt = engine().time.deltaTime();
    if (lastGround_.get() == ground && !parented && dt > 0) carryX_ = (at.x - lastGroundPosition_.x) / dt;
    lastGround_.reset(ground);
    lastGroundPosition_ = at;
}

void Character::FixedUpdate() {
    eng::Collider2D* ground = CheckGround();
    isGrounded = ground != nullptr;
    probeGroundMotion(ground);
    const eng::Rigidbody2D* body = body2D.get();
    if (!isGrounded && AllowWallJump && body && body->velocity().y <= 0) {
        const bool front = engine().physics.OverlapCircle(pointOf(WallCheckerFront, transform()), groundRadius, WallLayer) != nullptr;
        const bool back = engine().physics.OverlapCircle(pointOf(WallCheckerBack, transform()), groundRadius, WallLayer) != nullptr;
        isOnWall = front || back;
        isOnWallFront = front;
    } else {
        isOnWall = false;
        isOnWallFront = false;
    }
}

void Character::Move(glm::vec2 axis, bool isHorizontalStillPressed) {
    eng::Rigidbody2D* body = body2D.get();
    if (!body) return;
    const glm::vec2 velocity = body->velocity();
    float vx = velocity.x, vy = velocity.y;
    const float dt = engine().time.deltaTime();
    eng::Animator* animator = animatorObject.get();

    if (IsDead()) {
        body->setVelocity(glm::vec2(0.0f, vy));
        return;
    }
    if (IgnoreAnimationStates) {
        isGrounded = true;
        if (animator) animator->SetBool("IsGrounded", true);
        return;
    }
    hasMoveInput_ = isHorizontalStillPressed;

    bool steered = false;
    if (isGrounded || AllowAirControl) {
        if (!isGrounded && AllowWallJump && !approximately(wallJumpX, 0)) {
            if (isHorizontalStillPressed) {
                wallJumpX = 0;  // the player takes over
            } else {
                wallJumpX = lerp(wallJumpX, 0, dt);
                axis.x = wallJumpX;
            }
        }
        float speed = RunSpeed;
        if (!isRunningNormal) speed *= GetMultiplier(RunModifierFactor);
        const float target = axis.x * speed * dt;
        // The platform's own motion is added afterwards; ice follows the input, not the platform.
        vx = isOnIce ? lerp(vx - carryX_, target, IceFriction * dt) : target;
        steered = true;
    }

    if (isJumpPressed) {
        float side = 0;
        if (AllowWallJump && isOnWall) {
            side = WallJumpHorizontalPower * float(int(CurrentDirection));
            wallJumpX = wallDecayX * side;
            CreateDustCloud(groundCheckerPosition());
        } else {
            wallJumpX = 0;
        }
        vy = 0;
        body->AddForce(glm::vec2(side, JumpPower));
        isJumpPressed = false;
        isReadyForDust = true;
        if (isGrounded) {
            EventManager::Instance(world())->PushEvent(UConst::Event_Unit_Jump, std::any{}, std::vector<std::any>{});
            engine().log.info("push jump eventFalse");
        }
        if (jumpCount == 2 && animator) animator->Play("Roll", std::max(0, eng::World::layerFromName("FX")));
    } else if (isOnLadder) {
        vy = dt * axis.y * RunSpeed * 0.5f;
    } else if (!isOnWall || isGrounded) {
        if (isBlocking) vx *= GetMultiplier(BlockingMoveFactor);
    } else if (vy < 0 && ((vx >= 0 && CurrentDirection == Direction::Left) || (vx <= 0 && CurrentDirection == Direction::Right))) {
        vy *= GetMultiplier(WallSlideFactor);  // sliding down the wall
    }

    if (isInWater) vx *= GetMultiplier(WaterMoveFactor);
    body->setVelocity(glm::vec2(steered ? vx + carryX_ : vx, vy));

    if (animator) {
        animator->SetBool("IsGrounded", isGrounded);
        animator->SetBool("IsOnWall", isOnWall);
        animator->SetInteger("WeaponType", int(EquippedWeaponType));
        animator->SetBool("IsZombified", IsZombified);
        animator->SetFloat("AbsY", std::abs(vy));
        animator->SetFloat("VelocityY", vy);
        animator->SetFloat("VelocityX", std::abs(vx));
        animator->SetBool("HasMoveInput", hasMoveInput_);
        animator->SetBool("IsCrouching", isCrouching && isGrounded);
    }

    if (isOnWall) {
        if (isOnWallFront && !isOnLadder) ChangeDirection(Opposite(CurrentDirection));
    } else if (vx != 0) {
        ChangeDirection(vx < 0 ? Direction::Left : Direction::Right);
    }
}

void Character::Perform(Action action) {
    if (IsDead()) return;
    isBlocking = IsAction(action, Action::Block) && IsBlockEnabled;
    isCrouching = IsAction(action, Action::Crouch);
    isRunningNormal = !IsAction(action, Action::RunModified);
    if (isGrounded) jumpCount = 0;

    if (IsAction(action, Action::JumpDown)) {
        if (eng::Collider2D* ground = CheckGround()) {
            const eng::PlatformEffector2D* effector = ground->GetComponent<eng::PlatformEffector2D>();
            if (effector && effector->enabled() && effector->useOneWay) {
                ground->setEnabled(false);
                action &= ~Action::Jump;
                EnableAfter(JumpDownTimeout, ground);
            }
        }
    }

    if (IsAction(action, Action::Jump) && !isJumpPressed) {
        if (!isOnLadder) {
            if (isGrounded || (AllowWallJump && isOnWall)) {
                isJumpPressed = true;
                engine().log.info("1");
                jumpCount = 1;
            } else if (AllowDoubleJump && jumpCount <= 1) {
                isJumpPressed = true;
                engine().log.info("2");
                jumpCount = 2;
            } else if (AllowMultiJump) {
                engine().log.info("3");
                isJumpPressed = true;
            }
        }
    } else {
        performCombat(action);
    }

    if (!isBlocking)
        if (eng::Animator* animator = animatorObject.get()) animator->SetBool("IsBlocking", false);
}

// At most one action starts per call, and the order of the tests is the priority: a quick attack
// wins over an attack, and Hurt comes last. Block fires its trigger only while the animator's
// IsBlocking is off, so holding it does not restart the animation.
void Character::performCombat(Action action) {
    if (IsAction(action, Action::QuickAttack)) TriggerAction("TriggerQuickAttack", true);
    else if (IsAction(action, Action::Attack)) TriggerAction("TriggerAttack", true);
    else if (IsAction(action, Action::Cast)) TriggerAction("TriggerCast", true);
    else if (IsAction(action, Action::ThrowOff)) TriggerAction("TriggerThrowOff", true);
    else if (IsAction(action, Action::ThromMain)) TriggerAction("TriggerThrowMain", true);
    else if (IsAction(action, Action::Consume)) TriggerAction("TriggerConsume", true);
    else if (isBlocking && animatorObject && !animatorObject->GetBool("IsBlocking")) TriggerAction("TriggerBlock", true);
    else if (IsAction(action, Action::Hurt)) ApplyDamage(34, 0);
}

void Character::TriggerAction(const std::string& action, bool isCombatAction) {
    eng::Animator* animator = animatorObject.get();
    if (!animator) return;
    // The trigger name must match an animator parameter. Combat actions raise a second, shared
    // trigger as well.
    animator->SetTrigger(action);
    animator->SetBool("IsBlocking", isBlocking);
    if (isCombatAction) animator->SetTrigger("TriggerCombatAction");
}

// Returns whether the character is dead. Health is clamped, so hits of 34 take 100 to 66, 32 and
// then 0 rather than -2.
bool Character::ApplyDamage(int damage, float direction) {
    // Leaving early for the dead keeps the hurt trigger and the delayed removal from starting a
    // second time.
    if (CurrentHealth < 1) return true;
    eng::Animator* animator = animatorObject.get();
    // The sign is relative to the facing: a direction of 1 gives 1 when facing right and -1 when
    // facing left.
    if (animator) animator->SetFloat("LastHitDirection", float(int(CurrentDirection)) * direction);
    CurrentHealth = std::clamp(CurrentHealth - damage, 0, MaxHealth);
    if (animator) animator->SetInteger("Health", CurrentHealth);
    if (damage != 0) TriggerAction("TriggerHurt", false);
    if (CurrentHealth < 1) DestroyAfter(1, &gameObject());
    return CurrentHealth < 1;
}

// Rebuilds the trigger shape on the first child part named MainItemPart, in any letter case, and
// ignores further ones. The old shape goes first, so a part without a sprite ends up with none.
void Character::UpdateWeaponCollision() {
    for (eng::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        eng::GameObject& part = sprite->gameObject();
        if (lower(part.name()) != "mainitempart") continue;
        if (eng::PolygonCollider2D* old = part.GetComponent<eng::PolygonCollider2D>()) eng::GameObject::Destroy(old);
        if (sprite->sprite.empty()) return;
        // The picture's rectangle stands in for its outline.
        const glm::vec2 size = sprite->worldSize();
        // A size of (2, 1) with its pivot at (0.5, 0.5) gives corners from (-1, -0.5) to (1, 0.5).
        const glm::vec2 lo = -sprite->pivot * size, hi = lo + size;
        auto* hit = part.AddComponent<eng::PolygonCollider2D>();
        hit->points = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
        hit->isTrigger = true;
        const int layer = eng::World::layerFromName("CharacterWeapons");
        if (layer >= 0) part.setLayer(layer);
        return;
    }
}

void Character::createEffect(const eng::Handle<eng::ParticleSystem>& emitter, glm::vec2 point, const char* name) {
    const eng::ParticleSystem* from = emitter.get();
    if (!from) return;
    eng::World& w = world();
    auto make = [&w, name] {
        eng::GameObject* obj = w.createObject(name);
        obj->AddComponent<eng::ParticleSystem>();
        return obj;
    };
    // Every landing makes one: with the scene's pools the copies are reused, and each goes back
    // by itself after one cycle. Without them it is made and destroyed as a one-off.
    PoolManager* pools = PoolManager::Find(w);
    eng::GameObject* copy = pools ? pools->Take(PoolSet::Effect, name, from->duration, make) : make();
    copy->transform().setParent(nullptr, false);
    copy->transform().setPosition(glm::vec3(point, 0.0f));
    auto* system = copy->GetComponent<eng::ParticleSystem>();
    copySettings(*from, *system);
    system->Play();
    // The copy removes itself, so its end does not hang on the character staying active.
    if (!pools) system->StartCoroutine(waitThenDestroy(from->duration, eng::Handle<eng::GameObject>(copy)));
}

void Character::CreateDustCloud(glm::vec2 point) { createEffect(DustEmitter, point, "DustCloud"); }
void Character::CreateSplash(glm::vec2 point) { createEffect(SplashEmitter, point, "Splash"); }

void Character::OnCastEffect() {
    if (Effect.empty()) return;
    eng::Transform* target = EffectPoint ? &EffectPoint->transform() : &transform();
    activeEffect.reset(engine().loader.instantiate(Effect, target));
}

void Character::OnCastEffectStop() {
    if (eng::GameObject* effect = activeEffect.get()) eng::GameObject::Destroy(effect);
    activeEffect.reset();
}

void Character::OnCastComplete() {
    // The charging effect is removed before the projectile appears.
    OnCastEffectStop();
    LaunchProjectile(CastProjectile);
}

void Character::OnThrowMainComplete() { LaunchProjectile(ThrowMainProjectile); }
void Character::OnThrowOffComplete() { LaunchProjectile(ThrowOffProjectile); }

void Character::LaunchProjectile(const std::string& projectile) {
    if (projectile.empty()) return;
    // Copies of one template share a pool; the kit's removal gives them back (PooledObject::Despawn).
    auto make = [this, &projectile] { return engine().loader.instantiate(projectile); };
    PoolManager* pools = PoolManager::Find(world());
    eng::GameObject* copy = pools ? pools->Take(PoolSet::Model, projectile, 0.0f, make) : make();
    if (!copy) return;
    copy->transform().setParent(nullptr, false);
    const float direction = CurrentDirection == Direction::Left ? -1.0f : 1.0f;
    copy->transform().setPosition(glm::vec3(pointOf(LaunchPoint, transform()), 0.0f));
    // The projectile reads its travel direction from the sign of its x scale.
    glm::vec3 scale = copy->transform().localScale();
    scale.x = std::abs(scale.x) * direction;
    copy->transform().setLocalScale(scale);
}

// The routine runs on the character, while the handle points at the component to switch back on.
void Character::EnableAfter(float seconds, eng::Component* obj) {
    StartCoroutine(waitThenEnable(seconds, eng::Handle<eng::Component>(obj)));
}

void Character::DestroyAfter(float seconds, eng::GameObject* obj) {
    StartCoroutine(waitThenDestroy(seconds, eng::Handle<eng::GameObject>(obj)));
}

// Turns the whole object half a circle about the vertical axis, so child points such as the wall
// checkers and the launch point swap sides with it. A call with the current facing returns early,
// as a second turn would undo the first.
void Character::ChangeDirection(Direction newDirection) {
    if (newDirection == CurrentDirection) return;
    eng::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(-180.0f), glm::vec3(0, 1, 0)));
    CurrentDirection = newDirection;
    // Mirrored parts keep their drawing order.
    for (eng::SpriteRenderer* sprite : gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        // The root's own position is not mirrored by its rotation, so only the children need
        // correcting.
        if (&sprite->gameObject() == &gameObject()) continue;
        eng::Transform& part = sprite->transform();
        glm::vec3 p = part.localPosition();
        // The half turn also reverses depth: a child at z 0.1 would land at -0.1, and negating its
        // local value brings it back to 0.1.
        p.z = -p.z;
        part.setLocalPosition(p);
    }
}

void Character::OnTriggerEnter2D(eng::Collider2D& other) {
    const eng::GameObject& o = other.gameObject();
    if (UseWater && IsTrigger(o, "water")) {
        // The splash sits at the top edge of the water, above or below the feet as the case may
        // be.
        CreateSplash(glm::vec2(groundCheckerPosition().x, other.bounds().max().y));
        if (eng::ParticleSystem* bubbles = BubbleEmitter.get(); bubbles && !bubbles->isPlaying()) {
            // Start and OnTriggerExit2D switch the bubble object off, so it has to be active again
            // before Play.
            bubbles->gameObject().SetActive(true);
            bubbles->Play();
        }
    }
}

// Sets the flags on every contact step, not only on entry. When two ladders overlap, leaving one
// clears the flag and the next step on the other sets it again.
void Character::OnTriggerStay2D(eng::Collider2D& other) {
    const eng::GameObject& o = other.gameObject();
    eng::Animator* animator = animatorObject.get();
    if (UseWater && IsTrigger(o, "water")) {
        isInWater = true;
        if (animator) animator->SetBool("IsInWater", true);
    }
    if (UseLadders && IsTrigger(o, "ladder")) {
        // Taking the body out of the simulation's forces stops gravity, so Move alone decides the
        // climbing speed.
        if (eng::Rigidbody2D* body = body2D.get()) body->setIsKinematic(true);
        isOnLadder = true;
        if (animator) animator->SetBool("IsOnLadder", true);
    }
    if (UseIce && IsTrigger(o, "ice")) {
        isOnIce = true;
        if (animator) animator->SetBool("IsOnIce", true);
    }
}

void Character::OnTriggerExit2D(eng::Collider2D& other) {
    const eng::GameObject& o = other.gameObject();
    eng::Animator* animator = animatorObject.get();
    if (UseWater && IsTrigger(o, "water")) {
        isInWater = false;
        if (animator) animator->SetBool("IsInWater", false);
        if (eng::ParticleSystem* bubbles = BubbleEmitter.get(); bubbles && bubbles->isPlaying()) {
            bubbles->Stop();
            bubbles->gameObject().SetActive(false);
        }
    }
    if (UseLadders && IsTrigger(o, "ladder")) {
        // Gives the body back to gravity; without this it would hang in the air after the ladder.
        if (eng::Rigidbody2D* body = body2D.get()) body->setIsKinematic(false);
        isOnLadder = false;
        if (animator) animator->SetBool("IsOnLadder", false);
    }
    if (UseIce && IsTrigger(o, "ice")) {
        isOnIce = false;
        if (animator) animator->SetBool("IsOnIce", false);
    }
}

void Character::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (!collision.gameObject || collision.contacts.empty()) return;
    if (!GroundLayer.contains(collision.gameObject->layer())) return;
    // Accepts only surfaces whose normal points mostly upwards, up to about 37 degrees from
    // vertical, so walls and ceilings raise no dust.
    if (collision.contacts.front().normal.y <= 0.8f) return;
    // The first landing after a jump raises dust at any speed; other landings need a relative
    // vertical speed below the threshold.
    if (isReadyForDust || collision.relativeVelocity.y < DustCloudThreshold) CreateDustCloud(collision.contacts.front().point);
    isReadyForDust = false;
}

// The registered names are plain strings, so renaming a member here does not rename its entry. The
// operations at the end are the effect and projectile steps of casting and throwing.
TRICKDOOR_REFLECT(Character) {
    t.field("darkMask", &Character::darkMask);
    t.field("tapOnJump", &Character::tapOnJump);
    t.field("GroundChecker", &Character::GroundChecker);
    t.field("GroundLayer", &Character::GroundLayer);
    t.field("RunSpeed", &Character::RunSpeed);
    t.field("RunModifierFactor", &Character::RunModifierFactor);
    t.field("BlockingMoveFactor", &Character::BlockingMoveFactor);
    t.field("AllowDoubleJump", &Character::AllowDoubleJump);
    t.field("AllowMultiJump", &Character::AllowMultiJump);
    t.field("AllowAirControl", &Character::AllowAirControl);
    t.field("JumpPower", &Character::JumpPower);
    t.field("AllowWallJump", &Character::AllowWallJump);
    t.field("WallCheckerFront", &Character::WallCheckerFront);
    t.field("WallCheckerBack", &Character::WallCheckerBack);
    t.field("WallLayer", &Character::WallLayer);
    t.field("WallSlideFactor", &Character::WallSlideFactor);
    t.field("WallJumpHorizontalPower", &Character::WallJumpHorizontalPower);
    t.field("JumpDownTimeout", &Character::JumpDownTimeout);
    t.field("UseLadders", &Character::UseLadders);
    t.field("UseWater", &Character::UseWater);
    t.field("WaterMoveFactor", &Character::WaterMoveFactor);
    t.field("UseIce", &Character::UseIce);
    t.field("IceFriction", &Character::IceFriction);
    t.field("IgnoreAnimationStates", &Character::IgnoreAnimationStates);
    t.field("MaxHealth", &Character::MaxHealth);
    t.field("GravityScale", &Character::GravityScale);
    t.field("IsZombified", &Character::IsZombified);
    t.field("SplashEmitter", &Character::SplashEmitter);
    t.field("BubbleEmitter", &Character::BubbleEmitter);
    t.field("DustEmitter", &Character::DustEmitter);
    t.field("DustCloudThreshold", &Character::DustCloudThreshold);
    t.field("EquippedWeaponType", &Character::EquippedWeaponType);
    t.field("IsBlockEnabled", &Character::IsBlockEnabled);
    t.field("LaunchPoint", &Character::LaunchPoint);
    t.field("CastProjectile", &Character::CastProjectile);
    t.field("ThrowMainProjectile", &Character::ThrowMainProjectile);
    t.field("ThrowOffProjectile", &Character::ThrowOffProjectile);
    t.field("EffectPoint", &Character::EffectPoint);
    t.field("Effect", &Character::Effect);
    t.field("body2D", &Character::body2D);
    t.field("animatorObject", &Character::animatorObject);
    t.field("groundRadius", &Character::groundRadius);
    t.field("wallDecayX", &Character::wallDecayX);
    t.field("startDirection", &Character::startDirection);
    t.operation("OnCastEffect", &Character::OnCastEffect);
    t.operation("OnCastEffectStop", &Character::OnCastEffectStop);
    t.operation("OnCastComplete", &Character::OnCastComplete);
    t.operation("OnThrowMainComplete", &Character::OnThrowMainComplete);
    t.operation("OnThrowOffComplete", &Character::OnThrowOffComplete);
}

}  // namespace game
