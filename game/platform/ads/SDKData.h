#pragma once
// The first-generation configuration record, resources/SDKData.json. Nothing reads its fields;
// it is kept so builds of that generation still load.
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Resources;
}

namespace game {

struct SDKData {
    // general
    std::string appName;
    std::string tdID;
    // Admob
    std::string admobAndroidAppID;
    std::string admobAndroidBannerID;
    std::string admobAndroidInterstitialID;
    std::string admobAndroidRewardVideoID;
    std::string admobAndroidNatieID;
    std::string admobIOSAppID;
    std::string admobIOSBannerID;
    std::string admobIOSInterstitialID;
    std::string admobIOSRewardVideoID;
    std::string admobIOSNatieID;
    // analytics and crash reporting
    std::string mtaAndroidAppKey;
    std::string mtaIOSAppKey;
    std::string umAndroidKey;
    std::string umIOSKey;
    std::string buglyAndroidId;
    std::string buglyIOSId;
    // another video network
    std::string unityAdsAndroidGameId;
    std::string unityAdsIOSGameId;
    // GDT
    std::string gadAPPID;
    std::string gadBannerPosID;
    std::string gadInterteristalPosID;
    std::string gadBannerPosIDV2;
    bool videoGadInterAds = false;
    std::string gadInterteristalPosIDV2;
    std::string gadRewardVideoPosID;
    std::string gadSplashPosID;
    std::string gadNativeExpressPosId;
    std::string gadIOSAPPID;
    std::string gadIOSInterPosIDV2;
    std::string gadIOSBannerPosIDV2;
    std::string gadIOSReweardVideoPosID;
    std::string gadIOSNativeExpressPosID;
    bool gadJuHe = false;
    std::string gad_JH_RewardVideoPosId;
    std::string gad_JH_InterPosId;
    std::string gad_JH_IOS_RewardVideoPosId;
    std::string gad_JH_IOS_InterPosId;
    // MTP
    int mtpGameId = 0;
    std::string mtpAppKey;
    // Yomob
    std::string ymAppid;
    std::string ymBannerId;
    std::string ymInterImageId;
    std::string ymInterVideoId;
    std::string ymRewardVideoId;
    // TT
    std::string ttAppid;
    std::string ttBannerCodeId;
    std::string ttInterCodeId;
    std::string ttRewardVideoCodeId;
    std::string ttIOSAppid;
    std::string ttIOSBannerCodeId;
    std::string ttIOSInterCodeId;
    std::string ttIOSRewardVideoCodeId;
    // TopOn
    std::string topOnAppKey;
    std::string topOnAndroidAppId;
    std::string topOnAndroidInterId;
    std::string topOnAndroidRewardVideoId;
    std::string topOnIOSAppId;
    std::string topOnIOSInterId;
    std::string topOnIOSRewardVideoId;
    // 4399
    std::string gameKey_4399;
    std::string ad4399Appid;
    std::string ad4399InterPosId;
    std::string ad4399RewardPosId;
    std::string ad4399FullScreenPosId;
    std::string game4399RateKey;
    std::string game4399ForumKey;

    // The record in `text`; nullopt and the reason in `error` when it is not a JSON object of
    // the right kinds.
    static std::optional<SDKData> Parse(std::string_view text, std::string& error);
    // nullopt and an error line when the resource is missing or broken.
    static std::optional<SDKData> Load(const eng::Resources& resources, std::string_view resourcePath);
};

}  // namespace game
