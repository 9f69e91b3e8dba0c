/*
 * Turns the service's calls into queued reports that Deliver runs for the adapter. The adapter is
 * held by handle and looked up when a report runs, so reports for one that is gone are dropped.
 */
#include "game/platform/account/UnionFcmListenerProxy.h"

#include <optional>

#include "game/platform/account/HykbSDK.h"

namespace game {

UnionFcmListenerProxy::UnionFcmListenerProxy(HykbSDK* owner) : hykb(owner) {}

void UnionFcmListenerProxy::OnSucceed(const KbUser* user) {
    // A copy: the service's record need not outlive the call.
    std::optional<KbUser> copy;
    if (user) copy = *user;
    // The adapter gets a pointer into this report's own copy, valid only during its OnSucceed; a
    // missing record stays null.
    queue_.Post([this, copy] {
        if (HykbSDK* h = hykb.get()) h->OnSucceed(copy ? &*copy : nullptr);
    });
}

void UnionFcmListenerProxy::OnFailed(int code, const std::string& message) {
    queue_.Post([this, code, message] {
        if (HykbSDK* h = hykb.get()) h->OnFailed(code, message);
    });
}

void UnionFcmListenerProxy::Deliver() { queue_.Drain(); }

}  // namespace game
