/*
 * Expands a 64-bit seed into four state words and derives every integer and float from NextU32.
 * The same seed and the same sequence of calls therefore give the same results.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Advances x in place, so successive calls give different words from one seed.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must be 1 to 31; 0 would shift by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::InitState(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x), b = SplitMix(x);
  _s[0] = static_cast<uint32_t>(a);
  _s[1] = static_cast<uint32_t>(a >> 32);
  _s[2] = static_cast<uint32_t>(b);
  _s[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would only ever produce zeros, since shifts, rotations and XOR keep it at
  // zero.
  if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

uint32_t Random::NextU32() {
  uint32_t result = Rotl(_s[1] * 5, 7) * 9;
  uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the distance between two ints can exceed the int range.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw exactly uniform.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  // For a span of 10, limit is 4294967290, so the top six values are redrawn. One call may thus
  // use several draws.
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

// The bounds may come in descending order; the clamp then works from below.
float Random::Range(float minInclusive, float maxInclusive) {
  float v = minInclusive + (maxInclusive - minInclusive) * value();
  // Guard against rounding past the upper bound.
  if (minInclusive <= maxInclusive) {
    if (v > maxInclusive) v = maxInclusive;
  } else if (v < maxInclusive) {
    v = maxInclusive;
  }
  return v;
}

Random& Random::Global() {
  return Engine::Instance().random();
}

}  // namespace engine
