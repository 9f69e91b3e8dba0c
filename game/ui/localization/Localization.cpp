#include "game/ui/localization/Localization.h"
#include "engine/host/EngineContext.h"

#include <optional>

#include "engine/host/Platform.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/io/Utf8.h"
#include "engine/reflect/Reflect.h"
#include "game/core/UConst.h"

namespace game {

namespace {

// Length of the white-space character starting at s[i] (UTF-8), 0 when there is none: ASCII
// spaces and controls plus the Unicode spaces (no-break, ideographic, ...).
size_t spaceAt(std::string_view s, size_t i) {
    if (i >= s.size()) return 0;
    const eng::utf8::Decoded d = eng::utf8::decode(s, i);
    const char32_t c = d.codePoint;
    const bool space = c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
                       (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
                       c == 0x3000;
    return d.valid && space ? d.length : 0;
}

// Length of the white-space character ending just before s[end], 0 when there is none.
size_t spaceBefore(std::string_view s, size_t end) {
    // Tries one to three bytes back, because the spaces listed above take at most three bytes in
    // UTF-8. The length must match exactly, so the character found ends at `end`; an ideographic
    // space is found at the third try.
    for (size_t len = 1; len <= 3 && len <= end; ++len)
        if (spaceAt(s, end - len) == len) return len;
    return 0;
}

std::string trim(std::string_view s) {
    size_t begin = 0, end = s.size();
    while (begin < end)
        if (size_t n = spaceAt(s, begin)) begin += n;
        else break;
    while (end > begin)
        if (size_t n = spaceBefore(s, end)) end -= n;
        else break;
    return std::string(s.substr(begin, end - begin));
}

// Accepts just the names of languages that have a file; another name makes the caller stop without
// loading texts.
std::optional<SystemLanguage> storedLanguage(const std::string& name) {
    if (name == "Chinese") return SystemLanguage::Chinese;
    if (name == "English") return SystemLanguage::English;
    if (name == "ChineseTraditional") return SystemLanguage::ChineseTraditional;
    return std::nullopt;
}

std::string fileNameOf(const std::string& resourcePath) {
    const auto slash = resourcePath.find_last_of('/');
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

}  // namespace

void Localization::Awake() {
    claimInstance();
    InitSystemLanguage();
}

void Localization::InitSystemLanguage() {
    eng::Preferences& prefs = engine().prefs;
    const std::string stored = prefs.getString(UConst::Key_SystemLanguage, "");
    SystemLanguage language;
    if (stored.empty()) {
        const SystemLanguage system = engine().platform.systemLanguage();
        if (system == SystemLanguage::Chinese || system == SystemLanguage::ChineseSimplified) {
            language = SystemLanguage::Chinese;
        } else if (system == SystemLanguage::ChineseTraditional) {
            language = SystemLanguage::ChineseTraditional;
        } else {
            language = SystemLanguage::English;
        }
        UpdateSystemLanguage(language);
    } else if (auto known = storedLanguage(stored)) {
        language = *known;
    } else {
        // A language without a file was chosen last time: no texts until one of the three is picked.
        engine().log.warning("Localization: stored language \"" + stored + "\" has no language file; no texts loaded");
        return;
    }
    SetLanguage(language);
}

void Localization::UpdateSystemLanguage(SystemLanguage sl) {
    engine().prefs.setString(UConst::Key_SystemLanguage, eng::systemLanguageName(sl));
}

void Localization::SetLanguage(SystemLanguage language) {
    if (language == curLanguage) return;
    curLanguage = language;
    const std::string fileName = GetLanguageFileName(language);
    if (fileName.empty()) return;  // no file for this language: the previous texts stay
    const std::string* found = nullptr;
    for (const std::string& path : languages)
        if (fileNameOf(path) == fileName) {
            found = &path;
            break;
        }
    if (!found) return;
    std::optional<std::string> text = engine().resources.readText(*found);
    if (!text) {
        engine().log.problem("Localization: cannot read the language file " + *found + "; the previous texts stay");
        return;
    }
    curLanguageDic.clear();
    ParseLanguageFile(engine().log, *text, curLanguageDic, *found);
}

bool Localization::ParseLanguageFile(eng::Log& log, std::string_view text, std::map<std::string, std::string>& table,
                                     std::string_view fileName) {
    size_t lineStart = 0;
    int lineNumber = 0;
    while (lineStart <= text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        ++lineNumber;
        lineStart = lineEnd + 1;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1))
            value.replace(at, 2, "\n");
        if (table.count(key)) {
            log.problem("Localization: " + std::string(fileName) + ":" + std::to_string(lineNumber) + ": key \"" +
                            key + "\" occurs twice; the rest of the file is not read");
            return false;
        }
        table.emplace(std::move(key), std::move(value));
    }
    return true;
}

std::string Localization::GetFormatString(const std::string& key, const std::vector<std::string>& p) const {
    auto it = curLanguageDic.find(key);
    return Format(engine().log, it != curLanguageDic.end() ? it->second : key, p);
}

std::string Localization::Format(eng::Log& log, const std::string& format, const std::vector<std::string>& p) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            const size_t close = format.find('}', i);
            size_t index = 0;
            bool ok = close != std::string::npos && close > i + 1;
            for (size_t k = i + 1; ok && k < close; ++k) {
                if (format[k] < '0' || format[k] > '9') ok = false;
                else index = index * 10 + size_t(format[k] - '0');
            }
            if (!ok || index >= p.size()) {
                log.problem("Localization: bad format \"" + format + "\" for " + std::to_string(p.size()) +
                                " arguments");
                return format;
            }
            out += p[index];
            i = close;
        } else if (c == '}') {
            log.problem("Localization: bad format \"" + format + "\"");
            return format;
        } else {
            out += c;
        }
    }
    return out;
}

// These names must match the last path part of an entry in `languages`. An empty result makes
// SetLanguage leave the loaded texts alone.
std::string Localization::GetLanguageFileName(SystemLanguage sl) {
    switch (sl) {
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::English: return "English";
        case SystemLanguage::ChineseTraditional: return "ChineseT";
        default: return "";
    }
}

// Each name is written in its own language, so players can recognise theirs whatever is loaded.
// Japanese and Korean have a name here but no file name above.
std::string Localization::GetLanguageShowName(SystemLanguage sl) {
    switch (sl) {
        case SystemLanguage::Chinese: return "简体中文";
        case SystemLanguage::English: return "English";
        case SystemLanguage::Japanese: return "日本語";
        case SystemLanguage::Korean: return "한국어";
        case SystemLanguage::ChineseTraditional: return "繁體中文";
        default: return "......";
    }
}

bool Localization::IsChinese(SystemLanguage sl) {
    return sl == SystemLanguage::Chinese || sl == SystemLanguage::ChineseSimplified ||
           sl == SystemLanguage::ChineseTraditional;
}

TRICKDOOR_REFLECT(Localization) {
    t.field("languages", &Localization::languages);
    t.operation("SetLanguage", &Localization::SetLanguage);
}

}  // namespace game
