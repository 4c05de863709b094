#include "engine/content/Codec.h"
#include "engine/content/EngineTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void Collider::Bind(Binder<Collider>& b) {
  b.Field("isTrigger", &Collider::isTrigger);
  b.Field("center", &Collider::center);
}

void SphereCollider::Bind(Binder<SphereCollider>& b) {
  b.Base<Collider>();
  b.Field("radius", &SphereCollider::radius);
}

void BoxCollider::Bind(Binder<BoxCollider>& b) {
  b.Base<Collider>();
  b.Field("size", &BoxCollider::size);
}

void Rigidbody::Bind(Binder<Rigidbody>& b) {
  b.Field("mass", &Rigidbody::mass);
  b.Field("drag", &Rigidbody::drag);
  b.Field("useGravity", &Rigidbody::useGravity);
  b.Field("isKinematic", &Rigidbody::isKinematic);
  b.Field("velocity", &Rigidbody::velocity);
}

void RegisterPhysicsTypes() {
  auto& r = Registry::Get();
  r.RegisterEnum<ForceMode>({{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}});
  r.Register<Collider>("Collider");
  r.Register<SphereCollider>("SphereCollider");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<Rigidbody>("Rigidbody");
}

}  // namespace engine
