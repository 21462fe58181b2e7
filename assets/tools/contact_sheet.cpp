#include "assets/tools/contact_sheet.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace tyrmel::pictures {
namespace {

constexpr int kGap = 8;
constexpr int kTextScale = 2;

// A 3 x 5 capital font for the file names down the left, row by row from the
// top, bit 2 the left column.
struct Glyph {
  char c;
  unsigned char rows[5];
};
constexpr Glyph kFont[] = {
    {'a', {2, 5, 7, 5, 5}}, {'b', {6, 5, 6, 5, 6}}, {'c', {3, 4, 4, 4, 3}}, {'d', {6, 5, 5, 5, 6}},
    {'e', {7, 4, 6, 4, 7}}, {'f', {7, 4, 6, 4, 4}}, {'g', {3, 4, 5, 5, 3}}, {'h', {5, 5, 7, 5, 5}},
    {'i', {7, 2, 2, 2, 7}}, {'j', {1, 1, 1, 5, 2}}, {'k', {5, 5, 6, 5, 5}}, {'l', {4, 4, 4, 4, 7}},
    {'m', {5, 7, 7, 5, 5}}, {'n', {6, 5, 5, 5, 5}}, {'o', {2, 5, 5, 5, 2}}, {'p', {6, 5, 6, 4, 4}},
    {'q', {2, 5, 5, 7, 3}}, {'r', {6, 5, 6, 5, 5}}, {'s', {3, 4, 2, 1, 6}}, {'t', {7, 2, 2, 2, 2}},
    {'u', {5, 5, 5, 5, 7}}, {'v', {5, 5, 5, 5, 2}}, {'w', {5, 5, 7, 7, 5}}, {'x', {5, 5, 2, 5, 5}},
    {'y', {5, 5, 2, 2, 2}}, {'z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}},
};

int TextWidth(const std::string& text) { return static_cast<int>(text.size()) * 4 * kTextScale; }

void DrawText(Canvas& canvas, const std::string& text, int left, int top) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    for (const Glyph& glyph : kFont) {
      if (glyph.c != c) continue;
      for (int y = 0; y < 5 * kTextScale; ++y) {
        for (int x = 0; x < 3 * kTextScale; ++x) {
          if ((glyph.rows[y / kTextScale] >> (2 - x / kTextScale)) & 1) {
            canvas.At(left + static_cast<int>(i) * 4 * kTextScale + x, top + y) = Rgb{0, 0, 0};
          }
        }
      }
    }
  }
}

void Draw(Canvas& canvas, const Image& image, int left, int top, int zoom, Rgb background) {
  for (int y = 0; y < image.height * zoom; ++y) {
    for (int x = 0; x < image.width * zoom; ++x) {
      const int p = image.At(x / zoom, y / zoom);
      canvas.At(left + x, top + y) = p == kTransparent ? background : image.palette[static_cast<std::size_t>(p)];
    }
  }
}

int PanelWidth(const Picture& picture) {
  int width = kGap;
  for (const Image& image : picture.images) width += image.width + kGap;
  for (const Image& image : picture.images) width += image.width * kSheetZoom + kGap;
  return width;
}

int RowHeight(const Picture& picture) {
  int tallest = 0;
  for (const Image& image : picture.images) tallest = std::max(tallest, image.height);
  return tallest * kSheetZoom + kGap;
}

}  // namespace

Canvas ContactSheet(const std::vector<Picture>& pictures) {
  int panel = 0, labels = 0, height = kGap;
  for (const Picture& p : pictures) {
    panel = std::max(panel, PanelWidth(p));
    labels = std::max(labels, TextWidth(p.file));
    height += RowHeight(p);
  }
  constexpr int kPanels = static_cast<int>(std::size(kSheetBackgrounds));
  const int first = kGap + labels + kGap;
  Canvas canvas(first + panel * kPanels + kGap * kPanels, height, Rgb{255, 255, 255});

  int labelTop = kGap;
  for (const Picture& picture : pictures) {
    DrawText(canvas, picture.file, kGap, labelTop + (RowHeight(picture) - kGap - 5 * kTextScale) / 2);
    labelTop += RowHeight(picture);
  }
  for (int b = 0; b < kPanels; ++b) {
    const Rgb background = kSheetBackgrounds[b];
    const int panelLeft = first + b * (panel + kGap);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < panel; ++x) canvas.At(panelLeft + x, y) = background;
    }
    int top = kGap;
    for (const Picture& picture : pictures) {
      const int rowHeight = RowHeight(picture) - kGap;
      int left = panelLeft + kGap;
      for (const Image& image : picture.images) {
        Draw(canvas, image, left, top + (rowHeight - image.height) / 2, 1, background);
        left += image.width + kGap;
      }
      for (const Image& image : picture.images) {
        Draw(canvas, image, left, top + (rowHeight - image.height * kSheetZoom) / 2, kSheetZoom, background);
        left += image.width * kSheetZoom + kGap;
      }
      top += RowHeight(picture);
    }
  }
  return canvas;
}

}  // namespace tyrmel::pictures
