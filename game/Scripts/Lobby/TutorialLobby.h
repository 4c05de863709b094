#pragma once
#include <vector>

#include "Scripts/Lobby/BuildingTutorials.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider;
}
class CharacterResourcesManager;

/// The lobby's guide: a large help arrow over the current target and a small arrow that
/// follows the character and turns towards the target. On the first visit of a save it leads
/// to the castle and then the portal; when the castle level opens the academy or the tools
/// place, it leads there. A small state machine run from Update; the lobby manager starts it.
class TutorialLobby : public engine::Component {
 public:
  /// Changer, Crystals and Changer2 are kept for the record's sake: no step enters them.
  HK_NESTED_ENUM(State, None, Changer, Crystals, Changer2, Castle, Portal, BattleAcademy, ToolsUpgrade)

  /// The lobby manager, asked for the next building tutorial when one ends.
  engine::Ref<BuildingTutorials> _lobbyManager;
  engine::Ref<engine::GameObject> _helpArrow;
  engine::Ref<engine::GameObject> _arrowCharacter;
  /// Target spots by step: 3 the castle, 4 the portal, 5 the academy, 6 the tools place.
  std::vector<engine::Ref<engine::Transform>> _helpArowPositions;
  engine::Ref<engine::GameObject> _character;
  /// Its being active means the player has walked into the castle.
  engine::Ref<engine::GameObject> _castleUpgradeScreen;
  engine::Ref<engine::Collider> _castleUpgradeCollider;
  engine::Ref<engine::GameObject> _portalFx;
  engine::Ref<engine::Collider> _portalCollider;
  /// The hint shown at the portal step.
  engine::Ref<engine::GameObject> _text;
  engine::Ref<engine::GameObject> _battleAcademy;
  engine::Ref<engine::GameObject> _toolsUpgrade;

  static constexpr int kCastleSpot = 3;
  static constexpr int kPortalSpot = 4;
  static constexpr int kBattleAcademySpot = 5;
  static constexpr int kToolsUpgradeSpot = 6;
  /// The small arrow hides once it is closer than this to its target.
  static constexpr float kArrowHideDistance = 4.0f;
  /// Share of the remaining way the small arrow closes per second (clamped to one frame's worth).
  static constexpr float kArrowFollowSpeed = 50.0f;

  /// First visit of a save: measure the small arrow's offset and lead to the castle.
  void ActivateTutorial();
  void ActivateBattleAcademyTutorial();
  void ActivateToolsUpgradeTutorial();

  State currenState() const { return _currenState; }
  bool isStateInit() const { return _isStateInit; }
  engine::Vector3 characterArrowOffset() const { return _characterArrowOffset; }

  static void Bind(engine::Binder<TutorialLobby>& b);

 protected:
  void Update() override;

 private:
  void EnterState(State state);
  void MoveHelpArrow(int spot);
  void PointCharacterArrow();

  State _currenState = State::None;
  bool _isStateInit = false;
  engine::Vector3 _characterArrowOffset{0.0f};
  engine::Ref<CharacterResourcesManager> _characterResourcesManager;
};
