#include "game/platform/hykb/HYKBManager.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/host/EngineContext.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/World.h"
#include "game/core/UConst.h"

namespace game {

void HYKBManager::Awake() { claimInstance(); }

std::string HYKBManager::GetHYKBGameId(EGameType gameType) {
    std::string error;
    std::optional<nlohmann::json> j = eng::loadJsonResource("Config/HYKB", &error);
    if (!j) {
        eng::log::error("Config/HYKB: " + error);
        return {};
    }
    auto ids = j->find("gameIds");
    if (ids == j->end() || !ids->is_object()) return {};
    auto it = ids->find(ToString(gameType));
    if (gameType == EGameType::None || it == ids->end() || !it->is_string()) return {};
    return it->get<std::string>();
}

void HYKBManager::OpenOnHYKBApp(eng::EngineContext& engine, const std::string& gameId) {
    const bool digits = !gameId.empty() && std::all_of(gameId.begin(), gameId.end(), [](unsigned char c) {
        return std::isdigit(c);
    });
    if (!digits) {
        eng::log::error("OpenOnHYKBApp: no HYKB game id (\"" + gameId + "\")");
        return;
    }
    engine.platform.openUrl(UConst::Url("HYKBGamePage", "https://www.3839.com/a/") + gameId + ".htm");
}

TRICKDOOR_REFLECT(HYKBManager) {}

}  // namespace game
