// The third floor: the game's settings window made the plain way, a call a
// control, with the same classes, styles, places, fonts, pictures and
// manifest (the game's own resources), and shown as the game shows it. What
// the game's start-up takes beyond this is the cost of how it makes the
// window, not of the window itself.
#include <windows.h>
#include <commctrl.h>

#include "bench/floor_ids.h"
#include "ui/resource.h"
#include "ui/timeline.h"

namespace {

using tyrmel::bench::kFloorToolsClass;

// Places and sizes in twips, from the window's inner area.
constexpr int kInnerLeft = 1845;
constexpr int kInnerTop = 1905;
constexpr int kInnerWidth = 6720;
constexpr int kInnerHeight = 3105;
constexpr int kFrameLeft = 3120;
constexpr int kFrameTop = 300;
constexpr int kPictureSide = 480;
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_GROUP;

int Pixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }

struct ToolsFloor {
  int dpi = 96;
  HFONT settingFont = nullptr;
  HFONT messageFont = nullptr;
  HWND time = nullptr;
};

ToolsFloor* Owner(HWND window) { return reinterpret_cast<ToolsFloor*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

HWND Make(HWND parent, const ToolsFloor& self, const wchar_t* className, const wchar_t* text, DWORD style,
          DWORD exStyle, int id, int left, int top, int width, int height) {
  return CreateWindowExW(exStyle, className, text, kChild | style, Pixels(left, self.dpi), Pixels(top, self.dpi),
                         Pixels(width, self.dpi), Pixels(height, self.dpi), parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

void OnCreate(HWND window, ToolsFloor& self) {
  TYRMEL_MARK("window made");
  constexpr DWORD kLabel = SS_LEFT;
  constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
  const HWND label1 = Make(window, self, L"STATIC", L"Время игры:", kLabel, 0, IDC_TOOLS_LABEL1, 180, 300, 1335, 255);
  self.time = Make(window, self, L"EDIT", L"30", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, IDC_TXTTIME,
                   1500, 300, 795, 315);
  const HWND label2 = Make(window, self, L"STATIC", L"сек.", kLabel, 0, IDC_TOOLS_LABEL2, 2400, 300, 555, 315);
  const HWND ok = Make(window, self, L"BUTTON", L"ok", kButton, 0, IDC_CMDOK, 3000, 2700, 1155, 375);
  const HWND cancel = Make(window, self, L"BUTTON", L"cancel", kButton, 0, IDC_CMDCANCEL, 4440, 2700, 1035, 375);
  const HWND frame = Make(window, self, L"BUTTON", L"Выбор камикадзе", BS_GROUPBOX, 0, IDC_FRAME1, kFrameLeft,
                          kFrameTop, 3495, 2175);
  struct Picture {
    int picture, control, x, y;
  };
  constexpr Picture kPictures[8] = {
      {IDI_IMAGE1, IDC_IMAGE1, 240, 540},   {IDI_IMAGE2, IDC_IMAGE2, 1020, 480}, {IDI_IMAGE3, IDC_IMAGE3, 1800, 540},
      {IDI_IMAGE4, IDC_IMAGE4, 2640, 540},  {IDI_IMAGE5, IDC_IMAGE5, 240, 1440}, {IDI_IMAGE6, IDC_IMAGE6, 1020, 1500},
      {IDI_IMAGE7, IDC_IMAGE7, 1860, 1500}, {IDI_IMAGE8, IDC_IMAGE8, 2700, 1440},
  };
  HWND images[8];
  for (int i = 0; i < 8; ++i) {
    images[i] = Make(window, self, L"STATIC", L"", SS_ICON | SS_REALSIZEIMAGE | SS_CENTERIMAGE | SS_NOTIFY, 0,
                     kPictures[i].control, kFrameLeft + kPictures[i].x, kFrameTop + kPictures[i].y, kPictureSide,
                     kPictureSide);
  }
  TYRMEL_MARK("controls made");
  SendMessageW(self.time, EM_SETLIMITTEXT, 0, 0);
  SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  self.settingFont = CreateFontW(-Pixels(195, self.dpi), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 L"Comic Sans MS");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  self.messageFont = CreateFontIndirectW(&metrics.lfMessageFont);
  const auto setFont = [](HWND control, HFONT font) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  };
  setFont(label1, self.settingFont);
  setFont(self.time, self.settingFont);
  setFont(label2, self.settingFont);
  setFont(ok, self.messageFont);
  setFont(cancel, self.messageFont);
  setFont(frame, self.messageFont);
  TYRMEL_MARK("fonts set");

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const int side = Pixels(kPictureSide, self.dpi);
  for (int i = 0; i < 8; ++i) {
    const HANDLE picture =
        LoadImageW(instance, MAKEINTRESOURCEW(kPictures[i].picture), IMAGE_ICON, side, side, LR_DEFAULTCOLOR);
    SendMessageW(images[i], STM_SETICON, reinterpret_cast<WPARAM>(picture), 0);
  }
  TYRMEL_MARK("pictures set");
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
      break;
    case WM_CREATE:
      OnCreate(window, *Owner(window));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  TYRMEL_MARK("entry");
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);
  TYRMEL_MARK("common controls");

  ToolsFloor self;
  const HDC screen = GetDC(nullptr);
  self.dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_SETTINGS), IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_SETTINGS), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
  windowClass.lpszClassName = kFloorToolsClass;
  RegisterClassExW(&windowClass);
  TYRMEL_MARK("class registered");

  RECT outer = {Pixels(kInnerLeft, self.dpi), Pixels(kInnerTop, self.dpi), Pixels(kInnerLeft + kInnerWidth, self.dpi),
                Pixels(kInnerTop + kInnerHeight, self.dpi)};
  AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
  const HWND window = CreateWindowExW(0, kFloorToolsClass, L"Настройки", kStyle, outer.left, outer.top,
                                      outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance,
                                      &self);
  if (!window) return 1;
  TYRMEL_MARK("creation ends");
  ShowWindow(window, SW_SHOWNORMAL);
  TYRMEL_MARK("shown");
  SetForegroundWindow(window);
  SetFocus(self.time);
  SendMessageW(self.time, EM_SETSEL, 0, -1);
  TYRMEL_MARK("foreground and focus");

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
