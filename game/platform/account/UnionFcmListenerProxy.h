#pragma once
// The listener the HYKB union service reports to. The service may call it on any thread; each
// report is queued and reaches the adapter on the main thread, in the adapter's next frame.
#include <memory>
#include <string>

#include "engine/scene/Handle.h"
#include "game/platform/account/IdentityServices.h"
#include "game/platform/account/ReportQueue.h"

namespace game {

class HykbSDK;

class UnionFcmListenerProxy : public IUnionFcmListener {
public:
    explicit UnionFcmListenerProxy(HykbSDK* owner);

    eng::Handle<HykbSDK> hykb;

    void OnSucceed(const KbUser* user) override;
    void OnFailed(int code, const std::string& message) override;

    // Main thread: hands the queued reports to the adapter.
    void Deliver();

private:
    ReportQueue queue_;
};

}  // namespace game
