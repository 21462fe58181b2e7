#pragma once
// The hit and miss cues: WAV files in the Sounds folder beside the program
// file, played by winmm without holding up the caller.
#include <string_view>

#include "sound/cue_player.h"

namespace tyrmel::sound {

class SoundCues {
 public:
  // Touches nothing: winmm is bound by the first cue.
  SoundCues() = default;

  // Plays the program's folder + "\Sounds\" + fileName and returns at once;
  // nothing is reported, whatever becomes of the sound.
  void PlayWave(std::u16string_view fileName);

 private:
  // PlaySoundW, kept as a plain function pointer so that this header needs
  // no windows.h; winmm itself stays loaded until the process ends.
  using Entry = void (*)();
  Entry playSound_ = nullptr;
  CuePlayer player_;
};

}  // namespace tyrmel::sound
