/*
 * Ages the object each frame, waits out the delay, then scales every mesh's opacity down until the
 * object is removed.
 */
#include "Scripts/Debug/FadeOut.h"

#include <algorithm>

#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void FadeOut::Start() {
  for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>()) {
    _renderers.emplace_back(r);
    // Kept at the same index as its renderer, so a mesh that starts half transparent fades from
    // there; without a material it counts as opaque.
    _alphas.push_back(r->drawnMaterial() ? r->drawnMaterial()->color.a : 1.0f);
  }
}

void FadeOut::Update() {
  _age += engine::Time::deltaTime();
  if (_age < _delay) return;
  // With delay 3 and duration 1, age 3.25 leaves 0.75, so a starting opacity of 0.8 is drawn at
  // 0.6. A duration of 0 or less gives 0 and removes the object as soon as the delay is over.
  const float left = _duration > 0.0f ? 1.0f - (_age - _delay) / _duration : 0.0f;
  if (left <= 0.0f) {
    engine::Destroy(gameObject());
    return;
  }
  for (size_t i = 0; i < _renderers.size(); ++i)
    if (_renderers[i]) _renderers[i]->material().color.a = _alphas[i] * std::clamp(left, 0.0f, 1.0f);
}

void FadeOut::Bind(engine::Binder<FadeOut>& b) {
  b.Field("_delay", &FadeOut::_delay);
  b.Field("_duration", &FadeOut::_duration);
}
