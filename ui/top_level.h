#pragma once
// What the two top-level windows share: the DPI they open at, their class and
// frame with the inner area at its twips, and the routing of every message to
// the object that owns the window.
#include <windows.h>

#include "ui/twips.h"

namespace tyrmel::ui::top_level {

struct Blueprint {
  HINSTANCE instance;
  const wchar_t* className;
  const wchar_t* caption;
  DWORD style;
  DWORD exStyle;
  UINT classStyle;
  HICON icon;
  HICON smallIcon;
  HCURSOR cursor;
  HBRUSH background;
  TwipsPoint innerOnScreen;
  TwipsSize inner;
};

// A window takes the DPI of the monitor it opens on.
int OpeningDpi(const TwipsPoint& innerOnScreen);

// Registers the class and creates the window, hidden. `owner` comes back to
// Route through WM_NCCREATE.
HWND Create(const Blueprint& blueprint, int dpi, WNDPROC proc, void* owner);

// Takes the window from its owner, so that no message reaches the owner after
// it, then destroys the window and its class. Only tests that make windows
// need this: the program ends at once.
void Destroy(HWND window, const wchar_t* className, HINSTANCE instance);

// The window procedure of an owner class: remembers the window in the owner
// and hands each message to the owner's handler.
template <class Owner, HWND Owner::*Window, LRESULT (Owner::*Handle)(UINT, WPARAM, LPARAM)>
LRESULT Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    owner->*Window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return owner ? (owner->*Handle)(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tyrmel::ui::top_level
