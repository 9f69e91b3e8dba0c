#include "engine/host/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace eng {

namespace {

// Entry i names the enum value i, so the order here must follow the enum: a name inserted in one
// place and not the other shifts every later language.
constexpr std::array<const char*, 43> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech",
    "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek",
    "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian",
    "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese",
    "ChineseSimplified", "ChineseTraditional", "Unknown"};

// ISO 639 codes (and the old ones systems still report) of every language with a value.
const std::vector<std::pair<const char*, SystemLanguage>>& codes() {
    using L = SystemLanguage;
    static const std::vector<std::pair<const char*, SystemLanguage>> table{
        {"af", L::Afrikaans}, {"ar", L::Arabic}, {"eu", L::Basque}, {"be", L::Belarusian},
        {"bg", L::Bulgarian}, {"ca", L::Catalan}, {"zh", L::Chinese}, {"cs", L::Czech},
        {"da", L::Danish}, {"nl", L::Dutch}, {"en", L::English}, {"et", L::Estonian},
        {"fo", L::Faroese}, {"fi", L::Finnish}, {"fr", L::French}, {"de", L::German},
        {"el", L::Greek}, {"he", L::Hebrew}, {"iw", L::Hebrew}, {"hu", L::Hungarian},
        {"is", L::Icelandic}, {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},
        {"ja", L::Japanese}, {"ko", L::Korean}, {"lv", L::Latvian}, {"lt", L::Lithuanian},
        {"no", L::Norwegian}, {"nb", L::Norwegian}, {"nn", L::Norwegian}, {"pl", L::Polish},
        {"pt", L::Portuguese}, {"ro", L::Romanian}, {"ru", L::Russian}, {"sh", L::SerboCroatian},
        {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian},
        {"sk", L::Slovak}, {"sl", L::Slovenian}, {"es", L::Spanish}, {"sv", L::Swedish},
        {"th", L::Thai}, {"tr", L::Turkish}, {"uk", L::Ukrainian}, {"vi", L::Vietnamese}};
    return table;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// A value outside the array, as from a bad cast, reads "Unknown" instead of indexing past the end.
const char* systemLanguageName(SystemLanguage language) {
    const int i = int(language);
    return i >= 0 && i < int(kNames.size()) ? kNames[size_t(i)] : "Unknown";
}

// The match is exact, case included. "Unknown" gives the Unknown value, while a name not in the
// array gives nullopt.
std::optional<SystemLanguage> systemLanguageFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return SystemLanguage(int(i));
    return std::nullopt;
}

SystemLanguage systemLanguageFromLocale(std::string_view locale) {
    // Drop ".UTF-8" and "@euro", then split "zh_Hant_TW" / "zh-Hant-TW" into its parts.
    if (auto cut = locale.find_first_of(".@"); cut != std::string_view::npos) locale = locale.substr(0, cut);
    std::vector<std::string> parts;
    size_t start = 0;
    // The "<=" lets an empty locale still yield one empty part. "zh_Hant_TW" gives "zh", "hant",
    // "tw".
    while (start <= locale.size()) {
        size_t end = locale.find_first_of("_-", start);
        if (end == std::string_view::npos) end = locale.size();
        parts.push_back(lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    // Catches an empty locale and one that starts with a separator or a cut mark.
    if (parts.empty() || parts[0].empty()) return SystemLanguage::Unknown;

    SystemLanguage language = SystemLanguage::Unknown;
    for (auto& [code, value] : codes())
        if (parts[0] == code) language = value;
    if (language != SystemLanguage::Chinese) return language;

    // The first part that decides wins, so in "zh-Hans-HK" the script beats the region and the
    // result is simplified. Plain "zh" stays Chinese.
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "hans" || p == "cn" || p == "sg") return SystemLanguage::ChineseSimplified;
        if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

const std::vector<std::pair<const char*, int>>* EnumNames<SystemLanguage>::get() {
    static const std::vector<std::pair<const char*, int>> names = [] {
        std::vector<std::pair<const char*, int>> out;
        for (size_t i = 0; i < kNames.size(); ++i) out.emplace_back(kNames[i], int(i));
        return out;
    }();
    return &names;
}

}  // namespace eng
