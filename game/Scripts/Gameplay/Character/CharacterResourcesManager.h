#pragma once
#include <array>
#include <functional>

#include "Scripts/Configs/ResourceType.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

/// Carried amounts per resource type (interim: amounts only, no counters, saving or flights;
/// the full manager replaces this file).
class CharacterResourcesManager : public engine::Component {
 public:
  bool IsEnoughResource(ResourceType resourceType, int count) const;
  void AddResource(ResourceType resourceType, int count);
  void PayResource(ResourceType resourceType, int count, std::function<void()> callback = nullptr);
  void ThrowResource(engine::Vector3 target, float duration, ResourceType resourceType, int count,
                     std::function<void()> callback = nullptr);

  static void Bind(engine::Binder<CharacterResourcesManager>& b);

 private:
  std::array<int, 6> _counts{};
};
