#pragma once
// Order statistics and the beat of a series of tick times.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tyrmel::bench {

// The q-quantile (0..1) by linear interpolation between order statistics;
// NaN for no values.
inline double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  const double position = q * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(position));
  const auto above = std::min(below + 1, values.size() - 1);
  const double fraction = position - static_cast<double>(below);
  return values[below] + (values[above] - values[below]) * fraction;
}

inline double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

// What a timer's tick times say about its beat against its nominal period.
struct Beat {
  int periods = 0;
  double meanMs = std::nan("");
  double worstDeviationMs = std::nan("");
  // Lateness of tick n against tick 0 plus n periods: a timer that re-arms
  // from its handler's end adds its lateness up, one that keeps its beat not.
  double driftAt30Ms = std::nan("");
  double driftAt60Ms = std::nan("");
};

inline Beat BeatOf(const std::vector<double>& ticks, double periodMs) {
  Beat beat;
  if (ticks.size() < 2) return beat;
  beat.periods = static_cast<int>(ticks.size() - 1);
  beat.meanMs = (ticks.back() - ticks.front()) / beat.periods;
  beat.worstDeviationMs = 0;
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    beat.worstDeviationMs = std::max(beat.worstDeviationMs, std::fabs(ticks[i] - ticks[i - 1] - periodMs));
  }
  const auto drift = [&](std::size_t n) {
    return n < ticks.size() ? ticks[n] - ticks[0] - static_cast<double>(n) * periodMs : std::nan("");
  };
  beat.driftAt30Ms = drift(30);
  beat.driftAt60Ms = drift(60);
  return beat;
}

}  // namespace tyrmel::bench
