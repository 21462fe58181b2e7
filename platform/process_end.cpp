#include "platform/process_end.h"

#include <windows.h>

namespace tyrmel::platform {

void EndAtOnce(unsigned exitCode) {
  TerminateProcess(GetCurrentProcess(), exitCode);
  ExitProcess(exitCode);  // not reached; tells the compiler so
}

}  // namespace tyrmel::platform
