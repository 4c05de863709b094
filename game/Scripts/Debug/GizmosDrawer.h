#pragma once
#include "engine/core/Component.h"

/// Marks a collider that a level designer wants to see: F6 in the window toggles red outlines
/// of every collider (drawn by the renderer, never in a shot unless toggled on).
class GizmosDrawer : public engine::Component {
 public:
  static void Bind(engine::Binder<GizmosDrawer>& b);
};
