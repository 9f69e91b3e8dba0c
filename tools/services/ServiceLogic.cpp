/*
 * Decides the answers to three form requests: gift code redemption, game version and key
 * redemption. DecodeForm turns a body into name and value pairs; each handler then checks content
 * type, fields, signature, time window and finally the configured data, and the first check that
 * fails picks the answer. An Answer carries the HTTP status, the JSON body and a line for the log.
 * Handlers take the current time as an argument and read config_, while the redemption records are
 * touched only under mutex_, as the last step before success.
 */
#include "tools/services/ServiceLogic.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace services {

using nlohmann::json;

namespace {

// Lowercase hex, two characters a byte: SHA-1's 20 bytes give 40 characters, MD5's 16 give 32. An
// empty string means the digest failed.
std::string digestHex(const EVP_MD* algorithm, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, algorithm, nullptr) != 1) return {};
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string hex(length * 2, '0');
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xAF becomes "af".
        hex[2 * i] = hexDigits[digest[i] >> 4];
        hex[2 * i + 1] = hexDigits[digest[i] & 0x0F];
    }
    return hex;
}

bool isAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// True for an empty string as well, so callers that need content test the length themselves.
bool allAlnum(std::string_view s) { return std::all_of(s.begin(), s.end(), isAlnum); }

std::optional<long long> decimal(std::string_view s) {
    // Eighteen digits at most always fit in a long long, so from_chars below cannot overflow and
    // its result needs no check. Signs, spaces and fractions are refused by the digit test.
    if (s.empty() || s.size() > 18) return std::nullopt;
    if (!std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    long long v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

bool isFormType(std::string_view contentType) {
    const std::string_view want = "application/x-www-form-urlencoded";
    if (contentType.size() < want.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(contentType[i])) != want[i]) return false;
    // Parameters may follow, as in "application/x-www-form-urlencoded; charset=utf-8", but a
    // longer type name that merely starts the same way is refused.
    return contentType.size() == want.size() || contentType[want.size()] == ';';
}

// The fields a request must carry, each exactly once; the first problem found, if any.
struct Fields {
    std::map<std::string, std::string> values;
    std::string problem;  // empty when all are there

    // Fields are checked in the order of names, which settles the problem reported when several
    // are wrong. Form fields not in names are ignored.
    Fields(const Form& form, std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) {
            int seen = 0;
            for (const auto& [key, value] : form)
                if (key == name) {
                    ++seen;
                    values[std::string(name)] = value;
                }
            if (seen == 0 && problem.empty()) problem = "missing field " + std::string(name);
            if (seen > 1 && problem.empty()) problem = "field " + std::string(name) + " given " + std::to_string(seen) + " times";
        }
    }
    // at() throws for a name that was not found, so handlers test problem first and then read only
    // names they listed.
    const std::string& operator[](const std::string& name) const { return values.at(name); }
};

// devMessage goes both into the body, as dev_message, and into the log line; message is the text
// meant for the player.
Answer giftError(int status, std::string_view error, std::string_view message, std::string devMessage) {
    return {status, Services::GiftCodeError(error, message, devMessage), std::string(error) + ": " + devMessage};
}

// The key and version services answer their refusals in the body with status 200; only requests
// that are not theirs at all (wrong type, missing fields) get a 4xx.
Answer hykbAnswer(int status, std::string_view code, std::string_view message, std::string reason) {
    // Unlike giftError, the reason goes only to the log line; the body holds just code and
    // message.
    return {status, Services::HykbError(code, message), "code " + std::string(code) + ": " + reason};
}

}  // namespace

std::string sha1Hex(std::string_view bytes) { return digestHex(EVP_sha1(), bytes); }
std::string md5Hex(std::string_view bytes) { return digestHex(EVP_md5(), bytes); }

// Keeps the order of the pairs and any duplicates, which Fields needs to count repeats. One broken
// escape rejects the whole body with nullopt.
std::optional<Form> DecodeForm(std::string_view body) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    auto unescape = [&](std::string_view s) -> std::optional<std::string> {
        std::string out;
        out.reserve(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') out += ' ';
            else if (s[i] != '%') out += s[i];
            else {
                // Both hex digits must exist: "%4" has size 2 and fails at i = 0, while "%41" has
                // size 3 and gives 4 * 16 + 1 = 65, "A".
                if (i + 2 >= s.size()) return std::nullopt;
                const int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += char(hi * 16 + lo);
                i += 2;
            }
        }
        return out;
    };
    Form form;
    size_t start = 0;
    // start may equal the size after a trailing "&": "a=1&" then yields one empty pair, which is
    // skipped. Setting start to end + 1 passes the size and ends the loop.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        if (!pair.empty()) {
            // Only the first "=" separates, so "a=b=c" is a with the value "b=c". Without one, eq
            // is npos: the whole pair is the name and the value is empty. Splitting before
            // unescaping lets "%3D" and "%26" stand inside names and values.
            const size_t eq = pair.find('=');
            auto name = unescape(pair.substr(0, eq));
            auto value = unescape(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
            if (!name || !value) return std::nullopt;
            form.emplace_back(std::move(*name), std::move(*value));
        }
        start = end + 1;
    }
    return form;
}

// The moment at which a UTC+8 clock shows this machine's local wall time. On a UTC+8 machine the
// offsets cancel and the result is unixSeconds; on a UTC machine it is 28800 less. tm_gmtoff is
// the offset at that moment, daylight saving included.
long long HykbNow(long long unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return unixSeconds + local.tm_gmtoff - 8 * 3600;
}

std::optional<Config> Config::Parse(std::string_view text, std::string& error) {
    // The last two arguments turn exceptions off, so bad syntax gives a discarded value, and allow
    // comments in the file.
    json j = json::parse(text.begin(), text.end(), nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Config c;
    // at() throws when a required entry is missing, and a value of the wrong type throws too. One
    // bad entry therefore rejects the whole configuration, with the exception's text as the error.
    try {
        c.tapClientId = j.at("tapClientId").get<std::string>();
        c.timestampWindowSeconds = j.value("timestampWindowSeconds", 300);
        for (const json& g : j.value("giftCodes", json::array())) {
            GiftCode code;
            code.code = g.at("code").get<std::string>();
            const std::string state = g.value("state", "valid");
            if (state == "valid") code.state = GiftCode::State::Valid;
            else if (state == "used") code.state = GiftCode::State::Used;
            else if (state == "expired") code.state = GiftCode::State::Expired;
            else throw std::runtime_error("gift code " + code.code + ": unknown state \"" + state + "\"");
            code.activityId = g.value("activity", "");
            code.itemName = g.value("item", "");
            code.itemNumber = g.value("number", 1);
            c.giftCodes.push_back(std::move(code));
        }
        const json hykb = j.value("hykb", json::object());
        c.hykbVersionSecret = hykb.value("versionSecret", "");
        for (const json& g : hykb.value("games", json::array()))
            c.hykbGames.push_back({g.at("gameid").get<std::string>(), g.value("secure", "")});
        for (const json& k : hykb.value("keys", json::array()))
            c.hykbKeys.push_back({k.at("key").get<std::string>(), k.value("state", "valid")});
        const json version = hykb.value("version", json::object());
        // The member's own initial value is the fallback, so an absent entry leaves the default of
        // Config in force.
        c.lastClientVersion = version.value("last_client_version", c.lastClientVersion);
        c.forceUpdate = version.value("force_update", c.forceUpdate);
        c.updateMessage = version.value("msg", "");
        c.downloadUrl = version.value("download_url", "");
        c.updateTip = version.value("tiptxt", "");
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return c;
}

std::string Services::GiftCodeError(std::string_view error, std::string_view message, std::string_view devMessage) {
    return json{{"error", error}, {"message", message}, {"info", {{"dev_message", devMessage}, {"hint", ""}}}}.dump();
}

// Also builds the success body of HykbKey, with code "100". The code is a JSON string, not a
// number.
std::string Services::HykbError(std::string_view code, std::string_view message) {
    return json{{"code", code}, {"msg", message}}.dump();
}

// Every refusal before the lock leaves the redemption records untouched, so a corrected request
// can still succeed.
Answer Services::GiftCode(const Form& form, std::string_view contentType, long long unixNow) {
    if (!isFormType(contentType))
        return giftError(415, "invalid_request", "请求格式错误", "the body must be application/x-www-form-urlencoded");
    const Fields f(form, {"client_id", "gift_code", "character_id", "nonce_str", "timestamp", "sign"});
    if (!f.problem.empty()) return giftError(400, "invalid_request", "请求参数缺失", f.problem);
    const std::string& nonce = f["nonce_str"];
    if (nonce.size() != 5 || !allAlnum(nonce))
        return giftError(400, "invalid_request", "请求参数错误", "nonce_str must be five letters or digits");
    const auto timestamp = decimal(f["timestamp"]);
    if (!timestamp) return giftError(400, "invalid_request", "请求参数错误", "timestamp must be whole seconds");
    if (f["client_id"] != config_.tapClientId)
        return giftError(403, "invalid_client", "客户端无效", "unknown client_id");
    const std::string& sign = f["sign"];
    // Hashes the timestamp as the text received, not the parsed number, so leading zeros count.
    // sha1Hex is lowercase, and an uppercase sign does not match.
    if (sign != sha1Hex(f["timestamp"] + nonce + f["client_id"]))
        return giftError(401, "invalid_sign", "签名校验失败", "sign is not sha1(timestamp + nonce_str + client_id)");
    // The window reaches both ways and includes its ends: with 300, a difference of 300 s passes
    // and 301 s is refused.
    if (std::llabs(*timestamp - unixNow) > config_.timestampWindowSeconds)
        return giftError(400, "timestamp_expired", "请求已过期，请校准设备时间",
                         "timestamp is more than " + std::to_string(config_.timestampWindowSeconds) + " s from the service's time");
    const std::string& character = f["character_id"];
    if (character.empty() || character.size() > 64)
        return giftError(400, "invalid_request", "请求参数错误", "character_id must have 1 to 64 characters");
    const std::string& code = f["gift_code"];
    if (code.size() < 10 || code.size() > 15 || !allAlnum(code))
        return giftError(400, "invalid_gift_code", "兑换码格式错误", "gift_code must be 10 to 15 letters or digits");

    // The word struct is needed: inside this class the plain name GiftCode finds the method, not
    // the type.
    auto it = std::find_if(config_.giftCodes.begin(), config_.giftCodes.end(),
                           [&](const struct GiftCode& g) { return g.code == code; });
    if (it == config_.giftCodes.end()) return giftError(404, "gift_code_not_found", "兑换码不存在", "no such gift code");
    // These two states come from the configuration and hold for every character; redemptions made
    // while running are looked up below.
    if (it->state == GiftCode::State::Expired)
        return giftError(410, "gift_code_expired", "兑换码已过期", "the gift code's activity has ended");
    if (it->state == GiftCode::State::Used)
        return giftError(409, "gift_code_used", "兑换码已被使用", "the gift code has been used");
    {
        // emplace tests and records in one step under the lock, so of two identical requests at
        // once only one succeeds. The braces release the lock before the answer is built.
        std::lock_guard lock(mutex_);
        if (!redeemedGiftCodes_.emplace(code, character).second)
            return giftError(409, "gift_code_used", "兑换码已被使用", "this character has redeemed the gift code");
    }
    const json content{{"name", it->itemName}, {"number", it->itemNumber}};
    const std::string answerNonce = nonce;
    // Built like the request's sign, but with the service's time. The body must carry this same
    // unixNow and nonce, or a client could not recompute the value; c_sign then hashes it together
    // with the code and character.
    const std::string answerSign = sha1Hex(std::to_string(unixNow) + answerNonce + config_.tapClientId);
    const json body{{"activity_id", it->activityId},
                    {"nonce_str", answerNonce},
                    {"timestamp", unixNow},
                    {"content", content},
                    {"content_obj", json::array({content})},
                    {"sign", answerSign},
                    {"c_sign", sha1Hex(answerSign + code + character)},
                    {"error", 0},
                    {"success", true}};
    return {200, body.dump(), "redeemed " + code + " for " + character};
}

Answer Services::HykbVersion(const Form& form, std::string_view contentType, long long unixNow) {
    if (!isFormType(contentType)) return hykbAnswer(415, "110", "请求非法", "the body is not a form");
    const Fields f(form, {"gameid", "ac", "ts", "token"});
    if (!f.problem.empty()) return hykbAnswer(400, "110", "请求非法", f.problem);
    if (f["ac"] != "readgameversion") return hykbAnswer(400, "110", "请求非法", "ac must be readgameversion");
    const auto ts = decimal(f["ts"]);
    if (!ts) return hykbAnswer(400, "110", "请求非法", "ts must be whole seconds");
    // With gameid 7 and ts 100 the hashed text is "#7&", the secret, then "*100|". Every separator
    // counts.
    if (f["token"] != md5Hex("#" + f["gameid"] + "&" + config_.hykbVersionSecret + "*" + f["ts"] + "|"))
        return hykbAnswer(200, "102", "token错误，请重试！", "token mismatch");
    // ts is compared with HykbNow, not with unixNow. On a UTC machine at 100000 the reference is
    // 71200, so a window of 300 accepts 70900 to 71500.
    if (std::llabs(*ts - HykbNow(unixNow)) > config_.timestampWindowSeconds)
        return hykbAnswer(200, "101", "请求过期，请尝试校准你的手机时间。", "ts outside the window");
    // Comes after the token check, so an unknown gameid is reported only when the token matches.
    const bool known = std::any_of(config_.hykbGames.begin(), config_.hykbGames.end(),
                                   [&](const HykbGame& g) { return g.gameId == f["gameid"]; });
    if (!known) return hykbAnswer(200, "104", "游戏不存在", "unknown gameid " + f["gameid"]);
    const json body{{"code", "100"},
                    {"result",
                     {{"msg", config_.updateMessage},
                      {"download_url", config_.downloadUrl},
                      {"force_update", config_.forceUpdate},
                      {"tiptxt", config_.updateTip},
                      {"last_client_version", config_.lastClientVersion}}}};
    return {200, body.dump(), "version of " + f["gameid"] + ": " + config_.lastClientVersion};
}

Answer Services::HykbKey(const Form& form, std::string_view contentType, long long unixNow) {
    if (!isFormType(contentType)) return hykbAnswer(415, "110", "请求非法", "the body is not a form");
    // Fields asks only that a field is present: "key=" gets through to answer 111 below, while a
    // request without key stops here with 400.
    const Fields f(form, {"ac", "ts", "key", "gid", "secure", "device", "token"});
    if (!f.problem.empty()) return hykbAnswer(400, "110", "请求非法", f.problem);
    if (f["ac"] != "checkkey") return hykbAnswer(400, "110", "请求非法", "ac must be checkkey");
    const auto ts = decimal(f["ts"]);
    if (!ts) return hykbAnswer(400, "110", "请求非法", "ts must be whole seconds");
    const std::string& key = f["key"];
    // With ts 100 and key ABCDEF the hashed text is "#kb2100|ABCDEF$".
    if (f["token"] != md5Hex("#kb2" + f["ts"] + "|" + key + "$"))
        return hykbAnswer(200, "102", "token错误，请重试！", "token mismatch");
    if (std::llabs(*ts - HykbNow(unixNow)) > config_.timestampWindowSeconds)
        return hykbAnswer(200, "101", "请求过期，请尝试校准你的手机时间。", "ts outside the window");
    // An unknown gid and a wrong secure share one answer. The end() test must stay first in the
    // condition, since game cannot be dereferenced there.
    auto game = std::find_if(config_.hykbGames.begin(), config_.hykbGames.end(),
                             [&](const HykbGame& g) { return g.gameId == f["gid"]; });
    // The secret itself never reaches the log.
    if (game == config_.hykbGames.end() || game->secure != f["secure"])
        return hykbAnswer(200, "110", "请求非法", "unknown gid or wrong secure");
    const std::string& device = f["device"];
    if (device.empty() || device.size() > 64 || !allAlnum(device))
        return hykbAnswer(200, "116", "设备号为空或格式错误", "device must be 1 to 64 letters or digits");
    // Tested before the length, which would otherwise report an empty key as a format error, 103
    // instead of 111.
    if (key.empty()) return hykbAnswer(200, "111", "礼包编号不能为空", "empty key");
    if (key.size() < 6 || key.size() > 32 || !allAlnum(key))
        return hykbAnswer(200, "103", "礼包码格式错误", "key must be 6 to 32 letters or digits");
    // As in GiftCode, struct picks the type over the method of the same name.
    auto it = std::find_if(config_.hykbKeys.begin(), config_.hykbKeys.end(),
                           [&](const struct HykbKey& k) { return k.key == key; });
    if (it == config_.hykbKeys.end()) return hykbAnswer(200, "115", "礼包码不存在", "no such key");
    if (it->state == "used") return hykbAnswer(200, "108", "礼包码已被使用", "key used");
    if (it->state == "expired") return hykbAnswer(200, "107", "礼包码已过期", "key expired");
    if (it->state == "notopen") return hykbAnswer(200, "106", "礼包码尚未开启", "key not open yet");
    if (it->state == "maintenance") return hykbAnswer(200, "105", "礼包码维护中", "key under maintenance");
    {
        // Test and record are again one step, reached only after every other check, so a refused
        // request never uses up the key.
        std::lock_guard lock(mutex_);
        if (!redeemedKeys_.emplace(key, device).second)
            return hykbAnswer(200, "108", "礼包码已被使用", "this device has redeemed the key");
    }
    return {200, HykbError("100", "兑换成功"), "redeemed key " + key + " for device " + device};
}

}  // namespace services
