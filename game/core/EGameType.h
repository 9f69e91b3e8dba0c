#pragma once
// The studio's titles; which one this build is (Main.gameType). The catalogue adds its members.
#include <utility>
#include <vector>

namespace game {

enum class EGameType {
    None = 0, TrickDoor = 1, CloudHop = 2, StarGarden = 3, PaperBoat = 4, BlockBakery = 5, TinyRocket = 6,
    MoleMail = 7, RainDrum = 8,
};

const char* ToString(EGameType type);

}  // namespace game

namespace eng {
template <class E> struct EnumNames;
template <> struct EnumNames<game::EGameType> {
    static const std::vector<std::pair<const char*, int>>* get();
};
}  // namespace eng
