#pragma once
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// The player's character: how it walks and turns, and how the camera follows it.
class CharacterConfig : public engine::Object {
 public:
  /// World units per second at a full joystick deflection.
  float movementSpeed = 0.0f;
  /// Largest turn per second towards the direction of travel, in degrees.
  float rotationSpeed = 0.0f;
  /// Per second: the fraction of its gap the camera closes is frame time times this.
  float cameraFollowSpeed = 0.0f;
  /// Sideways camera lead along world X at a full horizontal joystick deflection.
  float cameraAdditionalOffset = 0.0f;

  static void Bind(engine::Binder<CharacterConfig>& b);
};
