#include "Scripts/Debug/DebugMenu.h"

#include "Scripts/Managers/GameManager.h"
#include "Scripts/Raid/RaidManager.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

namespace {
GameManager& Manager() {
  GameManager* gm = GameManager::Instance();
  if (!gm) throw engine::MissingReferenceError("no GameManager in the scene for the debug menu");
  return *gm;
}
}  // namespace

// The registry is filled during Awake, so the lookup waits for Start.
void DebugMenu::Start() {
  _raidManager.Reset(Manager().GetReference<RaidManager>());
}

void DebugMenu::WinLevel() {
  GameManager& gm = Manager();
  if (!_raidManager) {
    gm.LoadNewLevel();
    return;
  }
  gm.Win(_raidManager->isTutorialLevel(), _raidManager->isBossLevel);
}

void DebugMenu::Bind(engine::Binder<DebugMenu>& b) {
  b.Method("WinLevel", &DebugMenu::WinLevel);
}
