#pragma once
// The application root: what describes this build and this install (debug switch, application
// identifier, catalogue title, channel, version, install id), the start-up steps, and the pages of
// the privacy policy and the user agreement.
#include <optional>
#include <string>
#include <vector>

#include "game/core/EChannelType.h"
#include "game/core/EGameType.h"
#include "game/core/NuboGameData.h"
#include "game/core/Singleton.h"

namespace game {

class Main : public Singleton<Main> {
public:
    bool isDebug = false;        // log output on
    std::string identifier;      // Android application identifier; its own class is identifier + ".App"
    int curVersion = 0;          // compared by the launcher's version check
    std::string utid;            // per-install id, set at start
    EGameType gameType = EGameType::None;
    EChannelType channelType = EChannelType::None;
    static constexpr int m_targetFrameRate = 30;

    // The no-network box, in the two languages it comes in.
    static inline const std::string kNoNetworkTextCN = "网络连接失败,请检查网络后重试!!!";
    static inline const std::string kNoNetworkBtnCN = "好的";
    static inline const std::string kNoNetworkTextEN = "Network connection failed,Please check the network and try again!";
    static inline const std::string kNoNetworkBtnEN = "OK";

    void Awake() override;
    void Start() override;
    // The quit hook: the screen may sleep again.
    void OnDestroy() override;

    // The channel the device side reports (on the desktop, --channel or TRICKDOOR_CHANNEL); empty
    // when it reports none, and channelType then keeps its scene value.
    std::string GetChannel();
    void InitUtid();
    void ResetUtid();
    // The studio catalogue, built once at start from resources/Config/NuboGames.json.
    std::vector<NuboGameData> nuboGameDataList;
    std::optional<NuboGameData> curGameData;  // the running title's record, as last looked up
    std::vector<EGameType> adGameList;         // titles an advertisement tile may pick (scene)

    // Empties the list and builds the catalogue (one more record on the App Store channel). A
    // missing or broken catalogue file gives an error line and an empty catalogue.
    void InitNBGameData();
    static NuboGameData CreateNuboGameData(std::string nameCN, std::string introduceCN, std::string nameEN,
                                           std::string introduceEN, std::string appleId, std::string androidUrl,
                                           std::string tapUrl, std::string coolApkUrl, std::string kbUrl,
                                           std::string url4399, std::string iconFileName, EGameType gameType,
                                           std::string packageName);
    const NuboGameData* GetNuboGameData(EGameType type) const;
    const NuboGameData* GetCurNuboGameData();
    // None when there is nothing to draw (an empty adGameList, a title without a record, a
    // catalogue holding only the running title).
    const NuboGameData* GetRandomAdGameData();
    const NuboGameData* GetRandomNuboGameData();
    // The page that fits the channel: with isKB the HYKB page (Google Play on GooglePlay), else by
    // channel. The address goes through the checked opener; a title not published on that store
    // opens nothing and gives an error line.
    void OpenGameOnMarket(const NuboGameData* data, bool isKB);
    void OpenCurGameOnMarket(bool isKB);
    void OpenGameTapRepUrl(EGameType) {}
    // The page OpenGameOnMarket chooses (empty when the title is not published there).
    std::string MarketPage(const NuboGameData& data, bool isKB) const;

    void OpenPrivacy();
    void OpenUserAgreement();
    void OpenPrivacyTarnGame();
    void OpenUserAgreementTarnGame();

    // Whole milliseconds from 1970-01-01 00:00 to now, both taken in local time.
    static long long LocalMilliseconds();

private:
    void NewUtid();
    void ShowNoNetworkBox();
};

}  // namespace game
