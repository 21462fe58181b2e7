// sound_cue_probe NAME...: plays each cue through the game's SoundCues and
// prints how long each call took, then "done", then waits for its input to
// close, so that the test decides when winmm's background thread may end.
// sound_cue_probe --careless-load: the control case, a winmm.dll looked up
// by the usual search order, to prove that a planted one would be found.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>

#include "sound/sound_cues.h"

namespace {

void CarelessLoad() {
  HMODULE winmm = LoadLibraryW(L"winmm.dll");
  if (!winmm) {
    std::printf("careless load failed %lu\n", GetLastError());
    return;
  }
  using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);
  auto play = reinterpret_cast<PlaySoundFunction>(reinterpret_cast<void*>(GetProcAddress(winmm, "PlaySoundW")));
  if (play) play(L"careless.WAV", nullptr, SND_FILENAME | SND_ASYNC);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // A crash must end the probe with its exception code, not start Wine's
  // debugger (Wine ignores SEM_NOGPFAULTERRORBOX), which would sit on the
  // test's output pipe.
  SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
  if (argc == 2 && std::wcscmp(argv[1], L"--careless-load") == 0) {
    CarelessLoad();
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
