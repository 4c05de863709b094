/*
 * Turns a click on the Button of the same object into PauseMenu::Open, looking the menu up in the
 * active scene at each press instead of keeping a pointer to it.
 */
#include "Scripts/UI/PauseButton.h"

#include "Scripts/UI/PauseMenu.h"
#include "engine/content/Codec.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void PauseButton::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener([this] { Press(); });
}

void PauseButton::Press() {
  if (PauseMenu* menu = PauseMenu::InScene())
    menu->Open();
  else
    engine::Debug::LogError(gameObject().path() + ": the scene has no pause menu");
}

void PauseButton::Bind(engine::Binder<PauseButton>& b) {
  b.Method("Press", &PauseButton::Press);
}
