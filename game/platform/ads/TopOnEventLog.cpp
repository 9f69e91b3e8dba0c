/*
 * Turns ad SDK events into info log lines for the interstitial and rewarded placements, and keeps
 * no state. Where a line names a placement, the id goes through MaskId first. The source and
 * bidding lines carry the adSourceJson of the callback info instead, and the failure lines add the
 * error's code and message.
 */
#include "game/platform/ads/TopOnEventLog.h"

#include "engine/io/Log.h"
#include "game/platform/ads/MaskId.h"

namespace game::topon_log {

using eng::log::info;

void onAdLoad(const std::string& placementId) { info("Developer callback onAdLoad :" + MaskId(placementId)); }
void onAdLoadFail(const std::string& placementId, const ATAdError& error) {
    info("Developer callback onAdLoadFail : : " + MaskId(placementId) + "--erg.errorCode:" + error.code +
         "--msg:" + error.message);
}
void startLoadingADSource(const ATCallbackInfo& i) { info("Developer startLoadingADSource------->" + i.adSourceJson); }
void finishLoadingADSource(const ATCallbackInfo& i) { info("Developer finishLoadingADSource------->" + i.adSourceJson); }
// The error comes before the source JSON, so code and message stay near the start of the line
// however long the JSON is.
void failToLoadADSource(const ATCallbackInfo& i, const ATAdError& e) {
    info("Developer failToLoadADSource------erg.errorCode:" + e.code + "---erg.errorMessage:" + e.message + "->" +
         i.adSourceJson);
}
void startBiddingADSource(const ATCallbackInfo& i) { info("Developer startBiddingADSource------->" + i.adSourceJson); }
void finishBiddingADSource(const ATCallbackInfo& i) { info("Developer finishBiddingADSource------->" + i.adSourceJson); }
void failBiddingADSource(const ATCallbackInfo& i, const ATAdError& e) {
    info("Developer failBiddingADSource------erg.errorCode:" + e.code + "---erg.errorMessage:" + e.message + "->" +
         i.adSourceJson);
}
// Writes the complete json of the callback info, not the shorter adSourceJson used by the source
// events.
void onAdClick(const std::string& placementId, const ATCallbackInfo& i) {
    info("Developer callback onAdClick :" + MaskId(placementId) + "->" + i.json);
}
const char* boolText(bool value) { return value ? "True" : "False"; }

}  // namespace game::topon_log
