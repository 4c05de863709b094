/*
 * Animates the child images as a repeating throw. OnEnable seeds the generator and calls Launch,
 * which puts the children back and draws new motion for them; Update moves, turns and fades them,
 * and calls Launch again when the age reaches the lifetime. Piece data is matched to children by
 * index, so their order must not change while it runs.
 */
#include "Scripts/UI/ConfettiBurst.h"

#include <cmath>

#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kPi = 3.14159265f;
}

void ConfettiBurst::OnEnable() {
  const engine::Vector3 at = transform().localPosition();
  // At (10, -20) the seed is 70 + 260 + 1 = 331. Later throws continue the same sequence, so they
  // differ from the first.
  _random.InitState(static_cast<uint64_t>(std::abs(at.x) * 7.0f + std::abs(at.y) * 13.0f) + 1);
  Launch();
}

void ConfettiBurst::Launch() {
  engine::Transform& t = transform();
  engine::Random& random = _random;
  _pieces.resize(static_cast<size_t>(t.childCount()));
  for (int i = 0; i < t.childCount(); ++i) {
    Piece& p = _pieces[static_cast<size_t>(i)];
    engine::Transform* c = &t.GetChild(i);
    const engine::Vector3 local = c->localPosition();
    // Read once only: by the next throw Update has moved and faded the piece, and those values
    // would become its new start.
    if (!p.known) {
      p.start = {local.x, local.y};
      if (auto* img = c->gameObject().GetComponent<engine::Image>()) p.alpha = img->color.a;
      p.known = true;
    }
    // 90 degrees is straight up, so a spread of 70 gives angles from 20 to 160.
    const float angle = (90.0f + random.Range(-_spread, _spread)) * kPi / 180.0f;
    const float speed = _speed * random.Range(0.45f, 1.0f);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.phase = random.Range(0.0f, 2.0f * kPi);
    p.flutter = _flutter * random.Range(0.3f, 1.0f) * 2.0f * kPi;
    c->SetLocalPosition({p.start.x, p.start.y, local.z});
  }
  _age = 0.0f;
}

void ConfettiBurst::Update() {
  const float dt = engine::Time::deltaTime();
  _age += dt;
  engine::Transform& t = transform();
  // With a lifetime of 2.6 the fade starts at 1.56 s and is half done at 2.08 s.
  const float fadeFrom = _lifetime * 0.6f;
  const float fade =
      _age < fadeFrom ? 1.0f : std::max(0.0f, 1.0f - (_age - fadeFrom) / (_lifetime - fadeFrom));
  // Children added since the last throw have no piece data yet, hence the second bound.
  for (int i = 0; i < t.childCount() && i < static_cast<int>(_pieces.size()); ++i) {
    Piece& p = _pieces[static_cast<size_t>(i)];
    engine::Transform* c = &t.GetChild(i);
    p.velocity.y -= _gravity * dt;
    p.velocity *= 1.0f - std::min(1.0f, 0.9f * dt);  // air drag, so pieces drift down
    const engine::Vector3 local = c->localPosition();
    c->SetLocalPosition({local.x + p.velocity.x * dt, local.y + p.velocity.y * dt, local.z});
    const engine::Vector3 s = c->localScale();
    c->SetLocalScale({std::cos(p.phase + p.flutter * _age), s.y, s.z});
    // Scaled from the stored alpha, since scaling the current one would compound the fade every
    // frame.
    if (auto* img = c->gameObject().GetComponent<engine::Image>()) img->color.a = p.alpha * fade;
  }
  if (_age >= _lifetime) Launch();
}

void ConfettiBurst::Bind(engine::Binder<ConfettiBurst>& b) {
  b.Field("_speed", &ConfettiBurst::_speed);
  b.Field("_spread", &ConfettiBurst::_spread);
  b.Field("_gravity", &ConfettiBurst::_gravity);
  b.Field("_lifetime", &ConfettiBurst::_lifetime);
  b.Field("_flutter", &ConfettiBurst::_flutter);
}
