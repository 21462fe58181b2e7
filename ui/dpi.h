#pragma once
// The DPI of a window and the system's sizes at a given DPI. The per-monitor
// functions are looked up when called, so the exe still starts where they are
// missing (older Windows); there the system DPI stands in.
#include <windows.h>

namespace tyrmel::ui::dpi {

int System();
int ForWindow(HWND window);
// The DPI of the monitor that holds the point, which a window created there
// takes on.
int ForPoint(POINT point);
// The outer rectangle of a window whose inner area is `client`.
RECT OuterRect(const RECT& client, DWORD style, DWORD exStyle, int dpi);
// Moves and sizes a window so that its inner area is exactly `inner`, on
// the screen: the frame that the system draws at a DPI may differ by a pixel
// from what OuterRect foretold.
void FitInner(HWND window, const RECT& inner);
int SystemMetric(int index, int dpi);
// The font of message boxes, at the DPI; buttons and frames use it.
LOGFONTW MessageFont(int dpi);

}  // namespace tyrmel::ui::dpi
