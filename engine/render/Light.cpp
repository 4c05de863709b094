/*
 * Ties the authored fields of a light to the names that content uses for them.
 */
#include "engine/render/Light.h"

#include "engine/content/Codec.h"

namespace engine {

void Light::Bind(Binder<Light>& b) {
  b.Field("lightType", &Light::lightType);
  b.Field("color", &Light::color);
  b.Field("intensity", &Light::intensity);
  b.Field("range", &Light::range);
  b.Field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
