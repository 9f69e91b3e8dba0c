#pragma once
// The reward of one rewarded-video request: run exactly when the reward is earned, never for a
// failed, skipped or unavailable advertisement.
#include <functional>

namespace game {

using RewardVideoCallBack = std::function<void()>;

}  // namespace game
