#include "ui/nearest_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace tyrmel::ui {
namespace {

TEST(NearestScale, SameSizeCopiesEveryPixel) {
  const std::vector<int> source = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(ScaleNearest(source, {3, 2}, {3, 2}), source);
}

TEST(NearestScale, DoublingRepeatsEachPixelIntoATwoByTwoBlock) {
  const std::vector<int> source = {1, 2, 3, 4};
  const std::vector<int> expected = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
  EXPECT_EQ(ScaleNearest(source, {2, 2}, {4, 4}), expected);
}

TEST(NearestScale, OddScalesOnlyRepeatPixelsAndKeepTheirOrder) {
  // 32 to 48 and 32 to 40: every target pixel is a source pixel, each source
  // pixel appears, and the order along a row never goes back.
  for (const int side : {40, 48}) {
    std::vector<int> row(32);
    for (int i = 0; i < 32; ++i) row[i] = i;
    const auto scaled = ScaleNearest(row, {32, 1}, {side, 1});
    ASSERT_EQ(scaled.size(), static_cast<std::size_t>(side));
    EXPECT_EQ(scaled.front(), 0);
    EXPECT_EQ(scaled.back(), 31);
    for (int x = 1; x < side; ++x) {
      EXPECT_GE(scaled[x], scaled[x - 1]);
      EXPECT_LE(scaled[x] - scaled[x - 1], 1) << "a source pixel was skipped at " << x;
    }
  }
  // The middle one's centre lies on the border and takes the right-hand pixel.
  EXPECT_EQ(ScaleNearest(std::vector<int>{7, 8}, {2, 1}, {3, 1}), (std::vector<int>{7, 8, 8}));
}

TEST(NearestScale, ShrinkingTakesThePixelUnderEachCentre) {
  const std::vector<int> source = {0, 1, 2, 3};
  EXPECT_EQ(ScaleNearest(source, {4, 1}, {2, 1}), (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace tyrmel::ui
