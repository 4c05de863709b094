#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"

#include "engine/content/Codec.h"

bool CharacterResourcesManager::IsEnoughResource(ResourceType resourceType, int count) const {
  return _counts[static_cast<size_t>(resourceType)] >= count;
}

void CharacterResourcesManager::AddResource(ResourceType resourceType, int count) {
  _counts[static_cast<size_t>(resourceType)] += count;
}

void CharacterResourcesManager::PayResource(ResourceType resourceType, int count,
                                            std::function<void()> callback) {
  _counts[static_cast<size_t>(resourceType)] -= count;
  if (callback) callback();
}

void CharacterResourcesManager::ThrowResource(engine::Vector3, float, ResourceType resourceType, int count,
                                              std::function<void()> callback) {
  PayResource(resourceType, count, std::move(callback));
}

void CharacterResourcesManager::Bind(engine::Binder<CharacterResourcesManager>&) {}
