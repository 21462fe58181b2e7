#include "ui/frm_tools.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ui/app.h"
#include "ui/dpi.h"
#include "ui/frm_target.h"
#include "ui/layout.h"
#include "ui/resource.h"
#include "ui/texts.h"
#include "ui/timeline.h"

namespace tyrmel::ui {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = 0;
struct Creature {
  int picture;
  int control;
};
#define TYRMEL_CREATURE(picture, pictureId, control, controlId, file) {picture, control},
constexpr std::array<Creature, 8> kCreatures = {{TYRMEL_CREATURE_PICTURES(TYRMEL_CREATURE)}};
#undef TYRMEL_CREATURE

// Made at its place: one move less for each control at start-up.
HWND MakeControl(HWND parent, HINSTANCE instance, const wchar_t* className, const wchar_t* text, DWORD style, int id,
                 const PixelRect& at, DWORD exStyle = 0) {
  // Each control is a group of its own, so that the arrow keys move nothing.
  return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP | style, at.left,
                         at.top, at.width, at.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         instance, nullptr);
}

}  // namespace

FrmTools::FrmTools(App& app) : BaseWindow(app) {}

void FrmTools::Create() {
  BaseWindow::Create({TYRMEL_TOOLS_CLASS, texts::kToolsCaption, kStyle, kExStyle, CS_HREDRAW | CS_VREDRAW,
                      IDI_SETTINGS, 0, reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1), layout::tools::kInnerOnScreen,
                      layout::tools::kInner});
}

void FrmTools::Show() {
  ShowWindow(window_, SW_SHOWNORMAL);
  TYRMEL_MARK("shown");
  SetForegroundWindow(window_);
  SetFocus(txtTime_);
  // As a dialog's first focus and Tab do: typed digits replace the length.
  SendMessageW(txtTime_, EM_SETSEL, 0, -1);
  TYRMEL_MARK("foreground and focus");
}

Text FrmTools::GameLengthText() const {
  const int length = GetWindowTextLengthW(txtTime_);
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(txtTime_, buffer.data(), length + 1);
  return Text(reinterpret_cast<const char16_t*>(buffer.data()), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

bool FrmTools::TranslateKey(MSG& message) { return IsDialogMessageW(window_, &message) != FALSE; }

LRESULT FrmTools::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      return OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_ACTIVATE:
      return OnActivate(LOWORD(wParam) != WA_INACTIVE);
    case WM_CLOSE:
      return OnClose();
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

LRESULT FrmTools::OnCreate() {
  TYRMEL_MARK("window made");
  const HINSTANCE instance = app_.Instance();
  const int dpi = dpi_;
  const auto at = [dpi](const TwipsRect& twips) { return ToPixels(twips, dpi); };
  // Tab order is creation order: txtTime, cmdOk, CmdCancel take the focus.
  Label1_ = MakeControl(window_, instance, L"STATIC", texts::kGameTime, SS_LEFT, IDC_TOOLS_LABEL1,
                        at(layout::tools::kLabel1));
  TYRMEL_MARK("Label1 made");
  txtTime_ = MakeControl(window_, instance, L"EDIT", texts::kInitialGameLength, WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                         IDC_TXTTIME, at(layout::tools::kTxtTime), WS_EX_CLIENTEDGE);
  SendMessageW(txtTime_, EM_SETLIMITTEXT, 0, 0);  // 0: as long as the control can hold
  TYRMEL_MARK("txtTime made");
  Label2_ = MakeControl(window_, instance, L"STATIC", texts::kSeconds, SS_LEFT, IDC_TOOLS_LABEL2,
                        at(layout::tools::kLabel2));
  TYRMEL_MARK("Label2 made");
  // Plain push buttons, neither default nor cancel: Enter and Esc press nothing.
  cmdOk_ = MakeControl(window_, instance, L"BUTTON", texts::kOk, WS_TABSTOP | BS_PUSHBUTTON, IDC_CMDOK,
                       at(layout::tools::kCmdOk));
  TYRMEL_MARK("cmdOk made");
  CmdCancel_ = MakeControl(window_, instance, L"BUTTON", texts::kCancel, WS_TABSTOP | BS_PUSHBUTTON, IDC_CMDCANCEL,
                           at(layout::tools::kCmdCancel));
  TYRMEL_MARK("CmdCancel made");
  Frame1_ = MakeControl(window_, instance, L"BUTTON", texts::kPictureFrame, BS_GROUPBOX, IDC_FRAME1,
                        at(layout::tools::kFrame1));
  TYRMEL_MARK("Frame1 made");
  for (std::size_t i = 0; i < Image_.size(); ++i) {
    // Made at the picture's size and centred in it, so that setting the
    // picture needs no resize: the same as taking the picture's size.
    Image_[i] = MakeControl(window_, instance, L"STATIC", L"", SS_ICON | SS_REALSIZEIMAGE | SS_CENTERIMAGE | SS_NOTIFY,
                            kCreatures[i].control, at(layout::tools::Picture(i)));
    TYRMEL_MARK("picture control made", static_cast<int>(i) + 1);
  }
  // The frame lies under the pictures it holds, so that it never paints over them.
  SetWindowPos(Frame1_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  TYRMEL_MARK("Frame1 put under the pictures");
  Dress(dpi);
  return 0;
}

LRESULT FrmTools::OnCommand(int controlId, int notification) {
  // A picture tells of every press on it (SS_NOTIFY); the second of a quick
  // pair comes as a double click and counts too.
  const auto picture = std::find_if(kCreatures.begin(), kCreatures.end(),
                                    [controlId](const Creature& c) { return c.control == controlId; });
  if (picture != kCreatures.end()) {
    if (notification == STN_CLICKED || notification == STN_DBLCLK) {
      OnImageClick(static_cast<std::size_t>(picture - kCreatures.begin()));
    }
    return 0;
  }
  // IDOK and IDCANCEL, which Enter and Esc send, are no control of this window.
  if (notification != BN_CLICKED) return 0;
  if (controlId == IDC_CMDOK) OnCmdOkClick();
  if (controlId == IDC_CMDCANCEL) OnCmdCancelClick();
  return 0;
}

LRESULT FrmTools::OnActivate(bool active) {
  // A plain window forgets its focus on deactivation; bring it back, as a dialog does.
  if (active) {
    SetFocus(lastFocus_ && IsChild(window_, lastFocus_) ? lastFocus_ : txtTime_);
  } else {
    const HWND focus = GetFocus();
    if (focus && IsChild(window_, focus)) lastFocus_ = focus;
  }
  return 0;
}

LRESULT FrmTools::OnClose() {
  // With no handler of its own, closing this window would leave the program
  // running with nothing visible, a hidden game still putting its questions.
  if (!app_.BoxOpen()) App::EndAtOnce();
  return 0;
}

void FrmTools::OnCmdOkClick() {
  if (app_.BoxOpen()) return;
  ShowWindow(window_, SW_HIDE);
  frmTarget& target = app_.Target();
  target.Show();
}

void FrmTools::OnCmdCancelClick() {
  if (!app_.BoxOpen()) App::EndAtOnce();
}

void FrmTools::OnImageClick(std::size_t index) {
  if (app_.BoxOpen()) return;
  // Reaching the target window may create it, start its game and end the
  // program if another copy runs; only then is the picture read.
  frmTarget& target = app_.Target();
  const auto picture = reinterpret_cast<HICON>(SendMessageW(Image_[index], STM_GETICON, 0, 0));
  target.SetTargetPicture(kCreatures[index].picture, picture, dpi_);
}

void FrmTools::Layout(int dpi) {
  Place(Label1_, layout::tools::kLabel1, dpi);
  Place(txtTime_, layout::tools::kTxtTime, dpi);
  Place(Label2_, layout::tools::kLabel2, dpi);
  Place(cmdOk_, layout::tools::kCmdOk, dpi);
  Place(CmdCancel_, layout::tools::kCmdCancel, dpi);
  Place(Frame1_, layout::tools::kFrame1, dpi);
  for (std::size_t i = 0; i < Image_.size(); ++i) Place(Image_[i], layout::tools::Picture(i), dpi);
  Dress(dpi);
}

void FrmTools::Dress(int dpi) {
  // The old fonts go only once no control uses them any more.
  FontHandle labelFont = MakeFont(layout::kComic975, dpi);
  const LOGFONTW standard = dpi::MessageFont(dpi);
  FontHandle standardFont(CreateFontIndirectW(&standard));
  TYRMEL_MARK("fonts made");
  // Before the window is first shown, its first paint draws them anyway.
  const LPARAM redraw = IsWindowVisible(window_);
  for (HWND control : {Label1_, txtTime_, Label2_}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont.get()), redraw);
  }
  for (HWND control : {cmdOk_, CmdCancel_, Frame1_}) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(standardFont.get()), redraw);
  }
  TYRMEL_MARK("fonts set");
  labelFont_ = std::move(labelFont);
  standardFont_ = std::move(standardFont);
  PictureStore& pictures = app_.Pictures();
  for (std::size_t i = 0; i < Image_.size(); ++i) {
    const HICON picture = pictures.Icon(kCreatures[i].picture, layout::PictureSide(dpi));
    TYRMEL_MARK("picture loaded", static_cast<int>(i) + 1);
    SendMessageW(Image_[i], STM_SETICON, reinterpret_cast<WPARAM>(picture), 0);
    TYRMEL_MARK("picture set", static_cast<int>(i) + 1);
  }
  SetIcons(dpi);
  TYRMEL_MARK("window icons set");
}

}  // namespace tyrmel::ui
