#pragma once
// The game's sounds; a sound is played by its member name, its clip is "Sound/" + that name.
#include <utility>
#include <vector>

namespace game {

enum class ESoundType {
    Button_UI = 0,
    GetKey = 1,
    DoorOpen = 2,
    Jump = 3,
    Knock = 4,
    Spine = 5,
    MianMusic = 6,
    DoorClosing = 7,
    Spike = 8,
    Win = 9,
};

// The member name ("DoorOpen").
const char* ToString(ESoundType sound);

}  // namespace game

namespace eng {
template <class E> struct EnumNames;
// Member names for level data.
template <> struct EnumNames<game::ESoundType> {
    static const std::vector<std::pair<const char*, int>>* get();
};
}  // namespace eng
