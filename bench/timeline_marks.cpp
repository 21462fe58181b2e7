// The marks of the timeline build: one line "step milliseconds" for each,
// on the performance counter that the benchmark's driver reads too, written
// at once to the file that TYRMEL_TIMELINE names (the program ends without
// any clean-up, so nothing may wait in a buffer).
#include <windows.h>

#include <cstdio>

#include "ui/timeline.h"

namespace tyrmel::ui {
namespace {

HANDLE MarksFile() {
  wchar_t path[MAX_PATH];
  if (!GetEnvironmentVariableW(L"TYRMEL_TIMELINE", path, MAX_PATH)) return INVALID_HANDLE_VALUE;
  return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

void TimelineMark(const char* step, int index) {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  static const HANDLE file = MarksFile();
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  if (file == INVALID_HANDLE_VALUE) return;
  char line[128];
  const int length =
      index < 0 ? std::snprintf(line, sizeof line, "%s\t%.4f\n", step, static_cast<double>(counter.QuadPart) * 1000.0 / frequency)
                : std::snprintf(line, sizeof line, "%s %d\t%.4f\n", step, index, static_cast<double>(counter.QuadPart) * 1000.0 / frequency);
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
}

}  // namespace tyrmel::ui
