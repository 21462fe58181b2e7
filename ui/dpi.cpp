#include "ui/dpi.h"

#include <cstddef>

#include "platform/proc_address.h"
#include "ui/twips.h"

namespace tyrmel::ui::dpi {
namespace {

template <typename Function>
void Lookup(HMODULE module, const char* name, Function& function) {
  function = platform::ProcAddress<Function>(module, name);
}

std::optional<int> Positive(UINT value) {
  if (value == 0) return std::nullopt;
  return static_cast<int>(value);
}

RECT ToRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
Rect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
HWND ToWindow(DpiSource::Window window) { return static_cast<HWND>(window); }

static_assert(sizeof(wchar_t) == sizeof(char16_t), "LOGFONTW's face is UTF-16");

Font FromLogFont(const LOGFONTW& f) {
  Font font;
  font.height = f.lfHeight;
  font.width = f.lfWidth;
  font.escapement = f.lfEscapement;
  font.orientation = f.lfOrientation;
  font.weight = f.lfWeight;
  font.italic = f.lfItalic;
  font.underline = f.lfUnderline;
  font.strikeOut = f.lfStrikeOut;
  font.charSet = f.lfCharSet;
  font.outPrecision = f.lfOutPrecision;
  font.clipPrecision = f.lfClipPrecision;
  font.quality = f.lfQuality;
  font.pitchAndFamily = f.lfPitchAndFamily;
  for (std::size_t i = 0; i < LF_FACESIZE; ++i) font.face[i] = static_cast<char16_t>(f.lfFaceName[i]);
  return font;
}

LOGFONTW ToLogFont(const Font& font) {
  LOGFONTW f{};
  f.lfHeight = font.height;
  f.lfWidth = font.width;
  f.lfEscapement = font.escapement;
  f.lfOrientation = font.orientation;
  f.lfWeight = font.weight;
  f.lfItalic = font.italic;
  f.lfUnderline = font.underline;
  f.lfStrikeOut = font.strikeOut;
  f.lfCharSet = font.charSet;
  f.lfOutPrecision = font.outPrecision;
  f.lfClipPrecision = font.clipPrecision;
  f.lfQuality = font.quality;
  f.lfPitchAndFamily = font.pitchAndFamily;
  for (std::size_t i = 0; i < LF_FACESIZE; ++i) f.lfFaceName[i] = static_cast<wchar_t>(font.face[i]);
  return f;
}

}  // namespace

WindowsDpiSource::WindowsDpiSource() {
  // The program imports user32 itself, so it is there for the life of the
  // process.
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  Lookup(user32, "GetDpiForSystem", getDpiForSystem_);
  Lookup(user32, "GetDpiForWindow", getDpiForWindow_);
  Lookup(user32, "AdjustWindowRectExForDpi", adjustWindowRectExForDpi_);
  Lookup(user32, "GetSystemMetricsForDpi", getSystemMetricsForDpi_);
  Lookup(user32, "SystemParametersInfoForDpi", systemParametersInfoForDpi_);
  // The program does not load shcore itself; it is loaded once, where it
  // exists (Windows 8.1 on), and kept.
  shcore_ = platform::LoadSystemLibrary(L"shcore.dll");
  Lookup(shcore_.get(), "GetDpiForMonitor", getDpiForMonitor_);
}

std::optional<int> WindowsDpiSource::DpiForSystem() {
  if (!getDpiForSystem_) return std::nullopt;
  return Positive(getDpiForSystem_());
}

std::optional<int> WindowsDpiSource::DpiForWindow(Window window) {
  if (!getDpiForWindow_) return std::nullopt;
  return Positive(getDpiForWindow_(ToWindow(window)));
}

std::optional<Rect> WindowsDpiSource::OuterForDpi(const Rect& inner, std::uint32_t style, std::uint32_t exStyle,
                                                  int dpi) {
  RECT outer = ToRect(inner);
  if (!adjustWindowRectExForDpi_ || !adjustWindowRectExForDpi_(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
    return std::nullopt;
  }
  return FromRect(outer);
}

std::optional<int> WindowsDpiSource::MetricForDpi(int index, int dpi) {
  if (!getSystemMetricsForDpi_) return std::nullopt;
  return getSystemMetricsForDpi_(index, static_cast<UINT>(dpi));
}

std::optional<Font> WindowsDpiSource::MessageFontForDpi(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!systemParametersInfoForDpi_ ||
      !systemParametersInfoForDpi_(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
    return std::nullopt;
  }
  return FromLogFont(metrics.lfMessageFont);
}

std::optional<int> WindowsDpiSource::MonitorDpiAt(Point point) {
  return DpiOfMonitor(MonitorFromPoint({point.x, point.y}, MONITOR_DEFAULTTOPRIMARY));
}

std::optional<int> WindowsDpiSource::MonitorDpiOf(Window window) {
  return DpiOfMonitor(MonitorFromWindow(ToWindow(window), MONITOR_DEFAULTTONEAREST));
}

std::optional<int> WindowsDpiSource::DpiOfMonitor(HMONITOR monitor) {
  if (!getDpiForMonitor_) return std::nullopt;
  UINT x = 0;
  UINT y = 0;
  if (FAILED(getDpiForMonitor_(monitor, 0 /* effective */, &x, &y))) return std::nullopt;
  return Positive(y);
}

int WindowsDpiSource::ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int value = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return value;
}

Rect WindowsDpiSource::Outer(const Rect& inner, std::uint32_t style, std::uint32_t exStyle) {
  RECT outer = ToRect(inner);
  AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  return FromRect(outer);
}

int WindowsDpiSource::Metric(int index) { return GetSystemMetrics(index); }

std::optional<Font> WindowsDpiSource::MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return std::nullopt;
  return FromLogFont(metrics.lfMessageFont);
}

Font WindowsDpiSource::StockFont() {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  return FromLogFont(font);
}

Rect WindowsDpiSource::OuterOf(Window window) {
  RECT outer{};
  GetWindowRect(ToWindow(window), &outer);
  return FromRect(outer);
}

Rect WindowsDpiSource::InnerOf(Window window) {
  RECT client{};
  GetClientRect(ToWindow(window), &client);
  POINT origin{0, 0};
  ClientToScreen(ToWindow(window), &origin);
  return {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

void WindowsDpiSource::Move(Window window, const Rect& outer) {
  SetWindowPos(ToWindow(window), nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

DpiSource& Source() {
  static WindowsDpiSource source;
  return source;
}

int System() { return System(Source()); }

int ForWindow(HWND window) { return ForWindow(Source(), window); }

int ForPoint(POINT point) { return ForPoint(Source(), Point{point.x, point.y}); }

RECT InnerOnScreen(const TwipsPoint& place, const TwipsSize& size, int dpi) {
  const int left = Twips::ToPixels(place.x, dpi);
  const int top = Twips::ToPixels(place.y, dpi);
  return {left, top, left + Twips::ToPixels(size.width, dpi), top + Twips::ToPixels(size.height, dpi)};
}

RECT OuterRect(const RECT& client, DWORD style, DWORD exStyle, int dpi) {
  return ToRect(OuterRect(Source(), FromRect(client), style, exStyle, dpi));
}

void FitInner(HWND window, const RECT& inner) { FitInner(Source(), window, FromRect(inner)); }

int SystemMetric(int index, int dpi) { return SystemMetric(Source(), index, dpi); }

void InnerArea::Open(HWND window, const TwipsPoint& place, int dpi) {
  FitInner(window, InnerOnScreen(place, size_, dpi));
  tracking_ = true;
}

void InnerArea::OnResized(HWND window, WPARAM kind, int dpi) {
  // The minimised and maximised sizes are the system's, not the player's.
  if (!tracking_ || kind == SIZE_MINIMIZED || kind == SIZE_MAXIMIZED) return;
  RECT client{};
  GetClientRect(window, &client);
  if (refitOnRestore_) {
    // Back from a scale change taken minimised or maximised: the restore
    // rectangle was set before the frame at the new DPI could be seen.
    refitOnRestore_ = false;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    tracking_ = false;
    FitInner(window, {origin.x, origin.y, origin.x + Twips::ToPixels(size_.width, dpi),
                      origin.y + Twips::ToPixels(size_.height, dpi)});
    tracking_ = true;
    return;
  }
  // A size that still converts to the kept twips is no change: the twips
  // stay exact instead of drifting through pixels.
  if (client.right != Twips::ToPixels(size_.width, dpi)) size_.width = Twips::FromPixels(client.right, dpi);
  if (client.bottom != Twips::ToPixels(size_.height, dpi)) size_.height = Twips::FromPixels(client.bottom, dpi);
}

void InnerArea::Rescale(HWND window, const RECT& suggested, int newDpi) {
  tracking_ = false;
  const RECT inner = {0, 0, Twips::ToPixels(size_.width, newDpi), Twips::ToPixels(size_.height, newDpi)};
  if (IsZoomed(window) || IsIconic(window)) {
    RescaleInState(window, suggested, inner, newDpi);
    tracking_ = true;
    return;
  }
  const RECT outer = OuterRect(inner, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                               static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), newDpi);
  SetWindowPos(window, nullptr, suggested.left, suggested.top, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  FitInner(window, {origin.x, origin.y, origin.x + inner.right, origin.y + inner.bottom});
  tracking_ = true;
}

void InnerArea::RescaleInState(HWND window, const RECT& suggested, const RECT& inner, int newDpi) {
  RECT outer{};
  if (IsZoomed(window)) {
    // Maximised, it fills the new monitor's maximised area, which the
    // system suggests; the frame it now has is the one to restore with.
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(window, &client);
    GetWindowRect(window, &outer);
    outer.right += inner.right - client.right;
    outer.bottom += inner.bottom - client.bottom;
  } else {
    outer = OuterRect(inner, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                      static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), newDpi);
  }
  // The restore rectangle keeps its corner and takes the twips at the new
  // DPI. The window stays as it is: shown without being activated, or hidden.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  RECT& normal = placement.rcNormalPosition;
  normal.right = normal.left + (outer.right - outer.left);
  normal.bottom = normal.top + (outer.bottom - outer.top);
  placement.showCmd = IsWindowVisible(window) ? SW_SHOWNA : SW_HIDE;
  SetWindowPlacement(window, &placement);
  // The placement may put a maximised window back at its former maximised
  // corner; the new monitor's area is the one to fill.
  if (IsZoomed(window)) {
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  refitOnRestore_ = true;
}

LOGFONTW MessageFont(int dpi) { return ToLogFont(MessageFont(Source(), dpi)); }

}  // namespace tyrmel::ui::dpi
