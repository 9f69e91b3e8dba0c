#pragma once
// Stands for the GDT ad network; this build has no calls of it.
#include "game/core/Singleton.h"

namespace game {

class GdtSDK : public Singleton<GdtSDK> {};

}  // namespace game
