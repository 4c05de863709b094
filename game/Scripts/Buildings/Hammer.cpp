/*
 * Supplies the timed swing that Trap's activation loop waits for, and sets the animation speed to
 * match it.
 */
#include "Scripts/Buildings/Hammer.h"

#include "engine/animation/Animator.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

void Hammer::Activating() {
  // A duration of 2 seconds gives 2, one of 0.5 gives 8.
  if (_animator) _animator->SetFloat("attackSpeed", 4.0f / _attackDuration);
}

engine::Routine Hammer::ActivationCoroutine() {
  if (_animator) _animator->SetTrigger("attack");
  // Trap spends the activation after this wait.
  co_await engine::WaitSeconds{_attackDuration};
}

void Hammer::Validate() const {
  Trap::Validate();
  if (!(_attackDuration > 0.0f))
    throw engine::ContentError(gameObject().path() +
                               ": _attackDuration: must be above 0 (the swing speed divides by it)");
}

void Hammer::Bind(engine::Binder<Hammer>& b) {
  b.Base<Trap>();
  b.Field("_animator", &Hammer::_animator);
  b.Field("_attackDuration", &Hammer::_attackDuration);
}
