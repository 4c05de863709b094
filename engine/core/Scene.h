#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// A loaded scene: owns its objects. The engine keeps the active scene and a persistent one
/// for objects that survive scene loads.
class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }

  /// Creates an empty active object at the root, or under `parent` of this scene (asserted);
  /// a live object: components added to it get their callbacks at once unless the scene is
  /// still being loaded.
  GameObject& CreateObject(const std::string& name = "GameObject", Transform* parent = nullptr);

  /// Root objects in sibling order.
  const std::vector<Transform*>& roots() const { return _roots; }
  /// Every object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

  /// First object with that name anywhere in the scene (active or not), or nullptr.
  GameObject* Find(const std::string& name) const;
  /// Object by "Root/Child" path, or nullptr.
  GameObject* FindByPath(const std::string& path) const;
  /// First component of type T in the scene, in creation order (inactive included if asked).
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (auto& o : _objects) {
      if (o->destroyQueued() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : _objects) {
      if (o->destroyQueued() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (auto* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }

  /// True while content is being built into the scene: callbacks wait for Activate().
  bool loading() const { return _loading; }
  void SetLoading(bool v) { _loading = v; }
  /// Gives every active object's components Awake and OnEnable, in execution order.
  void Activate();

 private:
  friend class Engine;
  friend class Transform;
  friend class GameObject;
  void RemoveRoot(Transform* t);
  void AddRoot(Transform* t, int index = -1);
  std::string _name;
  bool _loading = false;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Transform*> _roots;
};

}  // namespace engine
