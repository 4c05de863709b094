#include "Scripts/Gameplay/Resources/ResourcePoint.h"

#include <algorithm>
#include <stdexcept>

#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Resources/ResourcePointView.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"

using engine::Vector3;

namespace {
constexpr float kHitFxLifetime = 3.0f;
constexpr float kGrowBackDuration = 0.2f;

}  // namespace

void ResourcePoint::Awake() {
  if (auto* gm = GameFlow::Instance()) _character.Reset(gm->GetReference<Character>());
  _viewStartScale = _view->transform().localScale();
  // Every point shows its strikes and breaks; content may author its own view to tune it.
  if (!GetComponent<ResourcePointView>()) gameObject().AddComponent<ResourcePointView>();
}

// The level comes first because hit points and material are derived from it. Strikes need this to
// have run, since the list of hit points is filled here.
void ResourcePoint::Init(float ratio) {
  SetupLevel(ratio);
  SetupHp();
  SetupMaterial();
  if (_saveProgress) LoadProgress();
}

void ResourcePoint::SetupLevel(float ratio) {
  const ResourceConfig& c = *_config;
  // Whole-number division: level number 7 with 2 levels per step gives raw 3. That becomes look 2,
  // or look 1 for a ratio up to 0.5. Validate rejects a divisor below 1.
  int raw = SaveLoadManager::Record().levelNumber / c.levelsForLevelUp;
  raw = std::clamp(raw, 0, c.maxLevel);
  // An odd raw level sits between two looks: the first half of a type's points take the lower.
  int level = (raw + 1) / 2;
  if (raw % 2 == 1 && ratio <= 0.5f) level = raw / 2;
  const int materials = static_cast<int>(_materialsForLevels.size());
  if (materials == 0) throw std::logic_error("the point has no materials for its levels");
  // Looks repeat when there are fewer materials than levels: level 4 with 3 materials becomes 1.
  // The hit points use the wrapped level too.
  if (level >= materials) level %= materials;
  _level = level;
}

int ResourcePoint::PartHp() const {
  return _config->partsHp + _config->hpPerLevel * _level;
}

void ResourcePoint::SetupHp() {
  // Replaces the whole list, so Reset can call this again to make damaged parts whole.
  _partsHp.assign(_parts.size(), PartHp());
}

void ResourcePoint::SetupMaterial() {
  engine::Material* material = _materialsForLevels.at(static_cast<size_t>(_level)).get();
  for (auto& part : _parts)
    for (auto* r : part->GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetMaterial(material);
}

void ResourcePoint::LoadProgress() {
  GameData& d = SaveLoadManager::Record();
  const Vector3 here = transform().position();
  auto& positions = d.resourcesPointsPositions;
  auto it = std::find(positions.begin(), positions.end(), here);
  if (it == positions.end()) {
    positions.push_back(here);
    d.resourcesPointHitsTaken.push_back(_hitsTaken);
    it = positions.end() - 1;
  }
  _numberInGameData = static_cast<int>(it - positions.begin());
  _hitsTaken = d.resourcesPointHitsTaken.at(static_cast<size_t>(_numberInGameData));
  for (int i = 0; i < _hitsTaken && i < maxHits(); ++i) _parts[static_cast<size_t>(i)]->SetActive(false);
  // Damage to a part that did not break is not kept: the current part starts whole.
  if (_hitsTaken < maxHits()) return;
  HideExhausted();
  // Saved between its last strike and its regrowth, the point grows back a full delay into
  // this visit; the wait that was running when the game saved is gone with that scene.
  if (_config->resetDelay > 0.0f) CallLater("Reset", _config->resetDelay, [this] { Reset(); });
}

void ResourcePoint::SaveProgress() {
  // A win empties the record's entries while its scene still runs (a strike under way, a point
  // growing back behind the win screen): every point starts whole after it, so there is
  // nothing left to keep.
  auto& hits = SaveLoadManager::Record().resourcesPointHitsTaken;
  // An index still negative becomes huge in the cast and fails this test as well.
  if (static_cast<size_t>(_numberInGameData) < hits.size())
    hits[static_cast<size_t>(_numberInGameData)] = _hitsTaken;
}

// Clears only the saved count; the running point keeps its broken parts. The entry stays in place
// so the indices of other points remain valid.
void ResourcePoint::ForgetProgress() {
  auto& hits = SaveLoadManager::Record().resourcesPointHitsTaken;
  if (_numberInGameData >= 0 && static_cast<size_t>(_numberInGameData) < hits.size())
    hits[static_cast<size_t>(_numberInGameData)] = 0;
}

// The point's own object stays active; only its view, collider and obstacle are switched off.
// Clearing the flag makes further strikes return early until the trigger is entered again.
void ResourcePoint::HideExhausted() {
  _view->SetActive(false);
  _collider->SetEnabled(false);
  if (_navigationObstacle) _navigationObstacle->SetEnabled(false);
  _isCollideWithPlayer = false;
}

Vector3 ResourcePoint::DropOffset(int factor) const {
  // Drops start at the top of what still stands; trees are twice as tall per part.
  const int standing = maxHits() - _hitsTaken;
  // With 3 parts, one of them broken, a factor of 3 gives a height of 6.
  return Vector3{0.0f, static_cast<float>(factor * standing), 0.0f};
}

const char* ResourcePoint::HitSound() const {
  switch (_resourceType) {
    case ResourceType::Wood:
      return "chop";
    case ResourceType::Wheat:
      return "reap";
    default:
      return "mine";
  }
}

void ResourcePoint::GetResourcesToPlayer(int damage) {
  if (!_isCollideWithPlayer || _hitsTaken >= maxHits()) return;
  const bool wood = _resourceType == ResourceType::Wood;
  const auto index = static_cast<size_t>(_hitsTaken);
  _partsHp.at(index) -= damage;
  const Vector3 here = transform().position();
  engine::GameObject& fx =
      engine::Instantiate(*_hitFxPrefab, here + DropOffset(wood ? 2 : 1), engine::Quat::identity);
  engine::Destroy(fx, kHitFxLifetime);
  engine::Audio::PlayOneShot(HitSound(), 1.0f, 0.08f, here);
  if (_partsHp[index] > 0) return;

  _parts[index]->SetActive(false);
  const Vector3 dropAt = here + DropOffset(wood ? 3 : 2);
  const engine::Quaternion dropRotation = _resourcePrefab->root().transform().rotation();
  for (int i = 0; i < _config->resourcesForPart; ++i)
    engine::Instantiate(*_resourcePrefab, dropAt, dropRotation);

  _hitsTaken += 1;
  if (_saveProgress) SaveProgress();
  if (_hitsTaken < maxHits()) return;

  if (_crystalsPoint) _crystalsPoint->ClaimResource();
  HideExhausted();
  if (_config->resetDelay > 0.0f) CallLater("Reset", _config->resetDelay, [this] { Reset(); });
}

void ResourcePoint::Reset() {
  for (auto& part : _parts) part->SetActive(true);
  SetupHp();
  // Must be zero before SaveProgress below, which writes this value to the record.
  _hitsTaken = 0;
  // The player sees the point whole again, so the record must not go on calling it broken.
  if (_saveProgress && _numberInGameData >= 0) SaveProgress();
  // Shrunk before the view is shown, so it does not flash up at full size ahead of the tween.
  _view->transform().SetLocalScale(Vector3{0.0f});
  // Springs up a little past its size and settles, so the regrowth reads as growth.
  engine::TweenScale(_view->transform(), _viewStartScale, kGrowBackDuration).SetEase(engine::Ease::OutBack);
  _view->SetActive(true);
  _collider->SetEnabled(true);
  if (_navigationObstacle) _navigationObstacle->SetEnabled(true);
}

// Colliders without this tag are ignored. Entering both opens the point to strikes and registers
// it with the character; leaving undoes both.
void ResourcePoint::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("ResourcesTrigger")) return;
  _isCollideWithPlayer = true;
  _character->AddCollidingResource(this);
}

void ResourcePoint::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("ResourcesTrigger")) return;
  _isCollideWithPlayer = false;
  _character->RemoveCollidingResource(this);
}

void ResourcePoint::Validate() const {
  const std::string at = gameObject().path() + ": ";
  // Throws, so each check may rely on those before it: _config is known to be set when its
  // levelsForLevelUp is read. The crystal group and the obstacle are optional and are tested where
  // they are used.
  auto fail = [&](const std::string& field, const std::string& problem) {
    throw engine::ContentError(at + field + ": " + problem);
  };
  if (_materialsForLevels.empty()) fail("_materialsForLevels", "needs at least one material");
  for (size_t i = 0; i < _materialsForLevels.size(); ++i)
    if (!_materialsForLevels[i]) fail("_materialsForLevels[" + std::to_string(i) + "]", "no material is set");
  if (_parts.empty()) fail("_parts", "needs at least one part");
  for (size_t i = 0; i < _parts.size(); ++i)
    if (!_parts[i]) fail("_parts[" + std::to_string(i) + "]", "no object is set");
  if (!_config) fail("_config", "no resource configuration is set");
  if (_config->levelsForLevelUp < 1) fail("_config", "levelsForLevelUp must be at least 1");
  if (!_collider) fail("_collider", "no trigger volume is set");
  if (&_collider->gameObject() != &gameObject()) fail("_collider", "must be on the point's own object");
  if (!_view) fail("_view", "no view object is set");
  if (!_resourcePrefab) fail("_resourcePrefab", "no pickup template is set");
  if (!_hitFxPrefab) fail("_hitFxPrefab", "no hit effect template is set");
}

void ResourcePoint::Bind(engine::Binder<ResourcePoint>& b) {
  b.Field("_resourceType", &ResourcePoint::_resourceType);
  b.Field("_crystalsPoint", &ResourcePoint::_crystalsPoint);
  b.Field("_collider", &ResourcePoint::_collider);
  b.Field("_view", &ResourcePoint::_view);
  b.Field("_navigationObstacle", &ResourcePoint::_navigationObstacle);
  b.Field("_resourcePrefab", &ResourcePoint::_resourcePrefab);
  b.Field("_hitFxPrefab", &ResourcePoint::_hitFxPrefab);
  b.Field("_parts", &ResourcePoint::_parts);
  b.Field("_config", &ResourcePoint::_config);
  b.Field("_materialsForLevels", &ResourcePoint::_materialsForLevels);
  b.Field("_saveProgress", &ResourcePoint::_saveProgress);
  b.Property("hitsTaken", &ResourcePoint::hitsTaken);
  b.Property("maxHits", &ResourcePoint::maxHits);
  b.Property("level", &ResourcePoint::level);
  b.Property("partsHp", &ResourcePoint::partsHp);
  b.Method("Reset", &ResourcePoint::Reset);
}
