#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class CarriedResourceView;
class CharacterResourcesManager;

/// The lobby's carried-resources display: a row of icons with counts that floats on the screen
/// just above the character, for the resources that the resources panel does not show there
/// (wood, stone, wheat, crystal) but that the lobby's prices ask for. It reads the character's
/// amounts every frame, so it needs no hook in the resource code.
class CarriedResourcesView : public engine::Component {
 public:
  std::vector<engine::Ref<CarriedResourceView>> _views;
  /// World offset from the character's origin of the point the row sits on (its bottom centre).
  engine::Vector3 _offset{0.0f, 2.9f, 0.0f};

  static void Bind(engine::Binder<CarriedResourcesView>& b);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Follow();
  engine::Ref<CharacterResourcesManager> _resources;
  engine::Ref<engine::Transform> _character;
};
