#pragma once
#include <windows.h>

#include "ui/twips.h"

namespace tyrmel::ui {

// A top-level window's inner size in twips, kept across changes of DPI: the
// size it opened with until the player resizes it, then the player's size.
class InnerArea {
 public:
  explicit InnerArea(TwipsSize initial) : size_(initial) {}

  // Once the window is made: its inner area exactly at `place` on the
  // screen. Sizes the window takes before this are not the player's.
  void Open(HWND window, const TwipsPoint& place, int dpi);
  // WM_SIZE.
  void OnResized(HWND window, WPARAM kind, int dpi);
  // WM_DPICHANGED: the same twips at the new DPI, the window's corner where
  // the system suggests. Maximised, the window takes the suggested rectangle
  // and restores to its twips; minimised, it restores to them.
  void Rescale(HWND window, const RECT& suggested, int newDpi);

 private:
  void RescaleInState(HWND window, const RECT& suggested, const RECT& inner, int newDpi);

  TwipsSize size_;
  bool tracking_ = false;
  bool refitOnRestore_ = false;
};

}  // namespace tyrmel::ui
