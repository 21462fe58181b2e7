#pragma once
// The eleven picture files the windows take, as the resource script names them.
#include <array>
#include <string_view>
#include <vector>

namespace tyrmel::pictures::expected {

struct PictureFile {
  std::string_view file;
  bool cursor;
  std::vector<int> sides;  // square images, in file order
  int bits;
};

inline const std::array<PictureFile, 11>& Files() {
  static const std::array<PictureFile, 11> kFiles{{
      {"target.ico", false, {32, 16}, 4},
      {"cursor.cur", true, {32}, 4},
      {"settings.ico", false, {32, 16}, 4},
      {"image1.ico", false, {32}, 4},
      {"image2.ico", false, {32}, 8},
      {"image3.ico", false, {32}, 4},
      {"image4.ico", false, {32}, 4},
      {"image5.ico", false, {32, 16}, 4},
      {"image6.ico", false, {32}, 8},
      {"image7.ico", false, {32}, 8},
      {"image8.ico", false, {32}, 8},
  }};
  return kFiles;
}

constexpr int kCursorHotX = 16;
constexpr int kCursorHotY = 16;

}  // namespace tyrmel::pictures::expected
