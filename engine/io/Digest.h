#pragma once

#include <string>
#include <string_view>

namespace eng {

// Lowercase hexadecimal digests of the bytes given (UTF-8 text is hashed as its bytes).
std::string sha1Hex(std::string_view utf8);
std::string md5Hex(std::string_view utf8);

}  // namespace eng
