#pragma once
// Level-data names of TextAlign, for every component with an alignment field (.cpp files only).
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"

TRICKDOOR_ENUM_NAMES(eng::TextAlign, {"Left", 0}, {"Center", 1}, {"Right", 2});
