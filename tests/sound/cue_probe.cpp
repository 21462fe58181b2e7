// sound_cue_probe NAME...: plays each cue through the game's SoundCues and
// prints how long each call took, then "done", then waits for its input to
// close, so that the test decides when winmm's background thread may end.
// sound_cue_probe --careless-load: the control case, winmm.dll and
// shcore.dll looked up by the usual search order, to prove that planted ones
// would be found. --restricted-careless-load: the same after the game's
// start-up restriction of the DLL search. --dpi-at-origin: the game's own
// look-up of a monitor's DPI, which prints the DPI. --sync-control: two
// seconds of silence played synchronously, straight through PlaySoundW,
// printing how long the call took: whether a synchronous cue waits here.
#include <windows.h>
#include <mmsystem.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/system_library.h"
#include "sound/sound_cues.h"
#include "ui/dpi.h"

namespace {

HMODULE CarelessLoad(const wchar_t* name) {
  HMODULE module = LoadLibraryW(name);
  if (!module) std::printf("careless load of %ls failed %lu\n", name, GetLastError());
  return module;
}

void CarelessLoads() {
  if (HMODULE winmm = CarelessLoad(L"winmm.dll")) {
    using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);
    auto play = reinterpret_cast<PlaySoundFunction>(reinterpret_cast<void*>(GetProcAddress(winmm, "PlaySoundW")));
    if (play) play(L"careless.WAV", nullptr, SND_FILENAME | SND_ASYNC);
  }
  if (HMODULE shcore = CarelessLoad(L"shcore.dll")) {
    using GetDpiFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    auto getDpi =
        reinterpret_cast<GetDpiFunction>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
    UINT x = 0;
    UINT y = 0;
    if (getDpi) getDpi(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), 0, &x, &y);
  }
}

// Two seconds of 8-bit mono silence at 8000 samples a second.
void SyncControl() {
  constexpr DWORD kData = 2 * 8000;
  const DWORD header[] = {0x46464952, 36 + kData, 0x45564157, 0x20746d66, 16, 0x00010001, 8000, 8000, 0x00080001,
                          0x61746164, kData};
  wchar_t path[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, path);
  wcscat_s(path, L"tyrmel-sync-control.wav");
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, header, sizeof header, &written, nullptr);
  const std::string silence(kData, '\x80');
  WriteFile(file, silence.data(), kData, &written, nullptr);
  CloseHandle(file);
  // From the system folder only, and only here: the probe also runs beside
  // planted DLLs of that name.
  using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);
  HMODULE winmm = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  auto play = winmm ? reinterpret_cast<PlaySoundFunction>(reinterpret_cast<void*>(GetProcAddress(winmm, "PlaySoundW")))
                    : nullptr;
  if (play == nullptr) {
    std::printf("no PlaySoundW in the system's winmm.dll\n");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const BOOL played = play(path, nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT);
  const auto took = std::chrono::steady_clock::now() - start;
  std::printf("sync %s, took %lld us\n", played ? "played" : "not played",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
  DeleteFileW(path);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // A crash must end the probe with its exception code, not start Wine's
  // debugger (Wine ignores SEM_NOGPFAULTERRORBOX), which would sit on the
  // test's output pipe.
  SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
  if (argc == 2 && std::wcscmp(argv[1], L"--careless-load") == 0) {
    CarelessLoads();
  } else if (argc == 2 && std::wcscmp(argv[1], L"--restricted-careless-load") == 0) {
    tyrmel::platform::RestrictDllSearchToSystemFolder();
    CarelessLoads();
  } else if (argc == 2 && std::wcscmp(argv[1], L"--sync-control") == 0) {
    SyncControl();
  } else if (argc == 2 && std::wcscmp(argv[1], L"--dpi-at-origin") == 0) {
    std::printf("dpi %d\n", tyrmel::ui::dpi::ForPoint({0, 0}));
  } else {
    tyrmel::sound::SoundCues cues;
    for (int i = 1; i < argc; ++i) {
      const auto start = std::chrono::steady_clock::now();
      cues.PlayWave(reinterpret_cast<const char16_t*>(argv[i]));
      const auto took = std::chrono::steady_clock::now() - start;
      std::printf("cue %d took %lld us\n", i,
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
      std::fflush(stdout);
    }
  }
  std::printf("done\n");
  std::fflush(stdout);
  char buffer[64];
  DWORD read = 0;
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  while (ReadFile(input, buffer, sizeof buffer, &read, nullptr) && read > 0) {
  }
  return 0;
}
