#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// Registers the scene's important objects with the game manager at creation, in order.
class ReferencesRegistrator : public engine::Component {
 public:
  static constexpr int kExecutionOrder = -900;
  int executionOrder() const override { return kExecutionOrder; }

  std::vector<engine::Ref<engine::Object>> _links;

  static void Bind(engine::Binder<ReferencesRegistrator>& b);

 protected:
  void Awake() override;
};
