#include "game/text.h"

namespace tyrmel {

Text ToDecimal(long long value) {
  // Work on the magnitude as unsigned so the most negative value has no overflow.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  char16_t digits[24];
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  Text out;
  out.reserve(n + 1);
  if (value < 0) out.push_back(u'-');
  while (n > 0) out.push_back(digits[--n]);
  return out;
}

}  // namespace tyrmel
