#include "platform/process_end.h"

#include <windows.h>

namespace tyrmel::platform {

void EndAtOnce() {
  TerminateProcess(GetCurrentProcess(), 0);
  ExitProcess(0);  // not reached; tells the compiler so
}

}  // namespace tyrmel::platform
