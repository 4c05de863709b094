/*
 * Leads the player through the first tower with a trailing arrow, two markers and a line of text,
 * and starts the raid's waves once the wood is there. Every frame Guide runs before ShowHint,
 * because the text depends on `_towerStood`, which Guide sets. That flag, `_isWaveStarted` and
 * `_hasMoved` are only ever raised here, so each records that something has happened once.
 * Validate vouches for the authored references; the ones looked up in Start may stay empty.
 */
#include "Scripts/Raid/TutorialLevel.h"

#include <algorithm>

#include "Scripts/Configs/TowerArcherConfig.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Raid/RaidManager.h"
#include "Scripts/UI/HintLine.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vector3;

namespace {
// A step this long is a move of the player's own, not a nudge from the scene settling.
constexpr float kMovedDistance = 0.5f;
}  // namespace

// Begins with the tree as the target and the tower's collider off; Guide turns the collider on
// once the wood suffices. `_characterStart` has to be set before the closing ShowHint, which
// measures the player's movement from it.
void TutorialLevel::Start() {
  _targetForHelpArrow.Reset(&_arrowTree->transform());
  _offset = _helpArrow->transform().position() - _character->transform().position();
  if (GameFlow* gm = GameFlow::Instance()) {
    _characterResourcesManager.Reset(gm->GetReference<CharacterResourcesManager>());
  }
  // Authored under the character for placing; it trails on its own from now on.
  _helpArrow->transform().SetParent(nullptr, true);
  _arrowTree->SetEnabled(true);
  _arrowTower->SetEnabled(false);
  _towerCollider->SetEnabled(false);
  _characterStart = _character->transform().position();
  _zone.Reset(_towerCollider->GetComponent<UnlockingZone>());
  if (engine::Scene* scene = gameObject().scene()) _hint.Reset(scene->FindFirst<HintLine>(true));
  ShowHint();
}

// Compares against the tower's full price. A missing resource manager throws here, whereas hint()
// takes it as not enough wood.
bool TutorialLevel::HasEnoughWood() const {
  if (!_characterResourcesManager) {
    throw engine::MissingReferenceError(gameObject().path() +
                                        ": no CharacterResourcesManager in the registry");
  }
  return _characterResourcesManager->IsEnoughResource(ResourceType::Wood, _towerConfig->cost);
}

void TutorialLevel::Update() {
  Guide();
  ShowHint();
}

// Turns the arrow towards the target chosen in the frame before, then chooses anew. The later
// branches override the earlier ones: a standing tower that needs nothing hides the marker
// PointAtTower has just shown.
void TutorialLevel::Guide() {
  const Vector3 target = _targetForHelpArrow->position();
  engine::Transform& arrow = _helpArrow->transform();
  // Aiming at the arrow's own height keeps it level however high the target's origin lies.
  const Vector3 aim{target.x, arrow.position().y, target.z};
  MoveHelpArrow(aim);

  const bool enoughWood = HasEnoughWood();
  if (enoughWood) {
    _towerCollider->SetEnabled(true);
    PointAtTower();
    // Enough wood is found again in frame after frame; the flag keeps StartWaves to a single call.
    // The waves thus start when the wood is carried, not when the tower stands.
    if (!_isWaveStarted) {
      _isWaveStarted = true;
      _raidManager->StartWaves();
    }
  }
  // An inactive tower is either not built yet, and the markers stay as they are, or it has stood
  // and gone, and the arrow has to come back.
  if (!_tower->activeSelf()) {
    if (_towerStood) GuideAfterSpent();
    return;
  }
  _towerStood = true;
  if (_needMoreImage->activeSelf()) {
    if (enoughWood) return;
    PointAtTree();
    _helpArrow->SetActive(true);
    return;
  }
  _arrowTree->SetEnabled(false);
  _arrowTower->SetEnabled(false);
  _helpArrow->SetActive(false);
}

// Runs after Guide's test of the full price and may overrule it: with a price of 10 and 3 still to
// pay, 4 wood is enough to point at the tower. The lower limit of 1 keeps a zone with nothing left
// from asking for 0.
void TutorialLevel::GuideAfterSpent() {
  // What is still to pay, not the whole price: wood paid into the zone so far counts.
  const int due = _zone ? std::max(1, _zone->resourcesToUnlock) : _towerConfig->cost;
  _helpArrow->SetActive(true);
  if (_characterResourcesManager && _characterResourcesManager->IsEnoughResource(ResourceType::Wood, due))
    PointAtTower();
  else
    PointAtTree();
}

// Until the player has moved, the text has two lines, the moving hint above the current task;
// afterwards only the task is left.
std::string TutorialLevel::hint() const {
  if (!_tower) return "";
  std::string line;
  const bool standing = _tower->activeSelf();
  const int due = _zone ? std::max(1, _zone->resourcesToUnlock) : _towerConfig->cost;
  const bool enough =
      _characterResourcesManager && _characterResourcesManager->IsEnoughResource(ResourceType::Wood, due);
  if (standing)
    line = kRefillHint;
  else if (enough)
    line = "Bring " + std::to_string(due) + " wood to build a tower";
  else
    line = _towerStood ? kSpentHint : kChopHint;
  return _hasMoved ? line : std::string(kMoveHint) + "\n" + line;
}

void TutorialLevel::ShowHint() {
  if (!_hasMoved) {
    const Vector3 d = _character->transform().position() - _characterStart;
    // Compares squares, ignoring height: a step of 0.3 by 0.4 gives 0.25, which is not yet more
    // than 0.5 squared.
    _hasMoved = d.x * d.x + d.z * d.z > kMovedDistance * kMovedDistance;
  }
  if (_hint) _hint->Show(hint());
}

// Closes a share of the gap to the character each frame: at a share of 0.25 a gap of 4 shrinks to
// 3. The clamp makes a long frame land on the spot instead of overshooting. Near the aim only the
// view is hidden, so the arrow itself goes on trailing.
void TutorialLevel::MoveHelpArrow(const Vector3& aim) {
  engine::Transform& arrow = _helpArrow->transform();
  arrow.LookAt(aim);
  const Vector3 home = _character->transform().position() + _offset;
  const float share = std::clamp(engine::Time::deltaTime() * kFollowRate, 0.0f, 1.0f);
  arrow.SetPosition(arrow.position() + (home - arrow.position()) * share);
  const float distance = glm::length(_helpArrowView->transform().position() - aim);
  _helpArrowView->SetActive(distance >= kHideDistance);
}

// Markers and target change together here and in PointAtTower, so the arrow and the one marker
// shown agree.
void TutorialLevel::PointAtTree() {
  _arrowTree->SetEnabled(true);
  _arrowTower->SetEnabled(false);
  _targetForHelpArrow.Reset(&_arrowTree->transform());
}

void TutorialLevel::PointAtTower() {
  _targetForHelpArrow.Reset(&_tower->transform());
  _arrowTree->SetEnabled(false);
  _arrowTower->SetEnabled(true);
}

// The zone is not required: without it the amount due falls back to the tower's full price.
void TutorialLevel::Validate() const {
  auto fail = [this](const char* field) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": no reference is set");
  };
  if (!_towerConfig) fail("_towerConfig");
  if (!_tower) fail("_tower");
  if (!_towerCollider) fail("_towerCollider");
  if (!_needMoreImage) fail("_needMoreImage");
  if (!_raidManager) fail("_raidManager");
  if (!_character) fail("_character");
  if (!_arrowTree) fail("_arrowTree");
  if (!_arrowTower) fail("_arrowTower");
  if (!_helpArrow) fail("_helpArrow");
  if (!_helpArrowView) fail("_helpArrowView");
}

void TutorialLevel::Bind(engine::Binder<TutorialLevel>& b) {
  b.Field("_towerConfig", &TutorialLevel::_towerConfig);
  b.Field("_tower", &TutorialLevel::_tower);
  b.Field("_towerCollider", &TutorialLevel::_towerCollider);
  b.Field("_needMoreImage", &TutorialLevel::_needMoreImage);
  b.Field("_raidManager", &TutorialLevel::_raidManager);
  b.Field("_character", &TutorialLevel::_character);
  b.Field("_arrowTree", &TutorialLevel::_arrowTree);
  b.Field("_arrowTower", &TutorialLevel::_arrowTower);
  b.Field("_helpArrow", &TutorialLevel::_helpArrow);
  b.Field("_helpArrowView", &TutorialLevel::_helpArrowView);
  b.Property("_offset", &TutorialLevel::offset);
  b.Property("_isWaveStarted", &TutorialLevel::isWaveStarted);
  // Put together anew on each read, so it reflects the state at that moment, not the text last
  // shown.
  b.Property("_hint", &TutorialLevel::hint);
}
