// The committed cues, read back by a WAV reader of the test's own: valid
// 16-bit PCM that winmm plays, of the stated lengths, and sounding as meant.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/tools/cue_synth.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector and no error. Callers check for that
// themselves or leave it to Parse, which rejects anything under 12 bytes.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t U32(const Bytes& b, std::size_t at) {
  // Little-endian, without a bounds check: the caller makes sure that four bytes follow. The top
  // byte is widened to unsigned first, since from 0x80 up it would be shifted into the sign bit of
  // an int.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::string Tag(const Bytes& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

struct Wave {
  std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  std::uint32_t rate = 0, byteRate = 0;
  std::vector<std::int16_t> samples;
};

// Walks the RIFF chunks as a player does; fails the test on any malformed
// header rather than guessing.
Wave Parse(const Bytes& b) {
  Wave w;
  // The size is tested first because Tag reads as far as byte 11.
  if (b.size() < 12 || Tag(b, 0) != "RIFF" || Tag(b, 8) != "WAVE") {
    ADD_FAILURE() << "not a RIFF/WAVE file";
    return w;
  }
  // The stated size leaves out the tag and the size field itself, 8 bytes together: a 44-byte
  // header with 100 bytes of samples states 136.
  EXPECT_EQ(U32(b, 4), b.size() - 8) << "RIFF size must cover the whole file";
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = Tag(b, at);
    const std::uint32_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    if (body + size > b.size()) {
      ADD_FAILURE() << "chunk " << id << " runs past the end";
      return w;
    }
    if (id == "fmt ") {
      // The fields below take up 16 bytes, the last of them at offset 14.
      EXPECT_GE(size, 16u);
      w.format = U16(b, body);
      w.channels = U16(b, body + 2);
      w.rate = U32(b, body + 4);
      w.byteRate = U32(b, body + 8);
      w.blockAlign = U16(b, body + 12);
      w.bits = U16(b, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      EXPECT_TRUE(haveFormat) << "the format must come before the data";
      for (std::size_t i = body; i + 1 < body + size; i += 2) w.samples.push_back(static_cast<std::int16_t>(U16(b, i)));
      haveData = true;
    }
    // Chunks are padded to an even length that their size does not count: a chunk of 5 bytes moves
    // on by 6.
    at = body + size + (size & 1);
  }
  EXPECT_TRUE(haveFormat && haveData);
  return w;
}

struct CueFile {
  const char* name;
  std::uint32_t frames;
};

constexpr CueFile kCues[] = {{"yes.WAV", tyrmel::sound::kHitFrames}, {"mimo.WAV", tyrmel::sound::kMissFrames}};

std::string CommittedPath(const char* name) { return std::string(TYRMEL_CUE_FOLDER) + "/" + name; }

double ZeroCrossingsPerSecond(const Wave& w) {
  int crossings = 0;
  // Zero counts as positive, so a wave that passes exactly through zero on its way down or up is
  // counted once.
  for (std::size_t i = 1; i < w.samples.size(); ++i) crossings += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
  // A pure tone crosses twice a cycle, so 1 kHz gives about 2000 and 300 Hz about 600. The samples
  // must not be empty, which the caller asserts.
  return crossings * static_cast<double>(w.rate) / static_cast<double>(w.samples.size());
}

TEST(SoundFilesTest, CommittedCuesAreShortMono16BitPcm) {
  for (const CueFile& cue : kCues) {
    SCOPED_TRACE(cue.name);
    const Bytes bytes = ReadFile(CommittedPath(cue.name));
    ASSERT_FALSE(bytes.empty()) << "missing " << CommittedPath(cue.name);
    const Wave w = Parse(bytes);
    EXPECT_EQ(w.format, 1) << "PCM";
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.rate, 44100u);
    EXPECT_EQ(w.byteRate, w.rate * w.blockAlign);
    ASSERT_EQ(w.samples.size(), cue.frames);
    // At 44100 samples a second the limits allow 6615 to 17640 frames.
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GE(seconds, 0.15);
    EXPECT_LE(seconds, 0.4);

    int peak = 0;
    // Widened before abs, so that -32768 becomes 32768 and fails the clipping check.
    for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 32767 / 3) << "loud enough to hear";
    EXPECT_LT(peak, 32767) << "never clipped";
    // Starting and ending at silence: no click at either end.
    EXPECT_LT(std::abs(w.samples.front()), 300);
    EXPECT_LT(std::abs(w.samples.back()), 300);
  }
}

TEST(SoundFilesTest, TheHitIsBrightAndTheMissDull) {
  const Wave hit = Parse(ReadFile(CommittedPath("yes.WAV")));
  const Wave miss = Parse(ReadFile(CommittedPath("mimo.WAV")));
  ASSERT_FALSE(hit.samples.empty());
  ASSERT_FALSE(miss.samples.empty());
  // Zero crossings follow the main pitch: a chime above 1 kHz, a thud
  // below 300 Hz.
  EXPECT_GT(ZeroCrossingsPerSecond(hit), 2000.0);
  EXPECT_LT(ZeroCrossingsPerSecond(miss), 600.0);
}

}  // namespace
