/*
 * Draws particle systems without storing any particle: each call works out from the system's clock
 * which particles are alive and where they are. Init makes one soft round sprite, in the shared
 * atlas or else in a texture of its own. Draw lists the birth times, seeds a random sequence from
 * each particle's number, and adds a camera-facing quad per living particle to the caller's batch.
 * The same number gives the same random values in every frame, and this keeps the motion
 * continuous.
 */
#include "engine/gl/ParticlePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/RenderMath.h"

namespace render {

namespace {
// A small integer hash (xorshift-multiply), good enough to scatter particles.
uint32_t Hash(uint32_t x) {
  // Each step can be undone, so different inputs give different results. Zero maps to zero, which
  // is why Unit adds a constant before hashing.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
float Unit(uint32_t& state) {
  state = Hash(state + 0x9e3779b9U);
  // The low 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends included.
  return static_cast<float>(state & 0xffffff) / static_cast<float>(0xffffff);
}
engine::Vector3 InUnitSphere(uint32_t& state) {
  // Points are drawn in a cube and kept if they fall in the sphere, about 52% of them. Eight
  // misses in a row happen roughly once in 380 calls and give the center.
  for (int i = 0; i < 8; ++i) {
    engine::Vector3 p{Unit(state) * 2 - 1, Unit(state) * 2 - 1, Unit(state) * 2 - 1};
    if (glm::length2(p) <= 1.0f) return p;
  }
  return {0.0f, 0.0f, 0.0f};
}
}  // namespace

ParticlePainter::~ParticlePainter() {
  if (_puff.id) glDeleteTextures(1, &_puff.id);
}

void ParticlePainter::Init(SpriteAtlas& atlas) {
  constexpr int n = 64;
  std::vector<unsigned char> px(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Samples at pixel centers, so x = 0 gives -0.984 and the sprite is symmetric. Alpha falls
      // from the middle to 0 at radius 1: at r = 0.5 the smoothing yields 0.5, stored as 127.
      float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      a = a * a * (3.0f - 2.0f * a);  // soft edge
      unsigned char* p = &px[(static_cast<size_t>(y) * n + static_cast<size_t>(x)) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<unsigned char>(a * 255.0f);
    }
  if (atlas.Place("particles:puff", px.data(), n, n)) {
    if (const AtlasPlace* placed = atlas.Find("particles:puff")) {
      _puffPlace = *placed;
      return;
    }
  }
  // Only this fallback fills _puff, so the destructor never deletes a texture that belongs to the
  // atlas.
  _puff = TextureCache::Upload(px.data(), n, n);
  _puffPlace.texture = _puff.id;
  _puffPlace.width = _puffPlace.height = n;
}

void ParticlePainter::Draw(const engine::ParticleSystem& ps, QuadBatch& batch,
                           const engine::Quaternion& camRot) {
  if (!ps.IsAlive()) return;
  const float t = ps.time();
  const float life = std::max(ps.startLifetime, 1e-3f);
  // Particles born before t - life are already dead, and none born before the last clear may show.
  const float from = std::max(ps.clearedAt(), t - life);
  const float to = std::min(t, ps.emissionEnd());
  const engine::Vector3 origin = ps.transform().position();
  const engine::Vector3 gravity{0.0f, -9.81f * ps.gravityModifier, 0.0f};
  const int cap = std::min(ps.maxParticles, kMaxDrawn);
  const uint32_t seed =
      Hash(static_cast<uint32_t>(ps.instanceId()) * 31u + static_cast<uint32_t>(ps.playCount()));

  // Emission times: the burst at the start of play (gone once cleared), then one every 1/rate.
  std::vector<std::pair<int, float>> born;
  if (ps.clearedAt() <= 0.0f && t < life)
    for (int i = 0; i < ps.burstCount && static_cast<int>(born.size()) < cap; ++i)
      born.push_back({-1 - i, 0.0f});
  if (ps.rateOverTime > 0.0f && to >= from) {
    float rate = ps.rateOverTime;
    // Particle k is born k / rate after the clear. With t = 5, life 2, rate 10 and no clear, k
    // runs from 30 to 50; a cap of 10 raises the start to 41.
    auto k0 = static_cast<long>(std::ceil((from - ps.clearedAt()) * rate));
    auto k1 = static_cast<long>(std::floor((to - ps.clearedAt()) * rate));
    // The newest particles are the ones to keep when over the cap.
    k0 = std::max(k0, k1 - static_cast<long>(cap) + 1);
    for (long k = k0; k <= k1 && static_cast<int>(born.size()) < cap; ++k)
      born.push_back({static_cast<int>(k), ps.clearedAt() + static_cast<float>(k) / rate});
  }

  batch.SetTexture(_puffPlace.texture);
  const QuadBatch::Uv uv{_puffPlace.U(0.0f), _puffPlace.V(0.0f), _puffPlace.U(1.0f), _puffPlace.V(1.0f)};
  batch.SetArc(-1.0f);
  for (auto [id, at] : born) {
    float age = t - at;
    // The rounded range can include a particle exactly at the end of its life, such as k = 30
    // above with age 2.
    if (age < 0.0f || age >= life) continue;
    float u = age / life;
    // Burst particles have negative numbers and streamed ones start at 0, so no two share a
    // sequence.
    uint32_t s = Hash(seed ^ static_cast<uint32_t>(id));
    engine::Vector3 start = origin + InUnitSphere(s) * ps.shapeRadius;
    engine::Vector3 dir = engine::Vec3::Normalized(InUnitSphere(s) + engine::Vector3(0.0f, 0.3f, 0.0f));
    // Position comes straight from the age, so skipped frames cause no drift. At age 1 with a
    // gravity modifier of 1 the drop is 4.905 units.
    engine::Vector3 p = start + dir * (ps.startSpeed * age) + gravity * (0.5f * age * age);
    float size = ps.startSize * (0.6f + 0.6f * u) * (0.8f + 0.4f * Unit(s));
    engine::Color c = ps.startColor;
    // Fades in over the first eighth of the life, then out by the square: halfway through, a
    // quarter of the opacity is left.
    c.a *= std::min(1.0f, u * 8.0f) * (1.0f - u) * (1.0f - u);
    auto corners = engine::RenderMath::BillboardCorners(p, {size, size}, {0.5f, 0.5f}, camRot);
    batch.Add(corners.data(), uv, c);
  }
}

}  // namespace render
