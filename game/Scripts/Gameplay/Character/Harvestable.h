#pragma once
#include "Scripts/Configs/ResourceType.h"
#include "engine/core/Component.h"

/// A source the character harvests (the resource points, a layer above, implement it): the
/// character keeps the ones its harvest trigger reaches and strikes them, with the tool that
/// suits the last one reached, until each has had all its parts broken.
class Harvestable : public engine::Component {
 public:
  virtual ResourceType resourceType() const = 0;
  /// One strike of the character's tool.
  virtual void GetResourcesToPlayer(int damage) = 0;
  /// Parts broken so far; strikes end at maxHits().
  virtual int hitsTaken() const = 0;
  virtual int maxHits() const = 0;
};
