/*
 * Sends a record with two levels of bases through Codec, and calls its bound methods through
 * Registry, to show that a base's members are reached inside the derived object. Each struct lists
 * its members in a static Bind; Elite's names Soldier as its base, and Soldier's names Tag and
 * Stats. The Read helper gathers problems in a vector, so a test can check the filled record as
 * well as the messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Codec.h"
#include "engine/content/Registry.h"

using namespace engine;

namespace {

// Records bound through their bases. Stats is the second base of Soldier, so a Soldier and its Stats
// part are at different addresses: a base field reached without the cast would read and write
// the wrong bytes.
struct Tag {
  std::string label = "none";
  std::vector<int> marks;
  static void Bind(Binder<Tag>& b) {
    b.Field("label", &Tag::label);
    b.Field("marks", &Tag::marks);
  }
};

struct Stats {
  int hp = 10;
  float speed = 1.0f;
  int healed = 0;
  int doubled() const { return hp * 2; }
  void Heal(int v) {
    hp += v;
    ++healed;
  }
  void Rest() { ++healed; }
  static void Bind(Binder<Stats>& b) {
    // A text without hp is reported as a problem although the member has a default; the other
    // fields may be left out.
    b.Field("hp", &Stats::hp).Required();
    b.Field("speed", &Stats::speed);
    b.Property("doubled", &Stats::doubled);
    b.Method("Heal", &Stats::Heal);
    b.Method("Rest", &Stats::Rest);
  }
};

struct Soldier : Tag, Stats {
  bool alive = true;
  static void Bind(Binder<Soldier>& b) {
    b.Base<Tag>();
    b.Base<Stats>();
    b.Field("alive", &Soldier::alive);
  }
};

// Two steps of bases: Elite's fields of Stats go through Soldier on the way.
struct Elite : Soldier {
  int rank = 1;
  static void Bind(Binder<Elite>& b) {
    b.Base<Soldier>();
    b.Field("rank", &Elite::rank);
  }
};

std::vector<std::string> Read(Elite& e, const std::string& text) {
  std::vector<std::string> problems;
  ReadContext c;
  c.file = "t.json";
  c.errors = &problems;
  Codec<Elite>::Read(e, Json::parse(text), c);
  return problems;
}

TEST(BinderTest, BaseFieldsAtAnOffsetAreReadWrittenAndCopiedInPlace) {
  Elite e;
  // The test proves something only while Stats starts at another address than Elite, so it stops
  // here if the layout ever puts both at the same one.
  ASSERT_NE(static_cast<void*>(static_cast<Stats*>(&e)), static_cast<void*>(&e));
  EXPECT_TRUE(
      Read(e, R"({"label":"boss","marks":[3,4],"hp":25,"speed":2.5,"alive":false,"rank":3})").empty());
  EXPECT_EQ(e.label, "boss");
  EXPECT_EQ(e.marks, (std::vector<int>{3, 4}));
  EXPECT_EQ(e.hp, 25);
  EXPECT_FLOAT_EQ(e.speed, 2.5f);
  EXPECT_FALSE(e.alive);
  EXPECT_EQ(e.rank, 3);

  // Declaration order, bases first; the property reads through its getter.
  WriteContext w;
  const Json out = Codec<Elite>::Write(e, w);
  // Comparing the dumped text makes the order of the keys count too. The value of doubled comes
  // from hp, 25 * 2 = 50.
  EXPECT_EQ(out.dump(),
            R"({"label":"boss","marks":[3,4],"hp":25,"speed":2.5,"doubled":50,"alive":false,"rank":3})");

  Elite copy;
  CopyContext cc;
  Codec<Elite>::Copy(e, copy, cc);
  EXPECT_EQ(Codec<Elite>::Write(copy, w), out);
}

TEST(BinderTest, ErrorsAndRequiredFieldsOfABaseNameTheField) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {R"({"label":"x"})", "hp"},
      {R"({"hp":"many"})", "hp"},
      {R"({"hp":1,"marks":[1,"two"]})", "marks[1]"},
      {R"({"hp":1,"rank":2.5})", "rank"},
      {R"({"hp":1,"speedy":2})", "speedy"},
  };
  for (const auto& k : cases) {
    Elite e;
    const auto problems = Read(e, k.text);
    // One fault must give exactly one problem: with "hp":"many" the field is present but wrong, so
    // it may not be reported as missing as well.
    ASSERT_EQ(problems.size(), 1u) << k.text;
    EXPECT_NE(problems[0].find(k.problem), std::string::npos) << k.text << ": " << problems[0];
  }
}

TEST(BinderTest, BaseMethodsAreCalledOnTheBasePart) {
  Registry::Get().Register<Elite>();
  const TypeInfo* info = Registry::Get().Of<Elite>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->kind, TypeInfo::Kind::Struct);
  const MethodInfo* heal = info->FindMethod("Heal");
  const MethodInfo* rest = info->FindMethod("Rest");
  ASSERT_NE(heal, nullptr);
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(heal->argType, "int");
  EXPECT_EQ(rest->argType, "");
  Elite e;
  // The call gets the address of the whole Elite, yet must change its Stats part: Heal takes hp
  // from 10 to 15 and healed to 1, then Rest takes healed to 2.
  heal->call(&e, Json(5));
  rest->call(&e, Json());
  EXPECT_EQ(e.hp, 15);
  EXPECT_EQ(e.healed, 2);
  // The argument is converted before Heal runs, so a wrong type throws and leaves hp at 15.
  EXPECT_THROW(heal->call(&e, Json("five")), std::runtime_error);
  EXPECT_EQ(e.hp, 15);
}

}  // namespace
