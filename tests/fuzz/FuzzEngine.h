#pragma once
// What every fuzz target shares: one engine context with every type registered, quiet logs,
// resources from the source tree.
#include "engine/host/EngineContext.h"
#include "engine/io/Log.h"
#include "engine/reflect/Registry.h"
#include "game/GameTypes.h"

namespace fuzz {

inline eng::EngineContext& context() {
    static eng::EngineContext* made = [] {
        auto* ctx = new eng::EngineContext;  // lives for the whole run: libFuzzer never returns
        ctx->log.setEnabled(false);
        game::registerAllTypes(eng::Registry::process());
        return ctx;
    }();
    return *made;
}

}  // namespace fuzz
