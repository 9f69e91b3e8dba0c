/*
 * Turns the text of a gift-code answer into typed records, or into one sentence saying why it
 * cannot be read. Each Decode first parses the body into a JSON object and then reads its keys
 * through a Reader. The Readers of one decode share a single `why` string, which is both the error
 * message and the stop signal: once it is filled, further reads do nothing and the decode returns
 * nullopt.
 */
#include "game/platform/giftcode/GCResponseData.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace game {

using nlohmann::json;

namespace {

// Reads the keys of one object; the first problem wins and is kept in `why`.
class Reader {
public:
    // Keeps references to the object and to `why`, so both must outlive the Reader. The prefix is
    // put before the key in messages, as in "content.number".
    Reader(const json& object, std::string& why, std::string prefix = "")
        : object_(object), why_(why), prefix_(std::move(prefix)) {}

    void text(const char* key, std::string& out) {
        if (const json* v = find(key)) {
            if (v->is_string()) out = v->get<std::string>();
            else fail(key, "a text");
        }
    }
    // Accepts whole JSON numbers that fit Int and leaves `out` untouched otherwise. For an int,
    // 3000000000 fails as out of range, while 1.5 or "3" fails as not an integer.
    template <class Int>
    void integer(const char* key, Int& out) {
        const json* v = find(key);
        if (!v) return;
        if (v->is_number_integer()) {
            const auto n = v->get<long long>();
            // Large unsigned values need their own test, because the conversion to long long
            // wraps: 18446744073709551615 becomes -1, which would pass the signed range check
            // below.
            if (v->is_number_unsigned() && v->get<unsigned long long>() > (unsigned long long)std::numeric_limits<Int>::max()) {
                fail(key, "an integer in range");
            } else if (n < (long long)std::numeric_limits<Int>::min() || n > (long long)std::numeric_limits<Int>::max()) {
                fail(key, "an integer in range");
            } else {
                out = Int(n);
            }
        } else {
            fail(key, "an integer");
        }
    }
    void flag(const char* key, bool& out) {
        if (const json* v = find(key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else fail(key, "true or false");
        }
    }
    // Gives null for a missing key, for a JSON null, and for every key once a problem is recorded.
    // That is why callers can read key after key and check for failure once at the end.
    const json* find(const char* key) const {
        if (!why_.empty()) return nullptr;
        auto it = object_.find(key);
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }
    void fail(const char* key, const char* expected) {
        if (why_.empty()) why_ = "\"" + prefix_ + key + "\" is not " + expected;
    }
    bool ok() const { return why_.empty(); }

private:
    const json& object_;
    std::string& why_;
    std::string prefix_;
};

std::optional<json> object(std::string_view body, std::string& why) {
    // With exceptions turned off, bad input comes back as a discarded value, not as a throw. An
    // empty body is discarded too, and the next test gives it a message of its own.
    json j = json::parse(body.begin(), body.end(), nullptr, false);
    if (j.is_discarded()) {
        why = body.empty() ? "the answer is empty" : "the answer is not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        why = "the answer is not a JSON object";
        return std::nullopt;
    }
    return j;
}

// Reads one item; `where` names it in messages, so a text in the number of the second list entry
// yields "content_obj[1].number" is not an integer.
std::optional<GCResponseContent> readContent(const json& v, std::string& why, const std::string& where) {
    if (!v.is_object()) {
        why = "\"" + where + "\" is not an object";
        return std::nullopt;
    }
    GCResponseContent c;
    Reader r(v, why, where + ".");
    r.text("name", c.name);
    r.integer("number", c.number);
    if (!r.ok()) return std::nullopt;
    return c;
}

}  // namespace

std::optional<GCResponseData> GCResponseData::Decode(std::string_view body, std::string& why) {
    // Text left over from an earlier call would make find() return null for every key and reject a
    // good answer.
    why.clear();
    std::optional<json> j = object(body, why);
    if (!j) return std::nullopt;
    GCResponseData d;
    Reader r(*j, why);
    r.text("activity_id", d.activity_id);
    r.text("nonce_str", d.nonce_str);
    r.integer("timestamp", d.timestamp);
    // After an earlier problem find() returns null, so this block and the list are skipped and the
    // final check rejects the answer.
    if (const json* c = r.find("content")) {
        d.content = readContent(*c, why, "content");
        if (!d.content) return std::nullopt;
    }
    if (const json* list = r.find("content_obj")) {
        if (!list->is_array()) {
            r.fail("content_obj", "a list");
        } else {
            // One unreadable entry rejects the whole answer; no partial list is returned.
            for (size_t i = 0; i < list->size(); ++i) {
                auto item = readContent((*list)[i], why, "content_obj[" + std::to_string(i) + "]");
                if (!item) return std::nullopt;
                d.content_obj.push_back(std::move(*item));
            }
        }
    }
    r.text("sign", d.sign);
    r.text("c_sign", d.c_sign);
    r.integer("error", d.error);
    r.flag("success", d.success);
    if (!r.ok()) return std::nullopt;
    return d;
}

std::optional<GCErrorData> GCErrorData::Decode(std::string_view body, std::string& why) {
    why.clear();
    std::optional<json> j = object(body, why);
    if (!j) return std::nullopt;
    GCErrorData d;
    Reader r(*j, why);
    r.text("error", d.error);
    r.text("message", d.message);
    if (const json* info = r.find("info")) {
        if (!info->is_object()) {
            r.fail("info", "an object");
        } else {
            // Writes to the same `why` as the outer Reader, so a bad key inside info fails the
            // whole record.
            Reader ir(*info, why, "info.");
            ir.text("dev_message", d.info.dev_message);
            ir.text("hint", d.info.hint);
        }
    }
    if (!why.empty()) return std::nullopt;
    return d;
}

}  // namespace game
