#include "Scripts/Gameplay/Character/Character.h"

#include "engine/content/Codec.h"

void Character::Stop() { ++_stopCount; }

void Character::Bind(engine::Binder<Character>& b) {
  b.Field("canMove", &Character::canMove);
  b.Method("Stop", &Character::Stop);
}
