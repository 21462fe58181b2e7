// The target window squeezed, minimised and maximised while a game runs:
// the target keeps jumping inside the range that the placement allows for
// the inner size of the moment, the labels stay put, and the game goes on.
#include <iostream>
#include <set>
#include <utility>

#include "driver/input.h"
#include "placement_range.h"
#include "robust_support.h"
#include "ui/resource.h"

namespace tyrmel::robust {
namespace {

using namespace e2e;

enum class Resize { ToSize, Minimise, Maximise };

struct SizeCase {
  const char* name;
  Resize how;
  int width, height;  // inner pixels asked for, with Resize::ToSize
};

// The frame stops the inner area at about 108 x 0 pixels, far above the
// 32 pixels of the target across: an inner area narrower than the target
// is reached only minimised (0 x 0). At 96 DPI no whole pixel height gives
// a vertical span of exactly 0 (980 twips is 65 1/3 pixels); 65 and 66
// pixels stand on either side of it.
const SizeCase kSizes[] = {
    {"minimised: both spans below 0", Resize::Minimise, 0, 0},
    {"as small as the frame lets", Resize::ToSize, 0, 0},
    {"as high as the target: vertical span -500", Resize::ToSize, 200, 32},
    {"65 pixels high: vertical span -5", Resize::ToSize, 200, 65},
    {"66 pixels high: vertical span 10", Resize::ToSize, 200, 66},
    {"narrowest the frame lets, stored height", Resize::ToSize, 0, 381},
    {"maximised", Resize::Maximise, 0, 0},
    {"the stored size again", Resize::ToSize, 455, 381},
};

std::vector<RECT> LabelRects(TyrmelApp& app) {
  std::vector<RECT> rects;
  for (int id : {IDC_TARGET_LABEL1, IDC_LBLTIME, IDC_LBLNAME, IDC_LBLNUMBER}) {
    rects.push_back(RectIn(app.TargetControl(id), app.Target()));
  }
  return rects;
}

class WindowSizeTest : public RobustTest {};

TEST_F(WindowSizeTest, EveryInnerSizeKeepsTheTargetInItsRangeAndTheGameGoing) {
  auto app = Launch();
  ASSERT_NO_FATAL_FAILURE(StartGame(*app, L"300"));
  HWND target = app->Target();
  const std::vector<RECT> labels = LabelRects(*app);

  for (const SizeCase& size : kSizes) {
    SCOPED_TRACE(size.name);
    const RECT before = TargetInClient(*app);
    switch (size.how) {
      case Resize::ToSize:
        SetClientSize(target, size.width, size.height);
        break;
      case Resize::Minimise:
        ShowWindow(target, SW_MINIMIZE);
        ASSERT_TRUE(WaitUntil([&] { return IsIconic(target) != FALSE; }, 2000ms));
        break;
      case Resize::Maximise:
        ShowWindow(target, SW_MAXIMIZE);
        ASSERT_TRUE(WaitUntil([&] { return IsZoomed(target) != FALSE; }, 2000ms));
        break;
    }
    const SIZE inner = ClientSize(target);
    const PlacementRange range = RangeFor(inner, TargetSize(*app));
    SCOPED_TRACE("inner " + std::to_string(inner.cx) + " x " + std::to_string(inner.cy) + ": left " +
                 Describe(range.left) + ", top " + Describe(range.top));
    EXPECT_TRUE(SameRects(LabelRects(*app), labels)) << "resizing moved a label";

    // From the next jump on, every place lies in the range of this size.
    std::set<std::pair<LONG, LONG>> places;
    RECT at = before;
    WaitUntil(
        [&] {
          const RECT now = TargetInClient(*app);
          if (!SameRect(now, at)) {
            at = now;
            places.insert({now.left, now.top});
            EXPECT_TRUE(range.Holds(now)) << "the target jumped to " << now.left << ", " << now.top;
          }
          return places.size() >= 4;
        },
        4000ms, 5ms);
    EXPECT_GE(places.size(), 2u) << "the target stopped jumping";
    std::cout << size.name << ": inner " << inner.cx << " x " << inner.cy << ", left " << Describe(range.left)
              << ", top " << Describe(range.top) << "; places seen:";
    for (const auto& [left, top] : places) std::cout << " " << left << "," << top;
    std::cout << "\n";
    ASSERT_TRUE(app->Proc().Running()) << "the program ended";
    EXPECT_TRUE(MessageBoxes(app->Pid()).empty()) << "the program shows a box";
  }
  ExpectPlaysOn(*app);
}

}  // namespace
}  // namespace tyrmel::robust
