#pragma once
#include "engine/core/Component.h"

/// The lobby's way into the next level: the character walking into its trigger volume leaves
/// the lobby for the level the game manager picks.
class Portal : public engine::Component {
 public:
  /// Saves and loads the next level scene through the game manager.
  void Teleport();

  static void Bind(engine::Binder<Portal>& b);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
