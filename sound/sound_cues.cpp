#include "sound/sound_cues.h"

#include <windows.h>
#include <mmsystem.h>

#include "platform/system_library.h"

namespace tyrmel::sound {

static_assert(kPlayFlags == (SND_FILENAME | SND_ASYNC), "a file name, played without waiting, nothing else");

namespace {
using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR sound, HMODULE module, DWORD flags);
}  // namespace

std::uint32_t WindowsCueSystem::ProgramFileName(char16_t* buffer, std::uint32_t capacity) {
  return GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(buffer), capacity);
}

bool WindowsCueSystem::BindPlayer() {
  // Only the system directory: a winmm.dll planted beside the program or in
  // the working directory must never be loaded.
  platform::UniqueModule winmm = platform::LoadSystemLibrary(L"winmm.dll");
  if (!winmm) return false;
  FARPROC entry = GetProcAddress(winmm.get(), "PlaySoundW");
  // Pinned, so that no FreeLibrary anywhere can unload winmm while its
  // thread still plays a cue; the module is never released by us either.
  HMODULE pinned = nullptr;
  if (!entry || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                    reinterpret_cast<LPCWSTR>(entry), &pinned)) {
    return false;
  }
  static_cast<void>(winmm.release());
  playSound_ = reinterpret_cast<Entry>(entry);
  return true;
}

void WindowsCueSystem::Play(const std::u16string& path, std::uint32_t flags) {
  auto playSound = reinterpret_cast<PlaySoundFunction>(playSound_);
  // The result tells nothing the game could act on.
  static_cast<void>(playSound(reinterpret_cast<const wchar_t*>(path.c_str()), nullptr, flags));
}

}  // namespace tyrmel::sound
