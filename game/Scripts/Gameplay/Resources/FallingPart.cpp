#include "Scripts/Gameplay/Resources/FallingPart.h"

#include <algorithm>

#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {
// Stronger than the world's gravity: a piece a metre up lands in a snappy third of a second.
constexpr float kGravity = 20.0f;
}  // namespace

void FallingPart::Start() {
  _startScale = transform().localScale();
}

void FallingPart::SetAlpha(float alpha) {
  for (auto* r : GetComponentsInChildren<engine::MeshRenderer>()) {
    engine::Color c = r->material().color;
    c.a = std::min(c.a, alpha);
    r->material().color = c;
  }
}

void FallingPart::Update() {
  const float dt = engine::Time::deltaTime();
  _age += dt;
  engine::Transform& t = transform();
  engine::Vector3 p = t.position();
  velocity.y -= kGravity * dt;
  p += velocity * dt;
  if (p.y <= groundY) {
    // It lands, skids to a stop and tips over less and less.
    p.y = groundY;
    velocity = engine::Vector3{velocity.x * 0.5f, 0.0f, velocity.z * 0.5f};
    spin *= 0.6f;
  }
  t.SetPosition(p);
  t.SetRotation(t.rotation() * engine::Quat::Euler(spin * dt));
  if (_age > fadeDelay) {
    float f = std::clamp((_age - fadeDelay) / fadeDuration, 0.0f, 1.0f);
    SetAlpha(1.0f - f);
    t.SetLocalScale(_startScale * (1.0f - 0.4f * f));
    if (f >= 1.0f) engine::Destroy(gameObject());
  }
}

void FallingPart::Bind(engine::Binder<FallingPart>& b) {
  b.Field("velocity", &FallingPart::velocity);
  b.Field("spin", &FallingPart::spin);
  b.Field("groundY", &FallingPart::groundY);
  b.Field("fadeDelay", &FallingPart::fadeDelay);
  b.Field("fadeDuration", &FallingPart::fadeDuration);
}
