// The two windows, made in this process, told that their DPI has changed
// (a move to another monitor, or a new display scale): everything must come
// out at the new DPI as its twips say, and back again. The target window's
// load checks for another copy, so this runs only in a Wine prefix of its
// own (dpi_test.sh).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui/app.h"
#include "ui/dpi.h"
#include "ui/frm_target.h"
#include "ui/frm_tools.h"
#include "ui/layout.h"
#include "ui/resource.h"
#include "ui/twips.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace tyrmel::ui {
namespace {

PixelRect ChildRect(HWND parent, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(parent, id), &r);
  POINT topLeft{r.left, r.top};
  ScreenToClient(parent, &topLeft);
  return {topLeft.x, topLeft.y, r.right - r.left, r.bottom - r.top};
}

std::string Describe(const PixelRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

LONG FontHeightOf(HWND control) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW info{};
  GetObjectW(font, sizeof info, &info);
  return info.lfHeight;
}

// What the system hands over with WM_DPICHANGED: the window's outer
// rectangle at the new DPI.
void ChangeDpi(HWND window, const TwipsPoint& place, const TwipsSize& size, int dpi) {
  const RECT inner = dpi::InnerOnScreen(place, size, dpi);
  RECT suggested = dpi::OuterRect(inner, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                                  static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

struct Control {
  const char* name;
  int id;
  TwipsRect twips;
};

void ExpectControls(HWND window, std::initializer_list<Control> controls, int dpi) {
  for (const auto& c : controls) {
    const PixelRect got = ChildRect(window, c.id);
    EXPECT_EQ(got, ToPixels(c.twips, dpi)) << c.name << " at " << dpi << " DPI is " << Describe(got);
  }
}

class DpiChange : public ::testing::Test {
 protected:
  App app{GetModuleHandleW(nullptr)};
};

TEST_F(DpiChange, BothWindowsLayOutAgainAtTheNewDpiAndBack) {
  const HWND tools = app.Tools().Handle();
  const HWND target = app.Target().Handle();
  const int start = dpi::ForWindow(tools);

  for (const int dpi : {144, 192, 120, start}) {
    ChangeDpi(tools, layout::tools::kInnerOnScreen, layout::tools::kInner, dpi);
    ChangeDpi(target, layout::target::kInnerOnScreen, layout::target::kInner, dpi);

    ExpectControls(tools,
                   {{"tools Label1", IDC_TOOLS_LABEL1, layout::tools::kLabel1},
                    {"txtTime", IDC_TXTTIME, layout::tools::kTxtTime},
                    {"Label2", IDC_TOOLS_LABEL2, layout::tools::kLabel2},
                    {"cmdOk", IDC_CMDOK, layout::tools::kCmdOk},
                    {"CmdCancel", IDC_CMDCANCEL, layout::tools::kCmdCancel},
                    {"Frame1", IDC_FRAME1, layout::tools::kFrame1},
                    {"Image1", IDC_IMAGE1, layout::tools::Picture(0)},
                    {"Image5", IDC_IMAGE5, layout::tools::Picture(4)},
                    {"Image8", IDC_IMAGE8, layout::tools::Picture(7)}},
                   dpi);
    ExpectControls(target,
                   {{"target Label1", IDC_TARGET_LABEL1, layout::target::kLabel1},
                    {"lblNumber", IDC_LBLNUMBER, layout::target::kLblNumber},
                    {"lblName", IDC_LBLNAME, layout::target::kLblName},
                    {"lblTime", IDC_LBLTIME, layout::target::kLblTime}},
                   dpi);
    EXPECT_EQ(FontHeightOf(GetDlgItem(tools, IDC_TXTTIME)), Twips::FontHeight(layout::kComic975.pointsTwips, dpi));
    EXPECT_EQ(FontHeightOf(GetDlgItem(target, IDC_TARGET_LABEL1)),
              Twips::FontHeight(layout::kMsSans12.pointsTwips, dpi));
    EXPECT_EQ(FontHeightOf(GetDlgItem(target, IDC_LBLTIME)), Twips::FontHeight(layout::kComic1125.pointsTwips, dpi));

    RECT inner{};
    GetClientRect(target, &inner);
    EXPECT_EQ(inner.right, Twips::ToPixels(layout::target::kInner.width, dpi)) << dpi;
    EXPECT_EQ(inner.bottom, Twips::ToPixels(layout::target::kInner.height, dpi)) << dpi;

    // The target keeps its place in twips and its picture fills 480 twips;
    // both windows show one and the same picture object at one DPI.
    const PixelRect targetAfter = ChildRect(target, IDC_IMGTARGET);
    EXPECT_EQ(targetAfter.width, layout::PictureSide(dpi));
    EXPECT_EQ(targetAfter.height, layout::PictureSide(dpi));
    EXPECT_EQ(SendMessageW(GetDlgItem(target, IDC_IMGTARGET), STM_GETICON, 0, 0),
              SendMessageW(GetDlgItem(tools, IDC_IMAGE3), STM_GETICON, 0, 0));
  }
}

TEST_F(DpiChange, TheTargetKeepsItsPlaceInTwips) {
  const HWND target = app.Target().Handle();
  const int start = dpi::ForWindow(target);
  const PixelRect before = ChildRect(target, IDC_IMGTARGET);
  // This thread pumps no messages, so no timer tick moves the target between
  // the two readings.
  ChangeDpi(target, layout::target::kInnerOnScreen, layout::target::kInner, 2 * start);
  const PixelRect after = ChildRect(target, IDC_IMGTARGET);
  EXPECT_LE(std::abs(after.left - 2 * before.left), 1) << Describe(before) << " became " << Describe(after);
  EXPECT_LE(std::abs(after.top - 2 * before.top), 1) << Describe(before) << " became " << Describe(after);
}

TEST_F(DpiChange, AWindowThePlayerResizedKeepsItsSizeInTwips) {
  const HWND target = app.Target().Handle();
  const int start = dpi::ForWindow(target);
  RECT outer{};
  GetWindowRect(target, &outer);
  RECT client{};
  GetClientRect(target, &client);
  // 600 x 400 pixels inside, as if dragged by the frame.
  SetWindowPos(target, nullptr, 0, 0, outer.right - outer.left + 600 - client.right,
               outer.bottom - outer.top + 400 - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ChangeDpi(target, layout::target::kInnerOnScreen, layout::target::kInner, 2 * start);
  GetClientRect(target, &client);
  EXPECT_EQ(client.right, 1200);
  EXPECT_EQ(client.bottom, 800);
  ChangeDpi(target, layout::target::kInnerOnScreen, layout::target::kInner, start);
  GetClientRect(target, &client);
  EXPECT_EQ(client.right, 600);
  EXPECT_EQ(client.bottom, 400);
}

}  // namespace
}  // namespace tyrmel::ui
