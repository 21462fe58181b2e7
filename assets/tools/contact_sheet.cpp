#include "contact_sheet.h"

#include <algorithm>

namespace tyrmel::pictures {
namespace {

constexpr int kGap = 8;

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
  int panel = 0, height = kGap;
  for (const Picture& p : pictures) {
    panel = std::max(panel, PanelWidth(p));
    height += RowHeight(p);
  }
  constexpr int kPanels = static_cast<int>(std::size(kSheetBackgrounds));
  Canvas canvas(panel * kPanels + kGap * (kPanels + 1), height, Rgb{255, 255, 255});

  for (int b = 0; b < kPanels; ++b) {
    const Rgb background = kSheetBackgrounds[b];
    const int panelLeft = kGap + b * (panel + kGap);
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
