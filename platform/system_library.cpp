#include "platform/system_library.h"

namespace tyrmel::platform {

namespace {

const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

}  // namespace

LibraryLoader::Loaded WindowsLoader::LoadFromSystemFolder(const std::u16string& name) {
  Loaded loaded;
  loaded.module = LoadLibraryExW(Wide(name), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!loaded.module) loaded.error = GetLastError();
  return loaded;
}

std::uint32_t WindowsLoader::SystemFolder(char16_t* buffer, std::uint32_t capacity) {
  return GetSystemDirectoryW(reinterpret_cast<wchar_t*>(buffer), capacity);
}

LibraryLoader::Module WindowsLoader::LoadFullPath(const std::u16string& path) { return LoadLibraryW(Wide(path)); }

UniqueModule LoadSystemLibrary(const wchar_t* name) {
  WindowsLoader loader;
  return UniqueModule(
      static_cast<HMODULE>(platform::LoadSystemLibrary(loader, reinterpret_cast<const char16_t*>(name))));
}

void RestrictDllSearchToSystemFolder() {
  // Looked up, not imported: the exe must start where kernel32 lacks it.
  using Fn = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (!kernel32) return;
  // Through void(*)() so that GCC accepts the change of signature.
  const auto setDefault = reinterpret_cast<Fn>(
      reinterpret_cast<void (*)()>(GetProcAddress(kernel32, "SetDefaultDllDirectories")));
  if (setDefault) setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace tyrmel::platform
