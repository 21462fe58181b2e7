// Loading a system DLL, with the system replaced by a fake that keeps the
// contracts of LoadLibraryExW, GetSystemDirectoryW and LoadLibraryW and
// writes down every call it gets.
#include "platform/library_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tyrmel::platform {
namespace {

// Stand-ins for module handles: only their identity matters.
int flagCopy;
int pathCopy;
LibraryLoader::Module const kByFlag = &flagCopy;
LibraryLoader::Module const kByPath = &pathCopy;

constexpr std::uint32_t kModNotFound = 126;   // ERROR_MOD_NOT_FOUND
constexpr std::uint32_t kAccessDenied = 5;    // ERROR_ACCESS_DENIED
constexpr std::uint32_t kBadExeFormat = 193;  // ERROR_BAD_EXE_FORMAT

class FakeLoader : public LibraryLoader {
 public:
  Loaded byFlag;
  std::u16string systemFolder;  // empty: the query fails
  Module byPath = nullptr;
  std::vector<std::u16string> calls;
  std::vector<std::uint32_t> capacities;

  Loaded LoadFromSystemFolder(const std::u16string& name) override {
    calls.push_back(u"flag " + name);
    return byFlag;
  }
  std::uint32_t SystemFolder(char16_t* buffer, std::uint32_t capacity) override {
    calls.push_back(u"folder");
    capacities.push_back(capacity);
    if (systemFolder.empty()) return 0;
    const auto size = static_cast<std::uint32_t>(systemFolder.size());
    // Like Windows: a folder that does not fit is not written, and the size
    // it needs, with its null, comes back.
    if (size >= capacity) return size + 1;
    std::copy(systemFolder.begin(), systemFolder.end(), buffer);
    buffer[size] = u'\0';
    return size;
  }
  Module LoadFullPath(const std::u16string& path) override {
    calls.push_back(u"path " + path);
    return byPath;
  }
};

struct LoadCase {
  const char* what;
  LibraryLoader::Loaded byFlag;
  std::u16string systemFolder;
  LibraryLoader::Module byPath;
  LibraryLoader::Module expected;
  std::vector<std::u16string> calls;
};

std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

std::vector<std::string> Narrow(const std::vector<std::u16string>& texts) {
  std::vector<std::string> out;
  for (const auto& text : texts) out.push_back(Narrow(text));
  return out;
}

TEST(LoadSystemLibraryTest, TheFlagFirstTheFullPathOnlyWhereTheFlagIsRefused) {
  const std::u16string system32 = u"C:\\Windows\\system32";
  const LoadCase cases[] = {
      {"the flag loads it: nothing else is tried", {kByFlag, 0}, system32, kByPath, kByFlag,
       {u"flag shcore.dll"}},
      {"flag refused: the full path in the system folder", {nullptr, kFlagRefused}, system32, kByPath, kByPath,
       {u"flag shcore.dll", u"folder", u"path C:\\Windows\\system32\\shcore.dll"}},
      {"flag refused and the full path fails too", {nullptr, kFlagRefused}, system32, nullptr, nullptr,
       {u"flag shcore.dll", u"folder", u"path C:\\Windows\\system32\\shcore.dll"}},
      {"flag refused, system folder at a drive root keeps one backslash", {nullptr, kFlagRefused}, u"C:\\",
       kByPath, kByPath, {u"flag shcore.dll", u"folder", u"path C:\\shcore.dll"}},
      {"flag refused and no system folder: no bare name either", {nullptr, kFlagRefused}, u"", kByPath, nullptr,
       {u"flag shcore.dll", u"folder"}},
      {"not in the system folder (Windows 7 has no shcore)", {nullptr, kModNotFound}, system32, kByPath, nullptr,
       {u"flag shcore.dll"}},
      {"access denied: no second try", {nullptr, kAccessDenied}, system32, kByPath, nullptr, {u"flag shcore.dll"}},
      {"not a DLL of this machine: no second try", {nullptr, kBadExeFormat}, system32, kByPath, nullptr,
       {u"flag shcore.dll"}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    FakeLoader loader;
    loader.byFlag = c.byFlag;
    loader.systemFolder = c.systemFolder;
    loader.byPath = c.byPath;
    EXPECT_EQ(LoadSystemLibrary(loader, u"shcore.dll"), c.expected);
    EXPECT_EQ(Narrow(loader.calls), Narrow(c.calls));
  }
}

TEST(LoadSystemLibraryTest, ASystemFolderLongerThanMaxPathIsReadWhole) {
  const std::u16string folder = u"D:\\" + std::u16string(400, u'w') + u"\\system32";
  FakeLoader loader;
  loader.byFlag = {nullptr, kFlagRefused};
  loader.systemFolder = folder;
  loader.byPath = kByPath;

  EXPECT_EQ(LoadSystemLibrary(loader, u"winmm.dll"), kByPath);
  ASSERT_EQ(loader.calls.size(), 4u);
  EXPECT_EQ(Narrow(loader.calls.back()), "path D:\\" + std::string(400, 'w') + "\\system32\\winmm.dll");
  // The first buffer of MAX_PATH, then exactly the size the system asked for.
  EXPECT_EQ(loader.capacities, (std::vector<std::uint32_t>{260, 413}));
}

TEST(ReadSystemFolderTest, AFailedQueryGivesNoFolder) {
  FakeLoader loader;
  EXPECT_EQ(ReadSystemFolder(loader), u"");
  EXPECT_EQ(loader.capacities.size(), 1u);
}

}  // namespace
}  // namespace tyrmel::platform
