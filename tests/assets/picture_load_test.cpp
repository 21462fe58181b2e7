// The pictures as Windows sees them: loaded from their files and from the
// resources of a module, then drawn on the backgrounds they stand on.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "tests/driver/screen.h"
#include "tests/assets/expected_pictures.h"
#include "assets/tools/picture_set.h"
#include "ui/resource.h"

namespace tyrmel::pictures {
namespace {

struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct GdiDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiDeleter>;

std::filesystem::path PictureFolder() {
  wchar_t exe[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  return std::filesystem::path(std::wstring(exe, length)).parent_path() / L"pictures";
}

int ResourceId(std::string_view file) {
  struct Named {
    std::string_view file;
    int id;
  };
#define TYRMEL_WINDOW_PICTURE(name, kind, id, file) {file, name},
#define TYRMEL_CREATURE_PICTURE(picture, pictureId, control, controlId, file) {file, picture},
  static constexpr Named kIds[] = {TYRMEL_WINDOW_PICTURES(TYRMEL_WINDOW_PICTURE)
                                       TYRMEL_CREATURE_PICTURES(TYRMEL_CREATURE_PICTURE)};
#undef TYRMEL_WINDOW_PICTURE
#undef TYRMEL_CREATURE_PICTURE
  for (const Named& n : kIds) {
    if (n.file == file) return n.id;
  }
  return 0;
}

struct Info {
  bool icon = false;
  int hotX = -1, hotY = -1;
  int colourWidth = 0, colourHeight = 0;
  int maskWidth = 0, maskHeight = 0;
};

Info Inspect(HICON icon) {
  ICONINFO ii{};
  Info info;
  if (!GetIconInfo(icon, &ii)) return info;
  const Bitmap colour(ii.hbmColor), mask(ii.hbmMask);
  info.icon = ii.fIcon != FALSE;
  info.hotX = static_cast<int>(ii.xHotspot);
  info.hotY = static_cast<int>(ii.yHotspot);
  BITMAP bm{};
  if (colour && GetObjectW(colour.get(), sizeof bm, &bm)) {
    info.colourWidth = bm.bmWidth;
    info.colourHeight = bm.bmHeight;
  }
  if (mask && GetObjectW(mask.get(), sizeof bm, &bm)) {
    info.maskWidth = bm.bmWidth;
    info.maskHeight = bm.bmHeight;
  }
  return info;
}

void ExpectShape(HICON icon, const expected::PictureFile& want, int side) {
  const Info info = Inspect(icon);
  EXPECT_EQ(info.icon, !want.cursor);
  if (want.cursor) {
    EXPECT_EQ(info.hotX, expected::kCursorHotX);
    EXPECT_EQ(info.hotY, expected::kCursorHotY);
  }
  EXPECT_EQ(info.maskWidth, side);
  if (info.colourWidth != 0) {  // colour and mask apart
    EXPECT_EQ(info.colourWidth, side);
    EXPECT_EQ(info.colourHeight, side);
    EXPECT_EQ(info.maskHeight, side);
  } else {  // a monochrome pair stacked in the mask
    EXPECT_EQ(info.maskHeight, 2 * side);
  }
}

// Draws `icon` on a plain square of `background` and compares every pixel
// with the source: the background where the source is see-through, the
// source's colour everywhere else.
void ExpectDrawnAsSource(HICON icon, const Image& source, Rgb background) {
  const int side = source.width;
  e2e::Bitmap32 surface(side, side);
  surface.Fill((std::uint32_t{background.r} << 16) | (background.g << 8) | background.b);
  GdiFlush();
  ASSERT_TRUE(DrawIconEx(surface.Dc(), 0, 0, icon, side, side, 0, nullptr, DI_NORMAL));
  GdiFlush();
  int wrong = 0;
  for (int y = 0; y < side && wrong < 5; ++y) {
    for (int x = 0; x < side && wrong < 5; ++x) {
      const int p = source.At(x, y);
      const Rgb want = p == kTransparent ? background : source.palette[static_cast<std::size_t>(p)];
      const std::uint32_t got = surface.At(x, y);
      const std::uint32_t wanted = (std::uint32_t{want.r} << 16) | (want.g << 8) | want.b;
      if (got != wanted) {
        ++wrong;
        ADD_FAILURE() << "pixel " << x << "," << y << ": drawn " << std::hex << got << ", source " << wanted;
      }
    }
  }
}

const Source& SourceFor(const std::vector<Source>& sources, std::string_view file) {
  for (const Source& s : sources) {
    if (s.picture.file == file) return s;
  }
  throw std::runtime_error("no source for " + std::string(file));
}

constexpr Rgb kBackgrounds[] = {{128, 128, 0}, {240, 240, 240}};

TEST(PictureLoad, EachFileLoadsAtItsSizesAndDrawsAsItsSource) {
  const std::vector<Source> sources = LoadSources(PictureFolder() / L"src");
  for (const auto& want : expected::Files()) {
    const Source& source = SourceFor(sources, want.file);
    for (std::size_t i = 0; i < want.sides.size(); ++i) {
      const int side = want.sides[i];
      SCOPED_TRACE(std::string(want.file) + " at " + std::to_string(side));
      const std::wstring path = (PictureFolder() / std::string(want.file)).wstring();
      const Icon icon(static_cast<HICON>(
          LoadImageW(nullptr, path.c_str(), want.cursor ? IMAGE_CURSOR : IMAGE_ICON, side, side, LR_LOADFROMFILE)));
      ASSERT_TRUE(icon) << "LoadImageW failed, error " << GetLastError();
      ExpectShape(icon.get(), want, side);
      for (const Rgb background : kBackgrounds) ExpectDrawnAsSource(icon.get(), source.picture.images.at(i), background);
    }
  }
}

TEST(PictureLoad, EachResourceLoadsAtItsSizesAndDrawsAsItsSource) {
  const std::vector<Source> sources = LoadSources(PictureFolder() / L"src");
  const HINSTANCE module = GetModuleHandleW(nullptr);
  for (const auto& want : expected::Files()) {
    const Source& source = SourceFor(sources, want.file);
    const int id = ResourceId(want.file);
    ASSERT_NE(id, 0) << want.file;
    for (std::size_t i = 0; i < want.sides.size(); ++i) {
      const int side = want.sides[i];
      SCOPED_TRACE(std::string(want.file) + " at " + std::to_string(side));
      const Icon icon(static_cast<HICON>(
          LoadImageW(module, MAKEINTRESOURCEW(id), want.cursor ? IMAGE_CURSOR : IMAGE_ICON, side, side, 0)));
      ASSERT_TRUE(icon) << "LoadImageW failed, error " << GetLastError();
      ExpectShape(icon.get(), want, side);
      ExpectDrawnAsSource(icon.get(), source.picture.images.at(i), kBackgrounds[0]);
    }
  }
}

}  // namespace
}  // namespace tyrmel::pictures
