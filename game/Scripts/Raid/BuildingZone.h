#pragma once
#include "engine/core/Component.h"

/// An empty slot beside the road that the raid fills with a battle building at start; its
/// object gives the building's position and facing (face the road). It registers itself
/// with the game manager, so a level lists it nowhere else.
class BuildingZone : public engine::Component {
 public:
  static void Bind(engine::Binder<BuildingZone>& b);

 protected:
  void Awake() override;
};
