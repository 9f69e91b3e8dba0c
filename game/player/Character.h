#pragma once
// The player's body: a 2D physics body with an animation state machine, moved every physics step
// by an axis (Move) and told every frame what the player asks of it (Perform). It probes for
// ground and walls, runs, jumps (double, multi and wall jumps), drops through one-way platforms,
// climbs ladders, swims, slides on ice and down walls, turns to face where it moves, and tells
// the game when it leaves the ground by a jump. Health, combat cues and effects live here too.
#include <glm/glm.hpp>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/player/Action.h"
#include "game/player/Direction.h"
#include "game/player/WeaponType.h"
#include "game/scripting/triggers/TriggerTapOn.h"

namespace game {

class Character : public eng::Component {
public:
    eng::Handle<eng::GameObject> darkMask;   // dark overlay around the character
    eng::Handle<TriggerTapOn> tapOnJump;     // enabled by levels where tapping the character acts
    eng::Handle<eng::GameObject> GroundChecker;  // point below the feet where ground is probed
    eng::LayerMask GroundLayer;
    float RunSpeed = 250;
    float RunModifierFactor = -0.75f;
    float BlockingMoveFactor = -0.75f;
    bool AllowDoubleJump = true;
    bool AllowMultiJump = false;
    bool AllowAirControl = true;
    float JumpPower = 550;
    bool AllowWallJump = true;
    eng::Handle<eng::GameObject> WallCheckerFront, WallCheckerBack;
    eng::LayerMask WallLayer;
    float WallSlideFactor = -0.25f;
    float WallJumpHorizontalPower = 100;
    float JumpDownTimeout = 1;  // seconds a dropped-through platform stays passable
    bool UseLadders = true;
    bool UseWater = true;
    float WaterMoveFactor = -0.75f;
    bool UseIce = true;
    float IceFriction = 1;
    bool IgnoreAnimationStates = false;
    int MaxHealth = 100;
    float GravityScale = 3;  // the body's gravity scale; levels scale it
    bool IsZombified = false;
    eng::Handle<eng::ParticleSystem> SplashEmitter, BubbleEmitter, DustEmitter;
    float DustCloudThreshold = -10;
    WeaponType EquippedWeaponType = WeaponType::None;
    bool IsBlockEnabled = false;
    eng::Handle<eng::GameObject> LaunchPoint;
    // Prefab resources of the weapon kit ("Prefab/Fireball"); empty: none.
    std::string CastProjectile, ThrowMainProjectile, ThrowOffProjectile;
    eng::Handle<eng::GameObject> EffectPoint;
    std::string Effect;

    // Run-time.
    int CurrentHealth = 0;
    Direction CurrentDirection = Direction::Right;
    eng::Handle<eng::Animator> animatorObject;
    eng::Handle<eng::Rigidbody2D> body2D;
    bool isGrounded = true;
    bool isOnWall = false, isOnWallFront = false;
    bool isOnLadder = false, isInWater = false, isOnIce = false;
    bool isBlocking = false, isCrouching = false;
    bool isJumpPressed = false;
    bool isReadyForDust = false;
    int jumpCount = 0;
    bool isRunningNormal = false;
    float groundRadius = 0.1f;
    float wallDecayX = 0.006f;
    float wallJumpX = 0;
    eng::Handle<eng::GameObject> activeEffect;
    Direction startDirection = Direction::Right;

    bool IsDead() const { return CurrentHealth <= 0; }
    float ModifiedSpeed() const { return RunSpeed * GetMultiplier(RunModifierFactor); }
    // The animation's fourth layer plays an attack; our animator has one layer, so that one.
    bool IsAttacking() const;

    // Factor codes: a negative factor f means 1 + f, any other is itself.
    static float GetMultiplier(float factor) { return factor < 0 ? factor + 1 : factor; }
    // True when the object's tag or name equals `name`, compared in lower case.
    static bool IsTrigger(const eng::GameObject& other, const std::string& name);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;  // ground and wall probes
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    void Move(glm::vec2 axis, bool isHorizontalStillPressed);
    void Perform(Action action);
    // The first ground collider under the feet, or null.
    eng::Collider2D* CheckGround() const;
    void ChangeDirection(Direction newDirection);

    // Actions and effects.
    void TriggerAction(const std::string& action, bool isCombatAction);
    // Returns whether the character is dead.
    bool ApplyDamage(int damage, float direction);
    void UpdateWeaponCollision();
    void CreateDustCloud(glm::vec2 point);
    void CreateSplash(glm::vec2 point);
    void OnCastEffect();
    void OnCastEffectStop();
    void OnCastComplete();
    void OnThrowMainComplete();
    void OnThrowOffComplete();
    void LaunchProjectile(const std::string& projectile);
    void EnableAfter(float seconds, eng::Component* obj);
    void DestroyAfter(float seconds, eng::GameObject* obj);

    // At rest: no speed or spin on the body, no wall-jump push or ground carry left over. The
    // level's release calls it, so the next level starts from a still character.
    void Stop();

    // Horizontal speed the ground under the feet gave in the last probe (a moving platform).
    float groundCarryX() const { return carryX_; }

private:
    void takeParts();
    void performCombat(Action action);
    void createEffect(const eng::Handle<eng::ParticleSystem>& emitter, glm::vec2 point, const char* name);
    void probeGroundMotion(eng::Collider2D* ground);
    glm::vec2 groundCheckerPosition() const;

    bool hasMoveInput_ = false;
    // Ground motion: the collider stood on at the last probe and where it was then.
    eng::Handle<eng::Collider2D> lastGround_;
    glm::vec2 lastGroundPosition_{0.0f};
    float carryX_ = 0;
};

}  // namespace game
