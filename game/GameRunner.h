#pragma once
// Running the game: the windowed game and the headless run, both from the command line.
//
// A headless run builds the main scene directly (no logo), runs its start-up before the first
// frame, then, with --level NAME, puts that level in place at once, so frame 0 is the level's first
// frame. perFrame runs before every frame with the frame's number; replays feed their input there.
// The run ends after --frames N frames, or when something calls eng::Platform::quit(); without
// --frames and without perFrame it ends after kDefaultHeadlessFrames.
#include <functional>
#include <string>

#include "engine/host/CommandLine.h"

namespace eng {
class EngineContext;
}

namespace game {

inline constexpr int kDefaultHeadlessFrames = 60;

// Preferences, log and language settings of a run. Headless runs keep their preferences in a
// fresh folder (unless TRICKDOOR_DATA_DIR names one), so they never touch the player's progress.
void setupRun(eng::EngineContext& engine, const eng::CommandLine& commandLine);
// Removes what setupRun made for a headless run only (its preferences folder).
void finishRun(eng::EngineContext& engine);

// Loads the level of the catalogue with that resource name and shows the play panel, skipping the
// menus. False (with an error line) when there is no such level.
bool startLevel(eng::EngineContext& engine, const std::string& levelName);

int runHeadless(eng::EngineContext& engine, const eng::CommandLine& commandLine, std::function<void(int frame)> perFrame = {});
// The same hook in a window: before every frame, after the window's own events.
int runWindowed(eng::EngineContext& engine, const eng::CommandLine& commandLine, std::function<void(int frame)> perFrame = {});

}  // namespace game
