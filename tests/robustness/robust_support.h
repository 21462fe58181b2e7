#pragma once
// What the robustness tests share beyond the e2e driver: copies of the game
// in folders of their own, texts entered the way a player enters them, the
// target's place in twips, and what the running process uses.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/driver/message_box.h"
#include "tests/e2e/driver/text.h"
#include "tests/e2e/driver/tyrmel_app.h"
#include "tests/e2e/driver/wait.h"
#include "tests/e2e/driver/window_query.h"

namespace tyrmel::robust {

using e2e::milliseconds;
using namespace std::chrono_literals;

// The game as built, and the Sounds folder beside it.
std::wstring BuiltGameExe();
std::wstring BuiltSoundsFolder();

// The path the program must hand to PlaySound for a cue: the folder of the
// exe, then "\Sounds\", then the name. At a drive root the folder keeps its
// backslash ("Y:\"), so two stand in a row there.
std::wstring ExpectedCuePath(std::wstring_view exe, std::wstring_view fileName);

// A folder of the test's own under the temp folder, removed with all it holds.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::wstring_view name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::wstring& Path() const { return path_; }
  std::wstring operator/(std::wstring_view name) const { return path_ + L"\\" + std::wstring(name); }

 private:
  std::wstring path_;
};

void RemoveTree(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const std::string& bytes);
std::optional<std::string> ReadBytes(const std::wstring& path);
// Copies the built exe into `folder` and, if asked, its Sounds folder beside it.
std::wstring CopyGameInto(const std::wstring& folder, bool withSounds);

// Replaces whatever txtTime holds with `text`, as a player does: a press in
// the field, the old text selected and deleted, the new one typed (or, past
// a few hundred characters, pasted from the clipboard).
bool EnterGameLength(e2e::TyrmelApp& app, std::wstring_view text);

// The target window's inner area at the screen's DPI, in twips, and the
// target's place in it.
int ScreenDpi();
int PixelsToTwips(int pixels);
int TwipsToPixels(int twips);  // rounded as the program rounds
RECT TargetInClient(e2e::TyrmelApp& app);

// Resizes the target window from outside, as a drag of its frame does, so
// that its inner area is as near to the asked size as the frame allows.
SIZE SetClientSize(HWND window, int width, int height);

// What the process holds, as far as the platform tells another process.
struct Usage {
  SIZE_T workingSet = 0;
  SIZE_T privateBytes = 0;  // the commit charge (PagefileUsage)
  size_t windows = 0;       // top-level windows and all their descendants
  // GetGuiResources where the platform implements it; under Wine, which
  // does not, the GDI objects are counted in the process's own handle table.
  std::optional<DWORD> gdiObjects;
  const char* gdiSource = "";
  std::optional<DWORD> userObjects;
};
Usage Measure(e2e::TyrmelApp& app);
std::string Describe(const Usage& usage);

std::vector<std::string> Utf8All(const std::vector<std::wstring>& texts);

// Enters the length, presses OK and waits for the first game in view.
void StartGame(e2e::TyrmelApp& app, std::wstring_view length);
// The program runs, shows no box, and its countdown moves on.
void ExpectPlaysOn(e2e::TyrmelApp& app);

// Every robustness test starts from a display with no copy of the game on it
// and a sound trace to read.
class RobustTest : public ::testing::Test {
 protected:
  void SetUp() override;

  std::unique_ptr<e2e::TyrmelApp> Launch(const std::wstring& exe = BuiltGameExe(),
                                         const std::wstring& workDir = e2e::TempFolder());
};

}  // namespace tyrmel::robust
