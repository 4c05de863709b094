#include "Scripts/Gameplay/Resources/ResourcePointView.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Resources/FallingPart.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

using engine::Vector3;

void ResourcePointView::Start() {
  if (!_point) _point.Reset(GetComponent<PartStack>());
  if (auto* scene = gameObject().scene()) _character.Reset(scene->FindFirst<Character>());
}

void ResourcePointView::Watch() {
  // The first look takes the point as set up (saved breaks included) as the starting state.
  PartStack& p = *_point;
  _parts.assign(p.parts().size(), PartState{});
  for (size_t i = 0; i < p.parts().size(); ++i) {
    if (!p.parts()[i]) continue;
    engine::Transform& t = p.parts()[i]->transform();
    _parts[i].restPosition = t.localPosition();
    _parts[i].restRotation = t.localRotation();
    _parts[i].restScale = t.localScale();
  }
  _lastHits = p.hitsTaken();
  _lastHp = p.partsHp();
  _watching = true;
}

void ResourcePointView::Shake(size_t part, float strength) {
  if (part >= _parts.size()) return;
  _parts[part].shakeLeft = shakeDuration;
  _parts[part].strength = strength;
}

void ResourcePointView::ThrowOff(size_t part) {
  PartStack& p = *_point;
  engine::GameObject* original = p.parts()[part].get();
  if (!original) return;
  engine::Transform& from = original->transform();
  // The copy starts from the pose the player last saw, not from inside a shake.
  Vector3 scale = from.lossyScale();
  engine::GameObject& copy = engine::Instantiate(*original, from.position(), from.rotation());
  copy.SetName(original->name() + " (falling)");
  copy.transform().SetLocalScale(scale);
  copy.SetActive(true);
  // Thrown off to one side of the character's line of sight, alternating, so the piece falls
  // in view instead of into the rest of the point or onto the character.
  Vector3 away{0.0f, 0.0f, 1.0f};
  if (_character) away = p.transform().position() - _character->transform().position();
  away.y = 0.0f;
  const float len = std::sqrt(away.x * away.x + away.z * away.z);
  away = len > 0.01f ? away / len : Vector3{0.0f, 0.0f, 1.0f};
  const float turn = (_broken % 2 ? 65.0f : -65.0f) * engine::Mathf::Deg2Rad;
  const Vector3 dir{away.x * std::cos(turn) - away.z * std::sin(turn), 0.0f,
                    away.x * std::sin(turn) + away.z * std::cos(turn)};
  auto& fall = copy.AddComponent<FallingPart>();
  fall.velocity = dir * 4.5f + Vector3{0.0f, 4.0f, 0.0f};
  Vector3 side{dir.z, 0.0f, -dir.x};
  fall.spin = side * 260.0f + Vector3{0.0f, 90.0f * static_cast<float>(_broken % 2 ? 1 : -1), 0.0f};
  // Pieces come to rest a little above the foot of the point, never above where they started.
  fall.groundY = std::min(from.position().y, p.transform().position().y + 0.15f * scale.y);
  ++_broken;
}

void ResourcePointView::ApplyShakes() {
  PartStack& p = *_point;
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < _parts.size() && i < p.parts().size(); ++i) {
    PartState& s = _parts[i];
    if (s.shakeLeft <= 0.0f || !p.parts()[i]) continue;
    s.shakeLeft = std::max(0.0f, s.shakeLeft - dt);
    engine::Transform& t = p.parts()[i]->transform();
    // A quick sway that dies away: about five swings over the shake.
    float k = s.shakeLeft / shakeDuration;
    float phase = (shakeDuration - s.shakeLeft) * 90.0f;
    float sway = std::sin(phase) * k * s.strength;
    t.SetLocalPosition(s.restPosition + Vector3{sway * shakeDistance, 0.0f, 0.5f * sway * shakeDistance});
    t.SetLocalRotation(s.restRotation *
                       engine::Quat::Euler(Vector3{0.5f * sway * shakeAngle, 0.0f, sway * shakeAngle}));
  }
}

void ResourcePointView::LateUpdate() {
  if (!_point) return;
  PartStack& p = *_point;
  if (!_watching || _parts.size() != p.parts().size()) {
    Watch();
    return;
  }
  const int hits = p.hitsTaken();
  const auto& hp = p.partsHp();
  if (hits > _lastHits) {
    for (int i = _lastHits; i < hits; ++i) ThrowOff(static_cast<size_t>(i));
    // What still stands takes the blow too.
    if (hits < p.maxHits()) Shake(static_cast<size_t>(hits), 0.6f);
  } else if (hits == _lastHits && static_cast<size_t>(hits) < hp.size() && hp.size() == _lastHp.size() &&
             hp[static_cast<size_t>(hits)] < _lastHp[static_cast<size_t>(hits)]) {
    Shake(static_cast<size_t>(hits), 1.0f);
  } else if (hits < _lastHits) {
    // Grown back: every part stands at rest again and springs up, the last to break first.
    for (size_t i = 0; i < _parts.size(); ++i) {
      _parts[i].shakeLeft = 0.0f;
      _parts[i].growing = true;
      _parts[i].growAge = -0.08f * static_cast<float>(_parts.size() - 1 - i);
      if (!p.parts()[i]) continue;
      p.parts()[i]->transform().SetLocalPosition(_parts[i].restPosition);
      p.parts()[i]->transform().SetLocalRotation(_parts[i].restRotation);
    }
  }
  _lastHits = hits;
  _lastHp = hp;
  ApplyShakes();
  ApplyGrowth();
}

void ResourcePointView::ApplyGrowth() {
  PartStack& p = *_point;
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < _parts.size() && i < p.parts().size(); ++i) {
    PartState& s = _parts[i];
    if (!s.growing || !p.parts()[i]) continue;
    s.growAge += dt;
    if (s.growAge < 0.0f) continue;
    float f = std::min(1.0f, s.growAge / growDuration);
    // A damped spring: past full size, a little under, then at rest; taller than wide as it
    // shoots up, so it reads as growth.
    float spring = std::sin(f * 2.5f * engine::Mathf::PI) * (1.0f - f) * growOvershoot;
    p.parts()[i]->transform().SetLocalScale(
        s.restScale * Vector3{1.0f + 0.6f * spring, 1.0f + spring, 1.0f + 0.6f * spring});
    if (f >= 1.0f) {
      p.parts()[i]->transform().SetLocalScale(s.restScale);
      s.growing = false;
    }
  }
}

void ResourcePointView::Bind(engine::Binder<ResourcePointView>& b) {
  b.Field("_point", &ResourcePointView::_point);
  b.Field("shakeDistance", &ResourcePointView::shakeDistance);
  b.Field("shakeAngle", &ResourcePointView::shakeAngle);
  b.Field("shakeDuration", &ResourcePointView::shakeDuration);
  b.Field("growOvershoot", &ResourcePointView::growOvershoot);
  b.Field("growDuration", &ResourcePointView::growDuration);
}
