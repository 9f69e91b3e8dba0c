#pragma once
// Level-data names of TextAlign and TextAnchor, for every component with an alignment or anchor
// field (.cpp files only).
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

TRICKDOOR_ENUM_NAMES(eng::TextAlign, {"Left", 0}, {"Center", 1}, {"Right", 2});

TRICKDOOR_ENUM_NAMES(eng::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                     {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8});
