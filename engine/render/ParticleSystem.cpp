#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
// A clock that lands a hair short of an end, through float frame times, still counts as there.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  // Inactive children are included: they keep their state for when they are shown.
  for (auto* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::PlaySelf() {
  _playing = true;
  _time = 0.0;
  _clearedAt = 0.0;
  _stoppedAt = kForever;
  ++_playCount;
}

void ParticleSystem::StopSelf() {
  if (!_playing) return;
  _playing = false;
  _stoppedAt = std::min(_stoppedAt, _time);
}

void ParticleSystem::ClearSelf() {
  _clearedAt = _time;
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) { p.StopSelf(); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

// Read from the authored fields each time, so settings changed after Play still count.
double ParticleSystem::EmissionEnd() const {
  return std::min(_stoppedAt, looping ? kForever : static_cast<double>(duration));
}

bool ParticleSystem::isEmitting() const {
  return _playing && _time < EmissionEnd() - kTimeEpsilon;
}

bool ParticleSystem::IsAlive() const {
  if (_playing) return true;
  // The newest live particle was emitted at the end of emission (or at the clear, if later).
  double end = EmissionEnd();
  double newest = std::max(_clearedAt, std::min(end, _time));
  return _clearedAt < end && _time < newest + startLifetime - kTimeEpsilon;
}

void ParticleSystem::JoinSystems() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::LeaveSystems() {
  // A hidden effect does not go on in the background.
  _playing = false;
  _stoppedAt = std::min(_stoppedAt, _time);
  _clearedAt = _time;
}

void ParticleSystem::Update() {
  if (!_playing && !IsAlive()) return;
  _time += Time::deltaTime();
  if (!_playing || looping || _time < EmissionEnd() + startLifetime - kTimeEpsilon) return;
  // A one-shot effect has run its course.
  _playing = false;
  switch (stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject().SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      Destroy(gameObject());
      break;
  }
}

void ParticleSystem::Bind(Binder<ParticleSystem>& b) {
  b.Field("playOnAwake", &ParticleSystem::playOnAwake);
  b.Field("looping", &ParticleSystem::looping);
  b.Field("duration", &ParticleSystem::duration);
  b.Field("startLifetime", &ParticleSystem::startLifetime);
  b.Field("startSpeed", &ParticleSystem::startSpeed);
  b.Field("startSize", &ParticleSystem::startSize);
  b.Field("startColor", &ParticleSystem::startColor);
  b.Field("rateOverTime", &ParticleSystem::rateOverTime);
  b.Field("burstCount", &ParticleSystem::burstCount);
  b.Field("maxParticles", &ParticleSystem::maxParticles);
  b.Field("shapeRadius", &ParticleSystem::shapeRadius);
  b.Field("gravityModifier", &ParticleSystem::gravityModifier);
  b.Field("stopAction", &ParticleSystem::stopAction);
  b.Property("isPlaying", &ParticleSystem::isPlaying);
  b.Property("time", &ParticleSystem::time);
  b.Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play));
  b.Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop));
  b.Method("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear));
}

}  // namespace engine
