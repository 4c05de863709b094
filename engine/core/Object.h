#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

/// Shared liveness cell: Refs keep it, the object clears it when it dies.
struct ObjectHandle {
  class Object* object = nullptr;
};

/// Base of every engine object that content and Refs can point at: scene objects, components
/// and assets. Identity is the address; liveness is tracked through a shared handle so that
/// references can outlive the object and turn false.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// The object's name (scene objects: their authored name; assets: their file name).
  const std::string& name() const { return _name; }
  void SetName(std::string n) { _name = std::move(n); }
  /// Unique, increasing creation number; orders callbacks of equal execution order.
  uint64_t instanceId() const { return _instanceId; }

  /// The liveness handle shared with Refs.
  const std::shared_ptr<ObjectHandle>& handle() const { return _handle; }
  /// True until the object has been destroyed (Refs turn false at that moment).
  bool alive() const { return _handle->object != nullptr; }

 protected:
  /// Marks the object dead for every Ref; called by the destruction pass.
  void KillHandle() { _handle->object = nullptr; }
  friend class Engine;
  friend class GameObject;

 private:
  std::string _name;
  uint64_t _instanceId;
  std::shared_ptr<ObjectHandle> _handle;
};

/// Dynamic type of an object (a plain function keeps clang quiet about typeid on calls).
inline const std::type_info& TypeOf(const Object& o) {
  return typeid(o);
}

}  // namespace engine
