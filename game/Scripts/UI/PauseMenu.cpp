#include "Scripts/UI/PauseMenu.h"

#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Managers/PlayerSettings.h"
#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace {
// Escape is read in the input phase, the one part of the frame that runs while paused, so the
// key that opened the menu also closes it.
class PauseKeys : public engine::EngineSystem {
 public:
  // After the interface's own routing (order 0), so a press and the key in one frame are
  // taken in that order.
  PauseKeys() : EngineSystem({engine::Phase::Input}, 10) {}
  engine::Ref<PauseMenu> menu;
  void Step(engine::Phase, float) override {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    if (PauseMenu* m = menu.get(); m && m->isActiveAndEnabled())
      engine::Engine::Guard(m, "Escape", [m] { m->Back(); });
  }
};

void ApplyInterfaceSize() {
  engine::Canvas::SetInterfaceScale(PlayerSettings::Current().interfaceScale());
}
}  // namespace

PauseMenu* PauseMenu::InScene() {
  return engine::SceneManager::GetActiveScene().FindFirst<PauseMenu>();
}

bool PauseMenu::InRaid() {
  return engine::SceneManager::GetActiveScene().name() != "Lobby";
}

bool PauseMenu::CanLeave() {
  // A raid already won or lost ends through its own screen (a win pays out on its collect tap).
  const GameFlow* flow = GameFlow::Instance();
  return InRaid() && flow && !flow->levelOver();
}

void PauseMenu::Awake() {
  ApplyInterfaceSize();
  _settingsToken = PlayerSettings::changedEvent().AddListener(ApplyInterfaceSize);
}

void PauseMenu::OnEnable() {
  engine::Engine::Instance().GetSystem<PauseKeys>().menu.Reset(this);
}

void PauseMenu::OnDisable() {
  // A menu that goes away (the scene is left) never leaves the game held.
  if (engine::Engine::HasInstance()) engine::Engine::Instance().SetPaused(engine::PauseSource::Menu, false);
}

void PauseMenu::OnDestroy() {
  PlayerSettings::changedEvent().RemoveListener(_settingsToken);
}

bool PauseMenu::isOpen() const {
  return engine::Engine::Instance().pausedBy(engine::PauseSource::Menu);
}

void PauseMenu::ShowOnly(engine::GameObject* shown) {
  for (engine::GameObject* part : {_panel.get(), _settingsPanel.get(), _leaveConfirm.get()})
    if (part) part->SetActive(part == shown);
}

void PauseMenu::Open() {
  engine::Engine::Instance().SetPaused(engine::PauseSource::Menu, true);
  _leaveButton->SetActive(CanLeave());
  ShowOnly(_panel.get());
  // Layouts arrange in LateUpdate, which a paused game skips: the column closes up now.
  if (engine::Transform* column = _leaveButton->transform().parent())
    if (auto* layout = column->gameObject().GetComponent<engine::LayoutGroup>()) layout->Arrange();
}

void PauseMenu::Resume() {
  ShowOnly(nullptr);
  engine::Engine::Instance().SetPaused(engine::PauseSource::Menu, false);
}

void PauseMenu::Back() {
  if (!isOpen())
    Open();
  else if (_settingsPanel->activeSelf() || _leaveConfirm->activeSelf())
    ShowOnly(_panel.get());
  else
    Resume();
}

void PauseMenu::OpenSettings() {
  // From the lobby's settings control the game pauses just as it does from the panel.
  engine::Engine::Instance().SetPaused(engine::PauseSource::Menu, true);
  ShowOnly(_settingsPanel.get());
}

void PauseMenu::CloseSettings() {
  ShowOnly(_panel.get());
}

void PauseMenu::AskLeave() {
  if (CanLeave()) ShowOnly(_leaveConfirm.get());
}

void PauseMenu::CancelLeave() {
  ShowOnly(_panel.get());
}

void PauseMenu::LeaveRaid() {
  if (!CanLeave()) return;
  Resume();
  // The same two steps as a fallen castle and its return control.
  GameFlow& flow = GameFlow::InScene();
  flow.Lose();
  flow.LoadLobby(false);
}

void PauseMenu::Validate() const {
  auto need = [this](const engine::Ref<engine::GameObject>& r, const char* field) {
    if (!r) throw engine::ContentError(gameObject().path() + ": " + field + ": not set");
  };
  need(_panel, "_panel");
  need(_settingsPanel, "_settingsPanel");
  need(_leaveConfirm, "_leaveConfirm");
  need(_leaveButton, "_leaveButton");
}

void PauseMenu::Bind(engine::Binder<PauseMenu>& b) {
  b.Field("_panel", &PauseMenu::_panel);
  b.Field("_settingsPanel", &PauseMenu::_settingsPanel);
  b.Field("_leaveConfirm", &PauseMenu::_leaveConfirm);
  b.Field("_leaveButton", &PauseMenu::_leaveButton);
  b.Method("Open", &PauseMenu::Open);
  b.Method("Resume", &PauseMenu::Resume);
  b.Method("Back", &PauseMenu::Back);
  b.Method("OpenSettings", &PauseMenu::OpenSettings);
  b.Method("CloseSettings", &PauseMenu::CloseSettings);
  b.Method("AskLeave", &PauseMenu::AskLeave);
  b.Method("CancelLeave", &PauseMenu::CancelLeave);
  b.Method("LeaveRaid", &PauseMenu::LeaveRaid);
}
