#pragma once
// The Tap anti-addiction part of the Tap account adapter: keeps the client id and whether the
// quick real-name check is used, and owns the refusal box of the Tap path.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class TapFcm : public eng::Component {
public:
    std::string clientId;
    bool tapLogin = false;
    bool tapUser = false;  // declared for the user under examination; nothing sets it
    std::string uId;

    void InitFCM(const std::string& cId, bool tap);
    void CallFcm(const std::string& uid, bool tUser);
    void Exit();
    void DoExitGame(const std::string& tip);
};

}  // namespace game
