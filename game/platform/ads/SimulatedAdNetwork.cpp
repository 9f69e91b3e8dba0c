#include "game/platform/ads/SimulatedAdNetwork.h"

#include <algorithm>

#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "engine/time/Scheduler.h"
#include "game/platform/ads/SimulatedAdScreen.h"

namespace game {

namespace {
// One ad network per engine context: two games in one process do not share their ads.
struct Installed {
    // Shared ownership is required, not a convenience: deliver depends on weak_from_this, which
    // gives an empty pointer for an object that no shared_ptr owns, and the answers would then be
    // lost.
    std::shared_ptr<ITopOnSdk> sdk;
};
std::shared_ptr<ITopOnSdk>& installed(eng::EngineContext& ctx) { return ctx.local<Installed>().sdk; }
}  // namespace

namespace TopOnSdkHost {
ITopOnSdk& current(eng::EngineContext& ctx) {
    if (!installed(ctx)) installed(ctx) = std::make_shared<SimulatedAdNetwork>(ctx);
    return *installed(ctx);
}
std::shared_ptr<ITopOnSdk> shared(eng::EngineContext& ctx) {
    current(ctx);
    return installed(ctx);
}
void install(eng::EngineContext& ctx, std::shared_ptr<ITopOnSdk> sdk) { installed(ctx) = std::move(sdk); }
}  // namespace TopOnSdkHost

void SimulatedAdNetwork::deliver(float delay, std::function<void(SimulatedAdNetwork&)> fn) {
    // Real time: an ad answers while the game is paused. A network that has been replaced (a
    // new test, a new binding) answers nothing more.
    (void)ctx_.scheduler.after(
        delay,
        [weak = weak_from_this(), fn = std::move(fn)] {
            if (auto self = weak.lock()) fn(*self);
        },
        true);
}

template <class L, class F>
void SimulatedAdNetwork::each(const std::vector<L*>& listeners, F fn) {
    // A copy: a listener may unsubscribe while it is told.
    const std::vector<L*> copy = listeners;
    // The live list is checked again before each call, because an earlier listener may have
    // removed this one and the raw pointer may no longer be valid. A listener added during the
    // round is not in the copy and hears from the next event on.
    for (L* l : copy)
        if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) fn(*l);
}

ATCallbackInfo SimulatedAdNetwork::info(Kind kind, const std::string&) const {
    // The quotes are part of the value because it is pasted into the JSON text as it stands. An
    // interstitial thus ends in "adunit_format":"interstitial"}. The placement parameter has no
    // name and no influence: all placements of a kind report the same source.
    const std::string format = kind == Kind::Interstitial ? "\"interstitial\"" : "\"rewarded_video\"";
    ATCallbackInfo i;
    i.adSourceJson = R"({"network_firm_id":-1,"network_name":"Simulated","adsource_id":"sim-1","adunit_format":)" +
                     format + "}";
    i.json = R"({"network_firm_id":-1,"adsource_id":"sim-1","adunit_format":)" + format +
             R"(,"ecpm":0,"currency":"CNY","scenario_id":""})";
    return i;
}

void SimulatedAdNetwork::getUserLocation(std::shared_ptr<IATGetUserLocationListener> listener) {
    // The listener is held weakly, so a queued answer does not keep it alive and is dropped if it
    // has gone. The location is read on delivery, not at the time of the request.
    deliver(0, [weak = std::weak_ptr(listener)](SimulatedAdNetwork& n) {
        if (auto l = weak.lock()) l->didGetUserLocation(n.settings.location);
    });
}

void SimulatedAdNetwork::initSDK(const std::string& appId, const std::string& appKey,
                                 std::shared_ptr<IATSDKInitListener> listener) {
    ++initCalls_;
    appId_ = appId;
    appKey_ = appKey;
    deliver(0, [weak = std::weak_ptr(listener)](SimulatedAdNetwork& n) {
        auto l = weak.lock();
        if (!l) return;
        // The outcome is decided when the answer is delivered, so a change of failInit after the
        // call still counts.
        if (n.settings.failInit) l->initFail("simulated initialisation failure");
        else l->initSuccess();
    });
}

void SimulatedAdNetwork::load(Kind kind, const std::string& placementId) {
    Placement& p = placements(kind)[placementId];
    if (p.loading) return;  // one answer for requests that overlap
    p.loading = true;
    const ATCallbackInfo i = info(kind, placementId);
    // The placement is looked up again by its id inside the lambda. The outer reference p must not
    // be captured, since the network it belongs to may be gone after the delay.
    deliver(settings.loadSeconds, [kind, placementId, i](SimulatedAdNetwork& n) {
        Placement& p = n.placements(kind)[placementId];
        // The state is updated before the listeners are told, so one of them can show the ad or
        // start another load from within its callback. A failed load leaves ready untouched: an ad
        // from an earlier load can still be shown.
        p.loading = false;
        const bool fail = n.settings.failLoads;
        if (!fail) p.ready = true;
        const ATAdError error{"-9999", "simulated no fill"};
        // One generic lambda serves both kinds, as both listener types convert to
        // IATAdLoadListener. The events of the single ad source come before the result for the
        // whole placement.
        auto tell = [&](IATAdLoadListener& l) {
            l.startLoadingADSource(placementId, i);
            if (fail) {
                l.failToLoadADSource(placementId, i, error);
                l.onAdLoadFail(placementId, error);
            } else {
                l.finishLoadingADSource(placementId, i);
                l.onAdLoad(placementId);
            }
        };
        if (kind == Kind::Interstitial) n.each(n.interListeners_, tell);
        else n.each(n.videoListeners_, tell);
    });
}

void SimulatedAdNetwork::show(Kind kind, const std::string& placementId) {
    Placement& p = placements(kind)[placementId];
    // One screen at a time: a request during an open ad is refused, and a ready ad stays ready for
    // later. A refused interstitial is answered with onAdShowFail, but a refused video gets no
    // event, so its caller should ask hasAdReady beforehand.
    if (!p.ready || screen()) {
        if (kind == Kind::Interstitial)
            deliver(0, [placementId](SimulatedAdNetwork& n) {
                n.each(n.interListeners_, [&](IATInterstitialAdListener& l) {
                    l.onAdShowFail(placementId, {"-1", "no ad ready"});
                });
            });
        return;
    }
    p.ready = false;  // a shown ad is used up
    screen_ = SimulatedAdScreen::Open(weak_from_this(), kind, placementId, settings);
    screenShown(kind, placementId);
}

void SimulatedAdNetwork::screenShown(Kind kind, const std::string& placementId) {
    const ATCallbackInfo i = info(kind, placementId);
    deliver(0, [kind, placementId, i](SimulatedAdNetwork& n) {
        // An interstitial reports two events, shown and then playback started. A rewarded video
        // has just the start event.
        if (kind == Kind::Interstitial)
            n.each(n.interListeners_, [&](IATInterstitialAdListener& l) {
                l.onShow(placementId, i);
                l.startVideoPlayback(placementId, i);
            });
        else
            n.each(n.videoListeners_, [&](IATRewardedVideoListener& l) { l.onAdVideoStartEvent(placementId, i); });
    });
}

void SimulatedAdNetwork::screenFinished(Kind kind, const std::string& placementId) {
    const ATCallbackInfo i = info(kind, placementId);
    deliver(0, [kind, placementId, i](SimulatedAdNetwork& n) {
        if (kind == Kind::Interstitial)
            n.each(n.interListeners_, [&](IATInterstitialAdListener& l) { l.endVideoPlayback(placementId, i); });
        else
            n.each(n.videoListeners_, [&](IATRewardedVideoListener& l) {
                // The reward is tied to finishing, not to closing, and follows the end event. A
                // video closed without having finished therefore pays nothing.
                l.onAdVideoEndEvent(placementId, i);
                l.onReward(placementId, i);
            });
    });
}

void SimulatedAdNetwork::screenClosed(Kind kind, const std::string& placementId, bool) {
    const ATCallbackInfo i = info(kind, placementId);
    // The unnamed bool is ignored, so listeners get the same close event for either value.
    deliver(0, [kind, placementId, i](SimulatedAdNetwork& n) {
        if (kind == Kind::Interstitial)
            n.each(n.interListeners_, [&](IATInterstitialAdListener& l) { l.onAdClose(placementId, i); });
        else
            n.each(n.videoListeners_, [&](IATRewardedVideoListener& l) { l.onAdVideoClosedEvent(placementId, i); });
    });
}

void SimulatedAdNetwork::loadInterstitialAd(const std::string& placementId, const ATStringMap& extra) {
    // Counts requests, not answers: two overlapping loads of one placement add 2 here, though load
    // answers them once. The extra map kept is that of the latest request.
    ++interLoads_;
    interExtra_ = extra;
    load(Kind::Interstitial, placementId);
}

bool SimulatedAdNetwork::hasInterstitialAdReady(const std::string& placementId) {
    // Uses find instead of operator[], so a question about an unknown placement does not add an
    // entry.
    auto it = inter_.find(placementId);
    return it != inter_.end() && it->second.ready;
}

void SimulatedAdNetwork::showInterstitialAd(const std::string& placementId) {
    // Counted before show decides, so refused requests are included.
    ++interShows_;
    show(Kind::Interstitial, placementId);
}

void SimulatedAdNetwork::loadVideoAd(const std::string& placementId, const ATStringMap& extra) {
    ++videoLoads_;
    videoExtra_ = extra;
    load(Kind::RewardedVideo, placementId);
}

bool SimulatedAdNetwork::hasAdReady(const std::string& placementId) {
    // Looks at the video entries alone; an interstitial that is ready under the same id does not
    // count.
    auto it = video_.find(placementId);
    return it != video_.end() && it->second.ready;
}

void SimulatedAdNetwork::showAd(const std::string& placementId) {
    ++videoShows_;
    show(Kind::RewardedVideo, placementId);
}

void SimulatedAdNetwork::addInterstitialListener(IATInterstitialAdListener* listener) {
    // Null is ignored, and so is a second registration, which would otherwise deliver each event
    // twice. The pointer is not owned: a listener has to be removed before it is destroyed.
    if (listener && std::find(interListeners_.begin(), interListeners_.end(), listener) == interListeners_.end())
        interListeners_.push_back(listener);
}
void SimulatedAdNetwork::removeInterstitialListener(IATInterstitialAdListener* listener) {
    // Does nothing for a listener that is not in the list. It may be called from inside an event,
    // because each walks a copy and checks this list before every call.
    std::erase(interListeners_, listener);
}
void SimulatedAdNetwork::addRewardedVideoListener(IATRewardedVideoListener* listener) {
    if (listener && std::find(videoListeners_.begin(), videoListeners_.end(), listener) == videoListeners_.end())
        videoListeners_.push_back(listener);
}
void SimulatedAdNetwork::removeRewardedVideoListener(IATRewardedVideoListener* listener) {
    std::erase(videoListeners_, listener);
}

SimulatedAdScreen* SimulatedAdNetwork::screen() const { return screen_.get(); }

void SimulatedAdNetwork::makeReady(Kind kind, const std::string& placementId) {
    // Skips the delay and tells no listener. A load that was already queued is not cancelled and
    // still delivers its answer later.
    Placement& p = placements(kind)[placementId];
    p.loading = false;
    p.ready = true;
}

}  // namespace game
