#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

/// Lets a leftover (a splat on the road) lie for `_delay` seconds, then fades every mesh under
/// it to nothing over `_duration` seconds and removes the object, so the road never fills up.
class FadeOut : public engine::Component {
 public:
  static void Bind(engine::Binder<FadeOut>& b);

 protected:
  void Start() override;
  void Update() override;

 private:
  float _delay = 3.0f;
  float _duration = 1.0f;

  float _age = 0.0f;
  std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
  std::vector<float> _alphas;
};
