#pragma once
// The outside identity services as the game sees them: the HYKB union anti-addiction service
// (initialised once with a listener) and the Tap anti-addiction service (started with a result
// callback). Their reports may come from any thread; the adapters bring them to the main thread.
// The desktop build and the tests install the simulated services of SimulatedIdentityService.
#include <functional>
#include <memory>
#include <string>

namespace eng {
class World;
}  // namespace eng

namespace game {

// The user record of a HYKB success.
struct KbUser {
    std::string userId;
    std::string nick;
    // The service's text form of the record.
    std::string ToString() const;
};

class IUnionFcmListener {
public:
    virtual ~IUnionFcmListener() = default;
    // `user` may be null: a success without a user record.
    virtual void OnSucceed(const KbUser* user) = 0;
    virtual void OnFailed(int code, const std::string& message) = 0;
};

class IUnionFcmSdk {
public:
    virtual ~IUnionFcmSdk() = default;
    virtual void Init(const std::string& gameId, int orientation, std::shared_ptr<IUnionFcmListener> listener) = 0;
};

class ITapAntiAddiction {
public:
    virtual ~ITapAntiAddiction() = default;
    using ResultCallback = std::function<void(int code, const std::string& errorMsg)>;
    // Runs the login and real-name check for the client; the callback gets every result.
    virtual void Start(const std::string& clientId, ResultCallback callback) = 0;
};

// The services of a world's engine context: the simulated ones unless something else was installed.
namespace IdentityServicesHost {
IUnionFcmSdk& hykb(eng::World& world);
ITapAntiAddiction& tap(eng::World& world);
// Replaces both (null: back to a fresh simulated pair on next use).
void install(eng::World& world, std::shared_ptr<IUnionFcmSdk> hykb, std::shared_ptr<ITapAntiAddiction> tap);
}  // namespace IdentityServicesHost

}  // namespace game
