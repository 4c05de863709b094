/*
 * Carries a pickup from its pop-up to the character's carried amount. Start throws the body upward
 * and launches a routine that lets physics run for a moment, then takes over the position and
 * steers frame by frame until the pickup is close enough to count. The spin in Update runs through
 * both phases.
 */
#include "Scripts/Gameplay/Resources/ResourceItem.h"

#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Managers/GameFlow.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

using engine::Vector3;

void ResourceItem::Awake() {
  if (auto* gm = GameFlow::Instance()) {
    _character.Reset(gm->GetReference<Character>());
    _characterResourcesManager.Reset(gm->GetReference<CharacterResourcesManager>());
  }
}

void ResourceItem::Start() {
  auto& random = engine::Random::Global();
  _rotationSpeed = static_cast<float>(random.Range(-240, 240));
  const float a = random.Range(-2.0f, 2.0f);
  const float b = random.Range(8.0f, 10.0f);
  const float c = random.Range(-2.0f, 2.0f);
  // At scale 1 this is 16 to 20 upward and at most 4 either way along x and z; a scale of 0.5
  // halves them all.
  _rigidbody->AddForce(Vector3{2.0f * a, 2.0f * b, 2.0f * c} * _popUpScale,
                       engine::ForceMode::VelocityChange);
  StartRoutine("FollowCharacter", FollowCharacter());
}

void ResourceItem::Update() {
  const float step = _rotationSpeed * engine::Time::deltaTime();
  engine::Transform& t = transform();
  t.SetRotation(t.rotation() * engine::Quat::Euler(step, step, step));
}

engine::Routine ResourceItem::FollowCharacter() {
  co_await engine::WaitSeconds{kPopUpTime};
  // From here the routine sets the position itself; gravity and the leftover throw would otherwise
  // pull against it.
  _rigidbody->isKinematic = true;
  engine::Ref<engine::Transform> target(&_character->transform());
  while (target) {
    const Vector3 aim = target->position() + Vector3{0.0f, kAimHeight, 0.0f};
    const Vector3 here = transform().position();
    if (engine::Vec3::Distance(here, aim) <= kCollectDistance) {
      // A unit counted ahead is already in the amount, so adding it here would count it twice.
      if (_countedAhead)
        _characterResourcesManager->RevealResource(_resourceType, 1);
      else
        _characterResourcesManager->AddResource(_resourceType, 1);
      engine::Audio::PlayOneShot("pickup", 0.7f, 0.12f);
      engine::Destroy(gameObject());
      co_return;
    }
    // The aim is taken afresh each frame, so a moving character is followed. At 60 frames a second
    // a step is about 1.33, well over the collect distance, but MoveTowards stops at the aim
    // instead of passing it.
    transform().SetPosition(engine::Vec3::MoveTowards(here, aim, kHomingSpeed * engine::Time::deltaTime()));
    co_await engine::NextFrame{};
  }
}

void ResourceItem::Validate() const {
  // Start and the routine use the body unchecked, so content without one is refused here.
  if (!_rigidbody) throw engine::ContentError(gameObject().path() + ": _rigidbody: no rigid body is set");
}

void ResourceItem::Bind(engine::Binder<ResourceItem>& b) {
  b.Field("_resourceType", &ResourceItem::_resourceType);
  b.Field("_rigidbody", &ResourceItem::_rigidbody);
  b.Field("_popUpScale", &ResourceItem::_popUpScale);
  b.Property("_rotationSpeed", &ResourceItem::rotationSpeed);
}
