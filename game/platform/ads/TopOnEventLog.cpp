#include "game/platform/ads/TopOnEventLog.h"

#include "engine/io/Log.h"
#include "game/platform/ads/MaskId.h"

namespace game::topon_log {


void onAdLoad(eng::Log& log, const std::string& placementId) { log.info("Developer callback onAdLoad :" + MaskId(placementId)); }
void onAdLoadFail(eng::Log& log, const std::string& placementId, const ATAdError& error) {
    log.info("Developer callback onAdLoadFail : : " + MaskId(placementId) + "--erg.errorCode:" + error.code +
         "--msg:" + error.message);
}
void startLoadingADSource(eng::Log& log, const ATCallbackInfo& i) { log.info("Developer startLoadingADSource------->" + i.adSourceJson); }
void finishLoadingADSource(eng::Log& log, const ATCallbackInfo& i) { log.info("Developer finishLoadingADSource------->" + i.adSourceJson); }
void failToLoadADSource(eng::Log& log, const ATCallbackInfo& i, const ATAdError& e) {
    log.info("Developer failToLoadADSource------erg.errorCode:" + e.code + "---erg.errorMessage:" + e.message + "->" +
         i.adSourceJson);
}
void startBiddingADSource(eng::Log& log, const ATCallbackInfo& i) { log.info("Developer startBiddingADSource------->" + i.adSourceJson); }
void finishBiddingADSource(eng::Log& log, const ATCallbackInfo& i) { log.info("Developer finishBiddingADSource------->" + i.adSourceJson); }
void failBiddingADSource(eng::Log& log, const ATCallbackInfo& i, const ATAdError& e) {
    log.info("Developer failBiddingADSource------erg.errorCode:" + e.code + "---erg.errorMessage:" + e.message + "->" +
         i.adSourceJson);
}
void onAdClick(eng::Log& log, const std::string& placementId, const ATCallbackInfo& i) {
    log.info("Developer callback onAdClick :" + MaskId(placementId) + "->" + i.json);
}
const char* boolText(bool value) { return value ? "True" : "False"; }

}  // namespace game::topon_log
