#pragma once
// The one behaviour the anti-addiction adapters share: a result that forbids play ends in a
// one-button box whose button quits the game.
#include <functional>
#include <string>

namespace game::FcmRefusal {

inline const std::string kText = "\n\n防沉迷认证失败\n无法进入游戏\n\n";
inline const std::string kButton = "确定";

// The box with kText followed by `tip`; its button runs `onOk`.
void Show(const std::string& tip, std::function<void()> onOk);
// Ends the application after the current frame.
void Quit();

}  // namespace game::FcmRefusal
