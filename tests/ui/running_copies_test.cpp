// The look for another running copy, with the copies made in this process
// under names of this run's own, so that no game running beside the test
// ever meets them.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "ui/running_copies.h"
#include "ui/win_handles.h"

namespace tyrmel::ui {
namespace {

// Every copy in one test must be built from the same pair, or the copies could not meet.
struct Names {
  std::wstring presence;
  std::wstring turn;
};

Names NamesOfThisRun() {
  // The process ID keeps two test programs running at the same time apart, since no two live
  // processes share one.
  const std::wstring run = std::to_wstring(GetCurrentProcessId()) + L"." +
                           std::to_wstring(::testing::UnitTest::GetInstance()->random_seed()) + L"." +
                           std::to_wstring(GetTickCount());
  return {L"Local\\TyrmelTest.Copy." + run, L"Local\\TyrmelTest.Turn." + run};
}

// The object under the presence name as another user's copy holds it: there,
// but nobody may open it.
KernelHandle UnopenableObject(const std::wstring& name) {
  ACL emptyAcl{};
  InitializeAcl(&emptyAcl, sizeof emptyAcl, ACL_REVISION);
  SECURITY_DESCRIPTOR descriptor{};
  InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
  // A DACL that is present but empty grants access to nobody. Passing a null list here instead
  // would let everybody in, and the case would no longer differ from an ordinary object.
  SetSecurityDescriptorDacl(&descriptor, TRUE, &emptyAcl, FALSE);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
  // The creator gets its handle whatever the DACL says, so this succeeds while a later open by
  // name is refused. The object lives as long as the returned handle, so the caller must keep it
  // during the look.
  return KernelHandle(CreateMutexW(&attributes, FALSE, name.c_str()));
}

enum class Other { None, Running, Ended, Unopenable };

struct OtherCase {
  const char* name;
  Other other;
  bool seen;
};

void PrintTo(const OtherCase& c, std::ostream* os) { *os << c.name; }

class RunningCopiesTest : public ::testing::TestWithParam<OtherCase> {
 protected:
  Names names_ = NamesOfThisRun();
};

TEST_P(RunningCopiesTest, SeesExactlyTheOthersThatHoldTheObjectNow) {
  const OtherCase& c = GetParam();
  // Both holders are declared outside the switch so that what a case creates outlives it and is
  // still there when self looks.
  std::unique_ptr<RunningCopies> other;
  KernelHandle foreign;
  switch (c.other) {
    case Other::None:
      break;
    case Other::Running:
      other = std::make_unique<RunningCopies>(names_.presence.c_str(), names_.turn.c_str());
      break;
    case Other::Ended:
      other = std::make_unique<RunningCopies>(names_.presence.c_str(), names_.turn.c_str());
      // Ended before self is made: the name has been in use, but nothing holds it at the time of
      // the look.
      other.reset();
      break;
    case Other::Unopenable:
      foreign = UnopenableObject(names_.presence);
      // Without the object this case would silently turn into the one with no other copy.
      ASSERT_NE(foreign, nullptr);
      break;
  }
  RunningCopies self(names_.presence.c_str(), names_.turn.c_str());
  EXPECT_EQ(self.AnotherRunning(), c.seen);
  // Looking changes nothing: the same answer again.
  EXPECT_EQ(self.AnotherRunning(), c.seen);
}

// The last argument names each case after its name field, which must therefore be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(EveryOther, RunningCopiesTest,
                         ::testing::Values(OtherCase{"NoneEver", Other::None, false},
                                           OtherCase{"OneRunning", Other::Running, true},
                                           OtherCase{"OneEnded", Other::Ended, false},
                                           OtherCase{"OneThatMayNotBeOpened", Other::Unopenable, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RunningCopies, ACopyStillHoldsTheObjectAfterItsOwnLook) {
  const Names names = NamesOfThisRun();
  RunningCopies first(names.presence.c_str(), names.turn.c_str());
  EXPECT_FALSE(first.AnotherRunning());
  // The first copy let go of the object to look, and took it back.
  RunningCopies second(names.presence.c_str(), names.turn.c_str());
  EXPECT_TRUE(second.AnotherRunning());
  // Seeing works in both directions: the copy made first also finds the one made after it.
  EXPECT_TRUE(first.AnotherRunning());
  {
    RunningCopies third(names.presence.c_str(), names.turn.c_str());
    EXPECT_TRUE(third.AnotherRunning());
  }
  EXPECT_TRUE(first.AnotherRunning()) << "the second copy runs on";
}

TEST(RunningCopies, TwoCopiesLookingAtOnceAlwaysSeeEachOther) {
  const Names names = NamesOfThisRun();
  RunningCopies a(names.presence.c_str(), names.turn.c_str());
  RunningCopies b(names.presence.c_str(), names.turn.c_str());
  std::atomic<int> missed{0};
  std::atomic<bool> go{false};
  // Both threads spin on go until they are running, so that their looks overlap as much as
  // possible.
  const auto look = [&](RunningCopies& copy) {
    while (!go) std::this_thread::yield();
    for (int i = 0; i < 2000; ++i) {
      // Both copies live through the whole loop, so each of the 4000 looks must find the other; a
      // single miss fails the test.
      if (!copy.AnotherRunning()) ++missed;
    }
  };
  std::thread first(look, std::ref(a));
  std::thread second(look, std::ref(b));
  go = true;
  // Both joins come before missed is read, and before the locals that the threads use by reference
  // go away.
  first.join();
  second.join();
  EXPECT_EQ(missed, 0) << "looks that found no other copy";
}

}  // namespace
}  // namespace tyrmel::ui
