/*
 * Checks how marked-up text is broken into lines and placed in a rect, using a font with made-up
 * metrics so that expected positions can be worked out by hand. Markup is parsed into runs at a
 * base size of 10, and the layout turns those runs into pieces with a line number, an origin on
 * the baseline and a size. At that size a character is 5 wide, with 8 of its line box above the
 * baseline and 2 below.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {

// Every character half its size wide; the line box is 0.8 size above the baseline and 0.2
// below, so a line of size 10 is 10 tall.
class HalfWidthFont : public FontMetrics {
 public:
  float Advance(uint32_t, float size) const override { return 0.5f * size; }
  float Ascent(float size) const override { return 0.8f * size; }
  float Descent(float size) const override { return 0.2f * size; }
};

// Keeps the runs alive beside the layout built from them, since the pieces refer back to their
// run.
struct LaidOut {
  std::vector<TextRun> runs;
  TextLayout layout;
};

LaidOut Lay(const std::string& markup, Rect rect, TextLayout::Options o = {}) {
  LaidOut l{RichText::Parse(markup, 10.0f), {}};
  l.layout = TextLayout::Build(l.runs, rect, o, HalfWidthFont());
  return l;
}

std::vector<std::string> LineTexts(const TextLayout& t) {
  // Sized by the line count and not by the pieces, so a blank line shows up as an empty string.
  std::vector<std::string> out(static_cast<size_t>(t.lineCount()));
  for (auto& p : t.pieces())
    out[static_cast<size_t>(p.line)] += p.run->kind == TextRun::Kind::Sprite ? "[S]" : p.text;
  return out;
}

TEST(TextLayoutTest, WrapsAtSpacesThatKeepTheLineInside) {
  // A line may fill the width exactly: "aaa bbb" is 7 * 5 = 35 wide and stays whole at 35 but
  // breaks at 30. The space at a break belongs to neither line.
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  } cases[] = {
      {"aaa bbb ccc", 30.0f, {"aaa", "bbb", "ccc"}},  // "aaa bbb" is 35 wide
      {"aaa bbb ccc", 35.0f, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 0.0f, {"aaa bbb ccc"}},        // no width: nothing to wrap to
      {"aaaaaaaaaa b", 20.0f, {"aaaaaaaaaa", "b"}},  // a long word gets a line of its own
      {"ab\ncd", 100.0f, {"ab", "cd"}},
      {"ab\n\ncd", 100.0f, {"ab", "", "cd"}},
      {"a<color=red>b</color>c d", 15.0f, {"abc", "d"}},  // a word across runs stays whole
  };
  for (auto& c : cases) {
    auto l = Lay(c.text, {0, 0, c.width, 100});
    EXPECT_EQ(LineTexts(l.layout), c.lines) << c.text << " in " << c.width;
  }
  TextLayout::Options noWrap;
  noWrap.wordWrap = false;
  EXPECT_EQ(LineTexts(Lay("aaa bbb ccc", {0, 0, 10, 100}, noWrap).layout),
            std::vector<std::string>{"aaa bbb ccc"});
}

TEST(TextLayoutTest, AlignmentPlacesEachLineAndTheBlock) {
  TextLayout::Options o;
  o.wordWrap = false;
  // A line is aligned by its own width, the block by its total height. For MiddleCenter the first
  // line starts at 10 + (100 - 10) / 2 = 55; the block's top is at 20 + 15 + 20 = 55, so the
  // baseline is 47.
  struct Case {
    TextAnchor anchor;
    float firstX, firstBaseline;
  } cases[] = {
      // Rect 100 x 50 at (10, 20); "ab\nabcd": lines 10 and 20 wide, block 20 tall.
      {TextAnchor::UpperLeft, 10.0f, 70.0f - 8.0f},
      {TextAnchor::MiddleCenter, 10.0f + 45.0f, 20.0f + 15.0f + 20.0f - 8.0f},
      {TextAnchor::LowerRight, 10.0f + 90.0f, 20.0f + 20.0f - 8.0f},
  };
  for (auto& c : cases) {
    o.alignment = c.anchor;
    auto l = Lay("ab\nabcd", {10, 20, 100, 50}, o);
    ASSERT_EQ(l.layout.pieces().size(), 2u);
    const TextPiece& first = l.layout.pieces()[0];
    EXPECT_FLOAT_EQ(first.origin.x, c.firstX) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(first.origin.y, c.firstBaseline) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(l.layout.pieces()[1].origin.y, first.origin.y - 10.0f) << "next line one line box lower";
    EXPECT_EQ(l.layout.blockSize(), Vector2(20.0f, 20.0f));
  }
}

TEST(TextLayoutTest, InlineSpritesTakeTheirRunSizeAndAspectInTheFlow) {
  TextLayout::Options o;
  o.alignment = TextAnchor::LowerLeft;
  o.scale = 2.0f;  // canvas units to pixels
  auto l = Lay("<size=120%><sprite=\"SpritesSheet2\" index=0></size> 7", {0, 0, 500, 100}, o);
  ASSERT_EQ(l.layout.pieces().size(), 2u);
  const TextPiece& sprite = l.layout.pieces()[0];
  const TextPiece& number = l.layout.pieces()[1];
  ASSERT_EQ(sprite.run->kind, TextRun::Kind::Sprite);
  EXPECT_EQ(sprite.run->index, 0);
  // 10 * 120% * 2 = 24, and without an aspect callback the sprite is square. The text after it is
  // outside the size tag and stays at 10 * 2 = 20.
  EXPECT_FLOAT_EQ(sprite.size, 24.0f);
  EXPECT_FLOAT_EQ(sprite.width, 24.0f);
  EXPECT_EQ(number.text, " 7");
  EXPECT_FLOAT_EQ(number.origin.x, 24.0f);
  EXPECT_FLOAT_EQ(number.size, 20.0f);
  EXPECT_FLOAT_EQ(sprite.origin.y, number.origin.y) << "one baseline per line";
  EXPECT_FLOAT_EQ(sprite.origin.y, 0.2f * 24.0f) << "the tallest run sets the line box";

  // The callback returns width over height, so the sprite stays 24 tall, becomes 48 wide and
  // pushes the text along.
  o.spriteAspect = [](const TextRun& r) { return r.index == 0 ? 2.0f : 1.0f; };
  auto wide = Lay("<size=120%><sprite=\"SpritesSheet2\" index=0></size> 7", {0, 0, 500, 100}, o);
  EXPECT_FLOAT_EQ(wide.layout.pieces()[0].width, 48.0f);
  EXPECT_FLOAT_EQ(wide.layout.pieces()[1].origin.x, 48.0f);
}

TEST(TextLayoutTest, LineSpacingStretchesTheGapsOnly) {
  TextLayout::Options o;
  o.lineSpacing = 1.5f;
  o.alignment = TextAnchor::UpperLeft;
  auto l = Lay("a\nb\nc", {0, 0, 100, 100}, o);
  ASSERT_EQ(l.layout.pieces().size(), 3u);
  // The first baseline is 100 - 8 = 92, untouched by the spacing; the next is 10 * 1.5 = 15 lower.
  // The block is 10 + 15 + 15 = 40 tall, with no extra space after the last line.
  EXPECT_FLOAT_EQ(l.layout.pieces()[0].origin.y, 92.0f);
  EXPECT_FLOAT_EQ(l.layout.pieces()[1].origin.y, 77.0f);
  EXPECT_FLOAT_EQ(l.layout.blockSize().y, 40.0f);
}

TEST(TextLayoutTest, NothingToLayOut) {
  auto l = Lay("", {0, 0, 100, 100});
  EXPECT_TRUE(l.layout.pieces().empty());
}

}  // namespace
