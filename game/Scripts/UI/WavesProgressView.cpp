/*
 * Keeps the row of indicators in step with the raid through one index, indicatorNumber: marking
 * current lights the indicator there, and marking complete finishes it and moves the index on.
 * SetupIndicators must therefore run before either marking call. The caption is driven separately
 * by a single named routine, which writes the remaining seconds and restores the plain text at the
 * end.
 */
#include "Scripts/UI/WavesProgressView.h"

#include <stdexcept>
#include <string>

#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// Switches the component, not the object: the complete and current looks are children of the
// pending one, so deactivating its object would hide them as well. An object without an Image is
// left alone.
void ShowImage(engine::Transform& t, bool shown) {
  if (auto* image = t.gameObject().GetComponent<engine::Image>()) image->SetEnabled(shown);
}
std::string CountdownText(int seconds) {
  std::string s = WavesProgressView::kCountdown;
  // The 3 is the length of the placeholder, so 5 gives "NEXT WAVE IN 5 SEC". kCountdown must
  // contain it: otherwise find returns npos and replace throws std::out_of_range.
  s.replace(s.find("{0}"), 3, std::to_string(seconds));
  return s;
}
}  // namespace

void WavesProgressView::SetupIndicators(int wavesCount) {
  // Adds to whatever the container already holds and does not touch indicatorNumber; a count of
  // zero or less adds nothing.
  for (int i = 0; i < wavesCount; ++i) engine::Instantiate(*_indicatorPrefab, *_indicatorsContainer);
}

engine::Transform& WavesProgressView::Indicator() const {
  // Catches marking before setup and marking past the end: once three of three waves are complete
  // the index is 3, and a further call throws.
  if (indicatorNumber < 0 || indicatorNumber >= _indicatorsContainer->childCount())
    throw std::out_of_range(gameObject().path() + ": no wave indicator " + std::to_string(indicatorNumber));
  return _indicatorsContainer->GetChild(indicatorNumber);
}

void WavesProgressView::SetWaveIndicatorCurrent() {
  engine::Transform& indicator = Indicator();
  ShowImage(indicator, false);
  ShowImage(indicator.GetChild(1), true);
}

void WavesProgressView::SetWaveIndicatorComplete() {
  engine::Transform& indicator = Indicator();
  ShowImage(indicator, false);
  ShowImage(indicator.GetChild(0), true);
  ShowImage(indicator.GetChild(1), false);
  // Advanced last, because every line above addresses the wave just finished.
  ++indicatorNumber;
}

void WavesProgressView::EnableWaveTimer(float time) {
  // A new countdown replaces one still running, so two never fight over the caption.
  StopRoutine("ShowWaveTimer");
  StartRoutine("ShowWaveTimer", ShowWaveTimer(time));
}

engine::Routine WavesProgressView::ShowWaveTimer(float time) {
  // The cast drops the fraction, so 3.7 shows 3, 2, 1 over about three seconds, and a time below 1
  // goes straight to the plain caption.
  for (int s = static_cast<int>(time); s > 0; --s) {
    _waveText->SetText(CountdownText(s));
    co_await engine::WaitSeconds{1.0f};
  }
  // A countdown replaced by a newer one is stopped during its wait and does not get here, so it
  // cannot wipe the newer text.
  DisableWaveTimer();
}

void WavesProgressView::DisableWaveTimer() {
  _waveText->SetText(kCaption);
}

void WavesProgressView::Validate() const {
  auto fail = [this](const std::string& field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_waveText) fail("_waveText", "the caption is not set");
  if (!_indicatorPrefab) fail("_indicatorPrefab", "the indicator template is not set");
  // The marking methods take children 0 and 1 without checking that they exist, so the count is
  // enforced here.
  if (_indicatorPrefab->root().transform().childCount() < 2)
    fail("_indicatorPrefab", "an indicator needs two children (the complete and the current look)");
  if (!_indicatorsContainer) fail("_indicatorsContainer", "the indicators' container is not set");
}

void WavesProgressView::Bind(engine::Binder<WavesProgressView>& b) {
  b.Field("_waveText", &WavesProgressView::_waveText);
  b.Field("_indicatorPrefab", &WavesProgressView::_indicatorPrefab);
  b.Field("_indicatorsContainer", &WavesProgressView::_indicatorsContainer);
  b.Field("indicatorNumber", &WavesProgressView::indicatorNumber);
}
