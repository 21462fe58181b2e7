#pragma once
// The program as a whole: owns both windows, creates each on its first use,
// runs the message loop, puts the message boxes and knows whether one is
// open, and knows whether a copy started before it runs.
#include <windows.h>

#include <memory>

#include "ui/pictures.h"
#include "ui/running_copies.h"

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

  // A message box modal for the whole program: while it waits, every other
  // window of the program, hidden or not, boxes under it included, takes no
  // input, and no click is handled. `from` is the window that puts it; a box
  // put by a hidden window comes to the front, where the player finds it.
  // Once answered, the player is back where the box found them.
  int ShowBox(HWND from, const wchar_t* text, const wchar_t* title, UINT style);
  // A question with Yes and No that only those two answer: closed any other
  // way, it is put again. True for Yes.
  bool AskYesNo(HWND from, const wchar_t* text, const wchar_t* title);
  bool BoxOpen() const { return openBoxes_ > 0; }

  // Whether a copy of the program started before this one still runs.
  bool EarlierCopyRunning() { return copies_.EarlierRunning(); }

 private:
  template <class Box>
  int Wait(Box box);

  HINSTANCE instance_;
  // Made at the program's start, so that every copy started later sees this one.
  RunningCopies copies_;
  PictureStore pictures_;
  std::unique_ptr<FrmTools> tools_;
  std::unique_ptr<frmTarget> target_;
  int openBoxes_ = 0;
};

}  // namespace tyrmel::ui
