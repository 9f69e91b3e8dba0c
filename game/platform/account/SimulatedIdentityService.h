#pragma once
// The identity services of the desktop build and the tests, standing in for the HYKB union
// anti-addiction service and the Tap anti-addiction service. Each check is answered as the
// configured answer says: "ask" opens the real-name screen, where the tester picks the result
// (success with a user id, or one of the result codes); "success" or a code answers at once, from
// a thread of the service's own, as an outside SDK would.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/platform/account/IdentityServices.h"

namespace eng {
class EngineContext;
class Log;
}

namespace game {

class SimulatedIdentityService : public IUnionFcmSdk, public ITapAntiAddiction {
public:
    // The real-name screen opens in `world`.
    explicit SimulatedIdentityService(eng::World& world) : world_(&world) {}
    ~SimulatedIdentityService() override;

    // One answer the tester can give.
    struct Choice {
        int code = 0;         // 0: success
        std::string label;    // on the screen's button
        std::string message;  // reported with a failure
    };
    static const std::vector<Choice>& HykbChoices();
    static const std::vector<Choice>& TapChoices();

    // "ask", "success" or a whole number; anything else is "ask" with an error line.
    struct Answer {
        bool ask = true;
        int code = 0;  // when not asking; 0 is success
    };
    static Answer ParseAnswer(eng::Log& log, const std::string& text);
    // The command line's --fcm-answer, which beats the configuration; empty: none. One per
    // engine context.
    static void SetAnswerOverride(eng::EngineContext& ctx, std::string text);
    static Answer CurrentAnswer(eng::EngineContext& ctx);

    // IUnionFcmSdk
    void Init(const std::string& gameId, int orientation, std::shared_ptr<IUnionFcmListener> listener) override;
    // ITapAntiAddiction
    void Start(const std::string& clientId, ResultCallback callback) override;

    // What the game handed over (tests).
    const std::string& gameId() const { return gameId_; }
    int orientation() const { return orientation_; }
    const std::string& tapClientId() const { return tapClientId_; }

    // The answers themselves, on whatever thread calls them.
    static void AnswerHykb(IUnionFcmListener& listener, const Choice& choice, const std::string& userId);
    static void AnswerTap(const ResultCallback& callback, const Choice& choice);
    static Choice ChoiceFor(const std::vector<Choice>& choices, int code);

private:
    void Later(std::function<void()> report);

    eng::World* world_;
    std::string gameId_, tapClientId_;
    int orientation_ = 0;
    std::vector<std::thread> reporters_;
};

}  // namespace game
