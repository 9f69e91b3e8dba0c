/*
 * Turns an offset and a speed into a tween of the object's world position, and invokes the finish
 * event when the tween completes. Play does the work for Start and for the MoveAddX and MoveAddY
 * operations, always measuring from the current position.
 */
#include "game/scripting/events/EventMoveAdd.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "game/scripting/events/Guarded.h"

namespace game {

void EventMoveAdd::Start() {
    // Taken before Play, so ResetMoveAdd goes back to where the object stood before any move from
    // here.
    startPos = transform().position();
    if (playOnStart) Play();
}

void EventMoveAdd::Play() {
    if (!enabled()) return;
    const glm::vec3 end = transform().position() + moveAdd;
    // The offset (3, 4, 0) is 5 long, so at speed 2 the move takes 2.5 seconds.
    const float distance = glm::length(moveAdd);
    // No offset ends at once whatever the speed; a speed of 0 never gets anywhere.
    const float duration = distance == 0.0f ? 0.0f : distance / speed;
    m_tweener = eng::Tween::move(transform(), end, duration, false);
    m_tweener.onComplete(guarded(this, &EventMoveAdd::finished));
    m_tweener.setEase(moveEase);
}

void EventMoveAdd::finished() {
    // The event may have been dropped by CleanFinishEvent while the move was running.
    if (m_FinishEvent) m_FinishEvent->Invoke();
}

void EventMoveAdd::MoveAddX(float moveAddX) {
    // Replaces the stored offset, even when Play then does nothing because the component is
    // disabled; a later Play uses this one.
    moveAdd = glm::vec3(moveAddX, 0.0f, 0.0f);
    Play();
}

void EventMoveAdd::MoveAddY(float moveAddY) {
    moveAdd = glm::vec3(0.0f, moveAddY, 0.0f);
    Play();
}

void EventMoveAdd::Stop() { m_tweener.kill(); }

// Sets the position only and does not end a running move; call Stop first for that.
void EventMoveAdd::ResetMoveAdd() { transform().setPosition(startPos); }

void EventMoveAdd::CleanFinishEvent() {
    if (!m_FinishEvent) return;
    m_FinishEvent->RemoveAllListeners();
    m_FinishEvent.reset();
}

TRICKDOOR_REFLECT(EventMoveAdd) {
    t.field("moveAdd", &EventMoveAdd::moveAdd);
    t.field("speed", &EventMoveAdd::speed);
    t.field("moveEase", &EventMoveAdd::moveEase);
    t.field("playOnStart", &EventMoveAdd::playOnStart);
    t.field("m_FinishEvent", &EventMoveAdd::m_FinishEvent);
    t.operation("Play", &EventMoveAdd::Play);
    t.operation("MoveAddX", &EventMoveAdd::MoveAddX);
    t.operation("MoveAddY", &EventMoveAdd::MoveAddY);
    t.operation("SetSpeed", &EventMoveAdd::SetSpeed);
    t.operation("Stop", &EventMoveAdd::Stop);
    t.operation("ResetMoveAdd", &EventMoveAdd::ResetMoveAdd);
    t.operation("CleanFinishEvent", &EventMoveAdd::CleanFinishEvent);
}

}  // namespace game
