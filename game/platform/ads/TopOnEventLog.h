/*
 * Declares the event formatters that both listener classes forward to, so interstitial and
 * rewarded placements word their loading, bidding and click lines alike.
 */
#pragma once
// Log lines shared by the two TopOn placements.
#include <string>

#include "game/platform/ads/ITopOnSdk.h"

namespace game::topon_log {

void onAdLoad(const std::string& placementId);
void onAdLoadFail(const std::string& placementId, const ATAdError& error);
// The source events take no placement id, since their lines are built from the callback info
// alone.
void startLoadingADSource(const ATCallbackInfo& info);
void finishLoadingADSource(const ATCallbackInfo& info);
void failToLoadADSource(const ATCallbackInfo& info, const ATAdError& error);
void startBiddingADSource(const ATCallbackInfo& info);
void finishBiddingADSource(const ATCallbackInfo& info);
void failBiddingADSource(const ATCallbackInfo& info, const ATAdError& error);
void onAdClick(const std::string& placementId, const ATCallbackInfo& info);
// Returns a string literal, so there is nothing to free.
const char* boolText(bool value);

}  // namespace game::topon_log
