#include "ui/dpi.h"

#include "platform/system_library.h"
#include "ui/twips.h"

namespace tyrmel::ui::dpi {
namespace {

// No state is kept: the few calls come at creation and on a DPI change.
template <typename Function>
Function Lookup(const wchar_t* module, const char* name) {
  const HMODULE handle = GetModuleHandleW(module);
  if (!handle) return nullptr;
  const FARPROC address = GetProcAddress(handle, name);
  // Through void(*)() so that GCC accepts the change of signature.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

int ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int value = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return value > 0 ? value : kStandardDpi;
}

}  // namespace

int System() {
  using Fn = UINT(WINAPI*)();
  if (const auto getDpiForSystem = Lookup<Fn>(L"user32.dll", "GetDpiForSystem")) {
    const UINT value = getDpiForSystem();
    if (value > 0) return static_cast<int>(value);
  }
  return ScreenDpi();
}

int ForWindow(HWND window) {
  using Fn = UINT(WINAPI*)(HWND);
  if (const auto getDpiForWindow = Lookup<Fn>(L"user32.dll", "GetDpiForWindow")) {
    const UINT value = getDpiForWindow(window);
    if (value > 0) return static_cast<int>(value);
  }
  return System();
}

int ForPoint(POINT point) {
  // shcore.dll is not loaded by the program itself; load it only where it
  // exists (Windows 8.1 on).
  using Fn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  if (const platform::UniqueModule shcore = platform::LoadSystemLibrary(L"shcore.dll")) {
    const auto getDpiForMonitor =
        reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(shcore.get(), "GetDpiForMonitor")));
    UINT x = 0;
    UINT y = 0;
    const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY);
    if (getDpiForMonitor && SUCCEEDED(getDpiForMonitor(monitor, 0 /* effective */, &x, &y)) && y > 0) {
      return static_cast<int>(y);
    }
  }
  return System();
}

RECT InnerOnScreen(const TwipsPoint& place, const TwipsSize& size, int dpi) {
  const int left = Twips::ToPixels(place.x, dpi);
  const int top = Twips::ToPixels(place.y, dpi);
  return {left, top, left + Twips::ToPixels(size.width, dpi), top + Twips::ToPixels(size.height, dpi)};
}

RECT OuterRect(const RECT& client, DWORD style, DWORD exStyle, int dpi) {
  RECT outer = client;
  using Fn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  if (const auto adjustForDpi = Lookup<Fn>(L"user32.dll", "AdjustWindowRectExForDpi")) {
    if (adjustForDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi))) return outer;
    outer = client;
  }
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  return outer;
}

void FitInner(HWND window, const RECT& inner) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT outer{};
  GetWindowRect(window, &outer);
  const int dx = inner.left - origin.x;
  const int dy = inner.top - origin.y;
  const int dw = (inner.right - inner.left) - client.right;
  const int dh = (inner.bottom - inner.top) - client.bottom;
  if (dx == 0 && dy == 0 && dw == 0 && dh == 0) return;
  SetWindowPos(window, nullptr, outer.left + dx, outer.top + dy, outer.right - outer.left + dw,
               outer.bottom - outer.top + dh, SWP_NOZORDER | SWP_NOACTIVATE);
}

int SystemMetric(int index, int dpi) {
  using Fn = int(WINAPI*)(int, UINT);
  if (const auto getForDpi = Lookup<Fn>(L"user32.dll", "GetSystemMetricsForDpi")) {
    return getForDpi(index, static_cast<UINT>(dpi));
  }
  return GetSystemMetrics(index);
}

void InnerArea::Open(HWND window, const TwipsPoint& place, int dpi) {
  FitInner(window, InnerOnScreen(place, size_, dpi));
  tracking_ = true;
}

void InnerArea::OnResized(HWND window, WPARAM kind, int dpi) {
  if (!tracking_ || kind == SIZE_MINIMIZED) return;
  RECT client{};
  GetClientRect(window, &client);
  // A size that still converts to the kept twips is no change: the twips
  // stay exact instead of drifting through pixels.
  if (client.right != Twips::ToPixels(size_.width, dpi)) size_.width = Twips::FromPixels(client.right, dpi);
  if (client.bottom != Twips::ToPixels(size_.height, dpi)) size_.height = Twips::FromPixels(client.bottom, dpi);
}

void InnerArea::Rescale(HWND window, const RECT& suggested, int newDpi) {
  tracking_ = false;
  const RECT inner = {0, 0, Twips::ToPixels(size_.width, newDpi), Twips::ToPixels(size_.height, newDpi)};
  const RECT outer = OuterRect(inner, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                               static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), newDpi);
  SetWindowPos(window, nullptr, suggested.left, suggested.top, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  FitInner(window, {origin.x, origin.y, origin.x + inner.right, origin.y + inner.bottom});
  tracking_ = true;
}

LOGFONTW MessageFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  using Fn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
  const auto getForDpi = Lookup<Fn>(L"user32.dll", "SystemParametersInfoForDpi");
  if (getForDpi && getForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
    return metrics.lfMessageFont;
  }
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    LOGFONTW font = metrics.lfMessageFont;
    // The system's font is for the system DPI; bring it to this window's.
    font.lfHeight = ScaleRounded(font.lfHeight, dpi, System());
    return font;
  }
  LOGFONTW fallback{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof fallback, &fallback);
  return fallback;
}

}  // namespace tyrmel::ui::dpi
