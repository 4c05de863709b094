#pragma once
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Color.h"

namespace engine {

/// Kind of a light source.
HK_ENUM(LightType, Directional, Point, Spot)

/// A light as data for the renderer. A directional light shines along its object's forward.
class Light : public Component {
 public:
  /// Named so because "type" names the component class in content.
  LightType lightType = LightType::Point;
  Color color = Color::White();
  float intensity = 1.0f;
  /// Reach of point and spot lights, in world units.
  float range = 10.0f;
  /// Full cone angle of a spot light, in degrees.
  float spotAngle = 30.0f;

  static void Bind(Binder<Light>& b);
};

}  // namespace engine
