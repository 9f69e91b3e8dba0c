#pragma once
// The system's short notice. On Android a toast of the system; on the desktop the platform bridge
// keeps the notice and the toast view on the canvas draws it.
#include <string>

namespace game::NBToast {

class Toast {
public:
    Toast() = delete;
    // Always the short toast; isLong does not change it.
    static void ShowToast(const std::string& toastMsg, bool isLong = false);
};

}  // namespace game::NBToast
