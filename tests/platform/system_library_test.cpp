// The system's own calls behind the search, under Wine or Windows: where the
// search flag is refused, the copy in the system folder is what loads.
#include "platform/system_library.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace tyrmel::platform {
namespace {

// The real calls, with only the flag refused as an un-updated Windows 7
// refuses it.
class FlagRefusingLoader : public WindowsLoader {
 public:
  std::vector<std::u16string> fullPaths;

  Loaded LoadFromSystemFolder(const std::u16string&) override { return {nullptr, kFlagRefused}; }
  Module LoadFullPath(const std::u16string& path) override {
    fullPaths.push_back(path);
    return WindowsLoader::LoadFullPath(path);
  }
};

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

std::wstring FileOf(HMODULE module) {
  std::wstring name(MAX_PATH, L'\0');
  name.resize(GetModuleFileNameW(module, name.data(), MAX_PATH));
  return name;
}

TEST(SystemLibraryTest, WhereTheFlagIsRefusedTheSystemFoldersCopyIsLoadedByItsFullPath) {
  wchar_t folder[MAX_PATH];
  const std::wstring expected = std::wstring(folder, GetSystemDirectoryW(folder, MAX_PATH)) + L"\\winmm.dll";
  FlagRefusingLoader loader;
  const UniqueModule winmm(static_cast<HMODULE>(LoadSystemLibrary(loader, u"winmm.dll")));
  ASSERT_TRUE(winmm);
  ASSERT_EQ(loader.fullPaths.size(), 1u);
  EXPECT_EQ(Lower(reinterpret_cast<const wchar_t*>(loader.fullPaths[0].c_str())), Lower(expected));
  EXPECT_EQ(Lower(FileOf(winmm.get())), Lower(expected));
}

TEST(SystemLibraryTest, ADllThatTheSystemFolderLacksIsNotLoaded) {
  EXPECT_FALSE(LoadSystemLibrary(L"tyrmel-no-such-library.dll"));
}

}  // namespace
}  // namespace tyrmel::platform
