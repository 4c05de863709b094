/*
 * Debug shortcuts for a running scene: F2 grants resources, F3 wins or skips the level, F4 toggles
 * the interface. Start looks up the scene objects once and accepts missing ones; each action then
 * decides whether it can do without its object or must throw.
 */
#include "Scripts/Debug/DebugMenu.h"

#include "Scripts/Configs/ResourceType.h"
#include "Scripts/Debug/UICanvasGroup.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Raid/RaidManager.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

namespace {
// Asks for the instance on each call instead of keeping it, and turns a missing one into an error
// that names the cause.
GameFlow& Manager() {
  GameFlow* gm = GameFlow::Instance();
  if (!gm) throw engine::MissingReferenceError("no GameManager in the scene for the debug menu");
  return *gm;
}

// Amount given of each resource kind per press.
constexpr int kGrant = 1000;
}  // namespace

// The registry is filled during Awake, so the lookups wait for Start.
void DebugMenu::Start() {
  GameFlow& gm = Manager();
  _raidManager.Reset(gm.GetReference<RaidManager>());
  _characterResourcesManager.Reset(gm.GetReference<CharacterResourcesManager>());
  _canvasGroup.Reset(gameObject().scene()->FindFirst<UICanvasGroup>(true));
}

void DebugMenu::Update() {
  using engine::Input;
  using engine::Key;
  // One action a frame: a chord of keys must not both grant and win.
  if (Input::GetKeyDown(Key::F2)) {
    AddResources();
  } else if (Input::GetKeyDown(Key::F3)) {
    WinLevel();
  } else if (Input::GetKeyDown(Key::F4)) {
    DisableUI();
  }
}

void DebugMenu::AddResources() {
  if (!_characterResourcesManager) {
    throw engine::MissingReferenceError(gameObject().path() +
                                        ": no CharacterResourcesManager to grant resources to");
  }
  for (ResourceType t : {ResourceType::Stone, ResourceType::Wood, ResourceType::Wheat, ResourceType::Gold,
                         ResourceType::Crystal, ResourceType::Diamond}) {
    _characterResourcesManager->ChangeResourceCount(t, kGrant);
  }
}

void DebugMenu::WinLevel() {
  GameFlow& gm = Manager();
  // No raid manager means there is no raid to win, so a new level is loaded directly and Win isn't
  // called.
  if (!_raidManager) {
    gm.LoadNewLevel();
    return;
  }
  gm.Win(_raidManager->isTutorialLevel(), _raidManager->isBossLevel);
}

// Update has no key for this; it is reached through the name given in Bind.
void DebugMenu::Restart() {
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void DebugMenu::DisableUI() {
  if (!_canvasGroup) {
    throw engine::MissingReferenceError(gameObject().path() + ": no UICanvasGroup in the scene to hide");
  }
  _canvasGroup->SetAlpha(_uiAlpha);
  // _uiAlpha holds the alpha for the next press. Starting from 0, the first press hides the
  // interface and the second shows it; any other starting value is applied once, then followed by
  // 0. The exact comparison works because 0 is assigned as a literal.
  _uiAlpha = _uiAlpha == 0.0f ? 1.0f : 0.0f;
}

void DebugMenu::Bind(engine::Binder<DebugMenu>& b) {
  b.Field("_uiAlpha", &DebugMenu::_uiAlpha);
  b.Method("AddResources", &DebugMenu::AddResources);
  b.Method("WinLevel", &DebugMenu::WinLevel);
  b.Method("Restart", &DebugMenu::Restart);
}
