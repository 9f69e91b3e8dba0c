/*
 * Turns the platform's named axes and buttons into calls on the Character found beside it. The
 * physics step sends movement through Move, while the frame update gathers one set of action flags
 * for Perform. Both do nothing while the character handle is empty, which Start fills.
 */
#include "game/player/CharacterInput.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"

namespace game {

void CharacterInput::Start() {
    character.reset(GetComponent<Character>());
    axis = glm::vec2(0.0f);
}

void CharacterInput::FixedUpdate() {
    using eng::Input;
    axis.x = Input::getAxis("Horizontal");
    axis.y = Input::getAxis("Vertical");
    // The flag is taken from the raw axis, not from axis.x, so the two need not agree.
    if (Character* c = character.get()) c->Move(axis, Input::getAxisRaw("Horizontal") != 0);
}

void CharacterInput::Update() {
    using eng::Input;
    using eng::Key;
    const bool down = Input::getAxisRaw("Vertical") < 0;
    const bool jump = Input::getButtonDown("Jump");
    Action action = Action::None;
    if (down) action |= Action::Crouch | Action::RunModified;
    if (jump) action |= Action::Jump;
    // Jump with down held sends Crouch, RunModified, Jump and JumpDown together.
    if (jump && down) action |= Action::JumpDown;
    if (Input::getKey(Key::B)) action |= Action::Block;
    if (Input::getButtonDown("Fire1")) action |= Action::QuickAttack;
    if (Input::getButtonDown("Fire2")) action |= Action::Attack;
    if (Input::getButtonDown("Fire3")) action |= Action::Cast;
    if (Input::getKeyDown(Key::Z)) action |= Action::ThrowOff;
    if (Input::getKeyDown(Key::X)) action |= Action::ThromMain;
    if (Input::getKeyDown(Key::C)) action |= Action::Consume;
    if (Input::getKeyDown(Key::H)) action |= Action::Hurt;
    if (Character* c = character.get()) c->Perform(action);
}

TRICKDOOR_REFLECT(CharacterInput) {}

}  // namespace game
