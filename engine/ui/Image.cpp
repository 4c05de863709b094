/*
 * Works out which part of an image is visible and where it sits. DrawRect fits the picture into
 * the element's rect, and FillTriangles cuts the filled part out of a unit square that maps onto
 * that result. Neither changes the image, and fillAmount is clamped again here because the public
 * field can be set directly.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Codec.h"
#include "engine/math/Mathf.h"

namespace engine {

void Image::Bind(Binder<Image>& b) {
  b.Base<Graphic>();
  b.Field("sprite", &Image::sprite);
  b.Field("fillMethod", &Image::fillMethod);
  b.Field("fillAmount", &Image::fillAmount);
  b.Field("fillOrigin", &Image::fillOrigin);
  b.Field("fillClockwise", &Image::fillClockwise);
  b.Field("preserveAspect", &Image::preserveAspect);
}

void Image::SetFillAmount(float amount) {
  fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::DrawRect(const Rect& rect) const {
  const Sprite* s = sprite.get();
  if (!preserveAspect || !s || s->rect.width <= 0.0f || s->rect.height <= 0.0f || rect.height <= 0.0f)
    return rect;
  float want = s->aspect();
  float have = rect.width / rect.height;
  // The side that is too long shrinks: a square sprite in a 200 x 100 rect has want 1 and have 2,
  // so it is drawn 100 x 100 and centred with 50 free on each side.
  Vector2 size =
      have > want ? Vector2{rect.height * want, rect.height} : Vector2{rect.width, rect.width / want};
  Vector2 c = rect.center();
  return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

namespace {
void Quad(std::vector<Vector2>& out, Vector2 lo, Vector2 hi) {
  out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// Where a ray from the centre at `deg` (counter-clockwise from +x) leaves the unit square.
Vector2 SquareEdge(float deg) {
  float r = deg * Mathf::Deg2Rad;
  Vector2 d{std::cos(r), std::sin(r)};
  // Dividing by the larger component puts the point on the square's edge: at 45 degrees both are
  // about 0.707, which gives the corner (1, 1).
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return Vector2{0.5f, 0.5f} + d * (0.5f / m);
}
}  // namespace

std::vector<Vector2> Image::FillTriangles() const {
  std::vector<Vector2> out;
  float f = fillMethod == FillMethod::None ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f);
  if (!(f > 0.0f)) return out;  // also catches NaN
  switch (fillMethod) {
    case FillMethod::None:
      Quad(out, {0, 0}, {1, 1});
      break;
    case FillMethod::Horizontal:
      if (fillOrigin == Right)
        Quad(out, {1.0f - f, 0.0f}, {1.0f, 1.0f});
      else
        Quad(out, {0.0f, 0.0f}, {f, 1.0f});
      break;
    case FillMethod::Vertical:
      if (fillOrigin == Top)
        Quad(out, {0.0f, 1.0f - f}, {1.0f, 1.0f});
      else
        Quad(out, {0.0f, 0.0f}, {1.0f, f});
      break;
    case FillMethod::Radial360: {
      static const float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // Bottom, Right, Top, Left
      float start = kStart[std::clamp(fillOrigin, 0, 3)];
      // Clockwise is negative. From the bottom with f = 0.25 the sweep runs from 270 to 180 and
      // passes the corner at 225, giving two triangles.
      float sweep = f * 360.0f * (fillClockwise ? -1.0f : 1.0f);
      // Boundary angles: the start, every square corner passed, the end; so the fan follows
      // the square's edges exactly instead of cutting its corners.
      std::vector<float> angles{start};
      float end = start + sweep;
      // Start and end lie between -360 and 630 degrees, and these corners span -675 to 765, so
      // none is missed. The strict comparisons keep a corner equal to the end from adding an empty
      // triangle.
      for (int k = -8; k <= 8; ++k) {
        float corner = 45.0f + 90.0f * static_cast<float>(k);
        bool inside = sweep < 0.0f ? (corner < start && corner > end) : (corner > start && corner < end);
        if (inside) angles.push_back(corner);
      }
      // The start stays first; the corners must follow in sweep order for neighbours to form a
      // fan.
      if (sweep < 0.0f)
        std::sort(angles.begin() + 1, angles.end(), std::greater<float>());
      else
        std::sort(angles.begin() + 1, angles.end());
      angles.push_back(end);
      Vector2 c{0.5f, 0.5f};
      for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vector2 a = SquareEdge(angles[i]), b = SquareEdge(angles[i + 1]);
        // Counter-clockwise winding whichever way the sweep runs.
        if (sweep < 0.0f) std::swap(a, b);
        out.insert(out.end(), {c, a, b});
      }
      break;
    }
  }
  return out;
}

}  // namespace engine
