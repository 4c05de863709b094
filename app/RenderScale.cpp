#include "RenderScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Steps between tried ratios: finer would resize the buffer for changes nobody sees.
constexpr double kStep = 0.25;
// A frame counts as on time within this share of the target (the display's own jitter).
constexpr double kSlack = 1.12;
// Longer gaps are the page asleep or a stall, not the cost of drawing.
constexpr double kIgnoreMs = 250.0;
}  // namespace

RenderScale::RenderScale(double deviceRatio, Limits limits) : _limits(limits) {
  _limits.window = std::clamp(_limits.window, 1, 64);
  SetDeviceRatio(deviceRatio);
}

void RenderScale::SetDeviceRatio(double deviceRatio) {
  _device = std::max(0.25, deviceRatio);
  _failedAt = 0.0;
  // Two pixels per CSS pixel is sharp on any phone and within reach of most; measuring decides.
  _ratio = _fixed > 0.0 ? Clamp(_fixed) : Clamp(std::min(_device, 2.0));
  _count = 0;
  _skip = _limits.settle;
  _calm = 0;
}

void RenderScale::SetFixed(double ratio) {
  _fixed = std::max(0.0, ratio);
  _failedAt = 0.0;
  SetDeviceRatio(_device);
}

double RenderScale::Clamp(double r) const {
  const double lo = std::min(_limits.minRatio, _device);
  return std::clamp(r, lo, _device);
}

bool RenderScale::Change(double r) {
  r = Clamp(r);
  _count = 0;
  _calm = 0;
  _skip = _limits.settle;
  if (std::abs(r - _ratio) < 1e-9) return false;
  _ratio = r;
  return true;
}

bool RenderScale::AddFrame(double intervalMs) {
  if (_fixed > 0.0 || !(intervalMs > 0.0) || intervalMs > kIgnoreMs) return false;
  if (_skip > 0) {
    --_skip;
    return false;
  }
  _sum[_count++] = intervalMs;
  if (_count < _limits.window) return false;
  // The median: one slow frame (a save, a collection) is not the cost of the pixels.
  std::vector<double> v(_sum, _sum + _count);
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  const double median = v[v.size() / 2];
  _count = 0;
  if (median > _limits.targetMs * kSlack) {
    _failedAt = _failedAt > 0.0 ? std::min(_failedAt, _ratio) : _ratio;
    // The cost of a frame follows its pixels, the square of the ratio; aim a little under.
    const double wanted = _ratio * std::sqrt(_limits.targetMs / median) * 0.95;
    const double stepped = std::floor(wanted / kStep) * kStep;
    return Change(std::min(stepped, _ratio - kStep));
  }
  if (++_calm < _limits.calmWindows) return false;
  const double higher = _ratio + kStep;
  if (_ratio >= _device || (_failedAt > 0.0 && higher >= _failedAt - 1e-9)) {
    _calm = 0;
    return false;
  }
  return Change(higher);
}
