#include "game/platform/giftcode/GiftCodeManager.h"
#include "engine/host/EngineContext.h"

#include <chrono>

#include "engine/host/Platform.h"
#include "engine/io/Digest.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/core/LoadingPanel.h"
#include "game/core/Main.h"
#include "game/platform/ServiceConfig.h"
#include "game/platform/account/HykbSDK.h"
#include "game/platform/account/TapSDK.h"
#include "game/platform/ads/SDKManagerV2.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/localization/Localization.h"

namespace game {


void GiftCodeManager::Awake() {
    claimInstance();
    const ServiceConfig& config = ServiceConfig::Get(engine());
    if (giftUrl.empty()) giftUrl = config.giftCodeUrl;
    if (nonceStr.empty()) nonceStr = config.nonce;
    CopyClientId();
}

void GiftCodeManager::OnDestroy() {
    // An answer after the client is gone has nobody to tell.
    if (requestId_ != 0) engine().http.cancel(requestId_);
    requestId_ = 0;
}

void GiftCodeManager::CopyClientId() { clientId = SDKManagerV2::Instance(world())->SdkData().tapClientId; }

std::string GiftCodeManager::CalculateSHA1(const std::string& input) { return eng::sha1Hex(input); }

void GiftCodeManager::UseGiftCode(const std::string& code, GiftCodeCallBack callBack) {
    giftCode = code;
    using namespace std::chrono;
    // Kept in a member because Request sends it in the form, where it has to equal the number that
    // was signed.
    timestamp = int(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
    // Hashes the three values joined without separators: timestamp 1700000000, nonce "n" and
    // client id "c" give the input "1700000000nc". The gift code and the character id are not part
    // of the signature.
    sign = CalculateSHA1(std::to_string(timestamp) + nonceStr + clientId);
    Request();
    giftCodeCallback = std::move(callBack);
}

void GiftCodeManager::Request() {
    ShowLoading(true);
    CopyClientId();
    Main& main = *Main::Instance(world());
    switch (main.channelType) {
        case EChannelType::TapTap:
            characterId = TapSDK::Instance(world())->characterId;
            engine().log.info("tap characterId" + characterId);
            break;
        case EChannelType::HYKB:
            characterId = HykbSDK::Instance(world())->kbUserId;
            engine().log.info("kb userId" + characterId);
            break;
        default:
            characterId = main.utid;
            engine().log.info(" utid" + characterId);
            break;
    }
    if (characterId.empty()) characterId = main.utid;

    // A request still out is replaced: its answer would only hide the loading panel early.
    if (requestId_ != 0) engine().http.cancel(requestId_);
    eng::Handle<GiftCodeManager> self(this);
    requestId_ = engine().http.postForm(giftUrl,
                                 {{"client_id", clientId},
                                  {"gift_code", giftCode},
                                  {"character_id", characterId},
                                  {"nonce_str", nonceStr},
                                  {"timestamp", std::to_string(timestamp)},
                                  {"sign", sign}},
                                 [self](const eng::HttpResponse& response) {
                                     if (GiftCodeManager* m = self.get()) m->OnAnswer(response);
                                 },
                                 ServiceConfig::Get(engine()).HttpOptions());
}

void GiftCodeManager::OnAnswer(const eng::HttpResponse& response) {
    requestId_ = 0;
    ShowLoading(false);
    const int status = response.error.empty() ? response.status : 0;
    std::string why;
    if (status == 200) {
        engine().log.info("兑换成功：" + response.body);
        const std::optional<GCResponseData> data = GCResponseData::Decode(response.body, why);
        if (!data) {
            engine().log.error("GiftCodeManager: the success answer cannot be read (" + why + ")");
            ShowTip(Localization::IsChinese(Localization::Instance(world())->curLanguage) ? kNoAnswerTipCN : kNoAnswerTipEN);
        } else {
            if (data->content) engine().log.info("兑换成功：" + data->content->name + " 数量" + std::to_string(data->content->number));
            if (giftCodeCallback) {
                const GiftCodeCallBack callBack = giftCodeCallback;
                callBack(*data);
            }
        }
    } else {
        engine().log.info("兑换失败： " + response.body);
        const std::optional<GCErrorData> data = GCErrorData::Decode(response.body, why);
        if (data) engine().log.info("errordData message : " + data->message);
        else engine().log.error("GiftCodeManager: the refusal cannot be read (" + why + ")");
        if (data && !data->message.empty()) ShowTip(data->message);
        else ShowTip(Localization::IsChinese(Localization::Instance(world())->curLanguage) ? kNoAnswerTipCN : kNoAnswerTipEN);
    }
    engine().log.info(response.error);
    engine().log.info(std::to_string(status));
    engine().log.info(response.body);
}

void GiftCodeManager::ShowTip(const std::string& tip) { UIManager::Instance(world())->ShowFlyTip(tip, kTipSeconds); }

void GiftCodeManager::ShowLoading(bool shown) {
    LoadingPanel* loading = UIManager::Instance(world())->loadingPanel.get();
    if (!loading) {
        if (shown) engine().log.error("GiftCodeManager: no loading panel in the scene");
        return;
    }
    if (shown) loading->Show(kLoadingTip);
    else loading->Hide();
}

// These are the two fields that Awake completes from the configuration when they are empty.
TRICKDOOR_REFLECT(GiftCodeManager) {
    t.field("giftUrl", &GiftCodeManager::giftUrl);
    t.field("nonceStr", &GiftCodeManager::nonceStr);
}

}  // namespace game
