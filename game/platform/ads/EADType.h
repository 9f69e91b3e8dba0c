#pragma once
// The ad networks the first-generation manager rotates through.
#include <utility>
#include <vector>

namespace game {

enum class EADType { UnityAds = 0, Admob = 1, Gad = 2, TT = 3, Yomob = 4, TopOn = 5, AU4399 = 6, None = 7 };

const char* ToString(EADType type);

}  // namespace game

namespace eng {
template <class E> struct EnumNames;
template <> struct EnumNames<game::EADType> {
    static const std::vector<std::pair<const char*, int>>* get();
};
}  // namespace eng
