#pragma once
#include <cstdint>
#include <optional>

#include "game/text.h"

namespace tyrmel {

// Accepts blanks around an optional "-" and ASCII digits of a value 1..32767.
// Anything else, including a value below 1, is refused.
std::optional<std::int16_t> ParseGameLength(TextView text);

}  // namespace tyrmel
