// The DPI settings in the built game's embedded manifest, read by the
// system's own reader of activation contexts (as the loader and user32 read
// them), and what each Windows makes of them by the documented rules.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kSettings2005 = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
constexpr const wchar_t* kSettings2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

std::wstring Trimmed(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

class GameManifest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t exe[MAX_PATH * 4] = {};
    const DWORD length = GetEnvironmentVariableW(L"TYRMEL_GAME_EXE", exe, MAX_PATH * 4);
    ASSERT_TRUE(length > 0 && length < MAX_PATH * 4) << "TYRMEL_GAME_EXE names no game";
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = exe;
    request.lpResourceName = MAKEINTRESOURCEW(1);
    context_ = CreateActCtxW(&request);
    ASSERT_NE(context_, INVALID_HANDLE_VALUE) << "no manifest in the game, error " << GetLastError();
  }
  void TearDown() override {
    if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
  }

  // A setting as the system reads it; empty when the manifest does not
  // have it in that namespace.
  std::wstring Setting(const wchar_t* space, const wchar_t* name) const {
    wchar_t value[256] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context_, space, name, value, 256, &written)) return {};
    return value;
  }

  HANDLE context_ = INVALID_HANDLE_VALUE;
};

TEST_F(GameManifest, DeclaresTheDocumentedFallbackList) {
  EXPECT_EQ(Setting(kSettings2016, L"dpiAwareness"), L"PerMonitorV2, PerMonitor");
  EXPECT_EQ(Setting(kSettings2005, L"dpiAware"), L"true/pm");
}

enum class Mode { Unaware, System, PerMonitorV1, PerMonitorV2 };

const char* Name(Mode mode) {
  switch (mode) {
    case Mode::Unaware: return "unaware (stretched, blurred)";
    case Mode::System: return "system-aware";
    case Mode::PerMonitorV1: return "per-monitor v1";
    case Mode::PerMonitorV2: return "per-monitor v2";
  }
  return "?";
}

struct WindowsRow {
  const char* windows;
  bool readsDpiAwareness;            // Windows 10 1607 on; it then ignores dpiAware
  std::vector<const wchar_t*> knows;  // the dpiAwareness values it knows
  bool perMonitorFromDpiAware;       // Windows 8.1 on
  Mode expected;                     // what the README promises
};

// dpiAware: "true" is system-aware everywhere; "true/pm" is per-monitor
// where Windows has it (8.1 on) and system-aware before.
Mode FromDpiAware(const std::wstring& value, const WindowsRow& row) {
  const std::wstring v = Lower(Trimmed(value));
  if (v == L"true") return Mode::System;
  if (v == L"true/pm") return row.perMonitorFromDpiAware ? Mode::PerMonitorV1 : Mode::System;
  if (v == L"per monitor") return row.perMonitorFromDpiAware ? Mode::PerMonitorV1 : Mode::Unaware;
  return Mode::Unaware;
}

// dpiAwareness: the first value of the list that this Windows knows; an
// element with none that it knows makes the program unaware.
Mode FromDpiAwareness(const std::wstring& list, const WindowsRow& row) {
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(L',', start), list.size());
    const std::wstring value = Lower(Trimmed(list.substr(start, comma - start)));
    for (const wchar_t* known : row.knows) {
      if (value != Lower(known)) continue;
      if (value == L"unaware") return Mode::Unaware;
      if (value == L"system") return Mode::System;
      if (value == L"permonitor") return Mode::PerMonitorV1;
      if (value == L"permonitorv2") return Mode::PerMonitorV2;
    }
    start = comma + 1;
  }
  return Mode::Unaware;
}

TEST_F(GameManifest, EachWindowsGetsTheModeTheReadmePromises) {
  const std::wstring awareness = Setting(kSettings2016, L"dpiAwareness");
  const std::wstring aware = Setting(kSettings2005, L"dpiAware");
  const WindowsRow rows[] = {
      {"Windows 7 and 8", false, {}, false, Mode::System},
      {"Windows 8.1 and 10 before 1607", false, {}, true, Mode::PerMonitorV1},
      {"Windows 10 1607", true, {L"Unaware", L"System", L"PerMonitor"}, true, Mode::PerMonitorV1},
      {"Windows 10 1703 on, 11", true, {L"Unaware", L"System", L"PerMonitor", L"PerMonitorV2"}, true,
       Mode::PerMonitorV2},
  };
  for (const WindowsRow& row : rows) {
    const Mode got = row.readsDpiAwareness && !awareness.empty() ? FromDpiAwareness(awareness, row)
                                                                 : FromDpiAware(aware, row);
    EXPECT_STREQ(Name(got), Name(row.expected)) << row.windows;
  }
}

}  // namespace
