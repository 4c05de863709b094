#pragma once
#include <cstdint>

namespace engine {

/// Seeded, deterministic random numbers (xoshiro128**).
class Random {
 public:
  explicit Random(uint64_t seed = 0) { InitState(seed); }
  void InitState(uint64_t seed);
  /// Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform real in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Uniform real in [0, 1].
  float value();
  uint32_t NextU32();

  /// The current engine's generator (see Engine).
  static Random& Global();

 private:
  uint32_t _s[4];
};

}  // namespace engine
