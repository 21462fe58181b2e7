#include <gtest/gtest.h>

#include <string>

#include "assets/tools/icon_file.h"
#include "assets/tools/picture_source.h"

namespace tyrmel::pictures {
namespace {

TEST(PictureSource, ReadsPaletteGridAndHotSpot) {
  const Picture p = ParsePicture(
      "# a comment\n"
      "file tiny.cur\r\n"
      "cursor 1 0\n"
      "colour . none\n"
      "palette standard\n"
      "colour Q 123456\n"
      "\n"
      "image 3 2 8\n"
      ".rQ\n"
      "kw.\n");
  EXPECT_EQ(p.file, "tiny.cur");
  EXPECT_EQ(p.kind, Kind::Cursor);
  EXPECT_EQ(p.hotX, 1);
  EXPECT_EQ(p.hotY, 0);
  ASSERT_EQ(p.images.size(), 1u);
  const Image& image = p.images[0];
  ASSERT_EQ(image.palette.size(), 256u);
  // The standard colours keep their places; a new colour comes after them.
  EXPECT_EQ(image.palette[0], (Rgb{0, 0, 0}));
  EXPECT_EQ(image.palette[16], (Rgb{0x12, 0x34, 0x56}));
  EXPECT_EQ(image.pixels, (std::vector<int>{kTransparent, 9, 16, 0, 15, kTransparent}));
}

TEST(PictureSource, SixteenColourImagesIndexTheStandardPalette) {
  const Picture p = ParsePicture(
      "file a.ico\ncolour . none\ncolour R ff0000\ncolour S c0c0c0\n"
      "image 2 1 4\nRS\nimage 1 1 4\n.\n");
  ASSERT_EQ(p.images.size(), 2u);
  EXPECT_EQ(p.images[0].palette.size(), 16u);
  EXPECT_EQ(p.images[0].pixels, (std::vector<int>{9, 7}));
  EXPECT_EQ(p.images[1].pixels, (std::vector<int>{kTransparent}));
}

// Each fault names the line where it stands.
TEST(PictureSource, RejectsFaultsAtTheirLine) {
  struct Case {
    const char* what;
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"short row", "file a.ico\ncolour . none\nimage 2 2 4\n..\n.\n", 5},
      {"long row", "file a.ico\ncolour . none\nimage 2 1 4\n...\n", 4},
      {"missing rows", "file a.ico\ncolour . none\nimage 1 2 4\n.\n", 5},
      {"undeclared colour", "file a.ico\ncolour . none\nimage 2 1 4\n.x\n", 4},
      {"non-standard colour in 16 colours", "file a.ico\ncolour x 123456\nimage 1 1 4\nx\n", 4},
      {"depth other than 4 or 8", "file a.ico\ncolour . none\nimage 1 1 6\n.\n", 3},
      {"bad colour", "file a.ico\ncolour x 12345g\n", 2},
      {"colour declared twice", "file a.ico\ncolour . none\ncolour . 000000\n", 3},
      {"unknown keyword", "file a.ico\nsize 3\n", 2},
      {"cursor file without hot spot", "file a.cur\ncolour . none\nimage 1 1 4\n.\n", 5},
      {"icon file with hot spot", "file a.ico\ncursor 0 0\ncolour . none\nimage 1 1 4\n.\n", 6},
      {"hot spot outside", "file a.cur\ncursor 2 0\ncolour . none\nimage 2 2 4\n..\n..\n", 7},
      {"no image", "file a.ico\n", 2},
      {"no file", "colour . none\nimage 1 1 4\n.\n", 4},
  };
  for (const Case& c : cases) {
    try {
      ParsePicture(c.text);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const SourceError& e) {
      EXPECT_EQ(e.line(), c.line) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace tyrmel::pictures
