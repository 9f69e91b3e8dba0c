#include "game/platform/ads/TopOnInter.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/platform/ads/MaskId.h"
#include "game/platform/ads/TopOnEventLog.h"

namespace game {


// Affects later calls only: a load requested under the old id is not repeated, and IsReady asks
// about the new id from here on.
void TopOnInter::Init(const std::string& pId, const std::string& sId) {
    placementId = pId;
    scenarioId = sId;
}

void TopOnInter::LoadInter() {
    TopOnSdkHost::current(engine()).loadInterstitialAd(placementId, {{"UseRewardedVideoAsInterstitial", "0"}});
}

bool TopOnInter::IsReady() {
    const bool ready = TopOnSdkHost::current(engine()).hasInterstitialAdReady(placementId);
    engine().log.info("ad " + MaskId(placementId) + " isReady " + topon_log::boolText(ready));
    return ready;
}

void TopOnInter::ShowInter() { TopOnSdkHost::current(engine()).showInterstitialAd(placementId); }

void TopOnInter::Start() {
    std::shared_ptr<ITopOnSdk> sdk = TopOnSdkHost::shared(engine());
    sdk->addInterstitialListener(this);
    subscribed_ = sdk;
}

void TopOnInter::OnDestroy() {
    // If that SDK no longer exists there is nothing to unsubscribe from, and the lock simply
    // fails.
    if (auto sdk = subscribed_.lock()) sdk->removeInterstitialListener(this);
    subscribed_.reset();
}

void TopOnInter::onAdLoad(const std::string& pId) { topon_log::onAdLoad(engine().log, pId); }
void TopOnInter::onAdLoadFail(const std::string& pId, const ATAdError& e) { topon_log::onAdLoadFail(engine().log, pId, e); }
void TopOnInter::startLoadingADSource(const std::string&, const ATCallbackInfo& i) { topon_log::startLoadingADSource(engine().log, i); }
void TopOnInter::finishLoadingADSource(const std::string&, const ATCallbackInfo& i) { topon_log::finishLoadingADSource(engine().log, i); }
void TopOnInter::failToLoadADSource(const std::string&, const ATCallbackInfo& i, const ATAdError& e) {
    topon_log::failToLoadADSource(engine().log, i, e);
}
void TopOnInter::startBiddingADSource(const std::string&, const ATCallbackInfo& i) { topon_log::startBiddingADSource(engine().log, i); }
void TopOnInter::finishBiddingADSource(const std::string&, const ATCallbackInfo& i) { topon_log::finishBiddingADSource(engine().log, i); }
void TopOnInter::failBiddingADSource(const std::string&, const ATCallbackInfo& i, const ATAdError& e) {
    topon_log::failBiddingADSource(engine().log, i, e);
}
void TopOnInter::onAdClick(const std::string& pId, const ATCallbackInfo& i) { topon_log::onAdClick(engine().log, pId, i); }
void TopOnInter::onAdClose(const std::string& pId, const ATCallbackInfo&) {
    engine().log.info("Developer callback onAdClose :" + MaskId(pId));
}
void TopOnInter::onShow(const std::string& pId, const ATCallbackInfo&) { engine().log.info("Developer callback onShow :" + MaskId(pId)); }
void TopOnInter::onAdShowFail(const std::string& pId, const ATAdError&) {
    engine().log.info("Developer callback show fail :" + MaskId(pId));
}
void TopOnInter::startVideoPlayback(const std::string&, const ATCallbackInfo& i) {
    engine().log.info("Developer startVideoPlayback------->" + i.adSourceJson);
}
void TopOnInter::endVideoPlayback(const std::string&, const ATCallbackInfo& i) {
    engine().log.info("Developer endVideoPlayback------->" + i.adSourceJson);
}
void TopOnInter::failVideoPlayback(const std::string&, const ATCallbackInfo& i) {
    engine().log.info("Developer failVideoPlayback------->" + i.adSourceJson);
}

TRICKDOOR_REFLECT(TopOnInter) {
    t.field("placementId", &TopOnInter::placementId);
    t.field("scenarioId", &TopOnInter::scenarioId);
    t.operation("LoadInter", &TopOnInter::LoadInter);
    t.operation("ShowInter", &TopOnInter::ShowInter);
}

}  // namespace game
