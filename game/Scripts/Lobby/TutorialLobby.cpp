/*
 * Leads the player around the lobby with a state machine that Update advances once a frame. The
 * Activate methods only choose a state through EnterState; the one-time setup of that state runs
 * at the next Update, when the init flag is seen. Castle moves on to Portal once the castle screen
 * is active, while the academy and tools steps end in None and then ask the lobby manager for the
 * next tutorial. While a step runs, PointCharacterArrow turns and moves the small arrow every
 * frame, taking its target from the help arrow even when that one is hidden.
 */
#include "Scripts/Lobby/TutorialLobby.h"

#include <algorithm>

#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

void TutorialLobby::ActivateTutorial() {
  // Kept for the crystal and changer steps, which no visit enters.
  if (GameFlow* gm = GameFlow::Instance())
    _characterResourcesManager.Reset(gm->GetReference<CharacterResourcesManager>());
  // Taken from where the two objects stand at this moment, so it must be measured before
  // PointCharacterArrow first moves the arrow.
  _characterArrowOffset = _arrowCharacter->transform().position() - _character->transform().position();
  EnterState(State::Castle);
}

void TutorialLobby::ActivateBattleAcademyTutorial() {
  EnterState(State::BattleAcademy);
}

void TutorialLobby::ActivateToolsUpgradeTutorial() {
  EnterState(State::ToolsUpgrade);
}

void TutorialLobby::EnterState(State state) {
  _currenState = state;
  _isStateInit = true;
}

void TutorialLobby::MoveHelpArrow(int spot) {
  _helpArrow->transform().SetPosition(_helpArowPositions.at(static_cast<size_t>(spot))->position());
}

void TutorialLobby::Update() {
  const bool init = _isStateInit;
  // Cleared before the switch, not after it: an EnterState call inside a case raises the flag
  // again, and clearing it later would lose the setup of the new state.
  _isStateInit = false;
  switch (_currenState) {
    case State::None:
      // The machine starts in None with the flag down, so both arrows keep their scene state until
      // a finished step enters None and hides them.
      if (init) {
        _helpArrow->SetActive(false);
        _arrowCharacter->SetActive(false);
      }
      break;
    case State::Castle:
      if (init) {
        _helpArrow->SetActive(true);
        MoveHelpArrow(kCastleSpot);
        _castleUpgradeCollider->SetEnabled(true);
      }
      // The rest of this case still runs for the frame, so the arrow points at the castle once
      // more; the portal setup follows in the next Update.
      if (_castleUpgradeScreen->activeSelf()) EnterState(State::Portal);
      PointCharacterArrow();
      break;
    // No transition leads out of this state from here; the guide keeps pointing at the portal
    // until another state is entered from outside.
    case State::Portal:
      if (init) {
        _helpArrow->SetActive(true);
        MoveHelpArrow(kPortalSpot);
        _portalFx->SetActive(true);
        _portalCollider->SetEnabled(true);
        _text->SetActive(true);
      }
      PointCharacterArrow();
      break;
    case State::BattleAcademy:
    case State::ToolsUpgrade: {
      const bool academy = _currenState == State::BattleAcademy;
      if (init) {
        // Hidden: in these steps the help arrow is only the small arrow's target.
        _helpArrow->SetActive(false);
        MoveHelpArrow(academy ? kBattleAcademySpot : kToolsUpgradeSpot);
      }
      PointCharacterArrow();
      if ((academy ? _battleAcademy : _toolsUpgrade)->activeSelf()) {
        // None must come first: ActivateTutorials may start the next building's tutorial through
        // EnterState, and setting None afterwards would cancel it.
        EnterState(State::None);
        _lobbyManager->ActivateTutorials();
      }
      break;
    }
    case State::Changer:
    case State::Crystals:
    case State::Changer2:
      break;
  }
}

void TutorialLobby::PointCharacterArrow() {
  engine::Transform& arrow = _arrowCharacter->transform();
  const engine::Vector3 help = _helpArrow->transform().position();
  // The target is taken at the arrow's own height, so the arrow turns without tilting and the
  // hiding distance below ignores height.
  const engine::Vector3 target{help.x, arrow.position().y, help.z};
  arrow.LookAt(target);
  const engine::Vector3 goal = _character->transform().position() + _characterArrowOffset;
  // At 0.01 s a frame the arrow covers half of the remaining way; from 0.02 s on the product
  // reaches 1 and the clamp stops it from overshooting the goal.
  const float t = std::clamp(engine::Time::deltaTime() * kArrowFollowSpeed, 0.0f, 1.0f);
  const engine::Vector3 from = arrow.position();
  arrow.SetPosition(from + (goal - from) * t);
  _arrowCharacter->SetActive(engine::Vec3::Distance(arrow.position(), target) >= kArrowHideDistance);
}

void TutorialLobby::Bind(engine::Binder<TutorialLobby>& b) {
  b.Field("_lobbyManager", &TutorialLobby::_lobbyManager);
  b.Field("_helpArrow", &TutorialLobby::_helpArrow);
  b.Field("_arrowCharacter", &TutorialLobby::_arrowCharacter);
  b.Field("_helpArowPositions", &TutorialLobby::_helpArowPositions);
  b.Field("_character", &TutorialLobby::_character);
  b.Field("_castleUpgradeScreen", &TutorialLobby::_castleUpgradeScreen);
  b.Field("_castleUpgradeCollider", &TutorialLobby::_castleUpgradeCollider);
  b.Field("_portalFx", &TutorialLobby::_portalFx);
  b.Field("_portalCollider", &TutorialLobby::_portalCollider);
  b.Field("_text", &TutorialLobby::_text);
  b.Field("_battleAcademy", &TutorialLobby::_battleAcademy);
  b.Field("_toolsUpgrade", &TutorialLobby::_toolsUpgrade);
  b.Property("_currenState", &TutorialLobby::currenState);
  b.Property("_isStateInit", &TutorialLobby::isStateInit);
  b.Property("_characterArrowOffset", &TutorialLobby::characterArrowOffset);
  b.Method("ActivateTutorial", &TutorialLobby::ActivateTutorial);
  b.Method("ActivateBattleAcademyTutorial", &TutorialLobby::ActivateBattleAcademyTutorial);
  b.Method("ActivateToolsUpgradeTutorial", &TutorialLobby::ActivateToolsUpgradeTutorial);
}
