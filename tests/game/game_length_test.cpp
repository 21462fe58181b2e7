#include "game/game_length.h"

#include <gtest/gtest.h>

namespace tyrmel {
namespace {

struct LengthCase {
  const char16_t* text;
  std::optional<std::int16_t> expected;
};

TEST(GameLength, ConversionTable) {
  const Text longDigits(10000, u'9');
  const LengthCase cases[] = {
      {u"30", 30},        {u"  30  ", 30},      {u"\t45 ", 45},     {u"1", 1},
      {u"32767", 32767},  {u"007", 7},          {u"", std::nullopt}, {u"   ", std::nullopt},
      {u"abc", std::nullopt}, {u"3 0", std::nullopt}, {u"2.5", std::nullopt},
      {u"-", std::nullopt}, {u"+5", std::nullopt}, {u"0", std::nullopt},
      {u"-0", std::nullopt}, {u"-5", std::nullopt}, {u"-32768", std::nullopt},
      {u"32768", std::nullopt}, {u"99999999999999999999", std::nullopt},
      {u"\u0663\u0660", std::nullopt},  // Arabic-Indic digits
      {u"\uFF13\uFF10", std::nullopt},  // full-width digits
      {u"30x", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseGameLength(c.text), c.expected) << "text index " << (&c - cases);
  }
  EXPECT_EQ(ParseGameLength(longDigits), std::nullopt);
}

}  // namespace
}  // namespace tyrmel
