#pragma once
// Log lines shared by the two TopOn placements.
#include <string>

#include "game/platform/ads/ITopOnSdk.h"

namespace eng {
class Log;
}

namespace game::topon_log {

void onAdLoad(eng::Log& log, const std::string& placementId);
void onAdLoadFail(eng::Log& log, const std::string& placementId, const ATAdError& error);
void startLoadingADSource(eng::Log& log, const ATCallbackInfo& info);
void finishLoadingADSource(eng::Log& log, const ATCallbackInfo& info);
void failToLoadADSource(eng::Log& log, const ATCallbackInfo& info, const ATAdError& error);
void startBiddingADSource(eng::Log& log, const ATCallbackInfo& info);
void finishBiddingADSource(eng::Log& log, const ATCallbackInfo& info);
void failBiddingADSource(eng::Log& log, const ATCallbackInfo& info, const ATAdError& error);
void onAdClick(eng::Log& log, const std::string& placementId, const ATCallbackInfo& info);
const char* boolText(bool value);

}  // namespace game::topon_log
