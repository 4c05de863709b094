/*
 * Keeps a bar and a counter in step for one endurance value. SetupEndurance sets the full amount
 * that the other methods measure against, so it comes first; it leaves the bar's fill alone, which
 * ResetView restores.
 */
#include "Scripts/UI/EnduranceView.h"

#include <algorithm>

#include "Scripts/UI/HpBar.h"
#include "Scripts/UI/TextCounter.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

void EnduranceView::SetupEndurance(int startEndurance) {
  _enduranceBar->startHp = static_cast<float>(startEndurance);
  _needResourcesCount = startEndurance;
  if (_textCounter) _textCounter->ChangeCount(startEndurance, false);
}

void EnduranceView::UpdateEndurance(int value) {
  if (!_enduranceBar->isActiveAndEnabled()) return;
  _enduranceBar->TakeDamage(static_cast<float>(value));
}

// Each branch only switches its own piece on; the panel is switched off by ResetView.
void EnduranceView::ShowNeedResourcesCount(bool show) {
  if (show) {
    if (_needMore) _needMore->SetActive(true);
  } else {
    _enduranceBar->gameObject().SetActive(true);
  }
}

// After a setup with 10, a count of 3 shows 7.
void EnduranceView::SetNeedResourcesCount(int count) {
  if (_textCounter) _textCounter->ChangeCount(_needResourcesCount - count, true);
}

void EnduranceView::ShowEndurance(int endurance, bool bounce) {
  if (_textCounter) _textCounter->ChangeCount(std::max(0, endurance), bounce);
  // With a full amount of 40, 30 moves the bar to 0.75. A negative endurance gives a negative
  // fraction, which the bar clamps to empty, matching the counter's 0. The full amount must not be
  // zero.
  _enduranceBar->MoveTo(static_cast<float>(endurance) / _enduranceBar->startHp);
}

void EnduranceView::ResetView() {
  if (_needMore) _needMore->SetActive(false);
  _enduranceBar->gameObject().SetActive(true);
  _enduranceBar->ResetView();
}

void EnduranceView::Validate() const {
  if (!_enduranceBar) throw engine::ContentError(gameObject().path() + ": _enduranceBar: no bar is set");
}

void EnduranceView::Bind(engine::Binder<EnduranceView>& b) {
  b.Field("_enduranceBar", &EnduranceView::_enduranceBar);
  b.Field("_needMore", &EnduranceView::_needMore);
  b.Field("_textCounter", &EnduranceView::_textCounter);
  b.Property("_needResourcesCount", &EnduranceView::needResourcesCount);
  b.Method("ShowNeedResourcesCount", &EnduranceView::ShowNeedResourcesCount);
  b.Method("ResetView", &EnduranceView::ResetView);
}
