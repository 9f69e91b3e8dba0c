#pragma once
// The HYKB platform's services: which HYKB game id each catalogue title has, and opening a
// game's page in the HYKB app (on the desktop, its page on the HYKB website).
#include <string>

#include "game/core/EGameType.h"
#include "game/core/Singleton.h"

namespace eng {
class EngineContext;
}

namespace game {

class HYKBManager : public Singleton<HYKBManager> {
public:
    void Awake() override;

    // From resources/Config/HYKB.json ("gameIds": title name -> id); empty for other titles.
    static std::string GetHYKBGameId(EGameType gameType);
    // No app bridge on the desktop: opens the game's web page ("HYKBGamePage" in Config/Urls
    // followed by the id and ".htm"). An id that is not all digits opens nothing (error line).
    static void OpenOnHYKBApp(eng::EngineContext& engine, const std::string& gameId);
};

}  // namespace game
