// A stand-in for the system DLLs that the game loads at run time, which a
// test plants as winmm.dll and as shcore.dll beside the program and in its
// working directory; the game must never load it. It exports what the game
// looks up in either and says so when it is called.
// WIN32_LEAN_AND_MEAN keeps mmsystem.h and its own PlaySound declarations out.
#include <windows.h>

#include <cstddef>

namespace {

template <std::size_t N>
void Report(const char (&marker)[N]) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), marker, sizeof marker - 1, &written, nullptr);
}

void ReportWinmm() { Report("planted winmm.dll answered\n"); }

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI PlaySoundW(LPCWSTR, HMODULE, DWORD) {
  ReportWinmm();
  return TRUE;
}

extern "C" __declspec(dllexport) BOOL WINAPI PlaySoundA(LPCSTR, HMODULE, DWORD) {
  ReportWinmm();
  return TRUE;
}

// Fails, so that a game that took it would still lay itself out.
extern "C" __declspec(dllexport) HRESULT WINAPI GetDpiForMonitor(HMONITOR, int, UINT*, UINT*) {
  Report("planted shcore.dll answered\n");
  return E_NOTIMPL;
}
