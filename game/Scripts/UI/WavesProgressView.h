#pragma once
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

/// The raid screen's row of wave indicators and the caption above them, which doubles as the
/// countdown to the next wave.
class WavesProgressView : public engine::Component {
 public:
  static constexpr const char* kCaption = "ENEMY WAVES";
  static constexpr const char* kCountdown = "NEXT WAVE IN {0} SEC";

  engine::Ref<engine::Text> _waveText;
  /// One indicator: its own image is the pending look, child 0 the complete look and child 1
  /// the current look.
  engine::Ref<engine::Template> _indicatorPrefab;
  engine::Ref<engine::Transform> _indicatorsContainer;
  /// The next indicator to mark complete (and the one marked current).
  int indicatorNumber = 0;

  /// One pending indicator per wave, in wave order.
  void SetupIndicators(int wavesCount);
  void SetWaveIndicatorComplete();
  void SetWaveIndicatorCurrent();
  /// Counts whole seconds down in the caption, then shows the caption again.
  void EnableWaveTimer(float time);
  engine::Routine ShowWaveTimer(float time);
  void DisableWaveTimer();

  void Validate() const override;

  static void Bind(engine::Binder<WavesProgressView>& b);

 private:
  engine::Transform& Indicator() const;
};
