#pragma once

namespace game {
// Shown in the settings panel and compared by the launcher's version check.
inline constexpr int kVersionNumber = 1;
const char* versionText();
}  // namespace game
