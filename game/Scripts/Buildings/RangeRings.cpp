/*
 * Shows one ring on the ground around the tower nearest to the character, to make its reach
 * visible. Each LateUpdate picks the tower from a list gathered once, then either fits the ring to
 * that tower's sphere collider or hides it. A standing tower qualifies by distance, an inactive
 * one while the character is in its purchase zone. One ring object is created on first need and
 * reused for every tower.
 */
#include "Scripts/Buildings/RangeRings.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Buildings/Tower.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Just above the ground and the road ribbon, under everything standing on them.
constexpr float kRingHeight = 0.06f;

float Ground(const engine::Vector3& a, const engine::Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

// The radius is scaled by the largest axis, so an unevenly scaled tower still has a round reach. A
// tower without a sphere collider gives a default Reach.
RangeRings::Reach RangeRings::ReachOf(const Tower& tower) {
  const auto* sphere = tower.gameObject().GetComponent<engine::SphereCollider>();
  if (!sphere) return {};
  const engine::Transform& t = tower.transform();
  const engine::Vector3 scale = t.lossyScale();
  const float radius = sphere->radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  engine::Vector3 center = t.TransformPoint(sphere->center());
  // The ball's slice at ground level: the ring the enemies walking there cross.
  const float h = center.y;
  // With a radius of 5 and a centre 3 above ground the slice is sqrt(25 - 9) = 4. A ball that does
  // not cross ground level gives 0, which also keeps the root from going negative.
  const float ground = h * h < radius * radius ? std::sqrt(radius * radius - h * h) : 0.0f;
  center.y = kRingHeight;
  return {center, ground};
}

bool RangeRings::InPurchaseZone(const Tower& tower, const engine::Vector3& point) {
  const UnlockingZone* zone = tower._unlockingZone.get();
  if (!zone || !zone->gameObject().activeInHierarchy()) return false;
  const auto* box = zone->gameObject().GetComponent<engine::BoxCollider>();
  if (!box) return false;
  // Compared in the zone's own space, so its rotation and scale count; height is ignored. A box 4
  // wide reaches 2 to either side of its centre.
  const engine::Vector3 local = zone->transform().InverseTransformPoint(point) - box->center();
  const engine::Vector3 half = box->size() * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
}

void RangeRings::LateUpdate() {
  if (!_collected) {
    // The raid places its buildings as it starts, before the first LateUpdate.
    _collected = true;
    // The list is built once, so towers added later get no ring; those destroyed since are skipped
    // below as empty references.
    for (auto& o : engine::SceneManager::GetActiveScene().objects())
      if (auto* tower = o->GetComponent<Tower>()) _towers.emplace_back(tower);
    if (GameFlow* flow = GameFlow::Instance()) _character.Reset(flow->GetReference<Character>());
  }
  const Tower* best = nullptr;
  if (Character* character = _character.get()) {
    const engine::Vector3 at = character->transform().position();
    float bestDistance = 0.0f;
    for (const auto& ref : _towers) {
      const Tower* tower = ref.get();
      if (!tower) continue;
      const bool built = tower->gameObject().activeInHierarchy();
      const float distance = Ground(at, tower->transform().position());
      if (!(built ? distance <= _nearDistance : InPurchaseZone(*tower, at))) continue;
      // The strict comparison leaves the first collected tower in place on a tie.
      if (!best || distance < bestDistance) {
        best = tower;
        bestDistance = distance;
      }
    }
  }
  if (best)
    Show(*best);
  else
    HideRing();
}

void RangeRings::Show(const Tower& tower) {
  const Reach reach = ReachOf(tower);
  // Without a slice at ground level there is nothing to draw, so a ring left from another tower is
  // hidden too.
  if (reach.radius <= 0.0f) return HideRing();
  if (!_ring) {
    engine::GameObject& ring = engine::SceneManager::GetActiveScene().CreateObject("RangeRing");
    auto& renderer = ring.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = _ringSprite;
    renderer.color = _color;
    // Tips the upright sprite over so that it lies flat on the ground.
    ring.transform().SetRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    _ring.Reset(&ring);
  }
  const engine::Vector2 pixels = _ringSprite->pixelSize();
  const float across = pixels.x > 0.0f ? pixels.x / _ringSprite->pixelsPerUnit : 1.0f;
  // Scales the sprite's width to the diameter: 256 pixels at 100 per unit are 2.56 across, so a
  // reach of 4 needs 8 / 2.56 = 3.125. A sprite reporting no width counts as 1 unit, which avoids
  // dividing by zero.
  const float scale = 2.0f * reach.radius / across;
  _ring->transform().SetPosition(reach.center);
  _ring->transform().SetLocalScale({scale, scale, scale});
  _ring->SetActive(true);
  _shownFor.Reset(const_cast<Tower*>(&tower));
}

void RangeRings::HideRing() {
  _shownFor.Reset();
  if (_ring) _ring->SetActive(false);
}

// Show dereferences the sprite without a test and relies on this check.
void RangeRings::Validate() const {
  if (!_ringSprite) throw engine::ContentError(gameObject().path() + ": _ringSprite: not set");
}

void RangeRings::Bind(engine::Binder<RangeRings>& b) {
  b.Field("_ringSprite", &RangeRings::_ringSprite);
  b.Field("_color", &RangeRings::_color);
  b.Field("_nearDistance", &RangeRings::_nearDistance);
}
