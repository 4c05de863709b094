/*
 * Turns requests to run, attack or idle into animator parameters and keeps the tool models in step
 * with them. Attacks go through one helper that shows a model and sets _isAttack; running and
 * idling first go through another that hides the models and clears it. This flag is separate from
 * the one in Character.
 */
#include "Scripts/Gameplay/Character/CharacterAnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/content/Codec.h"

void CharacterAnimatorController::SetRunning(bool isRunning) {
  // Also happens when isRunning is false, so switching the run animation off puts away a tool that
  // is showing.
  StopAttacking();
  _animator->SetBool("isRunning", isRunning);
}

void CharacterAnimatorController::Attack(const char* trigger, engine::GameObject& tool) {
  _isAttack = true;
  _animator->SetTrigger(trigger);
  tool.SetActive(true);
}

void CharacterAnimatorController::SetAttackAxe() {
  Attack("attackAxe", *_axe);
}
void CharacterAnimatorController::SetAttackPickaxe() {
  Attack("attackPickaxe", *_pickAxe);
}
void CharacterAnimatorController::SetAttackSickle() {
  Attack("attackSickle", *_sickle);
}

void CharacterAnimatorController::SetIdle() {
  StopAttacking();
  _animator->SetTrigger("idle");
}

void CharacterAnimatorController::StopAttacking() {
  // Character calls SetRunning every frame while it walks, so this skips the work when no tool is
  // out.
  if (!_isAttack) return;
  _isAttack = false;
  // Which model was shown is not remembered, so all three are hidden.
  _sickle->SetActive(false);
  _axe->SetActive(false);
  _pickAxe->SetActive(false);
}

void CharacterAnimatorController::Validate() const {
  const std::string at = gameObject().path() + ": ";
  if (!_animator) throw engine::ContentError(at + "_animator: no animator is set");
  if (!_axe) throw engine::ContentError(at + "_axe: no tool model is set");
  if (!_pickAxe) throw engine::ContentError(at + "_pickAxe: no tool model is set");
  if (!_sickle) throw engine::ContentError(at + "_sickle: no tool model is set");
}

void CharacterAnimatorController::Bind(engine::Binder<CharacterAnimatorController>& b) {
  b.Field("_animator", &CharacterAnimatorController::_animator);
  b.Field("_axe", &CharacterAnimatorController::_axe);
  b.Field("_pickAxe", &CharacterAnimatorController::_pickAxe);
  b.Field("_sickle", &CharacterAnimatorController::_sickle);
  b.Property("isAttack", &CharacterAnimatorController::isAttack);
  b.Method("SetIdle", &CharacterAnimatorController::SetIdle);
}
