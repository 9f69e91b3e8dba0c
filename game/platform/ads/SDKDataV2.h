#pragma once
// The build author's identifiers for the outside services, read from resources/SDKDataV2.json.
// Some fields are credentials: nothing may write them to the log or the screen.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/EGameType.h"

namespace eng {
class Resources;
}

namespace game {

struct SDKDataV2 {
    EGameType gameType = EGameType::None;
    std::string appName;
    int appOri = 0;
    std::string umAndroidKey, umIOSKey;
    std::string hykbGameId;
    std::string game4399Id;
    std::string tapAppId;
    std::string tapClientId;
    std::string tapClientToken;
    std::string tapServerUrl;
    std::string topOnAndroidAppId;
    std::string topOnAndroidAppKey;
    std::string topOnAndroidInterPlacementId;
    std::string topOnAndroidRewardVideoPlacementId;
    std::string topOnIOSAppId, topOnIOSAppKey, topOnIOSInterPlacementId, topOnIOSRewardVideoPlacementId;
    std::string admobAndroidAppID, admobAndroidBannerID, admobAndroidInterstitialID, admobAndroidRewardVideoID,
        admobAndroidNatieID;
    std::string admobIOSAppID, admobIOSBannerID, admobIOSInterstitialID, admobIOSRewardVideoID, admobIOSNatieID;
    int tapAdnMediaId = 0;
    std::string tapAdnMediaKey;
    int tapAdnRewardId = 0, tapAdnSplashId = 0, tapAdnInterId = 0;

    // The record in `text` (JSON, comments allowed). Unknown fields are ignored; a field of the
    // wrong kind or text that is not JSON gives nullopt and the reason in `error`.
    static std::optional<SDKDataV2> Parse(std::string_view text, std::string& error);
    // The record of a resource ("SDKDataV2"); nullopt and an error line when missing or broken.
    static std::optional<SDKDataV2> Load(const eng::Resources& resources, std::string_view resourcePath);

    // Every non-empty key, token and secret of the record: what must never reach the log.
    std::vector<std::string> Credentials() const;
};

}  // namespace game
