#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// A scene object: name, tag, activity, one Transform and its components. Owned by its scene
/// (or by a template when it is a template's prototype, in which case it never gets callbacks).
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& tag() const { return _tag; }
  void SetTag(std::string t) {
    _tag = std::move(t);
    ++s_activityVersion;
  }
  bool CompareTag(const std::string& t) const { return _tag == t; }

  /// Number of layers an object can be on (0 .. kLayerCount - 1).
  static constexpr int kLayerCount = 32;
  /// The object's collision layer (0 unless authored); children do not inherit it.
  int layer() const { return _layer; }
  /// Moves the object to another layer (0 .. kLayerCount - 1, asserted); physics sees the
  /// change at its next step.
  void SetLayer(int layer);
  /// Goes up whenever any object's layer changes, so that physics need not read every
  /// object's layer every step.
  static uint64_t layerVersion() { return s_layerVersion; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  /// Activates or deactivates; descendants follow (OnEnable/OnDisable, routines stopped).
  void SetActive(bool value);

  Transform& transform() { return *_transform; }
  const Transform& transform() const { return *_transform; }
  /// The scene that owns the object, or nullptr for template prototypes.
  Scene* scene() const { return _scene; }

  /// Adds a component; on a live active object it gets Awake and OnEnable at once.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = MakeComponent<T>(std::forward<A>(args)...);
    T& ref = *c;
    AttachComponent(std::move(c));
    return ref;
  }
  /// Adds a component made elsewhere (one not yet on any object; asserted), as AddComponent does.
  void AttachComponent(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyQueued)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (!c->_destroyQueued)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Depth-first, this object first; inactive objects skipped unless asked for.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(*this, includeInactive, out);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  /// This object, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  static void Bind(Binder<GameObject>& b);

  /// Goes up whenever any object gains a component, loses one or changes parent, so that
  /// caches of "the component found up the hierarchy" can tell when to look again.
  static uint64_t hierarchyVersion() { return s_hierarchyVersion; }
  /// Invalidates those caches (engine use: a component is being destroyed).
  static void MarkHierarchyChanged() {
    ++s_hierarchyVersion;
    ++s_activityVersion;
  }
  /// Goes up with hierarchyVersion and whenever an object is switched on or off, a component
  /// enabled or disabled, or a tag set: caches of "the first enabled X tagged Y" watch it.
  static uint64_t activityVersion() { return s_activityVersion; }
  /// Invalidates those caches (engine use).
  static void MarkActivityChanged() { ++s_activityVersion; }

  /// "Root/Child/Name" from the scene root.
  std::string path() const;
  bool destroyQueued() const { return _destroyQueued; }

 private:
  template <class T>
  static void CollectInChildren(const GameObject& go, bool inactive, std::vector<T*>& out) {
    if (!inactive && !go._activeInHierarchy) return;
    for (auto* c : go.GetComponents<T>()) out.push_back(c);
    for (auto* ch : go._transform->children()) CollectInChildren<T>(ch->gameObject(), inactive, out);
  }
  void RefreshActive(bool parentActive);

  friend class Scene;
  friend class Engine;
  friend class Transform;
  static inline uint64_t s_hierarchyVersion = 1;
  static inline uint64_t s_activityVersion = 1;
  static inline uint64_t s_layerVersion = 1;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyQueued = false;
  Scene* _scene = nullptr;
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
