#pragma once

/// How many drawing-buffer pixels the page gives each CSS pixel: the device's pixel ratio when
/// the device draws that many at the display's rate, fewer when it does not. A phone at pixel
/// ratio 3 asks for nine pixels per CSS pixel, which many phones' GPUs (and every software
/// renderer) cannot fill sixty times a second; the picture is far better a little softer and
/// smooth than sharp at fifteen frames a second.
///
/// Fed the time between displayed frames, it lowers the ratio as far as the measured frame time
/// says is needed to hold the target rate, and tries a higher one again after a long run of
/// frames at the rate, never back to one that already failed. A fixed ratio (a player's
/// setting) turns the measuring off.
class RenderScale {
 public:
  struct Limits {
    double targetMs = 1000.0 / 60.0;
    /// Fewer pixels per CSS pixel than this turns text to mush; below it the rate gives way.
    double minRatio = 1.0;
    /// Frames measured per decision, and frames skipped after a change while the new buffer
    /// settles.
    int window = 30;
    int settle = 10;
    /// Windows in a row at the rate before a higher ratio is tried.
    int calmWindows = 4;
  };

  explicit RenderScale(double deviceRatio) : RenderScale(deviceRatio, Limits{}) {}
  RenderScale(double deviceRatio, Limits limits);

  /// Pixels per CSS pixel to draw at now.
  double ratio() const { return _ratio; }
  double device() const { return _device; }
  /// The device's ratio changed (another screen, the page zoomed): start again from it.
  void SetDeviceRatio(double deviceRatio);
  /// A fixed ratio (clamped to the device's), or 0 to measure again.
  void SetFixed(double ratio);
  double fixed() const { return _fixed; }
  /// Milliseconds between this displayed frame and the last. Returns true when ratio() changed.
  bool AddFrame(double intervalMs);

 private:
  double Clamp(double r) const;
  bool Change(double r);
  Limits _limits;
  double _device = 1.0, _ratio = 1.0, _fixed = 0.0;
  double _failedAt = 0.0;  // the lowest ratio seen missing the rate (0: none)
  double _sum[64] = {};
  int _count = 0, _skip = 0, _calm = 0;
};
