#pragma once
// The program as a whole: owns both windows, creates each on its first use,
// runs the message loop and knows whether a message box is open.
#include <windows.h>

#include <memory>

#include "ui/pictures.h"

namespace tyrmel::ui {

class frmTarget;
class FrmTools;

class App {
 public:
  explicit App(HINSTANCE instance);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Shows the settings window and runs until the program ends.
  int Run();

  HINSTANCE Instance() const { return instance_; }
  PictureStore& Pictures() { return pictures_; }

  // Creating the target window runs its load: a new game, then the
  // single-instance check, which may end the program.
  frmTarget& Target();
  FrmTools& Tools();

  // Ends the process there and then: no question, no clean-up.
  [[noreturn]] static void EndAtOnce();

  // A message box that counts as open for as long as it waits; while any is
  // open, no click in any window of the program is handled.
  int ShowBox(HWND owner, const wchar_t* text, const wchar_t* title, UINT style);
  bool BoxOpen() const { return openBoxes_ > 0; }

 private:
  HINSTANCE instance_;
  PictureStore pictures_;
  std::unique_ptr<FrmTools> tools_;
  std::unique_ptr<frmTarget> target_;
  int openBoxes_ = 0;
};

}  // namespace tyrmel::ui
