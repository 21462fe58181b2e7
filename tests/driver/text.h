#pragma once
// Conversions between the program's wide texts and the UTF-8 that test
// messages print.
#include <string>
#include <string_view>

namespace tyrmel::e2e {

std::string Utf8(std::wstring_view text);
std::wstring Wide(std::string_view utf8);

}  // namespace tyrmel::e2e
