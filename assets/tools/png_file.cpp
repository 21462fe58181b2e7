#include "assets/tools/png_file.h"

#include <algorithm>
#include <array>
#include <string>

namespace tyrmel::pictures {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

namespace {

class BitWriter {
 public:
  void Bits(std::uint32_t value, int count) {  // least significant bit first
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
  }
  void Code(std::uint32_t code, int length) {  // Huffman codes go most significant bit first
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
  }
  std::vector<std::uint8_t> Finish() {
    if (used_ != 0) out_.push_back(current_);
    return std::move(out_);
  }

 private:
  void Bit(std::uint32_t bit) {
    current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
    if (++used_ == 8) {
      out_.push_back(current_);
      current_ = 0;
      used_ = 0;
    }
  }
  std::vector<std::uint8_t> out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of RFC 1951, 3.2.6.
void Symbol(BitWriter& w, unsigned s) {
  if (s < 144) w.Code(0x30 + s, 8);
  else if (s < 256) w.Code(0x190 + (s - 144), 9);
  else if (s < 280) w.Code(s - 256, 7);
  else w.Code(0xC0 + (s - 280), 8);
}

constexpr std::array<unsigned, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<unsigned, 30> kDistBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                             33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                             1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void Match(BitWriter& w, unsigned length, unsigned distance) {
  std::size_t l = kLengthBase.size() - 1;
  while (kLengthBase[l] > length) --l;
  Symbol(w, static_cast<unsigned>(257 + l));
  w.Bits(length - kLengthBase[l], kLengthExtra[l]);
  std::size_t d = kDistBase.size() - 1;
  while (kDistBase[d] > distance) --d;
  w.Code(static_cast<std::uint32_t>(d), 5);
  w.Bits(distance - kDistBase[d], kDistExtra[d]);
}

}  // namespace

std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data) {
  constexpr std::size_t kWindow = 32768, kMaxMatch = 258, kMinMatch = 3, kChain = 64;
  constexpr std::size_t kHashSize = 1 << 15;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> head(kHashSize, kNone), prev(data.size(), kNone);
  const auto hash = [&](std::size_t i) {
    return ((data[i] * 2654435761u) ^ (data[i + 1] * 40503u) ^ (data[i + 2] * 97u)) & (kHashSize - 1);
  };
  const auto insert = [&](std::size_t i) {
    if (i + kMinMatch > data.size()) return;
    const std::size_t h = hash(i);
    prev[i] = head[h];
    head[h] = i;
  };

  BitWriter w;
  w.Bits(1, 1);  // the only block, and the last
  w.Bits(1, 2);  // fixed codes
  std::size_t i = 0;
  while (i < data.size()) {
    std::size_t bestLength = 0, bestDistance = 0;
    if (i + kMinMatch <= data.size()) {
      std::size_t candidate = head[hash(i)];
      for (std::size_t tries = 0; candidate != kNone && i - candidate <= kWindow && tries < kChain; ++tries) {
        std::size_t length = 0;
        const std::size_t limit = std::min(kMaxMatch, data.size() - i);
        while (length < limit && data[candidate + length] == data[i + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = i - candidate;
          if (length == limit) break;
        }
        candidate = prev[candidate];
      }
    }
    if (bestLength >= kMinMatch) {
      Match(w, static_cast<unsigned>(bestLength), static_cast<unsigned>(bestDistance));
      for (std::size_t k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      Symbol(w, data[i]);
      insert(i);
      ++i;
    }
  }
  Symbol(w, 256);

  std::vector<std::uint8_t> out{0x78, 0x01};
  const std::vector<std::uint8_t> body = w.Finish();
  out.insert(out.end(), body.begin(), body.end());
  const std::uint32_t adler = Adler32(data.data(), data.size());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

namespace {

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
  PutBig32(out, static_cast<std::uint32_t>(body.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBig32(out, Crc32(typed.data(), typed.size()));
}

}  // namespace

std::vector<std::uint8_t> PngBytes(const Canvas& canvas) {
  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBig32(header, static_cast<std::uint32_t>(canvas.width));
  PutBig32(header, static_cast<std::uint32_t>(canvas.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  Chunk(out, "IHDR", header);

  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(canvas.height) * (1 + 3 * static_cast<std::size_t>(canvas.width)));
  for (int y = 0; y < canvas.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < canvas.width; ++x) {
      const Rgb& c = canvas.At(x, y);
      raw.insert(raw.end(), {c.r, c.g, c.b});
    }
  }
  Chunk(out, "IDAT", ZlibCompress(raw));
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace tyrmel::pictures
