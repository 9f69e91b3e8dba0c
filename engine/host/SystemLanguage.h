#pragma once
// The device's language, numbered as the game's language values expect.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class SystemLanguage {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
    Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
    French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
    Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
    Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
    Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37,
    Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

// "English" for English; "Unknown" for a value out of range.
const char* systemLanguageName(SystemLanguage language);
// The member spelled exactly so; nullopt for any other text.
std::optional<SystemLanguage> systemLanguageFromName(std::string_view name);
// A locale as systems spell it ("zh_CN.UTF-8", "zh-Hant-TW", "pt_BR", "fr") -> its language.
// zh with CN, SG or Hans is ChineseSimplified; with TW, HK, MO or Hant ChineseTraditional; bare
// zh is Chinese. "C", "POSIX" and unknown codes are Unknown.
SystemLanguage systemLanguageFromLocale(std::string_view locale);

// Member names for level data ("Localization.SetLanguage" takes one).
template <class E> struct EnumNames;
template <> struct EnumNames<SystemLanguage> {
    static const std::vector<std::pair<const char*, int>>* get();
};

}  // namespace eng
