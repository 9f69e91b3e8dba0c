/*
 * Turns the catalogue's JSON text into records, all or nothing: the first bad record ends Parse
 * with an empty result and an error naming the place. Parse checks the outer shape, then passes
 * each title and the optional appleStore entry to parseRecord. The two text getters choose between
 * the Chinese and English fields of a finished record.
 */
#include "game/core/NuboGameData.h"

#include <nlohmann/json.hpp>

#include "engine/io/Json.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/localization/Localization.h"

namespace game {

std::string NuboGameData::GameName(eng::SystemLanguage language) const {
    return Localization::IsChinese(language) ? name : nameEn;
}

std::string NuboGameData::GameIntroduce(eng::SystemLanguage language) const {
    return Localization::IsChinese(language) ? introduce : introduceEn;
}

namespace {

// The match is exact, including case; an unknown name gives no value, so the caller can reject it.
std::optional<EGameType> titleFromName(const std::string& name) {
    for (auto& [n, value] : *eng::EnumNames<EGameType>::get())
        if (name == n) return EGameType(value);
    return std::nullopt;
}

std::optional<NuboGameData> parseRecord(const nlohmann::json& j, const std::string& where, std::string& error) {
    if (!j.is_object()) {
        error = where + ": not an object";
        return std::nullopt;
    }
    NuboGameData d;
    // An absent key is accepted and leaves the field empty. A key holding something other than a
    // string, null included, sets the error and returns false.
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) {
            error = where + ": \"" + key + "\" is not a text";
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    std::string title;
    if (!text("gameType", title)) return std::nullopt;
    std::optional<EGameType> type = titleFromName(title);
    // None is a valid enumerator but not a title, so it is rejected like an unknown name.
    if (!type || *type == EGameType::None) {
        error = where + ": \"gameType\" \"" + title + "\" is not a catalogue title";
        return std::nullopt;
    }
    d.gameType = *type;
    // The chain stops at the first failure, so error describes the first bad field in this order.
    if (!text("name", d.name) || !text("introduce", d.introduce) || !text("nameEn", d.nameEn) ||
        !text("introduceEn", d.introduceEn) || !text("appleId", d.appleId) || !text("androidUrl", d.androidUrl) ||
        !text("android_TAP_URL", d.android_TAP_URL) || !text("android_3839_URL", d.android_3839_URL) ||
        !text("android_COOL_URL", d.android_COOL_URL) || !text("android_4399_URL", d.android_4399_URL) ||
        !text("iconName", d.iconName) || !text("packageName", d.packageName))
        return std::nullopt;
    return d;
}

}  // namespace

std::optional<NuboGameCatalogue> NuboGameCatalogue::Parse(std::string_view text, std::string& error) {
    std::string parseError;
    std::optional<nlohmann::json> parsed = eng::parseJson(std::string(text), "catalogue", &parseError);
    if (!parsed) {
        error = parseError.empty() ? "not JSON" : parseError;
        return std::nullopt;
    }
    const nlohmann::json& j = *parsed;
    // The order matters: operator[] on a const object needs an existing key, so contains is tested
    // first.
    if (!j.is_object() || !j.contains("titles") || !j["titles"].is_array()) {
        error = "no \"titles\" list";
        return std::nullopt;
    }
    NuboGameCatalogue c;
    for (size_t i = 0; i < j["titles"].size(); ++i) {
        // Positions count from 0, so an error beginning "title 2" concerns the third entry.
        std::optional<NuboGameData> d = parseRecord(j["titles"][i], "title " + std::to_string(i), error);
        if (!d) return std::nullopt;
        c.titles.push_back(std::move(*d));
    }
    // Absent and null both mean no such record, but one that is present and malformed fails the
    // whole catalogue.
    if (auto it = j.find("appleStore"); it != j.end() && !it->is_null()) {
        c.appleStore = parseRecord(*it, "appleStore", error);
        if (!c.appleStore) return std::nullopt;
    }
    return c;
}

}  // namespace game
