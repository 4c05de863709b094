#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// Registers the scene's important objects with the game manager at creation, in order: first
/// the objects linked one by one, then, for each class named in `_collect`, every component of
/// exactly that class in the scene (inactive ones too), in scene order. Collecting by class
/// means an object added to the scene joins by itself instead of waiting for its id in a list.
class ReferencesRegistrator : public engine::Component {
 public:
  static constexpr int kExecutionOrder = -900;
  int executionOrder() const override { return kExecutionOrder; }

  std::vector<engine::Ref<engine::Object>> _links;
  /// Class names ("ResourcePoint") whose every component in the scene is registered.
  std::vector<std::string> _collect;

  static void Bind(engine::Binder<ReferencesRegistrator>& b);

 protected:
  void Awake() override;

 private:
  void Collect(class GameFlow& gm) const;
};
