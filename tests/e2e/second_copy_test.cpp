// A second copy while one plays: it shows its settings window as usual and
// warns only when its target window is made; the first plays on.
#include "e2e_fixture.h"

namespace tyrmel::e2e {
namespace {

enum class Start { Ok, PictureChoice };

void PrintTo(Start s, std::ostream* os) { *os << (s == Start::Ok ? "Ok" : "PictureChoice"); }

class SecondCopyTest : public E2ETest, public ::testing::WithParamInterface<Start> {
 protected:
  void ExpectFirstPlaysOn() {
    EXPECT_TRUE(App().Proc().Running());
    for (HWND box : MessageBoxes(App().Pid())) {
      ADD_FAILURE() << "the first copy shows a box: " << Utf8(Text(box)) << ": " << Utf8(ReadMessageBox(box).text);
    }
    const std::optional<int> now = App().TimeLeftValue();
    ASSERT_TRUE(now);
    EXPECT_TRUE(WaitUntil([&] { auto t = App().TimeLeftValue(); return t && *t < *now; }, 3000ms))
        << "the first copy's countdown stopped";
  }
};

TEST_P(SecondCopyTest, WarnsWhenItsGameWindowIsMadeAndOkEndsIt) {
  StartGame(L"30");
  auto second = Launch();
  HWND settings = second->Settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(Visible(settings));
  EXPECT_TRUE(MessageBoxes(second->Pid()).empty()) << "the warning must wait for the game window";

  if (GetParam() == Start::Ok) {
    second->PressOk();
  } else {
    ASSERT_TRUE(second->ClickControl(Child(settings, IDC_IMAGE7)));
  }
  auto warning = WaitForMessageBox(second->Pid(), 4000ms);
  ASSERT_TRUE(warning) << "no single-instance warning";
  ExpectBox(*warning, kWarningText, kWarningTitle, {IDOK}, BoxIcon::Exclamation);
  // Its game was set up before the check, and its window is never seen.
  HWND secondTarget = second->Target();
  ASSERT_NE(secondTarget, nullptr);
  EXPECT_FALSE(Visible(secondTarget));
  EXPECT_EQ(Utf8(second->HitCount()), "0");
  EXPECT_FALSE(second->TimeLeft().empty());
  ExpectFirstPlaysOn();

  ASSERT_TRUE(Answer(warning->window, IDOK));
  ExpectEndsAtOnce(*second, {warning->window});
  ExpectFirstPlaysOn();
}

INSTANTIATE_TEST_SUITE_P(BothStarts, SecondCopyTest, ::testing::Values(Start::Ok, Start::PictureChoice),
                         [](const auto& info) { return info.param == Start::Ok ? "Ok" : "PictureChoice"; });

TEST_F(E2ETest, ASecondCopyCancelledFromItsSettingsEndsWithoutWarning) {
  StartGame(L"30");
  auto second = Launch();
  ASSERT_NE(second->Settings(), nullptr);
  second->PressCancel();
  ExpectEndsAtOnce(*second);
  EXPECT_TRUE(App().Proc().Running());
  EXPECT_TRUE(MessageBoxes(App().Pid()).empty());
}

TEST_F(E2ETest, ASecondCopysWarningLeftOpenIsJoinedByItsQuestion) {
  StartGame(L"30");
  auto second = Launch();
  ASSERT_TRUE(second->TypeGameLength(L"1"));
  second->PressOk();
  auto warning = WaitForMessageBox(second->Pid(), 4000ms);
  ASSERT_TRUE(warning);
  ASSERT_EQ(Utf8(warning->text), kWarningText);
  // Its unseen game runs on under the warning and reaches its question.
  auto question = WaitForMessageBox(second->Pid(), 4000ms, {warning->window});
  ASSERT_TRUE(question) << "the second copy's game stopped under the warning";
  ExpectBox(*question, ResultText(0), kGameTitle, {IDYES, IDNO}, BoxIcon::Question);
  ASSERT_TRUE(Answer(question->window, IDNO));
  ExpectEndsAtOnce(*second, {warning->window, question->window});
  EXPECT_TRUE(App().Proc().Running());
  EXPECT_TRUE(MessageBoxes(App().Pid()).empty());
}

}  // namespace
}  // namespace tyrmel::e2e
