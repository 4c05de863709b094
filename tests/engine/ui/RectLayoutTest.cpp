/*
 * Checks where UI elements land by building small canvas hierarchies in code and comparing the
 * computed rects with numbers worked out by hand. Coordinates start at the lower left with y
 * upward. An element's rect follows from its parent's: the anchor picks a point there, the
 * position offsets it, the pivot is laid on the result, and size and scale extend from the pivot.
 * A layout group moves its children when arranged, so Arrange or a frame has to run before their
 * rects are read. The image fill test needs no canvas and measures triangles in a unit square.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;

namespace {

// Uses EXPECT for the four sides, so one failure still reports the others. The tolerance is a
// thousandth of a unit because the rects come out of float scaling.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what = "") {
  EXPECT_NEAR(r.x, x, 1e-3f) << what;
  EXPECT_NEAR(r.y, y, 1e-3f) << what;
  EXPECT_NEAR(r.width, w, 1e-3f) << what;
  EXPECT_NEAR(r.height, h, 1e-3f) << what;
}

class RectLayoutTest : public UiFixture {};

TEST_F(RectLayoutTest, CanvasScalesTheReferenceResolutionToTheScreen) {
  // With w and h as screen size over 1080 x 1920, the scale is w^(1-match) * h^match. For 2160 x
  // 1920, w is 2 and h is 1: match 0 gives 2, match 1 gives 1, and 0.5 gives sqrt(2), a geometric
  // blend and not the average 1.5.
  struct Case {
    Vector2 screen;
    float match, scale;
  } cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},
      {{540, 960}, 0.0f, 0.5f},
      {{2160, 1920}, 0.0f, 2.0f},
      {{2160, 1920}, 1.0f, 1.0f},
      {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
      {{1080, 3840}, 0.25f, std::pow(2.0f, 0.25f)},
  };
  Canvas& c = *MakeCanvas("C").GetComponent<Canvas>();
  for (auto& k : cases) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.ScaleFactor(k.screen), k.scale, 1e-5f)
        << k.screen.x << "x" << k.screen.y << " m" << k.match;
  }
  c.renderMode = RenderMode::WorldSpace;
  EXPECT_EQ(c.ScaleFactor({540, 960}), 1.0f);
}

TEST_F(RectLayoutTest, TheInterfaceSizeGrowsScreenCanvasesFromTheirAnchorsAsFarAsTheScreenHasRoom) {
  auto& canvas = MakeCanvas("C");
  auto& corner = Element("Corner", canvas, {100, 100}, {-10, -10}, {1, 1});
  corner.GetComponent<RectTransform>()->pivot = {1, 1};
  Canvas& c = *canvas.GetComponent<Canvas>();
  const Vector2 landscape{1920, 1080}, portrait{1080, 1920};
  // Growth stops once the 1080 reference width fills the screen. At 1200 x 1920 the authored scale
  // is sqrt(1200/1080), about 1.054; asking for 1.2 times that would need 1366 pixels, so the
  // scale ends at 1200/1080, which is the authored scale times the same root again.
  struct Case {
    float size;
    Vector2 screen;
    float scale;
  } cases[] = {
      {1.2f, landscape, 1.2f},
      {0.85f, landscape, 0.85f},
      {0.85f, portrait, 0.85f},
      {1.2f, portrait, 1.0f},                           // the authored width fills it already
      {1.2f, {1200, 1920}, std::sqrt(1200.0f / 1080)},  // room for part of it
  };
  for (const Case& k : cases) {
    // The interface scale is static, so it goes back to 1 before the baseline is read; otherwise
    // the previous case's size would leak into it.
    Canvas::SetInterfaceScale(1.0f);
    const float authored = c.ScaleFactor(k.screen);
    Canvas::SetInterfaceScale(k.size);
    EXPECT_NEAR(c.ScaleFactor(k.screen), authored * k.scale, 1e-5f)
        << k.size << " on " << k.screen.x << "x" << k.screen.y;
  }
  // The corner stays in its corner, its margin and size grown alike.
  Canvas::SetInterfaceScale(1.2f);
  ExpectRect(corner.GetComponent<RectTransform>()->ScreenRect(landscape), 1920 - 12 - 120, 1080 - 12 - 120,
             120, 120);
  // Requests are clamped to 0.5..2, so 0.1 reads back as 0.5 and 5 as 2.
  for (float asked : {0.1f, 5.0f}) {
    Canvas::SetInterfaceScale(asked);
    EXPECT_FLOAT_EQ(Canvas::interfaceScale(), asked < 1 ? 0.5f : 2.0f) << asked;
  }
  // The interface scale is still 2 from the loop above, so a result of 1 shows that world space
  // ignores it.
  c.renderMode = RenderMode::WorldSpace;
  EXPECT_EQ(c.ScaleFactor(landscape), 1.0f) << "world panels keep their size";
}

TEST_F(RectLayoutTest, AnchorsPivotPositionAndSizeGiveTheScreenRect) {
  auto& canvas = MakeCanvas("C");
  auto& centre = Element("Centre", canvas, {200, 100}, {10, 20});
  auto& corner = Element("Corner", canvas, {100, 100}, {-10, -10}, {1, 1});
  corner.GetComponent<RectTransform>()->pivot = {1, 1};
  auto& bar = Element("Bar", canvas, {0, 0});
  // Stretch takes the left and bottom insets, then the right and top ones: the width is 1080 - 20
  // - 40 = 1020 and the height 1920 - 30 - 1800 = 90.
  bar.GetComponent<RectTransform>()->Stretch({20, 30}, {40, 1800});
  auto& plain = engine.activeScene().CreateObject("Plain", &centre.transform());  // no RectTransform
  auto& child = Element("Child", centre, {50, 50}, {0, 0}, {0, 0});
  child.GetComponent<RectTransform>()->pivot = {0, 0};
  Vector2 screen = Screen::size();

  // The anchor is the screen centre (540, 960); the offset puts the pivot at (550, 980), and half
  // of 200 x 100 back from there is (450, 930).
  ExpectRect(centre.GetComponent<RectTransform>()->ScreenRect(screen), 450, 930, 200, 100, "centre");
  ExpectRect(corner.GetComponent<RectTransform>()->ScreenRect(screen), 970, 1810, 100, 100, "corner");
  ExpectRect(bar.GetComponent<RectTransform>()->ScreenRect(screen), 20, 30, 1020, 90,
             "stretched with insets");
  ExpectRect(RectTransform::PlacementOf(plain, screen).pixelRect(), 450, 930, 200, 100, "no RectTransform");
  ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(screen), 450, 930, 50, 50, "lower-left anchor");

  // Scale applies about the pivot and carries down; a half-size screen halves every pixel.
  centre.transform().SetLocalScale({2, 2, 1});
  // The pivot stays at (550, 980) while the size doubles to 400 x 200, so the lower-left corner
  // moves out to (350, 880) and takes the child anchored there with it.
  ExpectRect(centre.GetComponent<RectTransform>()->ScreenRect(screen), 350, 880, 400, 200, "scaled");
  ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(screen), 350, 880, 100, 100, "child of scaled");
  ExpectRect(child.GetComponent<RectTransform>()->ScreenRect({540, 960}), 175, 440, 50, 50, "half screen");
}

// An element's placement is read from the canvases and rects above it as they are now, even
// though the walk that finds them is kept between calls.
TEST_F(RectLayoutTest, PlacementFollowsChangesAboveTheElement) {
  const Vector2 screen = Screen::size();
  auto& canvas = MakeCanvas("C");
  auto& panel = Element("Panel", canvas, {400, 400}, {100, 0});
  auto& other = Element("Other", canvas, {400, 400}, {-100, 0});
  other.GetComponent<RectTransform>()->pivot = {0, 0};  // spans 440..840 x 960..1360
  auto& item = Element("Item", panel, {50, 50});
  auto& rt = *item.GetComponent<RectTransform>();
  ExpectRect(rt.ScreenRect(screen), 615, 935, 50, 50, "under the panel");
  item.transform().SetParent(&other.transform(), false);
  ExpectRect(rt.ScreenRect(screen), 615, 1135, 50, 50, "moved under the other panel");
  // A rect taken away leaves its object stretching over its parent.
  DestroyImmediate(*other.GetComponent<RectTransform>());
  ExpectRect(rt.ScreenRect(screen), 415, 935, 50, 50, "parent's rect destroyed");
  // A nested canvas of its own below the root changes nothing; the outermost one places.
  auto& nested = panel.AddComponent<Canvas>();
  item.transform().SetParent(&panel.transform(), false);
  ExpectRect(rt.ScreenRect(screen), 615, 935, 50, 50, "under a nested canvas");
  // As root, the panel's canvas spans the screen and the panel's own offset and 400 x 400 size
  // stop counting. The item is centred on 540 instead of 640.
  DestroyImmediate(*canvas.GetComponent<Canvas>());
  ExpectRect(rt.ScreenRect(screen), 515, 935, 50, 50, "the nested canvas became the root");
  rt.SetPivotPosition({100, 100}, screen);
  ExpectRect(rt.ScreenRect(screen), 75, 75, 50, 50, "pivot set under the new root");
  (void)nested;
}

TEST_F(RectLayoutTest, AnchoredPositionIsTheTransformsLocalPosition) {
  auto& canvas = MakeCanvas("C");
  auto& e = Element("E", canvas, {100, 100});
  auto* rt = e.GetComponent<RectTransform>();
  // The rect shares x and y with the transform, while z belongs to the transform alone and must
  // survive SetAnchoredPosition.
  e.transform().SetLocalPosition({30, -40, 5});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(30, -40));
  rt->SetAnchoredPosition({1, 2});
  EXPECT_EQ(e.transform().localPosition(), Vector3(1, 2, 5));

  // Placing by pivot point inverts the rect math, under a scaled and off-centre parent too.
  auto& parent = Element("P", canvas, {300, 300}, {100, 50}, {0.25f, 0.75f});
  parent.GetComponent<RectTransform>()->pivot = {0, 1};
  parent.transform().SetLocalScale({0.5f, 2, 1});
  auto& kid = Element("K", parent, {10, 10}, {0, 0}, {1, 0});
  kid.GetComponent<RectTransform>()->SetPivotPosition({123, 456}, Screen::size());
  Vector2 o = kid.GetComponent<RectTransform>()->Placement(Screen::size()).origin;
  EXPECT_NEAR(o.x, 123, 1e-3f);
  EXPECT_NEAR(o.y, 456, 1e-3f);
}

TEST_F(RectLayoutTest, WorldSpaceCanvasSpansItsOwnSizeAroundItsObject) {
  auto& canvas = MakeCanvas("W");
  canvas.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  // The pivot at bottom centre makes the canvas cover x -200..200 and y 0..200 in its own units.
  // The label's anchor at top centre is then (0, 200), and its rect starts at (-50, 175).
  canvas.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {400, 200}, {0, 0}, {0.5f, 0});
  canvas.transform().SetPosition({5, 1, 3});  // placed in the world by the transform, not the rect
  auto& label = Element("Label", canvas, {100, 50}, {0, 0}, {0.5f, 1});
  UiPlacement p = label.GetComponent<RectTransform>()->Placement(Screen::size());
  EXPECT_TRUE(p.worldSpace());
  ExpectRect(p.rect(), -50, 175, 100, 50);
}

TEST_F(RectLayoutTest, LayoutGroupPlacesActiveChildrenBySiblingIndex) {
  auto& canvas = MakeCanvas("C");
  auto& column = Element("Column", canvas, {300, 600});
  auto& group = column.AddComponent<LayoutGroup>();
  group.direction = LayoutDirection::Vertical;
  group.spacing = 10;
  group.padding.left = 5;
  group.padding.top = 20;
  auto& a = Element("A", column, {100, 50});
  auto& b = Element("B", column, {80, 40});
  // Far taller than the others, so counting it by mistake would push C down and inflate the
  // preferred height.
  auto& hidden = Element("Hidden", column, {100, 500});
  auto& c = Element("C", column, {60, 30});
  hidden.SetActive(false);
  auto rect = [](GameObject& g) { return g.GetComponent<RectTransform>()->ScreenRect(Screen::size()); };
  // The column spans x 390..690, y 660..1260.
  group.Arrange();
  // Children keep their own sizes and stack down from the padded top: 1260 - 20 - 50 = 1190 for A,
  // then 1190 - 10 - 40 = 1140 for B.
  ExpectRect(rect(a), 395, 1190, 100, 50, "A");
  ExpectRect(rect(b), 395, 1140, 80, 40, "B");
  ExpectRect(rect(c), 395, 1100, 60, 30, "C");
  // The width is the left padding plus the widest active child, 5 + 100.
  EXPECT_EQ(group.PreferredSize(), Vector2(105, 20 + 50 + 10 + 40 + 10 + 30));

  c.transform().SetSiblingIndex(0);
  Frame();  // arranged again in LateUpdate
  ExpectRect(rect(c), 395, 1210, 60, 30, "C first");
  ExpectRect(rect(a), 395, 1150, 100, 50, "A second");

  // A centred row: the block is centred, each child centred across the row.
  group.direction = LayoutDirection::Horizontal;
  group.childAlignment = TextAnchor::MiddleCenter;
  group.padding = RectOffset{};
  group.Arrange();
  // Three widths and two gaps make 260, so the row starts at 540 - 130 = 410.
  float left = 540 - (60 + 100 + 80 + 20) / 2.0f;
  ExpectRect(rect(c), left, 945, 60, 30, "row C");
  ExpectRect(rect(a), left + 70, 935, 100, 50, "row A");
  ExpectRect(rect(b), left + 180, 940, 80, 40, "row B");
}

TEST_F(RectLayoutTest, ImageFillCoversTheFilledShare) {
  // Adds up the areas of a flat list of triangles, three points apiece. Half the cross product is
  // the signed area, so a triangle wound the wrong way fails here instead of quietly cancelling
  // another.
  auto area = [](const std::vector<Vector2>& t) {
    float s = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
      Vector2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
      float cross = u.x * v.y - u.y * v.x;
      EXPECT_GE(cross, -1e-6f) << "counter-clockwise";
      s += cross * 0.5f;
    }
    return s;
  };
  Image img;
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360})
    for (int origin : {0, 1, 2, 3})
      for (float f : {0.0f, 0.1f, 0.125f, 0.25f, 0.6f, 0.625f, 0.875f, 1.0f, 1.5f}) {
        // Linear fills have just two origins, one per end of the axis; radial fills can start from
        // four sides.
        if (m != FillMethod::Radial360 && origin > 1) continue;
        // Radial fills sweep an angle; on a square that is a proportional area in whole eighths.
        if (m == FillMethod::Radial360 && std::fmod(f * 8.0f, 1.0f) != 0.0f) continue;
        img.fillMethod = m;
        img.fillOrigin = origin;
        img.fillAmount = f;
        img.fillClockwise = origin % 2 == 0;
        // The unit square has area 1, so the area equals the fill amount; 1.5 has to be clamped to
        // 1.
        EXPECT_NEAR(area(img.FillTriangles()), std::min(f, 1.0f), 1e-4f)
            << static_cast<int>(m) << " origin " << origin << " fill " << f;
      }
  img.fillMethod = FillMethod::Horizontal;
  img.fillOrigin = Image::Right;
  img.fillAmount = 0.3f;
  for (Vector2 p : img.FillTriangles()) EXPECT_GE(p.x, 0.7f - 1e-6f);
  img.fillMethod = FillMethod::Radial360;
  img.fillOrigin = Image::RadialTop;
  img.fillClockwise = true;
  img.fillAmount = 0.25f;
  // A quarter turn clockwise from the top sweeps the upper right quadrant.
  for (Vector2 p : img.FillTriangles()) EXPECT_TRUE(p.x >= 0.5f - 1e-6f && p.y >= 0.5f - 1e-6f);

  Sprite wide;
  wide.rect = {0, 0, 200, 100};
  img.sprite = &wide;
  img.preserveAspect = true;
  // A 2:1 sprite in a 100 x 100 rect keeps the full width, becomes 50 tall and is centred with 25
  // above and below.
  ExpectRect(img.DrawRect({0, 0, 100, 100}), 0, 25, 100, 50);
}

}  // namespace
