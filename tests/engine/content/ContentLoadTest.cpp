/*
 * Writes small JSON files into a temporary directory, loads them through an AssetDatabase and
 * checks either the objects that come out or the exact wording of the error. The fixture prepares
 * the build list, one configuration asset and one template, and a test adds its own scene text on
 * top. Successful scenes are handed to the engine with SetActiveScene and then searched by path,
 * while failing ones go through LoadError, which turns the thrown ContentError into a string.
 * Types must be registered and the root added before anything is loaded. The path check at the end
 * needs no fixture, since it looks at the text alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/AllModules.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"

using namespace engine;

namespace {

// The names listed here are the words content has to use: "Angry" loads, while "Sad" is answered
// with "expected one of Calm, Angry".
HK_ENUM(Mood, Calm, Angry)

class Knob : public Object {
 public:
  // The defaults differ from what the fixture's knob.json sets, so a test can tell a loaded value
  // (size 9) from a kept default (weight 1.5, tags "a").
  int size = 3;
  float weight = 1.5f;
  std::vector<std::string> tags{"a"};
  // The string is the JSON key and the member pointer says where the value goes. A key that is not
  // bound is reported as an unknown field instead of being skipped.
  static void Bind(Binder<Knob>& b) {
    b.Field("size", &Knob::size);
    b.Field("weight", &Knob::weight);
    b.Field("tags", &Knob::tags);
  }
};

// Carries one field for each kind of value these tests load: number, enum, vector, references to a
// component, an object, an asset and a template, and an event with listeners.
class Mover : public Component {
 public:
  float speed = 1.0f;
  Mood mood = Mood::Calm;
  Vector3 offset{0.0f};
  // The declared type decides what a "#id" reference yields. The same "#b" gives this field the
  // Mover on that object, and gives target the object itself.
  Ref<Mover> buddy;
  Ref<GameObject> target;
  // This field and spawn are written as "@path" and name a content file, not an object in the
  // scene.
  Ref<Knob> knob;
  Ref<Template> spawn;
  Event onHit;
  // Not bound below, so content cannot set it.
  int resets = 0;
  void Reset() { ++resets; }
  void Boost(float v) { speed += v; }
  int level() const { return 4; }
  static void Bind(Binder<Mover>& b) {
    b.Field("speed", &Mover::speed);
    b.Field("mood", &Mover::mood);
    b.Field("offset", &Mover::offset);
    b.Field("buddy", &Mover::buddy);
    b.Field("target", &Mover::target);
    b.Field("knob", &Mover::knob);
    b.Field("spawn", &Mover::spawn);
    b.Field("onHit", &Mover::onHit);
    // Bound from a const getter with no setter beside it, unlike the fields above.
    b.Property("level", &Mover::level);
    // Event listeners in content find methods by these names. A name not bound here, such as
    // "Fly", is a load error.
    b.Method("Reset", &Mover::Reset);
    b.Method("Boost", &Mover::Boost);
  }
};

// Every test gets a new fixture, and so a new database with an empty cache and a new engine.
class ContentTest : public ::testing::Test {
 protected:
  // The process id in the directory name keeps test programs running at the same time apart, and
  // the remove_all clears what an aborted run with the same id left behind.
  void SetUp() override {
    Debug::SetConsole(false);
    RegisterEngineTypes();
    Registry::Get().Register<Knob>();
    Registry::Get().Register<Mover>();
    root = std::filesystem::temp_directory_path() / ("hk-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    Write("build.json", R"({"startup":"S","scenes":["S"]})");
    Write("configs/knob.json", R"({"type":"Knob","size":9})");
    // The Mover refers to its own object through "#self", which lets the copy tests check that the
    // reference follows each copy and does not stay with the template.
    Write("templates/ball.json", R"({"name":"Ball","components":[{"type":"Mover","speed":4,"buddy":"#self"}],
        "id":"self","children":[{"name":"Shadow","id":"sh"}]})");
    db.AddRoot(root.string());
    AssetDatabase::SetCurrent(&db);
  }
  // The current database is a pointer to a member of this fixture, so it is cleared before that
  // member is destroyed.
  void TearDown() override {
    AssetDatabase::SetCurrent(nullptr);
    std::filesystem::remove_all(root);
  }
  // An output stream does not create directories, so they are made first. The temporary stream
  // closes at the end of its statement, so the text is complete on disk before a load reads it. An
  // existing file is replaced.
  void Write(const std::string& rel, const std::string& text) {
    auto p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // Overwrites scenes/S.json, builds it and returns the error text, or an empty string if the
  // build succeeds. The built scene is dropped. Only ContentError is caught, so another kind of
  // exception fails the test.
  std::string LoadError(const std::string& sceneText) {
    Write("scenes/S.json", sceneText);
    try {
      db.BuildScene("S");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
  std::filesystem::path root;
  // Members are destroyed in reverse order, so the engine goes first and the database outlives it.
  // Keep this order when adding members.
  AssetDatabase db;
  Engine engine;
};

TEST_F(ContentTest, SceneWithReferencesAssetsEnumsAndListenersLoads) {
  Write("scenes/S.json", R"({"objects":[
    {"id":"a","name":"A","tag":"Player","transform":{"position":[1,2,3],"rotation":[0,90,0],"scale":2},
     "components":[{"type":"Mover","speed":2.5,"mood":"Angry","offset":{"x":1,"y":0,"z":-1},
                    "buddy":"#b","target":"#b","knob":"@configs/knob","spawn":"@templates/ball",
                    "onHit":[{"target":"#b:Mover","method":"Boost","arg":1.5},{"target":"#b","method":"SetActive","arg":false}]}],
     "children":[{"id":"b","name":"B","components":[{"type":"Mover","enabled":false}]}]}]})");
  engine.SetActiveScene(db.BuildScene("S"));
  Scene& s = engine.activeScene();
  GameObject* a = s.FindByPath("A");
  GameObject* b = s.FindByPath("A/B");
  // A wrong path gives null, so the test stops here before the pointers are used.
  ASSERT_TRUE(a && b);
  auto* m = a->GetComponent<Mover>();
  EXPECT_EQ(a->tag(), "Player");
  EXPECT_FLOAT_EQ(m->speed, 2.5f);
  EXPECT_EQ(m->mood, Mood::Angry);
  EXPECT_EQ(m->buddy.get(), b->GetComponent<Mover>());
  EXPECT_EQ(m->target.get(), b);
  EXPECT_EQ(m->knob->size, 9);
  // knob.json leaves weight out, so this is the default from the class.
  EXPECT_FLOAT_EQ(m->knob->weight, 1.5f);
  EXPECT_FALSE(b->GetComponent<Mover>()->enabled());
  // B has no transform of its own and sits at A's origin. A's rotation and scale do not move that
  // point, so B's world z is A's 3.
  EXPECT_NEAR(b->transform().position().z, 3.0f, 1e-5f);
  // Runs both listeners. "#b:Mover" with Boost 1.5 raises B's default speed from 1 to 2.5, and
  // "#b" without a component name reaches the object itself and calls SetActive(false).
  m->onHit.Invoke();
  EXPECT_FLOAT_EQ(b->GetComponent<Mover>()->speed, 2.5f);
  EXPECT_FALSE(b->activeSelf());
}

// The id "copy" belongs to the scene file and the part after the slash is a child's name, so the
// template's internal id "sh" is not used. A ":Mover" suffix picks a component on the object.
TEST_F(ContentTest, AReferenceReachesIntoAPlacedTemplateCopyByChildNames) {
  Write("scenes/S.json", R"({"objects":[
    {"id":"copy","name":"Copy","template":"@templates/ball"},
    {"name":"Pointer","components":[{"type":"Mover","target":"#copy/Shadow","buddy":"#copy:Mover"}]}]})");
  engine.SetActiveScene(db.BuildScene("S"));
  Scene& s = engine.activeScene();
  auto* m = s.FindByPath("Pointer")->GetComponent<Mover>();
  EXPECT_EQ(m->target.get(), s.FindByPath("Copy/Shadow"));
  EXPECT_EQ(m->buddy.get(), s.FindByPath("Copy")->GetComponent<Mover>());
  EXPECT_NE(LoadError(R"({"objects":[{"id":"copy","name":"Copy","template":"@templates/ball"},
    {"name":"Pointer","components":[{"type":"Mover","target":"#copy/Shade"}]}]})")
                .find("objects[1].components[0].target: no object \"Shade\" under id \"copy\""),
            std::string::npos);
}

TEST_F(ContentTest, ATemplateCopyAddsComponentsToItsRootButTakesNoChildren) {
  // A variant written as a copy of another template plus a component: a second level of copy.
  Write("templates/heavy_ball.json",
        R"({"name":"Heavy","template":"@templates/ball","components":[{"type":"Mover","speed":9}]})");
  Write("scenes/S.json", R"({"objects":[{"name":"Placed","template":"@templates/heavy_ball"}]})");
  engine.SetActiveScene(db.BuildScene("S"));
  // The name comes from the outermost level: "Placed" wins over "Heavy" and "Ball".
  GameObject* placed = engine.activeScene().FindByPath("Placed");
  ASSERT_TRUE(placed);
  auto movers = placed->GetComponents<Mover>();
  ASSERT_EQ(movers.size(), 2u) << "the template's own component first, then the added one";
  EXPECT_FLOAT_EQ(movers[0]->speed, 4.0f);
  EXPECT_EQ(movers[0]->buddy.get(), movers[0]) << "the template's reference points inside the copy";
  EXPECT_FLOAT_EQ(movers[1]->speed, 9.0f);
  EXPECT_TRUE(engine.activeScene().FindByPath("Placed/Shadow")) << "the template's children come along";
  // A copy that lists children is refused with a message naming what it may carry.
  EXPECT_NE(
      LoadError(R"({"objects":[{"template":"@templates/ball","children":[{"name":"Extra"}]}]})")
          .find("a template copy takes only name, id, tag, layer, active, transform and added components"),
      std::string::npos);
}

TEST_F(ContentTest, ALoneRotationNumberTurnsAboutTheUpAxisAsTheFullFormDoes) {
  Write("scenes/S.json", R"({"objects":[{"name":"Short","transform":{"rotation":75,"scale":1.5}},
    {"name":"Full","transform":{"rotation":[0,75,0],"scale":[1.5,1.5,1.5]}}]})");
  engine.SetActiveScene(db.BuildScene("S"));
  Transform& shortForm = engine.activeScene().FindByPath("Short")->transform();
  Transform& fullForm = engine.activeScene().FindByPath("Full")->transform();
  // Compared exactly, without a tolerance: 75 must give the very same rotation as [0,75,0], and
  // 1.5 the same scale as [1.5,1.5,1.5].
  EXPECT_EQ(shortForm.localRotation(), fullForm.localRotation());
  EXPECT_EQ(shortForm.localScale(), fullForm.localScale());
  // 1e40 is above the largest float, about 3.4e38, so the short form is held to the range of a
  // float too.
  EXPECT_NE(LoadError(R"({"objects":[{"transform":{"rotation":1e40}}]})").find("transform.rotation"),
            std::string::npos);
}

TEST_F(ContentTest, StrictErrorsNameTheFileThePathAndWhatWasExpected) {
  // A problem inside the scene is reported under scenes/S.json with the path to the value, but a
  // missing asset is reported under the asset's own file name.
  struct Case {
    const char* scene;
    const char* message;
  } cases[] = {
      {R"({"objects":[{"components":[{"type":"Nope"}]}]})",
       "scenes/S.json: objects[0].components[0].type: unknown component type \"Nope\""},
      {R"({"objects":[{"components":[{"type":"Mover","sped":1}]}]})",
       "scenes/S.json: objects[0].components[0].sped: unknown field \"sped\" of Mover"},
      {R"({"objects":[{"components":[{"type":"Mover","speed":"fast"}]}]})",
       "scenes/S.json: objects[0].components[0].speed: expected a number, got the text \"fast\""},
      {R"({"objects":[{"components":[{"type":"Mover","buddy":"#ghost"}]}]})",
       "scenes/S.json: objects[0].components[0].buddy: no object with id \"ghost\" in this file"},
      {R"({"objects":[{"id":"x","components":[{"type":"Mover","onHit":[{"target":"#x:Mover","method":"Fly"}]}]}]})",
       "scenes/S.json: objects[0].components[0].onHit[0]: unknown method \"Fly\" of Mover"},
      {R"({"objects":[{"components":[{"type":"Mover","mood":"Sad"}]}]})",
       "scenes/S.json: objects[0].components[0].mood: expected one of Calm, Angry"},
      {R"({"objects":[{"components":[{"type":"Mover","knob":"@configs/missing"}]}]})",
       "configs/missing.json: no such content file"},
      {R"({"objects":[{"components":[{"type":"Mover","knob":"@../../etc/passwd"}]}]})",
       "not a valid asset path"},
      {R"({"objects":[{"nmae":"typo"}]})", "scenes/S.json: objects[0].nmae: unknown object key \"nmae\""},
      {R"({"objects":[{"components":[{"type":"Mover","onHit":[{"target":"#q","method":"Reset","arg":1}]}]}]})",
       "no object with id \"q\""},
  };
  // Searches for a part of the text, because some entries give only the telling piece of the
  // message.
  for (auto& c : cases) {
    std::string err = LoadError(c.scene);
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err << "\nwant: " << c.message;
  }
}

TEST_F(ContentTest, OutsideNumbersNestingAndEchoesAreBounded) {
  // 3e9 is above the int maximum of 2147483647. The next file holds 2^64-1, which would turn into
  // -1 if it were squeezed into a signed integer.
  Write("configs/huge.json", R"({"type":"Knob","size":3e9})");
  Write("configs/wrapped.json", R"({"type":"Knob","size":18446744073709551615})");
  // About a million characters, used as a type, a value and a key, to show that an error quotes
  // only the start of what it read.
  const std::string longName(1 << 20, 'N');
  // The nesting case opens three levels in its first 24 characters, so bracket 125 at column 149
  // reaches level 128 and column 150 is one too deep. The mood 4294967297 is 2^32+1, which would
  // become 1 if cut to 32 bits.
  struct Case {
    std::string scene;
    std::string message;
  } cases[] = {
      {R"({"objects":[{"children":)" + std::string(20000, '[') + std::string(20000, ']') + "}]}",
       "scenes/S.json: line 1, column 150: nested deeper than 128 levels"},
      {R"({"objects":[{"components":[{"type":"Mover","speed":1e400}]}]})",
       "scenes/S.json: line 1, column 56: number overflow"},
      {R"({"objects":[{"components":[{"type":"Mover","speed":1e39}]}]})",
       "objects[0].components[0].speed: expected a number within the range of a float"},
      {R"({"objects":[{"transform":{"scale":-1e39}}]})",
       "transform.scale: expected a number within the range"},
      {R"({"objects":[{"components":[{"type":"Mover","knob":"@configs/huge"}]}]})",
       "configs/huge.json: size: expected an integer from -2147483648 to 2147483647, got the number "
       "3000000000"},
      {R"({"objects":[{"components":[{"type":"Mover","knob":"@configs/wrapped"}]}]})",
       "configs/wrapped.json: size: expected an integer from"},
      {R"({"objects":[{"components":[{"type":"Mover","mood":4294967297}]}]})",
       "mood: expected one of the enumeration's values"},
      {R"({"objects":[{"components":[{"type":")" + longName + R"("}]}]})", "unknown component type \"NNNN"},
      {R"({"objects":[{"components":[{"type":"Mover","speed":")" + longName + R"("}]}]})",
       "speed: expected a number, got the text \"NNNN"},
      {R"({"objects":[{")" + longName + R"(":1}]})", "unknown object key \"NNNN"},
  };
  for (auto& c : cases) {
    std::string err = LoadError(c.scene);
    EXPECT_NE(err.find(c.message), std::string::npos)
        << "got: " << err.substr(0, 400) << "\nwant: " << c.message;
    // Holds for the million-character inputs as well, so the quoted text has to be cut short.
    EXPECT_LT(err.size(), 600u) << err.substr(0, 400);
  }
  // A file broken everywhere lists a bounded number of problems.
  std::string many = R"({"objects":[{"components":[{"type":"Mover")";
  // Adds 5000 unknown fields to one component, each a separate problem.
  for (int i = 0; i < 5000; ++i) many += ",\"bad" + std::to_string(i) + "\":1";
  std::string err = LoadError(many + "}]}]}");
  size_t lines = static_cast<size_t>(std::count(err.begin(), err.end(), '\n')) + 1;
  // One line for each listed problem up to the limit, plus the closing line that says more were
  // left out.
  EXPECT_EQ(lines, ReadContext::kMaxErrors + 1);
  EXPECT_NE(err.find("more problems left unlisted"), std::string::npos);
}

TEST_F(ContentTest, ATemplateInsideItselfNamesTheCycleOnce) {
  Write("templates/loop.json", R"({"name":"Loop","children":[{"template":"@templates/loop"}]})");
  Write("templates/a.json",
        R"({"name":"A","children":[{"name":"Mid","children":[{"template":"@templates/b"}]}]})");
  Write("templates/b.json", R"({"name":"B","children":[{"template":"@templates/a"}]})");
  // Referring to itself (a spawner of its own kind) is no cycle: the copy is made later.
  Write("templates/spawner.json",
        R"({"name":"S","components":[{"type":"Mover","spawn":"@templates/spawner"}]})");
  // In the second case the scene uses a, a uses b and b uses a again. The error is placed in
  // b.json, whose reference closes the loop, and the chain lists the templates but not the plain
  // object "Mid" between them.
  struct Case {
    const char* scene;
    const char* message;
  } cases[] = {
      {R"({"objects":[{"template":"@templates/loop"}]})",
       "templates/loop.json: [0].children[0].template: a template cannot contain itself: @templates/loop -> "
       "@templates/loop"},
      {R"({"objects":[{"name":"X","children":[{"template":"@templates/a"}]}]})",
       "templates/b.json: [0].children[0].template: a template cannot contain itself: @templates/a -> "
       "@templates/b -> @templates/a"},
  };
  for (auto& c : cases) {
    std::string err = LoadError(c.scene);
    // Compares the whole text, so a second report of the same cycle would fail the test.
    EXPECT_EQ(err, c.message);
    // A failed template is not kept: a second load says the same, not "empty".
    EXPECT_EQ(LoadError(c.scene), c.message);
  }
  EXPECT_EQ(LoadError(R"({"objects":[{"template":"@templates/spawner"}]})"), "");
}

TEST_F(ContentTest, AllProblemsAreReportedAtOnce) {
  std::string err =
      LoadError(R"({"objects":[{"components":[{"type":"Mover","speed":"x","sped":1}]},{"bad":1}]})");
  // Two line breaks separate three problems: the text given for speed, the unknown field "sped"
  // and the unknown object key "bad".
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

TEST_F(ContentTest, InstantiateCopiesFieldsAndRemapsInternalReferences) {
  // Load returns a general type, and a cast to a reference throws if the asset is of another
  // class, so a wrong type fails the test here.
  auto& tpl = dynamic_cast<Template&>(db.Load("templates/ball"));
  GameObject& a = Instantiate(tpl, Vector3{5, 0, 0}, Quat::identity);
  GameObject& b = Instantiate(tpl);
  auto* ma = a.GetComponent<Mover>();
  EXPECT_FLOAT_EQ(ma->speed, 4.0f);
  EXPECT_EQ(ma->buddy.get(), ma);  // points into its own copy
  EXPECT_NE(ma, b.GetComponent<Mover>());
  EXPECT_EQ(a.transform().childCount(), 1);
  // Shadow has no offset of its own, so it stands where its parent was placed, at x 5.
  EXPECT_FLOAT_EQ(a.transform().GetChild(0).position().x, 5.0f);
  EXPECT_EQ(a.scene(), &engine.activeScene());
  // A clone of a live clone copies the current field values.
  ma->speed = 7.0f;
  // The source is now a live object, so the copy gets the changed speed 7 and not the template's
  // 4, and its buddy is again moved to the new copy.
  GameObject& c = Instantiate(a);
  EXPECT_FLOAT_EQ(c.GetComponent<Mover>()->speed, 7.0f);
  EXPECT_EQ(c.GetComponent<Mover>()->buddy.get(), c.GetComponent<Mover>());
}

TEST_F(ContentTest, ConfigurationAssetsKeepDefaultsForFieldsTheyOmit) {
  auto& k = dynamic_cast<Knob&>(db.Load("configs/knob"));
  EXPECT_EQ(k.size, 9);
  EXPECT_EQ(k.tags, std::vector<std::string>{"a"});
  // Compares addresses: the second load must return the same object, not an equal one.
  EXPECT_EQ(&db.Load("configs/knob"), &k);  // cached
  // The path is the one given to Load, without the root directory or the ".json" ending.
  EXPECT_EQ(db.PathOf(&k), "configs/knob");
}

TEST_F(ContentTest, LaterRootsOverrideEarlierOnes) {
  // A sibling of root, not a directory inside it, so TearDown does not remove it and the test has
  // to.
  auto extra = root.string() + "-extra";
  std::filesystem::create_directories(extra + "/configs");
  std::ofstream(extra + "/configs/knob.json") << R"({"type":"Knob","size":1})";
  // Added before the first load of configs/knob in this test, so no cached copy from the first
  // root can answer.
  db.AddRoot(extra);
  EXPECT_EQ(dynamic_cast<Knob&>(db.Load("configs/knob")).size, 1);
  std::filesystem::remove_all(extra);
}

}  // namespace

// A path must be relative, use forward slashes and have no empty, "." or ".." part. "a/../b" is
// refused even though it would end up inside the root: the parts are judged as written, not
// resolved.
TEST(AssetPathTest, OnlyPlainRelativePathsInsideTheRootsAreSafe) {
  const struct {
    const char* path;
    bool safe;
  } cases[] = {
      {"configs/knob.json", true},
      {"a/b/c.json", true},
      {"knob.json", true},
      {"", false},
      {"/etc/passwd", false},
      {"a//b.json", false},
      {"a/./b", false},
      {"a/../b", false},
      {"..", false},
      {".", false},
      {"../x.json", false},
      {"a\\b.json", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AssetDatabase::IsSafePath(c.path), c.safe) << c.path;
}
