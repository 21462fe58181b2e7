#include "assets/tools/picture_set.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tyrmel::pictures {

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<Source> LoadSources(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<Source> sources;
  for (const auto& path : paths) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    try {
      sources.push_back({path, ParsePicture(std::string(bytes.begin(), bytes.end()))});
    } catch (const SourceError& e) {
      throw std::runtime_error(path.filename().string() + ", " + e.what());
    }
  }
  return sources;
}

}  // namespace tyrmel::pictures
