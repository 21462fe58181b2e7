#pragma once
// What the benchmark needs from the system, from outside the measured
// programs: starting them, their windows, real mouse input, their memory and
// CPU time, and the sound requests that Wine's winmm trace reports.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace tyrmel::bench {

// Milliseconds on the performance counter, which every process of the
// prefix reads alike.
double NowMs();

struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// A started program; ended on destruction if it still runs.
class Process {
 public:
  Process() = default;
  Process(Handle process, DWORD id, double startedMs)
      : process_(std::move(process)), id_(id), startedMs_(startedMs) {}
  Process(Process&&) = default;
  Process& operator=(Process&&) = default;
  ~Process() { Terminate(); }

  DWORD Id() const { return id_; }
  double StartedMs() const { return startedMs_; }
  bool Running() const;
  bool WaitExit(DWORD timeoutMs) const;
  // Until the program first waits for input with none queued.
  bool WaitInputIdle(DWORD timeoutMs) const;
  void Terminate();

  double PeakWorkingSetMiB() const;
  // User and kernel time together. Wine's GetProcessTimes gives the
  // caller's own times for every process, so this reads the system's list
  // of processes instead.
  double CpuMs() const;

 private:
  Handle process_;
  DWORD id_ = 0;
  double startedMs_ = 0;
};

enum class Trace { Off, Winmm };

// Starts exe (a Windows path). With Trace::Winmm, Wine traces the program's
// winmm calls, each line marked with its process: a GUI program's trace goes
// to the standard error of the Wine process that started it, so to this
// program's own, which the caller sends to a file.
Process Launch(const std::wstring& exe, Trace trace = Trace::Off);

// The top-level window of the given class that the process owns, or null.
HWND FindTopWindow(DWORD processId, const wchar_t* className);
// Polls for it until it is visible; returns it and the time it was seen.
struct Sighting {
  HWND window = nullptr;
  double atMs = 0;
};
std::optional<Sighting> WaitVisible(DWORD processId, const wchar_t* className, double timeoutMs);
HWND Child(HWND parent, int id);

RECT WindowRect(HWND window);
bool SameRect(const RECT& a, const RECT& b);
POINT Centre(const RECT& rect);
// Read through the window server, so the program is not asked for it.
std::wstring WindowText(HWND window);
void SetText(HWND control, const std::wstring& text);
void Click(HWND button);

// Real input: the pointer's move and the left button.
void MovePointer(POINT screen);
void PressLeft();
void ReleaseLeft();

// Follows one program's lines of the winmm trace as the file grows.
class TraceFollower {
 public:
  TraceFollower(const std::wstring& path, DWORD processId);
  // Everything written so far counts as seen.
  void Skip();
  // True once a new PlaySound call (the request, made on the calling thread)
  // has been written since the last Skip.
  bool SawRequest();
  // The sound name of the latest request, once the sound thread has written it.
  std::wstring LastSoundName();

 private:
  void Read();
  Handle file_;
  std::string processMark_;
  std::string pending_;
  bool request_ = false;
  std::wstring lastName_;
};

}  // namespace tyrmel::bench
