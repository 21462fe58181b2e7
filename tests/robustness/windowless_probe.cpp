// windowless_probe DESKTOP GAME: starts GAME on a desktop of that name and
// prints how it went: "ended CODE" once it has ended, or "runs on" if it
// still runs after 15 seconds (it is then ended).
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: windowless_probe DESKTOP GAME\n");
    return 2;
  }
  std::wstring desktop = argv[1];
  const std::wstring game = argv[2];
  std::wstring commandLine = L"\"" + game + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.lpDesktop = desktop.data();
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(game.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info)) {
    std::printf("cannot start: error %lu\n", GetLastError());
    return 1;
  }
  CloseHandle(info.hThread);
  if (WaitForSingleObject(info.hProcess, 15000) != WAIT_OBJECT_0) {
    TerminateProcess(info.hProcess, 0xDEAD);
    WaitForSingleObject(info.hProcess, 5000);
    std::printf("runs on\n");
  } else {
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    std::printf("ended %lu\n", code);
  }
  CloseHandle(info.hProcess);
  return 0;
}
