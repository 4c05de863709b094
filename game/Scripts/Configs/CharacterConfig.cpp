/*
 * Registers the walking, turning and camera values with the binder, each under a string spelled
 * like its member.
 */
#include "Scripts/Configs/CharacterConfig.h"

#include "engine/content/Codec.h"

void CharacterConfig::Bind(engine::Binder<CharacterConfig>& b) {
  b.Field("movementSpeed", &CharacterConfig::movementSpeed);
  b.Field("rotationSpeed", &CharacterConfig::rotationSpeed);
  b.Field("cameraFollowSpeed", &CharacterConfig::cameraFollowSpeed);
  b.Field("cameraAdditionalOffset", &CharacterConfig::cameraAdditionalOffset);
}
