// The session ending while the game runs: the close question is put as for
// any close request, and while it waits Windows is given the question as
// the reason why the session does not end, taken back after the answer.
// Wine's ShutdownBlockReasonCreate and ShutdownBlockReasonDestroy only log
// their calls (fixme:graphics), which is what this test reads.
#include <cstdio>

#include "tests/driver/sound_trace.h"
#include "tests/e2e/e2e_fixture.h"

namespace tyrmel::e2e {
namespace {

std::string HandleAsLogged(HWND window) {
  char text[32];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
  return text;
}

// `wineboot -e`, the end of the session as Wine does it: it asks every
// window of the prefix and waits for their answers.
class SessionEnd {
 public:
  SessionEnd() {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring exe = std::wstring(system) + L"\\wineboot.exe";
    std::wstring commandLine = L"\"" + exe + L"\" -e";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &info)) {
      process_.reset(info.hProcess);
      CloseHandle(info.hThread);
    }
  }
  bool Started() const { return process_ != nullptr; }
  // Whether wineboot has finished within the time.
  bool Ends(milliseconds timeout) const {
    return WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
  }

 private:
  UniqueHandle process_;
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(DriverTest, TheCloseQuestionAtTheSessionsEndGivesWindowsItsReasonUntilAnswered) {
  const std::wstring traceFile = SoundTrace::FileFromEnvironment();
  TyrmelApp app(BuiltGameExe(), traceFile, TempFolder(), L"fixme+graphics");
  HWND settings = app.Settings();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Visible(settings); }, 5000ms));
  ASSERT_NO_FATAL_FAILURE(StartGame(app, L"30"));
  HWND target = app.Target();
  const std::string create = "ShutdownBlockReasonCreate (" + HandleAsLogged(target) + ", " +
                             AsWineTraces(L"Неужели Вы хотите выйти из этой замечательной программы?") + ")";
  const std::string destroy = "ShutdownBlockReasonDestroy (" + HandleAsLogged(target) + ")";

  // A close request of the player's own holds up no session: no reason.
  const unsigned long long beforeClose = SizeOf(traceFile);
  PostMessageW(target, WM_SYSCOMMAND, SC_CLOSE, 0);
  auto box = WaitForMessageBox(app.Pid(), 3000ms);
  ASSERT_TRUE(box) << "no close question";
  ASSERT_TRUE(Answer(box->window, IDNO));
  EXPECT_EQ(Count(ReadShared(traceFile, beforeClose), "ShutdownBlockReason"), 0u);

  // The session's end: the reason while the question waits, gone with No.
  const unsigned long long beforeEnd = SizeOf(traceFile);
  SessionEnd refused;
  ASSERT_TRUE(refused.Started()) << "could not start wineboot -e";
  box = WaitForMessageBox(app.Pid(), 10000ms);
  ASSERT_TRUE(box) << "no close question at the session's end";
  ExpectBox(*box, kCloseText, kCloseTitle, {IDYES, IDNO}, BoxIcon::Question);
  EXPECT_TRUE(WaitUntil([&] { return Count(ReadShared(traceFile, beforeEnd), create) == 1; }, 2000ms))
      << "no reason while the question waits; the trace: " << ReadShared(traceFile, beforeEnd);
  EXPECT_EQ(Count(ReadShared(traceFile, beforeEnd), destroy), 0u) << "the reason went before the answer";
  ASSERT_TRUE(Answer(box->window, IDNO));
  EXPECT_TRUE(WaitUntil([&] { return Count(ReadShared(traceFile, beforeEnd), destroy) == 1; }, 2000ms))
      << "the reason stays after No";
  EXPECT_TRUE(refused.Ends(10000ms)) << "the session's end still waits after No";
  EXPECT_TRUE(app.Proc().Running());
  const std::string afterNo = ReadShared(traceFile, beforeEnd);
  EXPECT_LT(afterNo.find(create), afterNo.find(destroy));

  // Yes ends the program; the reason is taken back first.
  const unsigned long long beforeYes = SizeOf(traceFile);
  SessionEnd ending;
  ASSERT_TRUE(ending.Started());
  box = WaitForMessageBox(app.Pid(), 10000ms);
  ASSERT_TRUE(box) << "no close question at the second end";
  EXPECT_TRUE(WaitUntil([&] { return Count(ReadShared(traceFile, beforeYes), create) == 1; }, 2000ms));
  PressButton(Child(box->window, IDYES));
  EXPECT_TRUE(app.Proc().WaitForExit(5000ms)) << "Yes did not end the program";
  EXPECT_EQ(Count(ReadShared(traceFile, beforeYes), destroy), 1u);
  EXPECT_TRUE(ending.Ends(10000ms));
}

}  // namespace
}  // namespace tyrmel::e2e
