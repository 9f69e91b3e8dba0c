#include "game/platform/ads/TopOnRewardVideo.h"
#include "engine/host/EngineContext.h"

#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/platform/ads/MaskId.h"
#include "game/platform/ads/TopOnEventLog.h"

namespace game {


void TopOnRewardVideo::Init(const std::string& pId, const std::string& sId) {
    placementId = pId;
    scenarioId = sId;
}

void TopOnRewardVideo::LoadRewardVideo() {
    TopOnSdkHost::current(engine()).loadVideoAd(placementId, {});
    engine().log.info("LoadRewardVideo-----------------------");
}

bool TopOnRewardVideo::IsReady() {
    const bool ready = TopOnSdkHost::current(engine()).hasAdReady(placementId);
    engine().log.info(std::string("ShowRewardVideo isready : ") + topon_log::boolText(ready));
    return ready;
}

void TopOnRewardVideo::ShowRewardVideo(RewardVideoCallBack callBack) {
    rewardCallBack = std::move(callBack);
    rewardPaid_ = false;
    TopOnSdkHost::current(engine()).showAd(placementId);
    engine().log.info("ShowRewardVideo");
}

void TopOnRewardVideo::Start() {
    std::shared_ptr<ITopOnSdk> sdk = TopOnSdkHost::shared(engine());
    sdk->addRewardedVideoListener(this);
    subscribed_ = sdk;
}

void TopOnRewardVideo::OnDestroy() {
    // Uses the SDK remembered in Start, not the host's current one, since that is where the
    // listener was added.
    if (auto sdk = subscribed_.lock()) sdk->removeRewardedVideoListener(this);
    subscribed_.reset();
}

void TopOnRewardVideo::onReward(const std::string& pId, const ATCallbackInfo& i) {
    engine().log.info("Developer onReward------->" + i.json);
    // The event source is shared by every rewarded placement: only ours pays our caller, and a
    // network that reports one view twice pays once.
    if (pId != placementId || rewardPaid_ || !rewardCallBack) return;
    rewardPaid_ = true;
    const RewardVideoCallBack callBack = rewardCallBack;
    callBack();
}

void TopOnRewardVideo::onAdLoad(const std::string& pId) { topon_log::onAdLoad(engine().log, pId); }
void TopOnRewardVideo::onAdLoadFail(const std::string& pId, const ATAdError& e) { topon_log::onAdLoadFail(engine().log, pId, e); }
void TopOnRewardVideo::startLoadingADSource(const std::string&, const ATCallbackInfo& i) {
    topon_log::startLoadingADSource(engine().log, i);
}
void TopOnRewardVideo::finishLoadingADSource(const std::string&, const ATCallbackInfo& i) {
    topon_log::finishLoadingADSource(engine().log, i);
}
void TopOnRewardVideo::failToLoadADSource(const std::string&, const ATCallbackInfo& i, const ATAdError& e) {
    topon_log::failToLoadADSource(engine().log, i, e);
}
void TopOnRewardVideo::startBiddingADSource(const std::string&, const ATCallbackInfo& i) {
    topon_log::startBiddingADSource(engine().log, i);
}
void TopOnRewardVideo::finishBiddingADSource(const std::string&, const ATCallbackInfo& i) {
    topon_log::finishBiddingADSource(engine().log, i);
}
void TopOnRewardVideo::failBiddingADSource(const std::string&, const ATCallbackInfo& i, const ATAdError& e) {
    topon_log::failBiddingADSource(engine().log, i, e);
}
void TopOnRewardVideo::onAdClick(const std::string& pId, const ATCallbackInfo& i) { topon_log::onAdClick(engine().log, pId, i); }
void TopOnRewardVideo::onAdVideoClosedEvent(const std::string&, const ATCallbackInfo& i) {
    engine().log.info("Developer onAdVideoClosedEvent------->" + i.json);
}
void TopOnRewardVideo::onAdVideoEndEvent(const std::string&, const ATCallbackInfo& i) {
    engine().log.info("Developer onAdVideoEndEvent------->" + i.json);
}
void TopOnRewardVideo::onAdVideoStartEvent(const std::string&, const ATCallbackInfo& i) {
    engine().log.info("Developer onAdVideoStartEvent------->" + i.json);
}
void TopOnRewardVideo::onRewardedVideoAdAgainPlayStart(const std::string&, const ATCallbackInfo& i) {
    engine().log.info("Developer onRewardedVideoAdAgainPlayStart------->" + i.json);
}
void TopOnRewardVideo::onRewardedVideoAdAgainPlayFail(const std::string&, const ATAdError& e) {
    engine().log.info("Developer onRewardedVideoAdAgainPlayFail------code:" + e.code + "---message:" + e.message);
}
void TopOnRewardVideo::onRewardedVideoAdAgainPlayEnd(const std::string&, const ATCallbackInfo& i) {
    engine().log.info("Developer onRewardedVideoAdAgainPlayEnd------->" + i.json);
}
void TopOnRewardVideo::onRewardedVideoAdAgainPlayClicked(const std::string&, const ATCallbackInfo& i) {
    engine().log.info("Developer onRewardedVideoAdAgainPlayClicked------->" + i.json);
}
void TopOnRewardVideo::onAgainReward(const std::string&, const ATCallbackInfo& i) {
    engine().log.info("Developer onAgainReward------->" + i.json);
}

// Only the load is registered as an operation; ShowRewardVideo, which needs a callback, is called
// from code.
TRICKDOOR_REFLECT(TopOnRewardVideo) {
    t.field("placementId", &TopOnRewardVideo::placementId);
    t.field("scenarioId", &TopOnRewardVideo::scenarioId);
    t.operation("LoadRewardVideo", &TopOnRewardVideo::LoadRewardVideo);
}

}  // namespace game
