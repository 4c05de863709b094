#include "Scripts/Gameplay/Resources/CrystalsPointLobby.h"

#include "engine/content/Codec.h"

void CrystalsPointLobby::Bind(engine::Binder<CrystalsPointLobby>& b) {
  b.Method("ClaimResource", &CrystalsPointLobby::ClaimResource);
}
