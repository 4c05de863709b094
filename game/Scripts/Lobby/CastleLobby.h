#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// The lobby castle's trigger volume: the character walking in is put on its spot and the
/// castle upgrade screen opens.
class CastleLobby : public engine::Component {
 public:
  /// Where the character stands while the screen is open (its own height is kept).
  engine::Ref<engine::Transform> _posForPlayer;

  void OnTriggerEnter(engine::Collider& other) override;
  void Validate() const override;

  static void Bind(engine::Binder<CastleLobby>& b);
};
