/*
 * Ties content fields to the members of the physics classes. Shape fields have their read and copy
 * functions wrapped, so that a write from content ends in ShapeChanged; the layer fields of the
 * config are wrapped to check what was just read.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
// Content may write a shape field of a collider that already takes part in the world (a copy
// made from a live object, a reload): the world must hear of it as from a setter. `changed`
// tells the collider at `self` (the class's own pointer).
template <class F>
void NoticeWrites(FieldInfo& f, F changed) {
  // The capture takes the old function before f.read is replaced, so the wrapper calls that one
  // and not itself.
  f.read = [read = f.read, changed](void* self, const Json& j, ReadContext& c) {
    read(self, j, c);
    changed(self);
  };
  // A field with no copy function stays without one, as a wrapper would have nothing to call.
  if (f.copy)
    f.copy = [copy = f.copy, changed](const void* src, void* dst, CopyContext& c) {
      copy(src, dst, c);
      changed(dst);
    };
}
}  // namespace

void Collider::Bind(Binder<Collider>& b) {
  auto changed = [](void* self) { static_cast<Collider*>(self)->ShapeChanged(); };
  b.Field("isTrigger", &Collider::_isTrigger);
  // back() is the field bound just above, so no other Field call may come between the two lines.
  NoticeWrites(b.info().fields.back(), changed);
  b.Field("center", &Collider::_center);
  NoticeWrites(b.info().fields.back(), changed);
}

void SphereCollider::Bind(Binder<SphereCollider>& b) {
  b.Base<Collider>();
  b.Field("radius", &SphereCollider::_radius);
  NoticeWrites(b.info().fields.back(),
               [](void* self) { static_cast<SphereCollider*>(self)->ShapeChanged(); });
}

void BoxCollider::Bind(Binder<BoxCollider>& b) {
  b.Base<Collider>();
  b.Field("size", &BoxCollider::_size);
  NoticeWrites(b.info().fields.back(), [](void* self) { static_cast<BoxCollider*>(self)->ShapeChanged(); });
}

// These need no wrapper: the step reads velocity, drag, useGravity and isKinematic from the body
// itself each time.
void Rigidbody::Bind(Binder<Rigidbody>& b) {
  b.Field("mass", &Rigidbody::mass);
  b.Field("drag", &Rigidbody::drag);
  b.Field("useGravity", &Rigidbody::useGravity);
  b.Field("isKinematic", &Rigidbody::isKinematic);
  b.Field("velocity", &Rigidbody::velocity);
}

// The first match wins, and an empty name finds nothing even where unused layers are "". With
// names {"A", "", "B"}, "B" gives 2 and "" gives -1.
int PhysicsConfig::LayerOf(const std::string& name) const {
  for (size_t i = 0; i < layerNames.size(); ++i)
    if (!name.empty() && layerNames[i] == name) return static_cast<int>(i);
  return -1;
}

void PhysicsConfig::Bind(Binder<PhysicsConfig>& b) {
  b.Field("layerNames", &PhysicsConfig::layerNames);
  FieldInfo& names = b.info().fields.back();
  names.read = [read = names.read](void* self, const Json& j, ReadContext& c) {
    read(self, j, c);
    if (j.is_array() && j.size() > static_cast<size_t>(GameObject::kLayerCount))
      c.Error("at most " + std::to_string(GameObject::kLayerCount) + " layers, got " +
              std::to_string(j.size()));
  };
  b.Field("ignoreLayerPairs", &PhysicsConfig::ignoreLayerPairs);
  FieldInfo& pairs = b.info().fields.back();
  pairs.read = [read = pairs.read](void* self, const Json& j, ReadContext& c) {
    read(self, j, c);
    // The indexing of j below needs an array.
    if (!j.is_array()) return;
    auto& v = static_cast<PhysicsConfig*>(self)->ignoreLayerPairs;
    // Both sizes bound the loop, since the value is tested in v but reported from j. A pair [3,
    // -1] at index 2 is reported under [2][1].
    for (size_t i = 0; i < v.size() && i < j.size(); ++i)
      for (size_t k = 0; k < 2; ++k)
        if (v[i][k] < 0 || v[i][k] >= GameObject::kLayerCount) {
          ReadContext::Scope si(c, "[" + std::to_string(i) + "]");
          ReadContext::Scope sk(c, "[" + std::to_string(k) + "]");
          c.Expected("a layer number from 0 to " + std::to_string(GameObject::kLayerCount - 1), j[i][k]);
        }
  };
  b.Field("gravity", &PhysicsConfig::gravity);
  // PhysicsWorld::ApplyConfig copies gravity and friction, so a later change here does not reach a
  // world by itself.
  b.Field("friction", &PhysicsConfig::friction);
}

void RegisterPhysicsTypes() {
  auto& r = Registry::Get();
  r.Register<Collider>();
  r.Register<SphereCollider>();
  r.Register<BoxCollider>();
  r.Register<Rigidbody>();
  r.Register<PhysicsConfig>();
}

}  // namespace engine
