#pragma once
// Whether another copy of the program runs: every copy holds a handle on one
// named object from its start to its end, and a check looks whether anyone
// else holds it at that moment.
#include <windows.h>

#include "ui/win_handles.h"

namespace tyrmel::ui {

class RunningCopies {
 public:
  // `presenceName` is the object every copy holds, `turnName` the one that
  // lets one check run at a time.
  RunningCopies(const wchar_t* presenceName, const wchar_t* turnName);
  RunningCopies(const RunningCopies&) = delete;
  RunningCopies& operator=(const RunningCopies&) = delete;

  // True while anyone else holds the object, whatever that copy is doing,
  // and also when the object is there but may not be opened (another user's,
  // or a copy running elevated).
  bool AnotherRunning();

 private:
  const wchar_t* presenceName_;
  const wchar_t* turnName_;
  KernelHandle presence_;
};

}  // namespace tyrmel::ui
