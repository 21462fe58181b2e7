#include "sound/cue_player.h"

namespace tyrmel::sound {

std::u16string CuePath(std::u16string_view folder, std::u16string_view fileName) {
  std::u16string path;
  path.reserve(folder.size() + kSoundsFolderPart.size() + fileName.size());
  path.append(folder).append(kSoundsFolderPart).append(fileName);
  return path;
}

void CuePlayer::PlayWave(CueSystem& system, std::u16string_view fileName) {
  if (binding_ == Binding::NotTried) {
    binding_ = system.BindPlayer() ? Binding::Bound : Binding::Unavailable;
  }
  if (binding_ != Binding::Bound) return;
  // Asked anew every time: nothing of the path outlives the call.
  const auto programFile = platform::ReadProgramFileName(system);
  if (!programFile) return;
  const auto folder = platform::FolderOfFile(*programFile);
  // Without the program's folder there is no path that is not relative to
  // the working directory, so rather no cue than a wrong file.
  if (!folder) return;
  system.Play(CuePath(*folder, fileName), kPlayFlags);
}

}  // namespace tyrmel::sound
