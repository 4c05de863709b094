#include "Scripts/Debug/UIDebugMenu.h"

#include "Scripts/Debug/DebugMenu.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
constexpr int kTapsToOpen = 4;
// Taps further apart than this are not one knock on the opener: the count starts again, so
// stray touches in the corner over a session never add up to opening the menu.
constexpr float kTapGapSeconds = 2.0f;
}  // namespace

// The panel this sits on hides itself; its buttons elsewhere in the interface keep calling in.
void UIDebugMenu::Start() {
  _debugMenu.Reset(gameObject().scene()->FindFirst<DebugMenu>(true));
  gameObject().SetActive(false);
}

void UIDebugMenu::OnButtonClick() {
  const float now = engine::Time::time();
  if (_buttonClicks > 0 && now - _lastTap > kTapGapSeconds) _buttonClicks = 0;
  _lastTap = now;
  if (++_buttonClicks < kTapsToOpen) return;
  _buttonClicks = 0;
  OpenDebugMenu();
}

void UIDebugMenu::OpenDebugMenu() {
  if (_debugMenuScreen) _debugMenuScreen->SetActive(true);
}

void UIDebugMenu::CloseDebugMenu() {
  if (_debugMenuScreen) _debugMenuScreen->SetActive(false);
}

DebugMenu& UIDebugMenu::Menu() {
  // Covers a button pressed before Start has run, or a DebugMenu that was absent then. If the
  // second search fails too, it throws, so callers can use the returned reference without a check.
  if (!_debugMenu) _debugMenu.Reset(gameObject().scene()->FindFirst<DebugMenu>(true));
  if (!_debugMenu) throw engine::MissingReferenceError(gameObject().path() + ": no DebugMenu in the scene");
  return *_debugMenu;
}

void UIDebugMenu::AddResources() {
  Menu().AddResources();
}
void UIDebugMenu::WinLevel() {
  Menu().WinLevel();
}
void UIDebugMenu::Restart() {
  Menu().Restart();
}

void UIDebugMenu::Bind(engine::Binder<UIDebugMenu>& b) {
  b.Field("_debugMenuScreen", &UIDebugMenu::_debugMenuScreen);
  b.Property("_buttonClicks", &UIDebugMenu::buttonClicks);
  b.Method("OnButtonClick", &UIDebugMenu::OnButtonClick);
  b.Method("OpenDebugMenu", &UIDebugMenu::OpenDebugMenu);
  b.Method("CloseDebugMenu", &UIDebugMenu::CloseDebugMenu);
  b.Method("AddResources", &UIDebugMenu::AddResources);
  b.Method("WinLevel", &UIDebugMenu::WinLevel);
  b.Method("Restart", &UIDebugMenu::Restart);
}
