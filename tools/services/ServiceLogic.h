#pragma once
// The local stand-ins for the game's web services: the gift-code service and the two HYKB services
// (version check, gift-pack keys). Everything here is plain request-in, answer-out, so tests and
// the fuzzer reach it without a socket; main.cpp puts it behind HTTPS.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

inline constexpr std::string_view kGiftCodePath = "/api/v1.0/cdk/game/submit-simple";
inline constexpr std::string_view kHykbVersionPath = "/hykb/gave/api/ApiGameActionV2.php";
inline constexpr std::string_view kHykbKeyPath = "/hykb/admincdkey/codesapi.php";

// A decoded form body: fields in the order they came, duplicates kept.
using Form = std::vector<std::pair<std::string, std::string>>;

struct Answer {
    int status = 200;
    std::string body;    // JSON
    std::string reason;  // one line for the service's log
};

struct GiftCode {
    enum class State { Valid, Used, Expired };
    std::string code;
    State state = State::Valid;
    std::string activityId;
    std::string itemName;
    int itemNumber = 1;
};

struct HykbKey {
    // Each state answers with its code of the key service's table.
    std::string key;
    std::string state;  // "valid", "used", "expired", "notopen", "maintenance"
};

struct HykbGame {
    std::string gameId;
    std::string secure;  // the key service's per-title secret
};

struct Config {
    std::string tapClientId;
    int timestampWindowSeconds = 300;
    std::vector<GiftCode> giftCodes;

    std::string hykbVersionSecret;  // signs the version request's token
    std::vector<HykbGame> hykbGames;
    std::vector<HykbKey> hykbKeys;
    // The version answer.
    std::string lastClientVersion = "1.0.1";
    std::string forceUpdate = "-1";
    std::string updateMessage;
    std::string downloadUrl;
    std::string updateTip;

    // Reads the JSON config (comments allowed); nullopt and the reason in `error` when it is not one.
    static std::optional<Config> Parse(std::string_view text, std::string& error);
};

// Lowercase hexadecimal digests of the bytes given.
std::string sha1Hex(std::string_view bytes);
std::string md5Hex(std::string_view bytes);

// Decodes application/x-www-form-urlencoded text; nullopt for a broken escape.
std::optional<Form> DecodeForm(std::string_view body);

// What the key service calls now: seconds since 1970-01-01 08:00 of local time, which is Unix time
// on a machine set to UTC+8.
long long HykbNow(long long unixSeconds);

// Holds the config and what has been redeemed since the service started. Thread-safe.
class Services {
public:
    explicit Services(Config config) : config_(std::move(config)) {}

    Answer GiftCode(const Form& form, std::string_view contentType, long long unixNow);
    Answer HykbVersion(const Form& form, std::string_view contentType, long long unixNow);
    Answer HykbKey(const Form& form, std::string_view contentType, long long unixNow);

    // Answer bodies of the two error shapes.
    static std::string GiftCodeError(std::string_view error, std::string_view message, std::string_view devMessage);
    static std::string HykbError(std::string_view code, std::string_view message);

    const Config& config() const { return config_; }

private:
    Config config_;
    std::mutex mutex_;
    std::set<std::pair<std::string, std::string>> redeemedGiftCodes_;  // (code, character id)
    std::set<std::pair<std::string, std::string>> redeemedKeys_;       // (key, device)
};

}  // namespace services
