#pragma once
// The application root: what describes this build and this install (debug switch, application
// identifier, catalogue title, channel, version, install id), the start-up steps, and the pages of
// the privacy policy and the user agreement.
#include <string>

#include "game/core/EChannelType.h"
#include "game/core/EGameType.h"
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
    // Builds the studio catalogue.
    void InitNBGameData();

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
