#pragma once
// The level designer's F5: read the current level's file again and rebuild it in place.

namespace eng {
class EngineContext;
}

namespace game {

// False (with an error line) when no level is loaded.
bool reloadCurrentLevel(eng::EngineContext& engine);
// Called once per frame by the windowed game: F5 reloads.
void reloadLevelOnF5(eng::EngineContext& engine);

}  // namespace game
