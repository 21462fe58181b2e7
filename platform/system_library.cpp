#include "platform/system_library.h"

#include "platform/proc_address.h"
#include "platform/wide.h"

namespace tyrmel::platform {

LibraryLoader::Loaded WindowsLoader::LoadFromSystemFolder(const std::u16string& name) {
  Loaded loaded;
  loaded.module = LoadLibraryExW(Wide(name), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!loaded.module) loaded.error = GetLastError();
  return loaded;
}

std::uint32_t WindowsLoader::SystemFolder(char16_t* buffer, std::uint32_t capacity) {
  return GetSystemDirectoryW(Wide(buffer), capacity);
}

LibraryLoader::Module WindowsLoader::LoadFullPath(const std::u16string& path) { return LoadLibraryW(Wide(path)); }

UniqueModule LoadSystemLibrary(const wchar_t* name) {
  WindowsLoader loader;
  return UniqueModule(
      static_cast<HMODULE>(platform::LoadSystemLibrary(loader, Utf16(name))));
}

void RestrictDllSearchToSystemFolder() {
  // Looked up, not imported: the exe must start where kernel32 lacks it.
  using Fn = BOOL(WINAPI*)(DWORD);
  const auto setDefault = ProcAddress<Fn>(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
  if (setDefault) setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace tyrmel::platform
