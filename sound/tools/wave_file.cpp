#include "sound/tools/wave_file.h"

#include <string_view>

namespace tyrmel::sound {

namespace {

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Tag(std::string_view tag) {
    // Byte by byte: GCC 12 misreads a range insert here as an overflow.
    for (char c : tag) out_.push_back(static_cast<std::uint8_t>(c));
  }
  void U16(std::uint16_t value) {
    out_.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out_.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value & 0xFFFF));
    U16(static_cast<std::uint16_t>(value >> 16));
  }

 private:
  std::vector<std::uint8_t>& out_;
};

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;

}  // namespace

std::vector<std::uint8_t> EncodeWave(const PcmSound& sound) {
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * kBlockAlign);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  ByteWriter w(out);
  w.Tag("RIFF");
  w.U32(36 + dataBytes);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);
  w.U16(kFormatPcm);
  w.U16(kChannels);
  w.U32(sound.sampleRate);
  w.U32(sound.sampleRate * kBlockAlign);
  w.U16(kBlockAlign);
  w.U16(kBitsPerSample);
  w.Tag("data");
  w.U32(dataBytes);
  for (std::int16_t sample : sound.samples) w.U16(static_cast<std::uint16_t>(sample));
  // A data chunk of odd length would need a pad byte; 16-bit samples never
  // make one.
  return out;
}

}  // namespace tyrmel::sound
