/*
 * Passes a melee unit's animation requests on to its animator. Running is a flag that holds until
 * it is switched back, while a blow is a one-shot trigger. With no animator set, requests are
 * dropped.
 */
#include "Scripts/Buildings/UnitAnimationsController.h"

#include "engine/animation/Animator.h"
#include "engine/content/Codec.h"

void UnitAnimationsController::SetRunning() {
  if (_animator) _animator->SetBool("isRunning", true);
}

void UnitAnimationsController::SetIdle() {
  if (_animator) _animator->SetBool("isRunning", false);
}

void UnitAnimationsController::Attack() {
  if (_animator) _animator->SetTrigger("attack");
}

void UnitAnimationsController::Bind(engine::Binder<UnitAnimationsController>& b) {
  b.Field("_animator", &UnitAnimationsController::_animator);
  b.Method("SetRunning", &UnitAnimationsController::SetRunning);
  b.Method("SetIdle", &UnitAnimationsController::SetIdle);
  b.Method("Attack", &UnitAnimationsController::Attack);
}
