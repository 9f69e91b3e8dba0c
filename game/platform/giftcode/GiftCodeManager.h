#pragma once
// The gift-code client: signs a redemption request, posts it to the gift-code service and turns the
// answer into a GCResponseData (handed to the caller's callback) or a GCErrorData (whose message
// the player sees as a fly tip). The loading panel covers the screen while a request is out.
#include <cstdint>
#include <string>

#include "game/core/Singleton.h"
#include "game/platform/giftcode/GCResponseData.h"

namespace eng {
struct HttpOptions;
struct HttpResponse;
}  // namespace eng

namespace game {

class GiftCodeManager : public Singleton<GiftCodeManager> {
public:
    std::string characterId;
    std::string giftUrl;   // the service's redemption address (configuration when empty)
    std::string giftCode;
    std::string nonceStr;  // sent as nonce_str and signed (configuration when empty)
    std::string sign;
    int timestamp = 0;
    std::string clientId;
    GiftCodeCallBack giftCodeCallback;

    static inline const std::string kLoadingTip = "兑换中……";
    // Shown when a refusal brings no message of the service's (no answer at all, or one that
    // cannot be read), so the player is not left without a word.
    static inline const std::string kNoAnswerTipCN = "兑换失败，请检查网络后重试";
    static inline const std::string kNoAnswerTipEN = "Redemption failed, please check the network and try again";
    static constexpr float kTipSeconds = 2;

    void Awake() override;
    void OnDestroy() override;

    void UseGiftCode(const std::string& code, GiftCodeCallBack callBack);
    // SHA-1 of the UTF-8 bytes, as 40 lowercase hexadecimal digits.
    static std::string CalculateSHA1(const std::string& input);

    // The request still out, 0 when none (tests).
    uint64_t pendingRequest() const { return requestId_; }

private:
    void Request();
    void OnAnswer(const eng::HttpResponse& response);
    void ShowTip(const std::string& tip);
    void ShowLoading(bool shown);
    void CopyClientId();

    uint64_t requestId_ = 0;
};

}  // namespace game
