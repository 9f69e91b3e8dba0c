#pragma once
// The HYKB platform's services: which HYKB game id each catalogue title has, and opening a
// game's page in the HYKB app (on the desktop, its page on the HYKB website).
#include <string>
#include <vector>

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

    // The message of a key-service answer code; empty for codes outside the table.
    static std::string GetKeyCodeTip(const std::string& code);
    // 32 lowercase hexadecimal digits.
    static std::string MD5Str(const std::string& input);

    // The device id kept in "nubo.txt" in the folder "nubogame" of the per-user data folder's
    // "external" folder (it stands for the device's shared storage). With permission the file is
    // read (the last "utid:" line wins; none: empty) or made with the local millisecond clock;
    // without permission the clock's value is used and nothing is written.
    std::string fileDir;
    std::string txtDir;
    std::string uniqueId;
    void SetFilePaths();
    std::string GetDeveiceId(bool havePermission);
};

}  // namespace game
