/*
 * Checks the conversion between twips and pixels, and the layout tables built on it, mostly
 * against literal results. The layout tests convert the tables at 96 DPI, where 15 twips make a
 * pixel, and compare positions and sizes. The remaining tests take the conversion to higher DPIs,
 * where results can fall between pixels, and cover rounding, the way back to twips, font heights
 * and the picture's side.
 */
#include "ui/twips.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/placement.h"
#include "ui/layout.h"

namespace tyrmel::ui {
namespace {

// The pixels are left, top, width and height; the name only tells in a failure which rectangle is
// off.
struct NamedRect {
  const char* name;
  TwipsRect twips;
  PixelRect pixels;
};

// The windows as they stand at 96 DPI, worked out by hand at 15 twips a pixel.
TEST(Layout, EveryControlLandsOnItsPixelsAt96Dpi) {
  // For example, the target's Label1 is 60, 180, 1335 x 315 twips, and dividing each by 15 gives
  // 4, 12, 89 x 21.
  const NamedRect cases[] = {
      {"target Label1", layout::target::kLabel1, {4, 12, 89, 21}},
      {"lblNumber", layout::target::kLblNumber, {300, 12, 81, 21}},
      {"lblName", layout::target::kLblName, {192, 12, 101, 21}},
      {"lblTime", layout::target::kLblTime, {100, 12, 69, 21}},
      {"ImgTarget", layout::target::kImgTarget, {260, 204, 32, 32}},
      {"tools Label1", layout::tools::kLabel1, {12, 20, 89, 17}},
      {"txtTime", layout::tools::kTxtTime, {100, 20, 53, 21}},
      {"Label2", layout::tools::kLabel2, {160, 20, 37, 21}},
      {"cmdOk", layout::tools::kCmdOk, {200, 180, 77, 25}},
      {"CmdCancel", layout::tools::kCmdCancel, {296, 180, 69, 25}},
      {"Frame1", layout::tools::kFrame1, {208, 20, 233, 145}},
      {"Image1", layout::tools::Picture(0), {224, 56, 32, 32}},
      {"Image2", layout::tools::Picture(1), {276, 52, 32, 32}},
      {"Image3", layout::tools::Picture(2), {328, 56, 32, 32}},
      {"Image4", layout::tools::Picture(3), {384, 56, 32, 32}},
      {"Image5", layout::tools::Picture(4), {224, 116, 32, 32}},
      {"Image6", layout::tools::Picture(5), {276, 120, 32, 32}},
      {"Image7", layout::tools::Picture(6), {332, 120, 32, 32}},
      {"Image8", layout::tools::Picture(7), {388, 116, 32, 32}},
  };
  for (const auto& c : cases) {
    const PixelRect got = ToPixels(c.twips, kStandardDpi);
    EXPECT_EQ(got, c.pixels) << c.name << ": " << got.left << "," << got.top << " " << got.width << "x"
                             << got.height;
  }
}

TEST(Layout, WindowsOpenWhereTheyShouldAt96Dpi) {
  // 6825 / 15 = 455 and 5715 / 15 = 381; the position on the screen is converted in the same way.
  EXPECT_EQ(Twips::ToPixels(layout::target::kInner.width, 96), 455);
  EXPECT_EQ(Twips::ToPixels(layout::target::kInner.height, 96), 381);
  EXPECT_EQ(Twips::ToPixels(layout::target::kInnerOnScreen.x, 96), 116);
  EXPECT_EQ(Twips::ToPixels(layout::target::kInnerOnScreen.y, 96), 103);
  EXPECT_EQ(Twips::ToPixels(layout::tools::kInner.width, 96), 448);
  EXPECT_EQ(Twips::ToPixels(layout::tools::kInner.height, 96), 207);
  EXPECT_EQ(Twips::ToPixels(layout::tools::kInnerOnScreen.x, 96), 123);
  EXPECT_EQ(Twips::ToPixels(layout::tools::kInnerOnScreen.y, 96), 127);
}

TEST(Layout, TheCountersRowStaysInsideTheTopBand) {
  for (const TwipsRect& label : {layout::target::kLabel1, layout::target::kLblNumber, layout::target::kLblName,
                                 layout::target::kLblTime}) {
    // Compared in twips, so the result holds at any DPI before rounding: Label1 ends at 180 + 315
    // = 495, within the band's 500.
    EXPECT_LE(label.top + label.height, kTopBand);
  }
}

TEST(Twips, RoundsHalfAwayFromZeroOnBothSides) {
  struct Case {
    int twips;
    int dpi;
    int pixels;
  };
  // Pixels are twips x dpi / 1440. At 96 DPI 7 twips are 0.47 pixels and give 0, while 8 are 0.53
  // and give 1. The negative entries mirror this, so -682.5 becomes -683 and not -682. The last
  // two are the ends of the 16-bit range.
  const Case cases[] = {
      {0, 96, 0},       {7, 96, 0},       {8, 96, 1},        {-7, 96, 0},       {-8, 96, -1},
      {6825, 120, 569},  // 568.75
      {6825, 144, 683},  // 682.5
      {-6825, 144, -683}, {5715, 192, 762}, {6344, 96, 423},   // 422.93
      {32767, 192, 4369}, {-32768, 192, -4369},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Twips::ToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi << " DPI";
  }
}

TEST(Twips, ThePlacementReadsTheInnerSizeBackWithinHalfAPixel) {
  // The placement reads pixels back as twips; the round trip may be off by
  // half a pixel and the last twip's rounding, never by a whole pixel.
  for (const int dpi : {96, 120, 144, 192}) {
    // The step of 7 shares no factor with the 15, 12 or 10 twips of a pixel at 96, 120 and 144
    // DPI, so every remainder comes up, on both sides of zero.
    for (int twips = -2000; twips <= 40000; twips += 7) {
      const int back = Twips::FromPixels(Twips::ToPixels(twips, dpi), dpi);
      // This is |back - twips| <= 720 / dpi + 1/2, multiplied by 2 x dpi to stay in whole numbers.
      // At 96 DPI the limit is 7.5 + 0.5 = 8 twips, about half of a 15-twip pixel.
      EXPECT_LE(2 * std::abs(back - twips) * dpi, kTwipsPerInch + dpi) << twips << " at " << dpi;
    }
  }
  EXPECT_EQ(Twips::FromPixels(455, 96), 6825);
  EXPECT_EQ(Twips::FromPixels(32, 96), 480);
  EXPECT_EQ(Twips::FromPixels(64, 192), 480);
}

TEST(Twips, FontsArePointsAtTheWindowsDpi) {
  // The heights are negative because Windows reads a negative font height as the character height,
  // without the internal leading. 12 points are 240 twips, which is 16 pixels at 96 DPI.
  EXPECT_EQ(Twips::FontHeight(layout::kMsSans12.pointsTwips, 96), -16);
  EXPECT_EQ(Twips::FontHeight(layout::kComic1125.pointsTwips, 96), -15);
  EXPECT_EQ(Twips::FontHeight(layout::kComic975.pointsTwips, 96), -13);
  EXPECT_EQ(Twips::FontHeight(layout::kMsSans12.pointsTwips, 144), -24);
  // 11.25 points are 225 twips, and the half pixel again rounds away from zero, here downwards to
  // -23.
  EXPECT_EQ(Twips::FontHeight(layout::kComic1125.pointsTwips, 144), -23);  // 22.5
  EXPECT_EQ(Twips::FontHeight(layout::kComic975.pointsTwips, 192), -26);
}

TEST(Twips, PicturesFillTheir480TwipBoxAtEveryScale) {
  // 480 x 96 / 1440 = 32; the other scales divide evenly too, so no rounding enters here.
  EXPECT_EQ(layout::PictureSide(96), 32);
  EXPECT_EQ(layout::PictureSide(120), 40);
  EXPECT_EQ(layout::PictureSide(144), 48);
  EXPECT_EQ(layout::PictureSide(192), 64);
}

}  // namespace
}  // namespace tyrmel::ui
