#pragma once
#include <string>
#include <vector>

#include "Scripts/Lobby/ButtonScreen.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class BattleBuildingConfig;

/// One battle building in the academy's list: locked until the castle reaches its opening
/// level, then showing its stored building level.
class BattleAcademyButton : public engine::Component {
 public:
  using Screen = ButtonScreen<BattleAcademyButton>;

  engine::Ref<BattleBuildingConfig> config;
  /// The name shown on the screen while this building is selected.
  std::string buildingName;
  /// The building's pictures: basic, after the first evolution, after the second.
  std::vector<engine::Ref<engine::GameObject>> buildingViews;
  engine::Ref<engine::GameObject> _opened;
  engine::Ref<engine::GameObject> _border;
  engine::Ref<engine::Image> _bg;
  engine::Ref<engine::Text> _levelNumber;
  engine::Ref<engine::GameObject> _closed;
  engine::Ref<engine::Text> _levelToOpen;
  engine::Color _bgDefaultColor = engine::Color::White();
  engine::Color _bgSelectedColor = engine::Color::White();
  /// The building is not yet available; kept from the last view update.
  bool isClosed = false;

  /// The record's level of this building.
  int level() const;
  /// Shows the locked or the available look, by the castle level.
  void UpdateView();
  void SetClosed();
  void SetOpened();
  /// The selected look; nothing while the building is locked.
  void SetSelected();
  bool IsMaxLevel() const;
  /// The button's press: selects this building on the screen that lists it.
  void SelectOnScreen();

  /// Called by the screen that lists this button, so a press knows where to go.
  void SetScreen(Screen* screen);

  static void Bind(engine::Binder<BattleAcademyButton>& b);

 private:
  engine::Ref<Screen> _screen;
};
