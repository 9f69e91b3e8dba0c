#pragma once
// The one behaviour the anti-addiction adapters share: a result that forbids play ends in a
// one-button box whose button quits the game.
#include <functional>
#include <string>

namespace eng {
class EngineContext;
class World;
}  // namespace eng

namespace game::FcmRefusal {

inline const std::string kText = "\n\n防沉迷认证失败\n无法进入游戏\n\n";
inline const std::string kButton = "确定";

// The box of the world's UI root with kText followed by `tip`; its button runs `onOk`.
void Show(eng::World& world, const std::string& tip, std::function<void()> onOk);
// The box whose button quits.
void ShowAndQuit(eng::World& world, const std::string& tip);
// Ends the application after the current frame.
void Quit(eng::EngineContext& engine);

}  // namespace game::FcmRefusal
