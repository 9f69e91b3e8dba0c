#pragma once
// The only way an identifier from the configuration reaches the log: its first characters and
// its length, enough to tell two builds apart and too little to use.
#include <string>
#include <string_view>

namespace game {

std::string MaskId(std::string_view id);

}  // namespace game
