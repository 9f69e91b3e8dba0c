#pragma once
// Grows into the full Localization; keep these members.
#include <map>
#include <string>

#include "game/core/Singleton.h"

namespace game {

class Localization : public Singleton<Localization> {
public:
    std::map<std::string, std::string> curLanguageDic;  // texts of the loaded language file

    // The text of `key`; an empty text when the key is missing.
    std::string GetString(const std::string& key) const {
        auto it = curLanguageDic.find(key);
        return it != curLanguageDic.end() ? it->second : std::string();
    }
};

}  // namespace game
