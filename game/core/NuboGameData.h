#pragma once
// One title of the studio's catalogue: its names, store pages and icon. An empty text means the
// title is not published there.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/SystemLanguage.h"
#include "game/core/EGameType.h"

namespace game {

struct NuboGameData {
    EGameType gameType = EGameType::None;
    std::string name;         // Chinese
    std::string introduce;    // Chinese
    std::string nameEn;
    std::string introduceEn;
    std::string appleId;
    std::string androidUrl;        // Google Play
    std::string android_TAP_URL;
    std::string android_3839_URL;  // HYKB
    std::string android_COOL_URL;
    std::string android_4399_URL;
    std::string iconName;  // picture under UI/Art/ICON/
    std::string imagePath;  // always empty
    std::string packageName;

    // Chinese names for the Chinese languages, English ones otherwise.
    std::string GameName(eng::SystemLanguage language) const;
    std::string GameIntroduce(eng::SystemLanguage language) const;
};

// The declared form of a pair of download pages; nothing reads or writes it.
struct NuboGameJson {
    std::string qd_url;
    std::string hd_url;
};

// The catalogue file: "titles" in order, and the record added on the App Store channel.
struct NuboGameCatalogue {
    std::vector<NuboGameData> titles;
    std::optional<NuboGameData> appleStore;

    // A record with an unknown title or a field of the wrong kind fails the whole file (error
    // names the record); unknown fields are ignored.
    static std::optional<NuboGameCatalogue> Parse(std::string_view text, std::string& error);
};

}  // namespace game
