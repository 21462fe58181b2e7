#pragma once
// Where a window's DPI and the system's sizes at a DPI come from, apart from
// the system itself. Newer Windows has entry points that older ones lack
// (Windows 7 none of them, 8.1 shcore's alone, 10 from 1607 on all), and
// each answer falls back to what the older Windows offers. The Windows part
// (dpi.cpp) supplies the real calls, the tests fakes.
#include <cstdint>
#include <optional>

namespace tyrmel::ui::dpi {

struct Point {
  int x;
  int y;
};

struct Rect {
  int left;
  int top;
  int right;
  int bottom;
  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};

// A LOGFONTW, field for field: whatever the system gives is handed on whole.
struct Font {
  int height = 0;
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  char16_t face[32] = {};
};

class DpiSource {
 public:
  using Window = void*;

  virtual ~DpiSource() = default;

  // user32's entry points from Windows 10 1607 on; empty where this Windows
  // lacks the entry point or the call fails.
  virtual std::optional<int> DpiForSystem() = 0;                  // GetDpiForSystem
  virtual std::optional<int> DpiForWindow(Window window) = 0;     // GetDpiForWindow
  virtual std::optional<Rect> OuterForDpi(const Rect& inner, std::uint32_t style, std::uint32_t exStyle,
                                          int dpi) = 0;           // AdjustWindowRectExForDpi
  virtual std::optional<int> MetricForDpi(int index, int dpi) = 0;  // GetSystemMetricsForDpi
  virtual std::optional<Font> MessageFontForDpi(int dpi) = 0;     // SystemParametersInfoForDpi
  // shcore's GetDpiForMonitor (Windows 8.1 on), the effective DPI of the
  // monitor that holds the point or most of the window.
  virtual std::optional<int> MonitorDpiAt(Point point) = 0;
  virtual std::optional<int> MonitorDpiOf(Window window) = 0;

  // What every Windows has, at the system DPI.
  virtual int ScreenDpi() = 0;  // the screen's LOGPIXELSY; 0 when it says none
  virtual Rect Outer(const Rect& inner, std::uint32_t style, std::uint32_t exStyle) = 0;  // AdjustWindowRectEx
  virtual int Metric(int index) = 0;                                                     // GetSystemMetrics
  virtual std::optional<Font> MessageFont() = 0;  // SystemParametersInfoW
  virtual Font StockFont() = 0;                   // DEFAULT_GUI_FONT

  // A window as it stands on the screen, and moving it.
  virtual Rect OuterOf(Window window) = 0;
  virtual Rect InnerOf(Window window) = 0;
  virtual void Move(Window window, const Rect& outer) = 0;
};

inline constexpr int kFallbackDpi = 96;

int System(DpiSource& source);
// On Windows 8.1 and 10 before 1607 a window takes the DPI of its monitor.
int ForWindow(DpiSource& source, DpiSource::Window window);
int ForPoint(DpiSource& source, Point point);
// Where the frame cannot be had at the DPI, it is the one at the system DPI:
// what Windows draws for a per-monitor (v1) or system-aware program.
Rect OuterRect(DpiSource& source, const Rect& inner, std::uint32_t style, std::uint32_t exStyle, int dpi);
void FitInner(DpiSource& source, DpiSource::Window window, const Rect& inner);
int SystemMetric(DpiSource& source, int index, int dpi);
Font MessageFont(DpiSource& source, int dpi);

}  // namespace tyrmel::ui::dpi
