#pragma once
// The texts of the current language, by key, from one language file. The start-up language is
// the player's stored choice or, on a first run, the device's.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/SystemLanguage.h"
#include "game/core/Singleton.h"

namespace eng {
class Log;
}

namespace game {

// The language values are the platform's system-language list.
using SystemLanguage = eng::SystemLanguage;

class Localization : public Singleton<Localization> {
public:
    SystemLanguage curLanguage = SystemLanguage::Unknown;
    // The language files, as resource paths; each is found by its file name.
    std::vector<std::string> languages{"Chinese", "English", "ChineseT"};
    std::map<std::string, std::string> curLanguageDic;  // texts of the loaded language file

    // Creation: claims the instance and loads the start-up language.
    void Awake() override;

    void InitSystemLanguage();
    // Stores the name of sl as the chosen language; loads nothing.
    void UpdateSystemLanguage(SystemLanguage sl);
    void SetLanguage(SystemLanguage language);

    // The text of `key`; an empty text when the key is missing.
    std::string GetString(const std::string& key) const {
        auto it = curLanguageDic.find(key);
        return it != curLanguageDic.end() ? it->second : std::string();
    }
    // The text of `key` as a composite format ({0}, {1}, ...); the key itself when it is missing.
    std::string GetFormatString(const std::string& key, const std::vector<std::string>& p) const;
    template <class... Args>
    std::string GetFormatString(const std::string& key, const Args&... args) const {
        return GetFormatString(key, std::vector<std::string>{toText(args)...});
    }

    static std::string GetLanguageFileName(SystemLanguage sl);
    static std::string GetLanguageShowName(SystemLanguage sl);
    // Chinese, ChineseSimplified or ChineseTraditional.
    static bool IsChinese(SystemLanguage sl);

    // Fills `table` from the text of a language file; false when a key occurs twice (the entries
    // before it stay). `fileName` names the file in the error line.
    static bool ParseLanguageFile(eng::Log& log, std::string_view text, std::map<std::string, std::string>& table,
                                  std::string_view fileName);
    // Composite formatting: {n} replaced by p[n], "{{" and "}}" for braces. A malformed format
    // gives an error line and the format unchanged.
    static std::string Format(eng::Log& log, const std::string& format, const std::vector<std::string>& p);

private:
    static std::string toText(const std::string& s) { return s; }
    static std::string toText(const char* s) { return s ? s : ""; }
    template <class T>
    static std::string toText(const T& v) {
        return std::to_string(v);
    }
};

}  // namespace game
