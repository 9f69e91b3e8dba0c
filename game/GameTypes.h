#pragma once
// Registering the component types that level data may name. Whoever builds the engine (the game's
// entry point, levelcheck, the benchmarks, the tests) calls registerAllTypes once, before any
// scene, prefab or level is read.
#include "engine/reflect/Registry.h"

namespace game {

// The game's own component types (triggers, events, panels, managers ...).
void registerGameTypes(eng::Registry& registry);

// The engine's types, then the game's, then resolves bases and operation arguments. Each type
// named but not registered gets an error line; false when there was any.
bool registerAllTypes(eng::Registry& registry);

}  // namespace game
