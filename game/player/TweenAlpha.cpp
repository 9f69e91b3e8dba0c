#include "game/player/TweenAlpha.h"
#include "engine/host/EngineContext.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"

namespace game {

void TweenAlpha::ResetToBeginning() {
    elapsed_ = 0;
    value = from;
    apply();
}

void TweenAlpha::PlayForward() {
    playing_ = true;
    elapsed_ = 0;
}

void TweenAlpha::Update() {
    // An opacity set from outside (a level putting the character back to full) ends the fade.
    if (playing_ && value != applied_ && applied_ >= 0) playing_ = false;
    if (playing_) {
        elapsed_ += engine().time.deltaTime();
        const float t = duration > 0 ? std::clamp((elapsed_ - delay) / duration, 0.0f, 1.0f) : (elapsed_ >= delay ? 1.0f : 0.0f);
        value = from + (to - from) * t;
        if (t >= 1) playing_ = false;
    }
    if (value != applied_) apply();
}

namespace {
// Every sprite of the tree but the dark mask's, walked in place: a fade runs every frame and must
// not allocate.
void setTreeAlpha(eng::GameObject& o, float alpha) {
    if (o.name() == "DarkMask") return;  // the dark mask keeps its own look
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<eng::SpriteRenderer*>(c.get()); s && !s->isDestroying()) s->setAlpha(alpha);
    for (eng::Transform* child : o.transform().children()) setTreeAlpha(child->gameObject(), alpha);
}
}  // namespace

void TweenAlpha::apply() {
    applied_ = value;
    setTreeAlpha(gameObject(), value);
}

TRICKDOOR_REFLECT(TweenAlpha) {
    t.field("from", &TweenAlpha::from);
    t.field("to", &TweenAlpha::to);
    t.field("value", &TweenAlpha::value);
    t.field("delay", &TweenAlpha::delay);
    t.field("duration", &TweenAlpha::duration);
    t.operation("ResetToBeginning", &TweenAlpha::ResetToBeginning);
    t.operation("PlayForward", &TweenAlpha::PlayForward);
}

}  // namespace game
