#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

/// Fades a light out once, from its authored intensity to dark (the flash of an opening zone).
class LightOff : public engine::Component {
 public:
  void Validate() const override;
  static void Bind(engine::Binder<LightOff>& b);

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Light> _light;
  float _duration = 1.0f;
};
