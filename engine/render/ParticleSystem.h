#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Color.h"

namespace engine {

/// What a particle system does to its object when it has finished on its own (a one-shot
/// effect whose last particle has died).
HK_ENUM(ParticleStopAction, None, Disable, Destroy)

/// A particle effect as data: its authored look and its play state. The simulation keeps the
/// clock; a renderer draws the particles from the clock and the authored fields: particles are
/// emitted at `rateOverTime` (plus `burstCount` at once on play) between clearedAt() and
/// emissionEnd(), and each lives `startLifetime` seconds.
///
/// Play restarts the clock; Stop ends emission and lets the live particles die out; Clear
/// removes the live particles and leaves emission as it is.
class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  bool looping = true;
  /// Seconds of emission of one cycle (a non-looping system emits this long, then dies out).
  float duration = 5.0f;
  /// Seconds each particle lives.
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  Color startColor = Color::White();
  /// Particles emitted per second.
  float rateOverTime = 10.0f;
  /// Particles emitted at once when the system starts playing.
  int burstCount = 0;
  int maxParticles = 1000;
  /// Radius of the sphere particles start in.
  float shapeRadius = 1.0f;
  /// Multiple of gravity on the particles (0 keeps them on their start velocity).
  float gravityModifier = 0.0f;
  ParticleStopAction stopAction = ParticleStopAction::None;

  /// Starts playing from the beginning, with the child systems.
  void Play() { Play(true); }
  /// Starts playing from the beginning; with `withChildren` the systems below it as well.
  void Play(bool withChildren);
  /// Ends emission, with the child systems; live particles die out.
  void Stop() { Stop(true); }
  /// Ends emission; with `withChildren` in the systems below it as well.
  void Stop(bool withChildren);
  /// Removes the live particles, with the child systems; emission goes on if playing.
  void Clear() { Clear(true); }
  /// Removes the live particles; with `withChildren` in the systems below it as well.
  void Clear(bool withChildren);

  /// True from Play until Stop, or until a non-looping system's last particle has died.
  bool isPlaying() const { return _playing; }
  /// True while new particles are being emitted.
  bool isEmitting() const;
  /// True while playing or while stopped particles are still alive.
  bool IsAlive() const;
  /// Seconds since the last Play.
  float time() const { return static_cast<float>(_time); }
  /// Clock time from which live particles were emitted (moved on by Clear).
  float clearedAt() const { return static_cast<float>(_clearedAt); }
  /// Clock time at which emission ends or ended (infinite while a looping system plays).
  float emissionEnd() const { return static_cast<float>(EmissionEnd()); }
  /// Number of Play calls so far (a renderer restarts its particles when it changes).
  int playCount() const { return _playCount; }

  /// Engine hook: plays when playOnAwake is set (each time the object becomes active).
  void JoinSystems() final;
  /// Engine hook: ends the effect and its particles at once (disable and destroy).
  void LeaveSystems() final;
  /// Runs the clock; a one-shot effect that has died out stops and runs its stopAction.
  void Update() override;

  static void Bind(Binder<ParticleSystem>& b);

 private:
  double EmissionEnd() const;
  void PlaySelf();
  void StopSelf();
  void ClearSelf();
  template <class F>
  void ForTree(bool withChildren, F&& f);

  bool _playing = false;
  // Summed frame times: doubles, so a clock of many frames still lands on its ends.
  double _time = 0.0;
  double _clearedAt = 0.0;
  double _stoppedAt = 0.0;  // infinite until Stop; the authored duration counts as well
  int _playCount = 0;
};

}  // namespace engine
