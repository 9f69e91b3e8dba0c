#pragma once
// Feeds a replay's steps into the running game the way a player's fingers and keys would: the play
// panel's buttons are pressed where they are drawn, taps and drags land at world points.
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/replay/ReplayScript.h"

namespace game {

class GameReplayInput : public ReplayInput {
public:
    // Drives the input of that context's game.
    explicit GameReplayInput(eng::EngineContext& engine) : engine_(engine) {}

    // Lets go of every button and key the script left held (a button's finger is lifted even
    // when the result panel has hidden the button).
    void releaseAll();

    void setButton(const std::string& button, bool held) override;
    void setKey(const std::string& key, bool held) override;
    void pointerDownAt(glm::vec2 world) override;
    void pointerMoveTo(glm::vec2 world) override;
    void pointerUpAt(glm::vec2 world) override;
    bool click(const std::string& path) override;

    // A finger down and up on a widget.
    void tap(const eng::GameObject& widget);

    // The play panel's button of that name (left, right, jump, down, action, gravity), if any.
    static eng::GameObject* buttonObject(const eng::World& world, const std::string& button);

private:
    eng::EngineContext& engine_;
    std::vector<std::string> heldButtons_, heldKeys_;
    std::map<eng::PointerId, glm::vec2> lastAt_;  // where each button's finger went down
};

}  // namespace game
