#include "tests/driver/sound_trace.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/driver/process.h"

namespace tyrmel::e2e {

namespace {

HANDLE OpenShared(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}


// Undoes Wine's debugstr_w quoting: \\ \" \n \r \t and \xNNNN.
std::wstring Unquote(std::string_view quoted) {
  std::wstring out;
  for (size_t i = 0; i < quoted.size(); ++i) {
    const char c = quoted[i];
    if (c != '\\' || i + 1 >= quoted.size()) {
      out.push_back(static_cast<unsigned char>(c));
      continue;
    }
    const char e = quoted[++i];
    switch (e) {
      case 'n': out.push_back(L'\n'); break;
      case 'r': out.push_back(L'\r'); break;
      case 't': out.push_back(L'\t'); break;
      case 'x': {
        const std::string hex(quoted.substr(i + 1, 4));
        out.push_back(static_cast<wchar_t>(std::strtoul(hex.c_str(), nullptr, 16)));
        i += hex.size();
        break;
      }
      default: out.push_back(static_cast<unsigned char>(e)); break;
    }
  }
  return out;
}

}  // namespace

unsigned long long SizeOf(const std::wstring& path) {
  HANDLE h = OpenShared(path);
  if (h == INVALID_HANDLE_VALUE) return 0;
  LARGE_INTEGER size{};
  GetFileSizeEx(h, &size);
  CloseHandle(h);
  return static_cast<unsigned long long>(size.QuadPart);
}

std::string ReadShared(const std::wstring& path, unsigned long long from) {
  HANDLE h = OpenShared(path);
  if (h == INVALID_HANDLE_VALUE) return {};
  LARGE_INTEGER offset{};
  offset.QuadPart = static_cast<LONGLONG>(from);
  SetFilePointerEx(h, offset, nullptr, FILE_BEGIN);
  std::string data;
  char buffer[16384];
  DWORD got = 0;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) data.append(buffer, got);
  CloseHandle(h);
  return data;
}

SoundTrace::SoundTrace(std::wstring file, DWORD pid) : file_(std::move(file)), pid_(pid), start_(SizeOf(file_)) {}

std::wstring SoundTrace::FileFromEnvironment() {
  const char* file = std::getenv("TYRMEL_E2E_TRACE");
  return file != nullptr && *file != '\0' ? WindowsPath(file) : std::wstring();
}

std::vector<std::wstring> SoundTrace::Parse(std::string_view trace, DWORD pid) {
  static constexpr std::string_view kMarker = ":trace:winmm:proc_PlaySound SoundName=L\"";
  char lead[16];
  snprintf(lead, sizeof lead, "%04lx:", static_cast<unsigned long>(pid));
  std::vector<std::wstring> names;
  size_t line = 0;
  while (line < trace.size()) {
    const size_t eol = trace.find('\n', line);
    // A line still being written is no request yet.
    if (eol == std::string_view::npos) break;
    const std::string_view text = trace.substr(line, eol - line);
    line = eol + 1;
    if (text.substr(0, strlen(lead)) != lead) continue;
    const size_t at = text.find(kMarker);
    if (at == std::string_view::npos) continue;
    const size_t begin = at + kMarker.size();
    size_t end = begin;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    if (end < text.size()) names.push_back(Unquote(text.substr(begin, end - begin)));
  }
  return names;
}

std::vector<std::wstring> SoundTrace::Requests() const { return Parse(ReadShared(file_, start_), pid_); }

std::vector<std::wstring> SoundTrace::WaitForNew(size_t from, size_t count, milliseconds timeout) const {
  std::vector<std::wstring> all;
  WaitUntil([&] { all = Requests(); return all.size() >= from + count; }, timeout);
  if (all.size() <= from) return {};
  return std::vector<std::wstring>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
}

}  // namespace tyrmel::e2e
