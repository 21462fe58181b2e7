#include "ui/running_copies.h"

namespace tyrmel::ui {

RunningCopies::RunningCopies(const wchar_t* presenceName, const wchar_t* turnName)
    : presenceName_(presenceName), turnName_(turnName), presence_(CreateMutexW(nullptr, FALSE, presenceName)) {}

bool RunningCopies::AnotherRunning() {
  // One check at a time: two copies letting go of the object together would
  // each find it gone and miss the other. A copy that died holding the turn
  // hands it on as abandoned, which still gives it.
  KernelHandle turn(CreateMutexW(nullptr, FALSE, turnName_));
  const bool haveTurn = turn && WaitForSingleObject(turn.get(), INFINITE) != WAIT_FAILED;

  // With this copy's own handle let go, the object is there only if someone
  // else holds it. The right asked for is one that a foreign copy's object
  // refuses: Wine grants SYNCHRONIZE whatever the object allows.
  presence_.reset();
  KernelHandle other(OpenMutexW(MUTEX_MODIFY_STATE, FALSE, presenceName_));
  const bool running = other != nullptr || GetLastError() == ERROR_ACCESS_DENIED;
  presence_.reset(CreateMutexW(nullptr, FALSE, presenceName_));

  if (haveTurn) ReleaseMutex(turn.get());
  return running;
}

}  // namespace tyrmel::ui
