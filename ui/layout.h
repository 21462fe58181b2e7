#pragma once
// The two windows' geometry and fonts, in twips, free of any window-system
// header. Places count from the top-left corner of the window's inner area.
#include <array>
#include <cstddef>

#include "ui/twips.h"

namespace tyrmel::ui::layout {

struct FontSpec {
  const wchar_t* face;
  int pointsTwips;  // 20 twips to the point
};

inline constexpr FontSpec kMsSans12 = {L"MS Sans Serif", 240};
inline constexpr FontSpec kComic1125 = {L"Comic Sans MS", 225};
inline constexpr FontSpec kComic975 = {L"Comic Sans MS", 195};

namespace target {
inline constexpr TwipsSize kInner = {6825, 5715};
inline constexpr TwipsPoint kInnerOnScreen = {1740, 1545};
inline constexpr TwipsRect kLabel1 = {60, 180, 1335, 315};
inline constexpr TwipsRect kLblNumber = {4500, 180, 1215, 315};
inline constexpr TwipsRect kLblName = {2880, 180, 1515, 315};
inline constexpr TwipsRect kLblTime = {1500, 180, 1035, 315};
inline constexpr TwipsRect kImgTarget = {3900, 3060, 480, 480};
}  // namespace target

namespace tools {
inline constexpr TwipsSize kInner = {6720, 3105};
inline constexpr TwipsPoint kInnerOnScreen = {1845, 1905};
inline constexpr TwipsRect kLabel1 = {180, 300, 1335, 255};
inline constexpr TwipsRect kTxtTime = {1500, 300, 795, 315};
inline constexpr TwipsRect kLabel2 = {2400, 300, 555, 315};
inline constexpr TwipsRect kCmdOk = {3000, 2700, 1155, 375};
inline constexpr TwipsRect kCmdCancel = {4440, 2700, 1035, 375};
inline constexpr TwipsRect kFrame1 = {3120, 300, 3495, 2175};
inline constexpr int kPictureSide = 480;
// Image1 to Image8, counted from Frame1's top-left corner.
inline constexpr std::array<TwipsPoint, 8> kPicturesInFrame = {{
    {240, 540},
    {1020, 480},
    {1800, 540},
    {2640, 540},
    {240, 1440},
    {1020, 1500},
    {1860, 1500},
    {2700, 1440},
}};

constexpr TwipsRect Picture(std::size_t index) {
  return {kFrame1.left + kPicturesInFrame[index].x, kFrame1.top + kPicturesInFrame[index].y, kPictureSide,
          kPictureSide};
}
}  // namespace tools

// The pictures are 32 x 32 pixels at 96 DPI; at other DPIs they are scaled to
// fill the same 480 twips.
constexpr int PictureSide(int dpi) { return Twips::ToPixels(tools::kPictureSide, dpi); }

}  // namespace tyrmel::ui::layout
