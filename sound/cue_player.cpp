#include "sound/cue_player.h"

namespace tyrmel::sound {

namespace {
constexpr std::uint32_t kFirstCapacity = 260;
// Windows paths end at 32767 characters; past that the name can never fit.
constexpr std::uint32_t kLastCapacity = 32768;
}  // namespace

std::optional<std::u16string> ReadProgramFileName(CueSystem& system) {
  std::u16string buffer;
  for (std::uint32_t capacity = kFirstCapacity;; capacity *= 2) {
    buffer.assign(capacity, u'\0');
    const std::uint32_t written = system.ProgramFileName(buffer.data(), capacity);
    if (written == 0) return std::nullopt;
    if (written < capacity) {
      buffer.resize(written);
      return buffer;
    }
    if (capacity >= kLastCapacity) return std::nullopt;
  }
}

std::optional<std::u16string> FolderOfFile(std::u16string_view filePath) {
  const auto slash = filePath.rfind(u'\\');
  if (slash == std::u16string_view::npos || slash == 0) return std::nullopt;
  const bool driveRoot = filePath[slash - 1] == u':';
  return std::u16string(filePath.substr(0, driveRoot ? slash + 1 : slash));
}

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
  const auto programFile = ReadProgramFileName(system);
  if (!programFile) return;
  const auto folder = FolderOfFile(*programFile);
  // Without the program's folder there is no path that is not relative to
  // the working directory, so rather no cue than a wrong file.
  if (!folder) return;
  system.Play(CuePath(*folder, fileName), kPlayFlags);
}

}  // namespace tyrmel::sound
