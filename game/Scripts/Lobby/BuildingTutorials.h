#pragma once
#include "engine/core/Component.h"

/// What offers the lobby's building tutorials one after another (the lobby manager, which
/// also starts the tutorial): the tutorial asks for the next one when a building step ends.
class BuildingTutorials : public engine::Component {
 public:
  /// Offers the next building tutorial if one is due.
  virtual void ActivateTutorials() = 0;

  /// Nothing authored: registered so that reference fields can name it.
  static void Bind(engine::Binder<BuildingTutorials>&) {}
};
