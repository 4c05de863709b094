/*
 * Checks how an HpBar moves its foreground and ghost images after hits, direct sets and resets.
 * Build wires a fresh bar, and the tests then change it, run the engine for a measured time and
 * read fillAmount. A hit is animated: the foreground takes 0.1 s, and the ghost waits until 0.2 s
 * before it follows. SetHp and ResetView show at once, without a frame being run.
 */
#include "Scripts/UI/HpBar.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "support/GameFixture.h"

namespace {

/// A bar with a foreground and (optionally) a ghost image, both full.
class HpBarTest : public GameFixture {
 protected:
  // May be called again within a test: the older bar stays in the scene, while the members move on
  // to the new one. The references and startHp are filled in before the first frame runs.
  void Build(bool ghost, float startHp) {
    auto& scene = engine.activeScene();
    auto& root = scene.CreateObject("Bar");
    fg = &scene.CreateObject("Fg", &root.transform()).AddComponent<engine::Image>();
    if (ghost) bg = &scene.CreateObject("BgWhite", &root.transform()).AddComponent<engine::Image>();
    bar = &root.AddComponent<HpBar>();
    bar->_fg.Reset(fg);
    // Without a ghost bg is still null, which leaves the optional reference empty.
    bar->_bgWhite.Reset(bg);
    bar->startHp = startHp;
    engine.Frame();
  }
  float Ghost() const { return bg->fillAmount; }

  HpBar* bar = nullptr;
  engine::Image* fg = nullptr;
  engine::Image* bg = nullptr;
};

TEST_F(HpBarTest, GhostFollowsTheForegroundAfterTheDelay) {
  Build(true, 10.0f);
  // 3 of 10 hp aims both images at 0.7. The checks then fall at 0.05, 0.12, 0.18, 0.25 and 0.35 s
  // after the hit.
  bar->TakeDamage(3.0f);
  engine.RunFor(0.05f);
  EXPECT_LT(fg->fillAmount, 1.0f);
  EXPECT_GT(fg->fillAmount, 0.7f);
  engine.RunFor(0.07f);
  EXPECT_FLOAT_EQ(fg->fillAmount, 0.7f) << "the foreground moves over 0.1 s";
  EXPECT_FLOAT_EQ(Ghost(), 1.0f);
  engine.RunFor(0.06f);  // 0.18 s after the hit
  EXPECT_FLOAT_EQ(Ghost(), 1.0f) << "the white strip waits 0.2 s";
  engine.RunFor(0.07f);
  EXPECT_LT(Ghost(), 1.0f);
  engine.RunFor(0.1f);
  EXPECT_FLOAT_EQ(Ghost(), 0.7f);
}

TEST_F(HpBarTest, GhostFirstLeadsAndForegroundFollows) {
  Build(true, 10.0f);
  bar->_bgWhiteMoveFirst = true;
  bar->TakeDamage(5.0f);
  // With the order swapped the ghost has arrived at 1 - 5/10 = 0.5, while the foreground is still
  // waiting out the delay.
  engine.RunFor(0.15f);
  EXPECT_FLOAT_EQ(Ghost(), 0.5f);
  EXPECT_FLOAT_EQ(fg->fillAmount, 1.0f);
  engine.RunFor(0.3f);
  EXPECT_FLOAT_EQ(fg->fillAmount, 0.5f);
}

TEST_F(HpBarTest, AResetOrSetDuringASlideStays) {
  // A spent building bought again at once: the last hit's slide must not empty the fresh bar.
  for (bool reset : {true, false}) {
    SCOPED_TRACE(reset);
    Build(true, 4.0f);
    bar->TakeDamage(4.0f);
    engine.RunFor(0.05f);
    if (reset)
      bar->ResetView();
    else
      bar->SetHp(-2.0f);
    // Long enough for both slides of the old hit to have ended, so one that was still running
    // would have pulled the fills towards 0.
    engine.RunFor(0.5f);
    // SetHp(-2) on a bar of 4 shows 2/4 = 0.5.
    const float expected = reset ? 1.0f : 0.5f;
    EXPECT_FLOAT_EQ(fg->fillAmount, expected);
    EXPECT_FLOAT_EQ(Ghost(), expected);
  }
}

TEST_F(HpBarTest, FillsStayWithinTheBar) {
  Build(true, 5.0f);
  bar->TakeDamage(3.0f);
  bar->TakeDamage(4.0f);  // read from a fill not yet moved: aims at 1 - 0.8, not below 0
  engine.RunFor(0.5f);
  EXPECT_FLOAT_EQ(fg->fillAmount, 0.2f) << "hits faster than the animation can show less than was dealt";
  bar->TakeDamage(50.0f);
  engine.RunFor(0.5f);
  EXPECT_FLOAT_EQ(fg->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(Ghost(), 0.0f);

  // SetHp takes the hp left as a negative number and clamps the result to 0..1. With startHp 5, -3
  // gives 3/5 = 0.6, -9 would give 1.8 and stops at 1, and the positive 2 stops at 0.
  struct Case {
    float damage, fill;
  } cases[] = {{-3.0f, 0.6f}, {-5.0f, 1.0f}, {-9.0f, 1.0f}, {2.0f, 0.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    bar->SetHp(c.damage);
    EXPECT_FLOAT_EQ(fg->fillAmount, c.fill) << "SetHp(" << c.damage << ")";
    EXPECT_FLOAT_EQ(Ghost(), c.fill) << "SetHp(" << c.damage << ")";
  }
  bar->ResetView();
  EXPECT_FLOAT_EQ(fg->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(Ghost(), 1.0f);
}

TEST_F(HpBarTest, HitsOnAHiddenOrDisabledBarAreForgotten) {
  Build(true, 10.0f);
  // One hit lands while the object is inactive and one while the component is disabled. Both are
  // dropped, not queued: after re-enabling, 0.5 s would be enough to show a late slide.
  bar->gameObject().SetActive(false);
  bar->TakeDamage(4.0f);
  bar->gameObject().SetActive(true);
  bar->SetEnabled(false);
  bar->TakeDamage(4.0f);
  bar->SetEnabled(true);
  engine.RunFor(0.5f);
  EXPECT_FLOAT_EQ(fg->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(Ghost(), 1.0f);
}

TEST_F(HpBarTest, WorksWithoutAGhost) {
  // Both the animated path and the direct one have to cope with the empty ghost reference.
  Build(false, 4.0f);
  bar->TakeDamage(1.0f);
  engine.RunFor(0.2f);
  EXPECT_FLOAT_EQ(fg->fillAmount, 0.75f);
  EXPECT_TRUE(errors.empty());
  bar->SetHp(-2.0f);
  EXPECT_FLOAT_EQ(fg->fillAmount, 0.5f);
}

}  // namespace
