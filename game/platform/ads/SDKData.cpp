#include "game/platform/ads/SDKData.h"

#include "game/platform/ads/ConfigRecord.h"

namespace game {

std::optional<SDKData> SDKData::Parse(std::string_view text, std::string& error) {
    // On failure the parser has already put the reason in error, so it is passed on untouched.
    const std::optional<nlohmann::json> j = parseConfigRecord(text, "SDKData", error);
    if (!j) return std::nullopt;
    // Starts from the member defaults, which is what an absent or null field keeps: empty text,
    // false or 0.
    SDKData d;
    // The reader holds references to the parsed object and to error, so both must outlive it.
    ConfigReader r(*j, error);
    r.text("appName", d.appName);
    r.text("tdID", d.tdID);
    r.text("admobAndroidAppID", d.admobAndroidAppID);
    r.text("admobAndroidBannerID", d.admobAndroidBannerID);
    r.text("admobAndroidInterstitialID", d.admobAndroidInterstitialID);
    r.text("admobAndroidRewardVideoID", d.admobAndroidRewardVideoID);
    // The key must match the JSON letter for letter, "Natie" included; a differently spelled key
    // counts as absent and raises no error.
    r.text("admobAndroidNatieID", d.admobAndroidNatieID);
    r.text("admobIOSAppID", d.admobIOSAppID);
    r.text("admobIOSBannerID", d.admobIOSBannerID);
    r.text("admobIOSInterstitialID", d.admobIOSInterstitialID);
    r.text("admobIOSRewardVideoID", d.admobIOSRewardVideoID);
    r.text("admobIOSNatieID", d.admobIOSNatieID);
    r.text("mtaAndroidAppKey", d.mtaAndroidAppKey);
    r.text("mtaIOSAppKey", d.mtaIOSAppKey);
    r.text("umAndroidKey", d.umAndroidKey);
    r.text("umIOSKey", d.umIOSKey);
    r.text("buglyAndroidId", d.buglyAndroidId);
    r.text("buglyIOSId", d.buglyIOSId);
    r.text("unityAdsAndroidGameId", d.unityAdsAndroidGameId);
    r.text("unityAdsIOSGameId", d.unityAdsIOSGameId);
    r.text("gadAPPID", d.gadAPPID);
    r.text("gadBannerPosID", d.gadBannerPosID);
    r.text("gadInterteristalPosID", d.gadInterteristalPosID);
    r.text("gadBannerPosIDV2", d.gadBannerPosIDV2);
    // Needs a JSON true or false; the text "true" or the number 1 fails the record.
    r.flag("videoGadInterAds", d.videoGadInterAds);
    r.text("gadInterteristalPosIDV2", d.gadInterteristalPosIDV2);
    r.text("gadRewardVideoPosID", d.gadRewardVideoPosID);
    r.text("gadSplashPosID", d.gadSplashPosID);
    r.text("gadNativeExpressPosId", d.gadNativeExpressPosId);
    r.text("gadIOSAPPID", d.gadIOSAPPID);
    r.text("gadIOSInterPosIDV2", d.gadIOSInterPosIDV2);
    r.text("gadIOSBannerPosIDV2", d.gadIOSBannerPosIDV2);
    r.text("gadIOSReweardVideoPosID", d.gadIOSReweardVideoPosID);
    r.text("gadIOSNativeExpressPosID", d.gadIOSNativeExpressPosID);
    r.flag("gadJuHe", d.gadJuHe);
    r.text("gad_JH_RewardVideoPosId", d.gad_JH_RewardVideoPosId);
    r.text("gad_JH_InterPosId", d.gad_JH_InterPosId);
    r.text("gad_JH_IOS_RewardVideoPosId", d.gad_JH_IOS_RewardVideoPosId);
    r.text("gad_JH_IOS_InterPosId", d.gad_JH_IOS_InterPosId);
    // For example, 12 is stored, while "12" in quotes sets the error to: field "mtpGameId" must be
    // an integer. Load then logs that reason in its broken-resource line.
    r.integer("mtpGameId", d.mtpGameId);
    r.text("mtpAppKey", d.mtpAppKey);
    r.text("ymAppid", d.ymAppid);
    r.text("ymBannerId", d.ymBannerId);
    r.text("ymInterImageId", d.ymInterImageId);
    r.text("ymInterVideoId", d.ymInterVideoId);
    r.text("ymRewardVideoId", d.ymRewardVideoId);
    r.text("ttAppid", d.ttAppid);
    r.text("ttBannerCodeId", d.ttBannerCodeId);
    r.text("ttInterCodeId", d.ttInterCodeId);
    r.text("ttRewardVideoCodeId", d.ttRewardVideoCodeId);
    r.text("ttIOSAppid", d.ttIOSAppid);
    r.text("ttIOSBannerCodeId", d.ttIOSBannerCodeId);
    r.text("ttIOSInterCodeId", d.ttIOSInterCodeId);
    r.text("ttIOSRewardVideoCodeId", d.ttIOSRewardVideoCodeId);
    r.text("topOnAppKey", d.topOnAppKey);
    r.text("topOnAndroidAppId", d.topOnAndroidAppId);
    r.text("topOnAndroidInterId", d.topOnAndroidInterId);
    r.text("topOnAndroidRewardVideoId", d.topOnAndroidRewardVideoId);
    r.text("topOnIOSAppId", d.topOnIOSAppId);
    r.text("topOnIOSInterId", d.topOnIOSInterId);
    r.text("topOnIOSRewardVideoId", d.topOnIOSRewardVideoId);
    r.text("gameKey_4399", d.gameKey_4399);
    r.text("ad4399Appid", d.ad4399Appid);
    r.text("ad4399InterPosId", d.ad4399InterPosId);
    r.text("ad4399RewardPosId", d.ad4399RewardPosId);
    r.text("ad4399FullScreenPosId", d.ad4399FullScreenPosId);
    r.text("game4399RateKey", d.game4399RateKey);
    r.text("game4399ForumKey", d.game4399ForumKey);
    // Checked once after all the reads, since a failed read does not stop the following ones.
    // Returning d without this check would hand out a record in which a bad field silently kept
    // its default.
    if (!r.ok()) return std::nullopt;
    return d;
}

std::optional<SDKData> SDKData::Load(const eng::Resources& resources, std::string_view resourcePath) {
    return loadConfigRecord<SDKData>(resources, resourcePath, "SDKData");
}

}  // namespace game
