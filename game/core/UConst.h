#pragma once
// The game's constants: preference keys, event-bus names, resource folders, web addresses.
#include <string>

namespace eng {
class EngineContext;
}

namespace game {

struct UConst {
    // Preference keys.
    static inline const std::string KEY_MAX_LEVEL = "curMaxLevelId";
    static inline const std::string Key_Show_Privacy = "showPrivacy";
    static inline const std::string Key_SystemLanguage = "systemLanguage";
    static inline const std::string Key_GameName = "CurGameName";
    static inline const std::string Key_UTID = "userTimeId";

    // Event-bus names.
    static inline const std::string Event_Unit_Jump = "EventUnitJump";
    static inline const std::string Event_Sound_Toggle = "EventSoundToggle";
    static inline const std::string Event_Pause_Close = "EventPauseClose";
    static inline const std::string Event_LanguageChanage = "language_change";
    static inline const std::string Event_HYKBLogicFinish = "HYKB_LogicFinish";

    // Resource folders.
    static inline const std::string TipDataImagePath = "UI/Art/AdsImage/";
    static inline const std::string NuboGameIconPath = "UI/Art/ICON/";

    // Web addresses: configuration in resources/Config/Urls.json, these values when absent. Each
    // engine context reads the file on its first question.
    static const std::string& PrivacyUrl(eng::EngineContext& ctx);
    static const std::string& UserAgreementUrl(eng::EngineContext& ctx);
    static const std::string& PrivacyUrl_TarnGame(eng::EngineContext& ctx);
    static const std::string& UserAgreementUrl_TarnGame(eng::EngineContext& ctx);
    static const std::string& PrivacyUrl_Google(eng::EngineContext& ctx);
    // Host of the Android store's web front ("market.android.com").
    static const std::string& MarketHost(eng::EngineContext& ctx);
    // Host and invitation code of the players' QQ group page.
    static const std::string& QQGroupHost(eng::EngineContext& ctx);
    static const std::string& QQGroupKey(eng::EngineContext& ctx);

    // Any address of the configuration file by key; `fallback` when the key is absent.
    static std::string Url(eng::EngineContext& ctx, const std::string& key, const std::string& fallback = "");
    // Forgets what was read so the next use reads the file again (tests, a new resource root).
    static void ReloadUrls(eng::EngineContext& ctx);
};

}  // namespace game
