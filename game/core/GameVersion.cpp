/*
 * Supplies the version text as a literal that callers must not free.
 */
#include "game/core/GameVersion.h"

namespace game {
const char* versionText() { return "1.0.0"; }
}  // namespace game
