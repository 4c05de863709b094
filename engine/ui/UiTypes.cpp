/*
 * Enters the UI types, along with the Sprite and RectOffset they work with, in the shared Registry
 * and then hooks UI taps into Input.
 */
#include "engine/ui/UiTypes.h"

#include "engine/content/Codec.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

void RegisterUiTypes() {
  auto& r = Registry::Get();

  r.Register<Sprite>();
  r.Register<SpriteSheet>();
  r.Register<RectOffset>();
  r.Register<Canvas>();
  r.Register<RectTransform>();
  r.Register<Graphic>();
  r.Register<Image>();
  r.Register<Text>();
  r.Register<Button>();
  r.Register<CanvasGroup>();
  r.Register<LayoutGroup>();
  r.Register<VirtualJoystick>();

  // Tap is static, so the handler can be installed before a UiSystem exists.
  UiSystem::InstallTapHandler();
}

}  // namespace engine
