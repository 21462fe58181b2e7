#include "game/random_source.h"

#include <chrono>

namespace tyrmel {
namespace {

std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

std::uint64_t SystemClock::TimeOfDay() {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  const auto day = duration_cast<system_clock::duration>(hours(24));
  return static_cast<std::uint64_t>((sinceEpoch % day).count());
}

void MixingRandom::Reseed(std::uint64_t timeOfDay) { state_ = Mix(state_ ^ Mix(timeOfDay)); }

std::uint64_t MixingRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  return Mix(state_);
}

float MixingRandom::Draw() {
  // 24 bits fill a float's significand exactly, so the value stays below 1.
  return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace tyrmel
