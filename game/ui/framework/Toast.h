#pragma once
// The system's short notice. On Android a toast of the system; on the desktop the platform bridge
// keeps the notice and the toast view on the canvas draws it.
#include <string>

namespace eng {
class EngineContext;
}

namespace game::NBToast {

class Toast {
public:
    Toast() = delete;
    // Always the short toast; isLong does not change it.
    static void ShowToast(eng::EngineContext& ctx, const std::string& toastMsg, bool isLong = false);
};

}  // namespace game::NBToast
