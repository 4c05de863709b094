#pragma once
#include "engine/core/Component.h"

/// The start-up scene's component: loads the save, then opens the first gameplay scene.
class AppInit : public engine::Component {
 public:
  static void Bind(engine::Binder<AppInit>& b);

 protected:
  void Awake() override;
  void Start() override;
};
