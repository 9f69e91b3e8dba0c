#pragma once
// One row of the level catalogue.
#include <string>

namespace game {

struct LevelData {
    int id = 0;              // level number, 1 to 50
    std::string tip;         // hint text in the language of the catalogue's building
    std::string desc;        // title text, likewise
    std::string prefabName;  // resource name under "Level/"
};

}  // namespace game
