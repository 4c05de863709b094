/*
 * Routes operations on carried amounts to the entry of the requested type and animates thrown
 * items. The amount changes immediately, and the flight that follows is only visual. ThrowResource
 * pays, runs the callback, plays the sound and starts ThrowFlight, which clones the type's prefab
 * and moves it in two legs past a middle point. The middle point's transform is shared by all
 * throws.
 */
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"

#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"

using engine::Vector3;

CharacterResource* CharacterResourcesManager::GetResourceByType(ResourceType resourceType) const {
  for (auto& r : _characterResources)
    if (r && r->resourceType() == resourceType) return r.get();
  return nullptr;
}

// Turns a missing type into an exception naming it, so the public operations never work on a null
// entry.
CharacterResource& CharacterResourcesManager::ResourceOf(ResourceType resourceType) const {
  CharacterResource* r = GetResourceByType(resourceType);
  if (!r) {
    engine::WriteContext w;
    throw engine::MissingReferenceError("no carried resource of type " +
                                        engine::Codec<ResourceType>::Write(resourceType, w).dump());
  }
  return *r;
}

bool CharacterResourcesManager::IsEnoughResource(ResourceType resourceType, int count) const {
  return ResourceOf(resourceType).IsEnoughResource(count);
}

int CharacterResourcesManager::ResourceCount(ResourceType resourceType) const {
  return ResourceOf(resourceType).count();
}

void CharacterResourcesManager::ChangeResourceCount(ResourceType resourceType, int count) {
  ResourceOf(resourceType).ChangeResourceCount(count);
}

void CharacterResourcesManager::AddResource(ResourceType resourceType, int count) {
  ChangeResourceCount(resourceType, count);
}

void CharacterResourcesManager::AddResourceAhead(ResourceType resourceType, int count) {
  ResourceOf(resourceType).AddAhead(count);
}

void CharacterResourcesManager::RevealResource(ResourceType resourceType, int count) {
  ResourceOf(resourceType).Reveal(count);
}

void CharacterResourcesManager::PayResource(ResourceType resourceType, int count,
                                            std::function<void()> callback) {
  // The sign is flipped here, so callers pass a positive price. The amount is not tested;
  // IsEnoughResource has to be asked beforehand.
  ChangeResourceCount(resourceType, -count);
  if (callback) callback();
}

void CharacterResourcesManager::ThrowResource(Vector3 target, float duration, ResourceType resourceType,
                                              int count, std::function<void()> callback) {
  // The callback runs at payment, before the item has left, so it must not be used as an arrival
  // signal.
  PayResource(resourceType, count, std::move(callback));
  engine::Audio::PlayOneShot("throw", 0.6f, 0.1f);
  StartRoutine("ThrowResource", ThrowFlight(target, duration, resourceType));
}

// Arguments are taken by value because the routine goes on after the caller has returned.
engine::Routine CharacterResourcesManager::ThrowFlight(Vector3 target, float duration,
                                                       ResourceType resourceType) {
  const Vector3 from = transform().position();
  engine::Ref<engine::GameObject> item(
      &engine::Instantiate(*ResourceOf(resourceType).resourcePrefab, from, engine::Quat::identity));
  // The item swings out to the character's side of the target before coming in.
  const float side = from.x > target.x ? kSideOffset : -kSideOffset;
  engine::Transform& mid = *_parabolicResourcePoint;
  // Reset before its world position is read, since the previous throw left it elsewhere. The
  // offset is local, so p depends on how this object is turned.
  mid.SetLocalPosition(Vector3{0.0f, 0.0f, -1.0f});
  const Vector3 p = mid.position();
  // Height comes from the reset point and z lies halfway between it and the target: with p.z 0 and
  // target.z 8, c.z is 4. The tweens use this copy, so a later throw moving the shared point does
  // not bend a flight under way.
  const Vector3 c{target.x + side, p.y, target.z + (p.z - target.z) * 0.5f};
  mid.SetPosition(c);

  // A throw of 2 seconds spends 0.5 on the first leg and 1.5 on the second.
  const float first = kFirstLegShare * duration;
  engine::Transform& t = item->transform();
  // Each axis has its own tween and ease, which is what curves the path between the straight-line
  // end points.
  engine::TweenMoveX(t, c.x, first).SetEase(_movementCurveX1);
  engine::TweenMoveY(t, c.y, first).SetEase(_movementCurveY1);
  engine::TweenMoveZ(t, c.z, first).SetEase(_movementCurveZ1);
  co_await engine::WaitSeconds{first};
  // The item can be destroyed during the wait, so the reference is tested before its transform is
  // fetched again.
  if (!item) co_return;

  const float second = (1.0f - kFirstLegShare) * duration;
  engine::Transform& t2 = item->transform();
  engine::TweenMoveX(t2, target.x, second).SetEase(_movementCurveX2);
  engine::TweenMoveY(t2, target.y, second).SetEase(_movementCurveY2);
  engine::TweenMoveZ(t2, target.z, second).SetEase(_movementCurveZ2);
  co_await engine::WaitSeconds{second};
  if (item) engine::Destroy(*item, _destroyItemTime);
}

void CharacterResourcesManager::Validate() const {
  const std::string at = gameObject().path() + ": ";
  if (!_parabolicResourcePoint)
    throw engine::ContentError(at + "_parabolicResourcePoint: no middle point is set");
  // An empty list passes; only unset entries are rejected, with their index in the message.
  for (size_t i = 0; i < _characterResources.size(); ++i)
    if (!_characterResources[i])
      throw engine::ContentError(at + "_characterResources[" + std::to_string(i) + "]: no resource is set");
}

void CharacterResourcesManager::Bind(engine::Binder<CharacterResourcesManager>& b) {
  b.Field("_characterResources", &CharacterResourcesManager::_characterResources);
  b.Field("_parabolicResourcePoint", &CharacterResourcesManager::_parabolicResourcePoint);
  b.Field("_movementCurveX1", &CharacterResourcesManager::_movementCurveX1);
  b.Field("_movementCurveY1", &CharacterResourcesManager::_movementCurveY1);
  b.Field("_movementCurveZ1", &CharacterResourcesManager::_movementCurveZ1);
  b.Field("_movementCurveX2", &CharacterResourcesManager::_movementCurveX2);
  b.Field("_movementCurveY2", &CharacterResourcesManager::_movementCurveY2);
  b.Field("_movementCurveZ2", &CharacterResourcesManager::_movementCurveZ2);
}
