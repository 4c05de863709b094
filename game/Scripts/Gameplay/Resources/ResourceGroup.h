#pragma once
#include "engine/core/Component.h"

/// A group of resource points told when one of them has been harvested to the end (the
/// lobby's crystal groups). Each point of a group names it as its group; the point knows no
/// more of it than this.
class ResourceGroup : public engine::Component {
 public:
  /// One point of the group was harvested to the end.
  virtual void ClaimResource() = 0;

  /// Nothing authored: registered so that reference fields can name it.
  static void Bind(engine::Binder<ResourceGroup>&) {}
};
