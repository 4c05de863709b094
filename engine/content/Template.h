#pragma once
#include <memory>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

/// A template placed inside itself, directly or through others. Thrown past every level of the
/// chain, so the cycle is reported once, where it closes, with the whole chain.
class TemplateCycleError : public ContentError {
 public:
  using ContentError::ContentError;
};

/// An object hierarchy to instantiate: a prototype kept outside every live scene (it never
/// gets callbacks). Built from "templates/<name>.json" or, in tests, by C++ code.
class Template : public Object {
 public:
  Template();
  ~Template() override;
  /// The prototype's own holding scene (always "loading", so nothing in it wakes up).
  Scene& holder() { return *_holder; }
  /// The prototype root; throws MissingReferenceError when the template is empty.
  GameObject& root() const;
  void SetRoot(GameObject& go) { _root = &go; }

  static void Bind(class Binder<Template>& b);

 private:
  std::unique_ptr<Scene> _holder;
  GameObject* _root = nullptr;
};

}  // namespace engine
