// A stand-in winmm.dll that a test plants beside the program and in its
// working directory; the game must never load it.
#define WIN32_LEAN_AND_MEAN  // keeps mmsystem.h and its own PlaySound declarations out
#include <windows.h>

namespace {

void Report() {
  static const char kMarker[] = "planted winmm.dll answered\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), kMarker, sizeof kMarker - 1, &written, nullptr);
}

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI PlaySoundW(LPCWSTR, HMODULE, DWORD) {
  Report();
  return TRUE;
}

extern "C" __declspec(dllexport) BOOL WINAPI PlaySoundA(LPCSTR, HMODULE, DWORD) {
  Report();
  return TRUE;
}
