#pragma once
// The reason that Windows shows while the program holds up the end of the
// session (Windows Vista on, looked up at run time): Windows 7 and later do
// not wait for a question put in WM_QUERYENDSESSION, but cover the desktop
// with the programs that hold it up, and show each one's reason.
#include <windows.h>

#include "platform/system_library.h"

namespace tyrmel::ui {

class ShutdownBlock {
 public:
  // Gives Windows `reason` for `window` until Release or the end of the
  // object; does nothing where the system lacks the calls.
  ShutdownBlock(HWND window, const wchar_t* reason);
  ~ShutdownBlock() { Release(); }
  ShutdownBlock(const ShutdownBlock&) = delete;
  ShutdownBlock& operator=(const ShutdownBlock&) = delete;

  void Release();

 private:
  using DestroyFn = BOOL(WINAPI*)(HWND);
  platform::UniqueModule user32_;
  DestroyFn destroy_ = nullptr;
  HWND window_;
};

}  // namespace tyrmel::ui
