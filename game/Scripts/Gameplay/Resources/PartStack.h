#pragma once
#include <vector>

#include "Scripts/Gameplay/Character/Harvestable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// A harvestable stack of parts broken one after another, index 0 first (the resource points),
/// as its view watches it: the parts, how many are broken and what each has left.
class PartStack : public Harvestable {
 public:
  virtual const std::vector<engine::Ref<engine::GameObject>>& parts() const = 0;
  /// Remaining hit points per part.
  virtual const std::vector<int>& partsHp() const = 0;

  /// Nothing authored: registered so that reference fields can name it.
  static void Bind(engine::Binder<PartStack>&) {}
};
