/*
 * Holds references to the three lobby upgrade screens and declares one flag-taking switch for
 * each; the screen types are only forward-declared, so code that reaches into a screen needs that
 * screen's own header.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ToolsUpgradeScreen;
class CastleUpgradeScreen;
class BattleAcademyScreen;

/// Holder of the three lobby screens.
class LobbyUIManager : public engine::Component {
 public:
  engine::Ref<ToolsUpgradeScreen> _toolsUpgradeScreen;
  engine::Ref<CastleUpgradeScreen> _castleUpgradeScreen;
  engine::Ref<BattleAcademyScreen> _battleAcademyScreen;

  void ActivateToolsUpgradeScreen(bool activate);
  void ActivateCastleUpgradeScreen(bool activate);
  void ActivateBattleAcademyScreen(bool activate);

  static void Bind(engine::Binder<LobbyUIManager>& b);
};
