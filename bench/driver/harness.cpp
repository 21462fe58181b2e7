#include "bench/driver/harness.h"

#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace tyrmel::bench {
namespace {

// +pid puts the process id in front of each line, after the timestamp.
constexpr wchar_t kTraceChannels[] = L"-all,+timestamp,+pid,trace+winmm";
// Written on the thread that calls PlaySound, at the call's entry.
constexpr char kRequestMark[] = ":MULTIMEDIA_PlaySound ";
// Written a moment later by the thread that plays the sound.
constexpr char kNameMark[] = "proc_PlaySound SoundName=L\"";

double CounterFrequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(frequency.QuadPart);
}

template <typename T>
T At(const char* record, std::size_t offset) {
  T value;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

// SystemProcessInformation and the offsets of its x64 records.
constexpr ULONG kSystemProcessInformation = 5;
constexpr std::size_t kNextEntry = 0x00;
constexpr std::size_t kUserTime = 0x28;
constexpr std::size_t kKernelTime = 0x30;
constexpr std::size_t kProcessId = 0x50;
using QuerySystemFn = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);

// User and kernel time of a process in milliseconds, or -1.
double ProcessCpuMs(DWORD processId) {
  const auto query = reinterpret_cast<QuerySystemFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return -1;
  std::vector<char> buffer(1 << 18);
  ULONG needed = 0;
  while (query(kSystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed) != 0) {
    if (buffer.size() >= (1u << 24)) return -1;
    buffer.resize(buffer.size() * 2);
  }
  for (const char* record = buffer.data();;) {
    if (static_cast<DWORD>(At<ULONG_PTR>(record, kProcessId)) == processId) {
      return static_cast<double>(At<LONGLONG>(record, kUserTime) + At<LONGLONG>(record, kKernelTime)) / 10000.0;
    }
    const ULONG next = At<ULONG>(record, kNextEntry);
    if (next == 0) return -1;
    record += next;
  }
}

void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = dx;
  input.mi.dy = dy;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

// The normalised coordinate whose pixel is exactly the one wanted: the
// system maps n to n * size / 65536, rounded down.
LONG Normalised(LONG pixel, int size) { return static_cast<LONG>((pixel * 65536LL + size - 1) / size); }

// Restores an environment variable when it goes out of scope.
class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
    std::vector<wchar_t> old(32768);
    const DWORD length = GetEnvironmentVariableW(name, old.data(), static_cast<DWORD>(old.size()));
    if (length > 0 && length < old.size()) old_ = std::wstring(old.data(), length);
    SetEnvironmentVariableW(name, value);
  }
  ~ScopedVariable() { SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const wchar_t* name_;
  std::optional<std::wstring> old_;
};

}  // namespace

double NowMs() {
  static const double frequency = CounterFrequency();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / frequency;
}

bool Process::Running() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

bool Process::WaitExit(DWORD timeoutMs) const {
  return !process_ || WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0;
}

bool Process::WaitInputIdle(DWORD timeoutMs) const {
  return process_ && WaitForInputIdle(process_.get(), timeoutMs) == 0;
}

void Process::Terminate() {
  if (!Running()) return;
  TerminateProcess(process_.get(), 1);
  WaitExit(5000);
}

double Process::PeakWorkingSetMiB() const {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!process_ || !GetProcessMemoryInfo(process_.get(), &counters, sizeof counters)) return -1;
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

double Process::CpuMs() const { return Running() ? ProcessCpuMs(id_) : -1; }

Process Launch(const std::wstring& exe, Trace trace) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::optional<ScopedVariable> channels;
  if (trace == Trace::Winmm) channels.emplace(L"WINEDEBUG", kTraceChannels);
  std::wstring commandLine = L"\"" + exe + L"\"";
  PROCESS_INFORMATION info{};
  const double started = NowMs();
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info)) {
    return {};
  }
  CloseHandle(info.hThread);
  return Process(Handle(info.hProcess), info.dwProcessId, started);
}

HWND FindTopWindow(DWORD processId, const wchar_t* className) {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, className, nullptr)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId) return window;
  }
  return nullptr;
}

std::optional<Sighting> WaitVisible(DWORD processId, const wchar_t* className, double timeoutMs) {
  const double start = NowMs();
  do {
    const HWND window = FindTopWindow(processId, className);
    if (window && IsWindowVisible(window)) return Sighting{window, NowMs()};
    Sleep(1);
  } while (NowMs() - start < timeoutMs);
  return std::nullopt;
}

HWND Child(HWND parent, int id) { return GetDlgItem(parent, id); }

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

POINT Centre(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

void SetText(HWND control, const std::wstring& text) {
  SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

void MovePointer(POINT screen) {
  SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Normalised(screen.x, GetSystemMetrics(SM_CXSCREEN)),
            Normalised(screen.y, GetSystemMetrics(SM_CYSCREEN)));
}

void PressLeft() { SendMouse(MOUSEEVENTF_LEFTDOWN); }

void ReleaseLeft() { SendMouse(MOUSEEVENTF_LEFTUP); }

TraceFollower::TraceFollower(const std::wstring& path, DWORD processId)
    : file_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
  // Lines read "seconds.ms:pid:tid:trace:winmm:function ..."; the file is
  // followed from its present end.
  char mark[16];
  std::snprintf(mark, sizeof mark, ":%04lx:", static_cast<unsigned long>(processId));
  processMark_ = mark;
  if (file_.get() != INVALID_HANDLE_VALUE) SetFilePointer(file_.get(), 0, nullptr, FILE_END);
}

void TraceFollower::Read() {
  if (!file_ || file_.get() == INVALID_HANDLE_VALUE) return;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file_.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
    pending_.append(buffer, got);
    for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
      const std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      const auto process = line.find(processMark_);
      if (process == std::string::npos || process > 16) continue;
      if (line.find(kRequestMark) != std::string::npos) request_ = true;
      const auto name = line.find(kNameMark);
      if (name != std::string::npos) {
        const auto begin = name + sizeof kNameMark - 1;
        const auto quote = line.find('"', begin);
        const std::string text = line.substr(begin, quote == std::string::npos ? std::string::npos : quote - begin);
        lastName_.assign(text.begin(), text.end());
      }
    }
  }
}

void TraceFollower::Skip() {
  Read();
  request_ = false;
  lastName_.clear();
}

bool TraceFollower::SawRequest() {
  if (!request_) Read();
  return request_;
}

std::wstring TraceFollower::LastSoundName() {
  Read();
  return lastName_;
}

}  // namespace tyrmel::bench
