#pragma once
// Errors in level data end one call with a line naming the component and its object.
#include <string>
#include "engine/host/EngineContext.h"
#include <string_view>

#include "engine/io/Log.h"
#include "engine/scene/Component.h"

namespace game {

inline void levelDataError(const eng::Component& c, std::string_view what) {
    c.engine().log.error(c.typeName() + " on " + c.gameObject().path() + ": " + std::string(what));
}

}  // namespace game
