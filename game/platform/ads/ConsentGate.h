#pragma once
// The first-run consent question asked before the ad and platform layer starts: which builds may
// go straight on, and what an answer does. Both ad managers ask through it.
#include <functional>

#include "game/core/EChannelType.h"
#include "game/core/EGameType.h"

namespace eng {
class EngineContext;
}

namespace game {

class PrivacyUI;

namespace ConsentGate {

// The title that skips the question on the HYKB and 4399 channels.
inline constexpr EGameType kConsentFreeTitle = EGameType::None;

// True when start-up may go on without asking: the overseas stores (GooglePlay) and TapIO, the
// consent-free title on HYKB and 4399, a consent already given ("showPrivacy" above 0), or no
// dialog to ask with.
bool NotNeeded(eng::EngineContext& engine, EChannelType channel, EGameType title, bool haveDialog);

// Agreeing: "showPrivacy" = 1, then `onAgreed`.
void Agree(eng::EngineContext& engine, const std::function<void()>& onAgreed);

// Shows `dialog` with the gate's own button texts ("同意", "拒绝"). Agreeing hides it and goes
// on through Agree; refusing runs `onRefused` and leaves the dialog up.
void Ask(PrivacyUI& dialog, eng::EngineContext& engine, std::function<void()> onAgreed,
         std::function<void()> onRefused);

}  // namespace ConsentGate
}  // namespace game
