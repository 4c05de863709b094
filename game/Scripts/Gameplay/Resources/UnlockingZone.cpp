#include "Scripts/Gameplay/Resources/UnlockingZone.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"

namespace {
const char* const kUnlockingRoutine = "Unlocking";
const char* const kLobbyScene = "Lobby";
const char* const kShortfallRoutine = "ShortfallFeedback";
constexpr float kShortfallPulse = 0.25f;

}  // namespace

void UnlockingZone::Awake() {
  if (GameFlow* gm = GameFlow::Instance()) {
    _gameManager.Reset(gm);
    _levelUpToken = gm->castleLevelUpEvent.AddListener([this] { SetupView(); });
  }
  if (_resourcesReceiver) {
    _afterThrowToken = _resourcesReceiver->afterThrowEvent.AddListener([this] { UpdateView(); });
    _throwToken = _resourcesReceiver->onThrowEvent.AddListener([this] { UpdateResourceCount(); });
    _resourcesReceiver->SetResource(_resourceType, 1);
  }
}

void UnlockingZone::OnDestroy() {
  // Both outlive most zones, but a raid building and its zone can be removed mid-scene.
  if (_gameManager) _gameManager->castleLevelUpEvent.RemoveListener(_levelUpToken);
  if (_resourcesReceiver) {
    _resourcesReceiver->afterThrowEvent.RemoveListener(_afterThrowToken);
    _resourcesReceiver->onThrowEvent.RemoveListener(_throwToken);
  }
}

void UnlockingZone::Init(int unlockLevel_, int resourcesToUnlock_) {
  unlockLevel = unlockLevel_;
  resourcesToUnlock = resourcesToUnlock_;
  // A price of 0 opens at once and never shows its ring; keep the step finite all the same.
  _greenBorderArcStep = resourcesToUnlock_ != 0 ? 360.0f / static_cast<float>(resourcesToUnlock_) : 0.0f;
  if (_saveProgress) {
    // Raid zones are re-armed with fresh prices on every level: nothing of theirs may reach the
    // record, not even after a later Init.
    if (engine::SceneManager::GetActiveScene().name() != kLobbyScene)
      _saveProgress = false;
    else
      LoadData();
  }
  if (IsUnlocked()) {
    _isFirstTimeUnlock = false;
    Unlock(false);
  } else {
    // A re-armed zone takes payments again after its last opening shut the receiver.
    _opening = false;
    if (_resourcesReceiver) _resourcesReceiver->SetEnabled(true);
    SetupView();
  }
}

bool UnlockingZone::IsUnlocked() const {
  // At or below 0 counts as paid: older saves may hold an overpaid -1.
  return _unlockType == UnlockType::Resource ? resourcesToUnlock <= 0 : resourcesToUnlock == kOpened;
}

bool UnlockingZone::needToOpen() const {
  return resourcesToUnlock != kOpened && SaveLoadManager::Record().castleLevel >= unlockLevel;
}

void UnlockingZone::LoadData() {
  GameData& d = SaveLoadManager::Record();
  const engine::Vector3 here = transform().position();
  auto& positions = d.unlockingZonesPositions;
  auto it = std::find(positions.begin(), positions.end(), here);
  if (it == positions.end()) {
    positions.push_back(here);
    d.unlockingZonesProgresses.push_back(resourcesToUnlock);
    it = positions.end() - 1;
  }
  _indexInGameData = static_cast<int>(it - positions.begin());
  resourcesToUnlock = d.unlockingZonesProgresses.at(static_cast<size_t>(_indexInGameData));
}

void UnlockingZone::SaveData() {
  SaveLoadManager::Record().unlockingZonesProgresses.at(static_cast<size_t>(_indexInGameData)) =
      resourcesToUnlock;
}

void UnlockingZone::SetArc() {
  if (_borderGreen)
    _borderGreen->material().SetFloat(kArcProperty,
                                      _greenBorderArcStep * static_cast<float>(resourcesToUnlock));
}

void UnlockingZone::SetupView() {
  if (_unlockType == UnlockType::Resource) {
    if (_icon) {
      engine::Sprite* sprite = nullptr;
      if (_resourcesData)
        if (auto data = _resourcesData->GetResourceDataByType(_resourceType))
          sprite = data->resourceSprite.get();
      _icon->sprite.Reset(sprite);
    }
    ShowCount();
  } else {
    if (_icon) _icon->sprite = _castleSprite;
    if (needToOpen()) {
      if (_icon) _icon->gameObject().SetActive(false);
      if (_openedArrow) _openedArrow->SetActive(true);
      if (_text) {
        _text->transform().SetLocalPosition(engine::Vector3{0.0f});
        _text->SetText(kOpenCaption);
      }
    } else if (_text) {
      _text->SetText(kLevelCaptionPrefix + std::to_string(unlockLevel));
    }
  }
  SetArc();
}

void UnlockingZone::ShowCount() {
  if (!_text) return;
  std::string caption = std::to_string(resourcesToUnlock);
  if (_shortfall > 0)
    caption += "\n<size=70%><color=#FF4A3D>-" + std::to_string(_shortfall) + "</color></size>";
  _text->SetText(caption);
}

void UnlockingZone::CheckShortfall() {
  if (IsUnlocked() || _opening || !_gameManager) return;
  auto* resources = _gameManager->GetReference<CharacterResourcesManager>();
  if (!resources) return;
  const int missing = resourcesToUnlock - resources->ResourceCount(_resourceType);
  if (missing > 0) ShowShortfall(missing);
}

void UnlockingZone::ShowShortfall(int missing) {
  if (!isActiveAndEnabled()) return;
  _shortfall = missing;
  ShowCount();
  StopRoutine(kShortfallRoutine);
  StartRoutine(kShortfallRoutine, ShortfallFeedback());
}

engine::Routine UnlockingZone::ShortfallFeedback() {
  // One pulse of the caption draws the eye to it; the shortfall then stays long enough to read.
  if (_text) {
    engine::Transform& t = _text->transform();
    const engine::Vector3 rest = t.localScale();
    engine::TweenScale(t, rest * 1.25f, kShortfallPulse * 0.5f).SetEase(engine::Ease::OutQuad);
    co_await engine::WaitSeconds{kShortfallPulse * 0.5f};
    engine::TweenScale(t, rest, kShortfallPulse * 0.5f).SetEase(engine::Ease::InQuad);
  }
  co_await engine::WaitSeconds{kShortfallTime - (_text ? kShortfallPulse * 0.5f : 0.0f)};
  _shortfall = 0;
  if (_unlockType == UnlockType::Resource && !_opening) ShowCount();
}

void UnlockingZone::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (_unlockType == UnlockType::Resource) {
    CheckShortfall();
    return;
  }
  if (_unlockType != UnlockType::Level || !needToOpen()) return;
  if (_saveProgress) {
    resourcesToUnlock = kOpened;
    SaveData();
  }
  Unlock(false);
}

void UnlockingZone::UpdateResourceCount() {
  // A fully paid zone takes nothing more; a portion that still arrives is not counted below 0.
  if (resourcesToUnlock <= 0) return;
  resourcesToUnlock -= 1;
  if (_saveProgress) SaveData();
  if (resourcesToUnlock > 0) return;
  _resourcesReceiver->ReceiveAndStop();
  // Shut the receiver so that stepping out and in during the opening wait pays nothing, and
  // open from here: a character that leaves during the last interval stops the receiver
  // before its afterThrowEvent, which would leave the zone paid but closed.
  _resourcesReceiver->SetEnabled(false);
  _opening = true;
  StartRoutine(kUnlockingRoutine, Unlocking(true, _resourcesReceiver->_resourcesThrowDelay));
}

void UnlockingZone::UpdateView() {
  ShowCount();
  SetArc();
  if (resourcesToUnlock <= 0 && !_opening) Unlock(true);
}

void UnlockingZone::Unlock(bool waitForResources) {
  _opening = true;
  StartRoutine(kUnlockingRoutine, Unlocking(waitForResources, 0.0f));
}

engine::Routine UnlockingZone::Unlocking(bool waitForResources, float intervalLeft) {
  if (intervalLeft > 0.0f) {
    co_await engine::WaitSeconds{intervalLeft};
    if (_text) _text->SetText(std::to_string(resourcesToUnlock));
    SetArc();
  }
  if (_isFirstTimeUnlock) {
    if (waitForResources) co_await engine::WaitSeconds{_resourcesMovementTime};
    // A zone of the lobby opens a place; a raid's zones are the buildings' price, and the
    // building sounds its own arrival.
    if (engine::SceneManager::GetActiveScene().name() == kLobbyScene)
      engine::Audio::PlayOneShot("zone_opened");
    if (_unlockFxPrefab)
      engine::Instantiate(*_unlockFxPrefab, transform().position() + engine::Vector3{0.0f, kFxHeight, 0.0f},
                          _unlockFxPrefab->root().transform().rotation());
  }
  co_await engine::NextFrame{};
  unlockEvent.Invoke();
  gameObject().SetActive(false);
}

void UnlockingZone::Bind(engine::Binder<UnlockingZone>& b) {
  b.Field("_unlockType", &UnlockingZone::_unlockType);
  b.Field("unlockLevel", &UnlockingZone::unlockLevel);
  b.Field("_resourceType", &UnlockingZone::_resourceType);
  b.Field("resourcesToUnlock", &UnlockingZone::resourcesToUnlock);
  b.Field("unlockEvent", &UnlockingZone::unlockEvent);
  b.Field("_resourcesMovementTime", &UnlockingZone::_resourcesMovementTime);
  b.Field("_icon", &UnlockingZone::_icon);
  b.Field("_text", &UnlockingZone::_text);
  b.Field("_castleSprite", &UnlockingZone::_castleSprite);
  b.Field("_openedArrow", &UnlockingZone::_openedArrow);
  b.Field("_borderGreen", &UnlockingZone::_borderGreen);
  b.Field("_unlockFxPrefab", &UnlockingZone::_unlockFxPrefab);
  b.Field("_resourcesData", &UnlockingZone::_resourcesData);
  b.Field("_resourcesReceiver", &UnlockingZone::_resourcesReceiver);
  b.Field("_saveProgress", &UnlockingZone::_saveProgress);
  b.Property("_indexInGameData", &UnlockingZone::indexInGameData);
  b.Property("_isFirstTimeUnlock", &UnlockingZone::isFirstTimeUnlock);
  b.Property("_greenBorderArcStep", &UnlockingZone::greenBorderArcStep);
  b.Method("UpdateResourceCount", &UnlockingZone::UpdateResourceCount);
  b.Method("UpdateView", &UnlockingZone::UpdateView);
  b.Method("Unlock", &UnlockingZone::Unlock);
}
