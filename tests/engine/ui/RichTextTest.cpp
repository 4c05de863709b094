/*
 * Checks the parser that turns marked-up text into a flat list of styled runs, and the label that
 * keeps its result. Describe writes the runs as one short string, so a table row can state input
 * and expected outcome side by side; malformed markup is checked mainly by requiring the visible
 * text to equal the input.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Compact form of runs: T"text"@size[#color], S"sheet"#index@size, NL.
std::string Describe(const std::vector<TextRun>& runs) {
  std::ostringstream o;
  for (auto& r : runs) {
    if (!o.str().empty()) o << " ";
    switch (r.kind) {
      case TextRun::Kind::Text:
        o << "T\"" << r.text << "\"@" << r.size;
        break;
      case TextRun::Kind::Sprite:
        o << "S\"" << r.sheet << "\"#" << r.index << "@" << r.size;
        break;
      case TextRun::Kind::LineBreak:
        o << "NL";
        break;
    }
    if (r.color) o << r.color->ToHtml();
  }
  return o.str();
}

struct MarkupCase {
  const char* text;
  const char* runs;
};

// Percentages multiply the size around them: 200% of 40 is 80, and 50% inside it is 40 again. A
// closing tag ends the innermost open tag of its own kind, so sizes and colours may overlap
// without being nested properly.
TEST(RichTextTest, TagsNestAndEachKindClosesItsOwn) {
  const MarkupCase cases[] = {
      {"plain", "T\"plain\"@40"},
      {"a<size=50%>b</size>c", "T\"a\"@40 T\"b\"@20 T\"c\"@40"},
      {"<size=200%><color=#FF0000>x<size=50%>y</size></color>z</size>",
       "T\"x\"@80#FF0000 T\"y\"@40#FF0000 T\"z\"@80"},
      {"<size=50%><color=#00FF00>a</size>b</color>c", "T\"a\"@20#00FF00 T\"b\"@40#00FF00 T\"c\"@40"},
      {"<color=#102030><color=red>in</color>out</color>", "T\"in\"@40#FF0000 T\"out\"@40#102030"},
      {"<size=12.5>abs<size=200%>x</size></size>", "T\"abs\"@12.5 T\"x\"@25"},
      {"<SIZE=50%>up</Size>", "T\"up\"@20"},
      {"<color=\"#0000FF80\">q</color>", "T\"q\"@40#0000FF80"},
      {"one\ntwo", "T\"one\"@40 NL T\"two\"@40"},
      {"<color=red>open", "T\"open\"@40#FF0000"},
  };
  for (auto& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.text, 40.0f)), c.runs) << c.text;
}

// A '>' inside quotes belongs to the sheet name and does not end the tag. With no sheet given, the
// name stays empty.
TEST(RichTextTest, SpriteTagForms) {
  const MarkupCase cases[] = {
      {"<size=120%><sprite=\"SpritesSheet2\" index=0></size> 5", "S\"SpritesSheet2\"#0@48 T\" 5\"@40"},
      {"<sprite='Icons' index=12>", "S\"Icons\"#12@40"},
      {"<sprite=Icons index=3>", "S\"Icons\"#3@40"},
      {"<sprite index=2>", "S\"\"#2@40"},
      {"<sprite=7>", "S\"\"#7@40"},
      {"<sprite=\"A b>c\" index=1>", "S\"A b>c\"#1@40"},
      {"<color=#FFFFFF>a<sprite=\"S\" index=0>b</color>",
       "T\"a\"@40#FFFFFF S\"S\"#0@40#FFFFFF T\"b\"@40#FFFFFF"},
  };
  for (auto& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.text, 40.0f)), c.runs) << c.text;
}

TEST(RichTextTest, MalformedMarkupIsShownAsWritten) {
  const char* cases[] = {
      "<size=abc%>x",
      "<size=-5%>x",
      "<size=>x",
      "<size = 50%>x",
      "a < b",
      "<color=#12345>x",
      "<color=#GGGGGG>x",
      "<color=teal>x",
      "</size>x",
      "x</color>",
      "<unknown>x",
      "<size=50%",
      "5 <3 and 4> 2",
      "<sprite=\"S index=1>",
      "<sprite=\"S\">",
      "<sprite=\"S\" index=x>",
      "<sprite=\"S\" tint=1 index=0>",
      "<sprite=\"\" index=0>",
      "<>",
      "<<size=50%",
  };
  for (const char* text : cases) {
    auto runs = RichText::Parse(text, 40.0f);
    // No character may be lost, and the checks below rule out a half-applied style from a tag that
    // was rejected.
    EXPECT_EQ(RichText::VisibleText(runs), text);
    for (auto& r : runs) {
      EXPECT_EQ(r.kind, TextRun::Kind::Text) << text;
      EXPECT_FLOAT_EQ(r.size, 40.0f) << text;
      EXPECT_FALSE(r.color) << text;
    }
  }
}

TEST(RichTextTest, MalformedPartsKeepTheStyleAroundThem) {
  // The second closing size tag has no partner, so it appears as text at the base size.
  EXPECT_EQ(Describe(RichText::Parse("<color=red>a<b>c</color><size=50%>d</size></size>", 10.0f)),
            "T\"a<b>c\"@10#FF0000 T\"d\"@5 T\"</size>\"@10");
  // A broken tag is text, but a good tag right after its '<' still counts.
  EXPECT_EQ(Describe(RichText::Parse("<x<size=50%>y", 10.0f)), "T\"<x\"@10 T\"y\"@5");
}

TEST(RichTextTest, LabelParsesAgainOnlyWhenItChanges) {
  Text t;
  t.fontSize = 30.0f;
  t.text = "<size=50%>a</size>b";
  const auto* first = &t.runs();
  EXPECT_EQ(Describe(t.runs()), "T\"a\"@15 T\"b\"@30");
  EXPECT_EQ(&t.runs(), first);
  // The field is written directly, with no call to tell the label, so runs() must notice the new
  // size by itself when next read.
  t.fontSize = 20.0f;
  EXPECT_EQ(Describe(t.runs()), "T\"a\"@10 T\"b\"@20");
  t.richText = false;
  EXPECT_EQ(t.visibleText(), "<size=50%>a</size>b");
  t.richText = true;
  t.SetText("<sprite=\"S\" index=1>x");
  // A sprite run adds nothing to the visible text.
  EXPECT_EQ(t.visibleText(), "x");
}

}  // namespace
