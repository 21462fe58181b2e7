#include "assets/tools/picture_source.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>

namespace tyrmel::pictures {

const std::array<Rgb, 16>& StandardPalette() {
  static constexpr std::array<Rgb, 16> kPalette{{
      {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
      {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
      {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
      {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
  }};
  return kPalette;
}

namespace {

// The letters that "palette standard" gives the sixteen colours, in palette order.
constexpr std::string_view kStandardLetters = "kmgonptsdrlybfaw";

std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

int ParseNumber(int line, const std::string& word, int low, int high) {
  int value = 0;
  if (word.empty() || word.size() > 4 ||
      !std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    throw SourceError(line, "expected a number, found \"" + word + "\"");
  }
  value = std::stoi(word);
  if (value < low || value > high) {
    throw SourceError(line, word + " is outside " + std::to_string(low) + ".." + std::to_string(high));
  }
  return value;
}

std::optional<Rgb> ParseColour(int line, const std::string& word) {
  if (word == "none") return std::nullopt;
  if (word.size() != 6 ||
      !std::all_of(word.begin(), word.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    throw SourceError(line, "a colour is six hex digits or none, found \"" + word + "\"");
  }
  const unsigned long v = std::stoul(word, nullptr, 16);
  return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

struct Colour {
  char name;
  std::optional<Rgb> rgb;  // empty: transparent
};

class Parser {
 public:
  explicit Parser(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines_.emplace_back(line);
      start = end + 1;
    }
  }

  Picture Run() {
    Picture picture;
    bool sawHotSpot = false;
    for (next_ = 0; next_ < lines_.size();) {
      const int lineNo = static_cast<int>(next_) + 1;
      const std::vector<std::string> w = Words(lines_[next_++]);
      if (w.empty() || w[0][0] == '#') continue;
      const std::string& key = w[0];
      if (key == "file") {
        Expect(lineNo, w, 2);
        picture.file = w[1];
      } else if (key == "cursor") {
        Expect(lineNo, w, 3);
        picture.kind = Kind::Cursor;
        picture.hotX = ParseNumber(lineNo, w[1], 0, 255);
        picture.hotY = ParseNumber(lineNo, w[2], 0, 255);
        sawHotSpot = true;
      } else if (key == "palette") {
        Expect(lineNo, w, 2);
        if (w[1] != "standard") throw SourceError(lineNo, "the only named palette is \"standard\"");
        for (std::size_t i = 0; i < kStandardLetters.size(); ++i) Declare(lineNo, kStandardLetters[i], StandardPalette()[i]);
      } else if (key == "colour") {
        Expect(lineNo, w, 3);
        if (w[1].size() != 1 || w[1][0] == '#') throw SourceError(lineNo, "a colour's name is one character other than #");
        Declare(lineNo, w[1][0], ParseColour(lineNo, w[2]));
      } else if (key == "image") {
        Expect(lineNo, w, 4);
        picture.images.push_back(ReadImage(lineNo, w));
      } else {
        throw SourceError(lineNo, "unknown keyword \"" + key + "\"");
      }
    }
    const int last = static_cast<int>(lines_.size());
    if (picture.file.empty()) throw SourceError(last, "no file line");
    if (picture.images.empty()) throw SourceError(last, "no image");
    const bool isCur = picture.file.size() > 4 && picture.file.compare(picture.file.size() - 4, 4, ".cur") == 0;
    const bool isIco = picture.file.size() > 4 && picture.file.compare(picture.file.size() - 4, 4, ".ico") == 0;
    if (isCur != sawHotSpot || (!isCur && !isIco)) {
      throw SourceError(last, "a .cur file needs a cursor line with its hot spot, an .ico file none");
    }
    for (const Image& image : picture.images) {
      if (sawHotSpot && (picture.hotX >= image.width || picture.hotY >= image.height)) {
        throw SourceError(last, "the hot spot lies outside the image");
      }
    }
    return picture;
  }

 private:
  static void Expect(int line, const std::vector<std::string>& w, std::size_t count) {
    if (w.size() != count) {
      throw SourceError(line, "\"" + w[0] + "\" takes " + std::to_string(count - 1) + " values");
    }
  }

  void Declare(int line, char name, std::optional<Rgb> rgb) {
    if (std::isspace(static_cast<unsigned char>(name)) || !std::isprint(static_cast<unsigned char>(name))) {
      throw SourceError(line, "a colour's name must be a visible character");
    }
    for (const Colour& c : colours_) {
      if (c.name == name) throw SourceError(line, std::string("colour ") + name + " is declared twice");
    }
    colours_.push_back({name, rgb});
  }

  Image ReadImage(int headerLine, const std::vector<std::string>& w) {
    Image image;
    image.width = ParseNumber(headerLine, w[1], 1, 256);
    image.height = ParseNumber(headerLine, w[2], 1, 256);
    image.bits = ParseNumber(headerLine, w[3], 4, 8);
    if (image.bits != 4 && image.bits != 8) throw SourceError(headerLine, "an image has 4 or 8 bits per pixel");

    // Index of each declared colour in this image's colour table.
    std::map<char, int> index;
    if (image.bits == 4) {
      image.palette.assign(StandardPalette().begin(), StandardPalette().end());
      for (const Colour& c : colours_) {
        if (!c.rgb) continue;
        const auto found = std::find(image.palette.begin(), image.palette.end(), *c.rgb);
        if (found != image.palette.end()) index[c.name] = static_cast<int>(found - image.palette.begin());
      }
    } else {
      // The standard colours first, so that entry 0 is black: a transparent
      // pixel's colour bits must be black for the screen to show through.
      image.palette.assign(StandardPalette().begin(), StandardPalette().end());
      for (const Colour& c : colours_) {
        if (!c.rgb) continue;
        auto found = std::find(image.palette.begin(), image.palette.end(), *c.rgb);
        if (found == image.palette.end()) {
          if (image.palette.size() == 256) throw SourceError(headerLine, "more than 256 colours");
          image.palette.push_back(*c.rgb);
          found = image.palette.end() - 1;
        }
        index[c.name] = static_cast<int>(found - image.palette.begin());
      }
    }
    image.palette.resize(std::size_t{1} << image.bits);

    for (int y = 0; y < image.height; ++y) {
      const int lineNo = static_cast<int>(next_) + 1;
      if (next_ >= lines_.size()) throw SourceError(lineNo, "the image ends after " + std::to_string(y) + " rows");
      const std::string& row = lines_[next_++];
      if (static_cast<int>(row.size()) != image.width) {
        throw SourceError(lineNo, "row has " + std::to_string(row.size()) + " pixels, not " + std::to_string(image.width));
      }
      for (const char ch : row) {
        const auto colour = std::find_if(colours_.begin(), colours_.end(), [ch](const Colour& c) { return c.name == ch; });
        if (colour == colours_.end()) throw SourceError(lineNo, std::string("undeclared colour ") + ch);
        if (!colour->rgb) {
          image.pixels.push_back(kTransparent);
          continue;
        }
        const auto at = index.find(ch);
        if (at == index.end()) {
          throw SourceError(lineNo, std::string("colour ") + ch + " is not one of the 16 standard colours");
        }
        image.pixels.push_back(at->second);
      }
    }
    return image;
  }

  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::vector<Colour> colours_;
};

}  // namespace

Picture ParsePicture(std::string_view text) { return Parser(text).Run(); }

}  // namespace tyrmel::pictures
