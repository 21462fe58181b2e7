#include "sound/sound_cues.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/system_library.h"

namespace tyrmel::sound {

namespace {

using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR sound, HMODULE module, DWORD flags);

// The Windows side of a cue, made for one call from SoundCues' own state.
class WindowsCueSystem final : public CueSystem {
 public:
  explicit WindowsCueSystem(void (*&entry)()) : entry_(entry) {}

  std::uint32_t ProgramFileName(char16_t* buffer, std::uint32_t capacity) override {
    return GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(buffer), capacity);
  }

  bool BindPlayer() override {
    // Only the system directory: a winmm.dll planted beside the program or in
    // the working directory must never be loaded.
    platform::UniqueModule winmm = platform::LoadSystemLibrary(L"winmm.dll");
    if (!winmm) return false;
    FARPROC entry = GetProcAddress(winmm.get(), "PlaySoundW");
    // Pinned, so that no FreeLibrary anywhere can unload winmm while its
    // thread still plays a cue; the module is never released by us either.
    HMODULE pinned = nullptr;
    if (!entry || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN |
                                          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                      reinterpret_cast<LPCWSTR>(entry), &pinned)) {
      return false;
    }
    static_cast<void>(winmm.release());
    entry_ = reinterpret_cast<void (*)()>(entry);
    return true;
  }

  void Play(const std::u16string& path, std::uint32_t flags) override {
    auto playSound = reinterpret_cast<PlaySoundFunction>(entry_);
    // The result tells nothing the game could act on.
    static_cast<void>(playSound(reinterpret_cast<const wchar_t*>(path.c_str()), nullptr, flags));
  }

 private:
  void (*&entry_)();
};

}  // namespace

void SoundCues::PlayWave(std::u16string_view fileName) {
  WindowsCueSystem system(playSound_);
  player_.PlayWave(system, fileName);
}

}  // namespace tyrmel::sound
