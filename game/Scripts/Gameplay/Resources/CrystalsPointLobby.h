#pragma once
#include "engine/core/Component.h"

/// A lobby crystal group. (The groups themselves land with the lobby manager; resource points
/// only tell their group when one of its points is used up.)
class CrystalsPointLobby : public engine::Component {
 public:
  /// One point of the group was harvested to the end.
  void ClaimResource() { ++_claimed; }
  int claimedCount() const { return _claimed; }

  static void Bind(engine::Binder<CrystalsPointLobby>& b);

 private:
  int _claimed = 0;
};
