#include "sound/tools/cue_synth.h"

#include <vector>

namespace tyrmel::sound {

namespace {

// No libm below: its last bits differ between C libraries, and the files
// must come out the same everywhere. +, -, * and / are exact IEEE operations.
constexpr double kPi = 3.14159265358979323846;

// sin(2*pi*turns) for turns in [0, 1): folded onto a quarter wave, then a
// Taylor series whose error stays below 1e-9 there.
double SineOfTurns(double turns) {
  double y = turns;
  if (turns >= 0.25 && turns < 0.75) {
    y = 0.5 - turns;
  } else if (turns >= 0.75) {
    y = turns - 1.0;
  }
  const double r = 2.0 * kPi * y;
  const double r2 = r * r;
  double term = r;
  double sum = r;
  for (int n = 1; n <= 6; ++n) {
    term *= -r2 / ((2.0 * n) * (2.0 * n + 1.0));
    sum += term;
  }
  return sum;
}

class Oscillator {
 public:
  // One step: the wave's value now, then the phase moves on by hertz/rate.
  double Next(double hertz) {
    const double value = SineOfTurns(phase_);
    phase_ += hertz / kCueSampleRate;
    while (phase_ >= 1.0) phase_ -= 1.0;
    return value;
  }

 private:
  double phase_ = 0.0;
};

// Per-sample factor of an exponential decay with the time constant tau:
// 1 - 1/(tau*rate) is exp(-1/(tau*rate)) to better than one part in 10^7.
double DecayFactor(double tauSeconds) { return 1.0 - 1.0 / (tauSeconds * kCueSampleRate); }

double Ramp(std::uint32_t frame, std::uint32_t lengthFrames) {
  return frame >= lengthFrames ? 1.0 : static_cast<double>(frame) / lengthFrames;
}

constexpr std::uint32_t Milliseconds(std::uint32_t ms) { return kCueSampleRate * ms / 1000; }

// Scales the loudest sample to peak (of full scale), fades the last frames to
// silence so that the cue ends without a click, and rounds to 16 bits.
PcmSound Finish(const std::vector<double>& wave, double peak, std::uint32_t fadeOutFrames) {
  double loudest = 0.0;
  for (double v : wave) loudest = v < 0 ? (-v > loudest ? -v : loudest) : (v > loudest ? v : loudest);
  const double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
  PcmSound sound;
  sound.sampleRate = kCueSampleRate;
  sound.samples.reserve(wave.size());
  const auto size = static_cast<std::uint32_t>(wave.size());
  for (std::uint32_t i = 0; i < size; ++i) {
    const std::uint32_t left = size - 1 - i;
    const double fade = left >= fadeOutFrames ? 1.0 : static_cast<double>(left) / fadeOutFrames;
    const double v = wave[i] * scale * fade;
    const long rounded = v >= 0 ? static_cast<long>(v + 0.5) : -static_cast<long>(-v + 0.5);
    sound.samples.push_back(static_cast<std::int16_t>(rounded));
  }
  return sound;
}

}  // namespace

PcmSound SynthesizeHitCue() {
  // G6 then C7, each with a little of its 2nd and 3rd harmonic for a glassy
  // edge; the second note starts before the first has died away.
  struct Note {
    double hertz;
    std::uint32_t start;
    double tau;
    double level;
  };
  const Note notes[] = {{1567.98, 0, 0.045, 0.8}, {2093.00, Milliseconds(60), 0.060, 1.0}};
  std::vector<double> wave(kHitFrames, 0.0);
  for (const Note& note : notes) {
    Oscillator fundamental, second, third;
    const double decay = DecayFactor(note.tau);
    double envelope = note.level;
    for (std::uint32_t i = note.start; i < kHitFrames; ++i) {
      const std::uint32_t t = i - note.start;
      const double tone = fundamental.Next(note.hertz) + 0.30 * second.Next(2.0 * note.hertz) +
                          0.12 * third.Next(3.0 * note.hertz);
      wave[i] += tone * envelope * Ramp(t, Milliseconds(2));
      envelope *= decay;
    }
  }
  return Finish(wave, 0.70, Milliseconds(10));
}

PcmSound SynthesizeMissCue() {
  // A sine gliding from 170 Hz down towards 65 Hz, and noise through two
  // one-pole low-pass filters so that it thumps rather than hisses.
  std::vector<double> wave(kMissFrames, 0.0);
  Oscillator body;
  const double glide = DecayFactor(0.08);
  const double bodyDecay = DecayFactor(0.085);
  const double noiseDecay = DecayFactor(0.030);
  double pitchAbove = 170.0 - 65.0;
  double bodyEnvelope = 1.0;
  double noiseEnvelope = 0.5;
  std::uint32_t seed = 0x7E5A11u;
  double lowPass1 = 0.0;
  double lowPass2 = 0.0;
  constexpr double kSmoothing = 0.04;
  for (std::uint32_t i = 0; i < kMissFrames; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double white = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
    lowPass1 += kSmoothing * (white - lowPass1);
    lowPass2 += kSmoothing * (lowPass1 - lowPass2);
    const double attack = Ramp(i, Milliseconds(4));
    wave[i] = (body.Next(65.0 + pitchAbove) * bodyEnvelope + 6.0 * lowPass2 * noiseEnvelope) * attack;
    pitchAbove *= glide;
    bodyEnvelope *= bodyDecay;
    noiseEnvelope *= noiseDecay;
  }
  return Finish(wave, 0.80, Milliseconds(15));
}

PcmSound SynthesizeTone(std::uint32_t frames, double hertz) {
  std::vector<double> wave(frames, 0.0);
  Oscillator oscillator;
  for (std::uint32_t i = 0; i < frames; ++i) wave[i] = oscillator.Next(hertz) * Ramp(i, Milliseconds(5));
  return Finish(wave, 0.5, Milliseconds(5));
}

}  // namespace tyrmel::sound
