#include "assets/tools/icon_file.h"

namespace tyrmel::pictures {
namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Bitmap rows are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

std::vector<std::uint8_t> ImageBytes(const Image& image) {
  const std::size_t colourRow = RowBytes(image.width, image.bits);
  const std::size_t maskRow = RowBytes(image.width, 1);
  const std::size_t pixelBytes = (colourRow + maskRow) * static_cast<std::size_t>(image.height);

  std::vector<std::uint8_t> out;
  Put32(out, 40);  // BITMAPINFOHEADER
  Put32(out, static_cast<std::uint32_t>(image.width));
  Put32(out, static_cast<std::uint32_t>(image.height * 2));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(image.bits));
  Put32(out, 0);  // BI_RGB
  Put32(out, static_cast<std::uint32_t>(pixelBytes));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  for (const Rgb& c : image.palette) {
    out.insert(out.end(), {c.b, c.g, c.r, 0});
  }

  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(colourRow, 0);
    for (int x = 0; x < image.width; ++x) {
      // Transparent pixels keep index 0, black, so that the mask's AND leaves
      // the screen as it was and the XOR changes nothing.
      const int p = image.At(x, y);
      const unsigned index = p == kTransparent ? 0u : static_cast<unsigned>(p);
      if (image.bits == 8) {
        row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(index);
      } else {
        row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  for (int y = image.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskRow, 0);
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) == kTransparent) row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> IconFileBytes(const Picture& picture) {
  const bool cursor = picture.kind == Kind::Cursor;
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, cursor ? 2 : 1);
  Put16(out, static_cast<unsigned>(picture.images.size()));

  std::vector<std::vector<std::uint8_t>> images;
  for (const Image& image : picture.images) images.push_back(ImageBytes(image));

  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * picture.images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const Image& image = picture.images[i];
    out.push_back(static_cast<std::uint8_t>(image.width == 256 ? 0 : image.width));
    out.push_back(static_cast<std::uint8_t>(image.height == 256 ? 0 : image.height));
    out.push_back(static_cast<std::uint8_t>(image.bits == 4 ? 16 : 0));
    out.push_back(0);
    // A cursor's entry holds its hot spot where an icon's holds planes and depth.
    Put16(out, cursor ? static_cast<unsigned>(picture.hotX) : 1u);
    Put16(out, cursor ? static_cast<unsigned>(picture.hotY) : static_cast<unsigned>(image.bits));
    Put32(out, static_cast<std::uint32_t>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& bytes : images) out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

}  // namespace tyrmel::pictures
