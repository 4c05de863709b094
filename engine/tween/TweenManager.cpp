#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine {

namespace {
// Frame times are floats summed in double; a tween whose last frame lands a hair short of its
// duration still finishes in that frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  if (!HK_ASSERT(tween, "no tween to add")) return;
  (_stepping ? _added : _tweens).push_back(std::move(tween));
}

size_t TweenManager::activeCount() const {
  size_t n = 0;
  for (auto* list : {&_tweens, &_added})
    for (auto& t : *list) n += (!t->finished && t->alive()) ? 1 : 0;
  return n;
}

bool TweenManager::Run(detail::TweenCore& t, const char* what, const std::function<void()>& fn) {
  bool ok = false;
  Engine::Guard(t.who(), what, [&] {
    fn();
    ok = true;
  });
  return ok;
}

void TweenManager::Advance(detail::TweenCore& t, float dt) {
  t.elapsed += dt;
  double run = t.elapsed - t.delay;
  if (run < -kTimeEpsilon) return;
  bool done = t.duration <= 0.0f || run >= t.duration - kTimeEpsilon;
  float fraction = done ? 1.0f : static_cast<float>(std::max(0.0, run) / t.duration);
  bool ok = Run(t, "tween", [&] {
    if (!t.begun) {
      t.begun = true;
      t.Begin();
    }
    t.Apply(t.Eased(fraction));
  });
  // A tween whose value code threw would throw again every frame: it ends here, uncompleted.
  if (!ok || done) t.finished = true;
  if (ok && done && t.onComplete) Run(t, "tween OnComplete", t.onComplete);
}

void TweenManager::Complete(detail::TweenCore& t) {
  if (t.finished || !t.alive()) return;
  t.finished = true;
  bool ok = Run(t, "tween", [&] {
    if (!t.begun) {
      t.begun = true;
      t.Begin();
    }
    t.Apply(t.Eased(1.0f));
  });
  if (ok && t.onComplete) Run(t, "tween OnComplete", t.onComplete);
}

void TweenManager::Step(Phase, float dt) {
  _stepping = true;
  // Callbacks may add tweens (they wait in _added) but never remove any: kills only mark.
  const size_t n = _tweens.size();
  for (size_t i = 0; i < n; ++i) {
    detail::TweenCore& t = *_tweens[i];
    if (t.finished) continue;
    if (!t.alive()) {
      t.finished = true;
      continue;
    }
    Advance(t, dt);
  }
  _stepping = false;
  std::erase_if(_tweens,
                [](const std::shared_ptr<detail::TweenCore>& t) { return t->finished || !t->alive(); });
  _tweens.insert(_tweens.end(), std::make_move_iterator(_added.begin()),
                 std::make_move_iterator(_added.end()));
  _added.clear();
}

int TweenManager::KillTweensOf(const Object& o, bool complete) {
  const ObjectHandle* h = o.handle().get();
  std::vector<std::shared_ptr<detail::TweenCore>> hits;
  for (auto* list : {&_tweens, &_added})
    for (auto& t : *list)
      if (!t->finished && (t->target.get() == h || t->link.get() == h)) hits.push_back(t);
  for (auto& t : hits) {
    if (complete)
      Complete(*t);
    else
      t->finished = true;
  }
  return static_cast<int>(hits.size());
}

void TweenManager::KillAll() {
  for (auto* list : {&_tweens, &_added})
    for (auto& t : *list) t->finished = true;
}

}  // namespace engine
