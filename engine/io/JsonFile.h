#pragma once

// The full JSON library with the engine's helpers: include this from .cpp files only.
#include <nlohmann/json.hpp>

#include "engine/io/Json.h"
