#include "platform/program_file.h"

namespace tyrmel::platform {

namespace {
constexpr std::uint32_t kFirstCapacity = 260;
// Windows paths end at 32767 characters; past that the name can never fit.
constexpr std::uint32_t kLastCapacity = 32768;
}  // namespace

std::optional<std::u16string> ReadProgramFileName(ProgramFileSource& source) {
  std::u16string buffer;
  for (std::uint32_t capacity = kFirstCapacity;; capacity *= 2) {
    buffer.assign(capacity, u'\0');
    const std::uint32_t written = source.ProgramFileName(buffer.data(), capacity);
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

}  // namespace tyrmel::platform
