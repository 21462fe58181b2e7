#include "sound/sound_cues.h"

#include <windows.h>
#include <mmsystem.h>

#include "platform/proc_address.h"
#include "platform/system_library.h"
#include "platform/wide.h"

namespace tyrmel::sound {

static_assert(kPlayFlags == (SND_FILENAME | SND_ASYNC), "a file name, played without waiting, nothing else");

namespace {
using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR sound, HMODULE module, DWORD flags);
}  // namespace

std::uint32_t WindowsCueSystem::ProgramFileName(char16_t* buffer, std::uint32_t capacity) {
  return GetModuleFileNameW(nullptr, platform::Wide(buffer), capacity);
}

bool WindowsCueSystem::BindPlayer() {
  // Only the system directory: a winmm.dll planted beside the program or in
  // the working directory must never be loaded.
  platform::UniqueModule winmm = platform::LoadSystemLibrary(L"winmm.dll");
  if (!winmm) return false;
  const auto entry = platform::ProcAddress<Entry>(winmm.get(), "PlaySoundW");
  // Pinned, so that no FreeLibrary anywhere can unload winmm while its
  // thread still plays a cue; the module is never released by us either.
  HMODULE pinned = nullptr;
  if (!entry || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                    reinterpret_cast<LPCWSTR>(entry), &pinned)) {
    return false;
  }
  static_cast<void>(winmm.release());
  playSound_ = entry;
  return true;
}

void WindowsCueSystem::Play(const std::u16string& path, std::uint32_t flags) {
  auto playSound = reinterpret_cast<PlaySoundFunction>(playSound_);
  // The result tells nothing the game could act on.
  static_cast<void>(playSound(platform::Wide(path), nullptr, flags));
}

}  // namespace tyrmel::sound
