/*
 * Starts one tween that takes the light's intensity from its current value to 0, after validation
 * has required a light and a duration that is not negative.
 */
#include "Scripts/Debug/LightOff.h"

#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void LightOff::Start() {
  // The lambdas capture this local copy rather than the component, so the tween does not read the
  // component's members while it runs.
  engine::Ref<engine::Light> light = _light;
  engine::Tween::To([light] { return light->intensity; }, [light](float v) { light->intensity = v; }, 0.0f,
                    _duration)
      .SetLink(*light);
}

void LightOff::Validate() const {
  if (!_light) throw engine::ContentError(gameObject().path() + ": _light: no light is set");
  if (_duration < 0.0f) throw engine::ContentError(gameObject().path() + ": _duration: must not be negative");
}

void LightOff::Bind(engine::Binder<LightOff>& b) {
  b.Field("_light", &LightOff::_light);
  b.Field("_duration", &LightOff::_duration);
}
