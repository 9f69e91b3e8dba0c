#include "game/player/CharacterInput.h"
#include "engine/host/EngineContext.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"

namespace game {

void CharacterInput::Start() {
    character.reset(GetComponent<Character>());
    axis = glm::vec2(0.0f);
}

void CharacterInput::FixedUpdate() {
    using eng::Input;
    axis.x = engine().input.getAxis("Horizontal");
    axis.y = engine().input.getAxis("Vertical");
    if (Character* c = character.get()) c->Move(axis, engine().input.getAxisRaw("Horizontal") != 0);
}

void CharacterInput::Update() {
    using eng::Input;
    using eng::Key;
    const bool down = engine().input.getAxisRaw("Vertical") < 0;
    const bool jump = engine().input.getButtonDown("Jump");
    Action action = Action::None;
    if (down) action |= Action::Crouch | Action::RunModified;
    if (jump) action |= Action::Jump;
    if (jump && down) action |= Action::JumpDown;
    if (engine().input.getKey(Key::B)) action |= Action::Block;
    if (engine().input.getButtonDown("Fire1")) action |= Action::QuickAttack;
    if (engine().input.getButtonDown("Fire2")) action |= Action::Attack;
    if (engine().input.getButtonDown("Fire3")) action |= Action::Cast;
    if (engine().input.getKeyDown(Key::Z)) action |= Action::ThrowOff;
    if (engine().input.getKeyDown(Key::X)) action |= Action::ThromMain;
    if (engine().input.getKeyDown(Key::C)) action |= Action::Consume;
    if (engine().input.getKeyDown(Key::H)) action |= Action::Hurt;
    if (Character* c = character.get()) c->Perform(action);
}

TRICKDOOR_REFLECT(CharacterInput) {}

}  // namespace game
