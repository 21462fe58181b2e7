// The path of a cue and the binding of the play function, with the system
// replaced by a fake that keeps GetModuleFileNameW's contract.
#include "sound/cue_player.h"

#include "platform/program_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tyrmel::sound {
namespace {

// Answers the player and the file name reader from fields that a test sets, and records what it
// was asked. A test may change programFile or bindSucceeds between two cues, then read bindCalls,
// capacities and played to see the effect.
class FakeSystem : public CueSystem {
 public:
  std::u16string programFile;  // empty: the query fails
  bool bindSucceeds = true;
  int bindCalls = 0;
  std::vector<std::uint32_t> capacities;
  std::vector<std::pair<std::u16string, std::uint32_t>> played;

  std::uint32_t ProgramFileName(char16_t* buffer, std::uint32_t capacity) override {
    capacities.push_back(capacity);
    // Zero stands for a failed query. Leaving here on a zero capacity also keeps capacity - 1
    // below from wrapping round to the largest unsigned value.
    if (programFile.empty() || capacity == 0) return 0;
    const auto size = static_cast<std::uint32_t>(programFile.size());
    // Like Windows: a name that does not fit is cut, terminated, and the
    // capacity itself comes back.
    const std::uint32_t copied = std::min(size, capacity - 1);
    std::copy_n(programFile.begin(), copied, buffer);
    buffer[copied] = u'\0';
    // A name of 260 characters gives 260 both for capacity 260, where 259 were copied, and for
    // capacity 261, where it fitted. The caller can tell the two apart only by comparing the
    // result with its capacity.
    return size < capacity ? size : capacity;
  }
  bool BindPlayer() override {
    ++bindCalls;
    return bindSucceeds;
  }
  void Play(const std::u16string& path, std::uint32_t flags) override { played.emplace_back(path, flags); }
};

struct PathCase {
  const char* what;
  std::u16string programFile;
  std::u16string cue;
  std::u16string expected;
};

TEST(CuePathTest, FolderOfTheProgramFileThenSoundsThenTheName) {
  // 3 + 300 + 1 + 300 makes a folder of 604 characters, well over twice MAX_PATH.
  const std::u16string longFolder = u"C:\\" + std::u16string(300, u'a') + u"\\" + std::u16string(300, u'b');
  const PathCase cases[] = {
      {"plain folder", u"C:\\Games\\Tyrmel\\tyrmel.exe", u"yes.WAV", u"C:\\Games\\Tyrmel\\Sounds\\yes.WAV"},
      {"drive root keeps its backslash, so two in a row", u"D:\\tyrmel.exe", u"yes.WAV",
       u"D:\\\\Sounds\\yes.WAV"},
      {"Cyrillic folder", u"C:\\Игры\\Тырмель ёж\\tyrmel.exe", u"mimo.WAV",
       u"C:\\Игры\\Тырмель ёж\\Sounds\\mimo.WAV"},
      {"UNC folder", u"\\\\server\\games\\Тырмель\\tyrmel.exe", u"yes.WAV",
       u"\\\\server\\games\\Тырмель\\Sounds\\yes.WAV"},
      {"root of a UNC share is no drive root", u"\\\\server\\games\\tyrmel.exe", u"mimo.WAV",
       u"\\\\server\\games\\Sounds\\mimo.WAV"},
      {"folder longer than MAX_PATH is not cut", longFolder + u"\\tyrmel.exe", u"yes.WAV",
       longFolder + u"\\Sounds\\yes.WAV"},
      {"the name is passed unchecked", u"C:\\Games\\tyrmel.exe", u"..\\other.wav",
       u"C:\\Games\\Sounds\\..\\other.wav"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeSystem system;
    system.programFile = c.programFile;
    CuePlayer player;
    player.PlayWave(system, c.cue);
    // An assertion that ends the test, because the next lines index the first entry.
    ASSERT_EQ(system.played.size(), 1u);
    EXPECT_EQ(system.played[0].first, c.expected);
    EXPECT_EQ(system.played[0].second, 0x20001u) << "SND_FILENAME | SND_ASYNC, nothing else";
  }
}

TEST(CuePathTest, TheFolderIsAskedAfreshOnEveryCue) {
  FakeSystem system;
  CuePlayer player;
  system.programFile = u"C:\\First\\tyrmel.exe";
  player.PlayWave(system, u"yes.WAV");
  // The same player goes on with a new folder, so a path kept from the first cue would show up as
  // C:\First in the second.
  system.programFile = u"E:\\Second\\tyrmel.exe";
  player.PlayWave(system, u"mimo.WAV");
  ASSERT_EQ(system.played.size(), 2u);
  EXPECT_EQ(system.played[0].first, u"C:\\First\\Sounds\\yes.WAV");
  EXPECT_EQ(system.played[1].first, u"E:\\Second\\Sounds\\mimo.WAV");
}

TEST(CuePathTest, NoCueWithoutTheProgramFolder) {
  // A failed query, or a name without any folder, must not turn into a path
  // relative to the working directory.
  for (const std::u16string& programFile : {std::u16string(), std::u16string(u"tyrmel.exe")}) {
    FakeSystem system;
    system.programFile = programFile;
    CuePlayer player;
    player.PlayWave(system, u"yes.WAV");
    // Prints the length, because the empty name of the first round would leave nothing to see in
    // the message.
    EXPECT_TRUE(system.played.empty()) << programFile.size() << " characters";
  }
  // And a later cue, once the folder is known again, plays as usual.
  FakeSystem system;
  CuePlayer player;
  // programFile is still empty here, so this cue is dropped. The size of 1 below thus proves both
  // the drop and the recovery.
  player.PlayWave(system, u"yes.WAV");
  system.programFile = u"C:\\Games\\tyrmel.exe";
  player.PlayWave(system, u"yes.WAV");
  ASSERT_EQ(system.played.size(), 1u);
  EXPECT_EQ(system.played[0].first, u"C:\\Games\\Sounds\\yes.WAV");
}

TEST(ProgramFileNameTest, BufferGrowsUntilTheNameFits) {
  FakeSystem system;
  // 3 + 1000 + 11 makes 1014 characters, too many for 260 and 520; 1040 holds them with the
  // terminator.
  system.programFile = u"C:\\" + std::u16string(1000, u'x') + u"\\tyrmel.exe";
  const auto name = platform::ReadProgramFileName(system);
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(*name, system.programFile);
  EXPECT_EQ(system.capacities, (std::vector<std::uint32_t>{260, 520, 1040}));
}

TEST(ProgramFileNameTest, ANameOfExactlyTheCapacityCountsAsCut) {
  // 260 characters need 261 with the terminator: Windows answers 260 and
  // the name must be asked again with more room.
  FakeSystem system;
  system.programFile = u"C:\\" + std::u16string(246, u'y') + u"\\tyrmel.exe";
  ASSERT_EQ(system.programFile.size(), 260u);
  const auto name = platform::ReadProgramFileName(system);
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(*name, system.programFile);
  // The second entry shows that an answer equal to the capacity was taken as a cut name and not as
  // a complete one of that length.
  EXPECT_EQ(system.capacities, (std::vector<std::uint32_t>{260, 520}));
}

TEST(ProgramFileNameTest, GivesUpOnANameThatNeverFits) {
  // Claims at every size that the buffer was too small, and fills it without a terminator, so a
  // reader that trusted the content would run past its end.
  class EndlessName : public FakeSystem {
   public:
    std::uint32_t ProgramFileName(char16_t* buffer, std::uint32_t capacity) override {
      capacities.push_back(capacity);
      std::fill_n(buffer, capacity, u'z');
      return capacity;
    }
  } system;
  EXPECT_FALSE(platform::ReadProgramFileName(system).has_value());
  // It stops, and only after room for the longest path Windows allows.
  ASSERT_FALSE(system.capacities.empty());
  // Doubling from 260 passes 32767 at the eighth request, with 33280, so a limit of ten leaves a
  // little room.
  EXPECT_LT(system.capacities.size(), 10u);
  EXPECT_GT(system.capacities.back(), 32767u);
  CuePlayer player;
  // Binding succeeds in this fake by default, so it is the missing name alone that keeps the cue
  // from playing.
  player.PlayWave(system, u"yes.WAV");
  EXPECT_TRUE(system.played.empty());
}

TEST(CueBindingTest, BoundByTheFirstCueAndOnlyOnce) {
  FakeSystem system;
  system.programFile = u"C:\\Games\\tyrmel.exe";
  CuePlayer player;
  EXPECT_EQ(system.bindCalls, 0) << "nothing is bound before a cue is asked for";
  for (int i = 0; i < 3; ++i) player.PlayWave(system, u"yes.WAV");
  EXPECT_EQ(system.bindCalls, 1);
  EXPECT_EQ(system.played.size(), 3u);
}

TEST(CueBindingTest, AfterAFailedBindingEveryCueDoesNothingAndItIsNotRetried) {
  FakeSystem system;
  system.programFile = u"C:\\Games\\tyrmel.exe";
  system.bindSucceeds = false;
  CuePlayer player;
  // This cue uses up the single attempt at binding. Were it repeated, the next cue would bind and
  // play, and both expectations at the end would fail.
  player.PlayWave(system, u"yes.WAV");
  system.bindSucceeds = true;  // too late: binding is tried once
  player.PlayWave(system, u"mimo.WAV");
  player.PlayWave(system, u"yes.WAV");
  EXPECT_EQ(system.bindCalls, 1);
  EXPECT_TRUE(system.played.empty());
}

}  // namespace
}  // namespace tyrmel::sound
