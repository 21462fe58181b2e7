#pragma once
// The settings window: the game length, the choice of the target's picture,
// and the way into the game or out of the program.
#include <windows.h>

#include <array>
#include <cstddef>

#include "game/text.h"
#include "ui/dpi.h"
#include "ui/layout.h"
#include "ui/win_handles.h"

namespace tyrmel::ui {

class App;

class FrmTools final {
 public:
  explicit FrmTools(App& app);
  ~FrmTools();
  FrmTools(const FrmTools&) = delete;
  FrmTools& operator=(const FrmTools&) = delete;

  // Builds the window, hidden, with "30" in txtTime.
  void Create();
  void Show();
  // The text of txtTime as it stands, of any length.
  Text GameLengthText() const;
  // Tab moves between txtTime, ok and cancel; Enter and Esc press nothing.
  bool TranslateKey(MSG& message);

  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Handlers, one a message.
  LRESULT OnCreate();
  LRESULT OnCommand(int controlId, int notification);
  LRESULT OnActivate(bool active);
  LRESULT OnClose();
  LRESULT OnDpiChanged(int dpi, const RECT& suggested);
  LRESULT OnSize(WPARAM kind);
  void OnCmdOkClick();
  void OnCmdCancelClick();
  void OnImageClick(std::size_t index);

  // Every control at its place and size for the DPI.
  void Place(int dpi);
  // Fonts and pictures at the DPI; the window's icons only where the class's
  // are not already the ones for it.
  void Dress(int dpi);

  App& app_;
  HWND window_ = nullptr;
  HWND Label1_ = nullptr;
  HWND txtTime_ = nullptr;
  HWND Label2_ = nullptr;
  HWND cmdOk_ = nullptr;
  HWND CmdCancel_ = nullptr;
  HWND Frame1_ = nullptr;
  std::array<HWND, 8> Image_{};
  // Where the keyboard focus was when the window last lost activation.
  HWND lastFocus_ = nullptr;
  int dpi_ = 96;
  // The DPI that the window's icons, its class's or its own, were made for.
  int iconDpi_ = 0;
  dpi::InnerArea inner_{layout::tools::kInner};
  FontHandle labelFont_;
  FontHandle standardFont_;
};

}  // namespace tyrmel::ui
