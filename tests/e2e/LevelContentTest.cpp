// Every raid level loaded through the runner and compared with the levels as they were first
// written out object by object: the same names and hierarchy, components, reflected fields and
// world positions after the first frame. The files may share templates and let obstacles and
// references be written where they belong; the loaded scene must not notice.
//
// What may legitimately move is folded into one form before comparing:
// - a walk obstacle is a world-space footprint, whether authored in the walkable area's list or
//   carried by the decoration that stands there (an upright cylinder centred on its object);
// - a references registrator is what it registers, per class in registration order (the only
//   order the game reads; resource points it reads per resource kind), whether linked one by
//   one or collected by class;
// - the boss waves are the raid manager's list once loaded, wherever they were written;
// - world rotations count to a thousandth of a degree.
//
// Only what the level files write is compared: the roots placed from the raid's shared templates
// (managers, player, sun, castle, canvases) and the objects made at run time (the buildings set
// into the zones, the camera) are left out, so a change to a shared template is not a change to
// the levels.
//
// The golden (tests/data/levels/loaded_scenes.json) holds a hash per root object, per level; a
// change to the levels that is meant rewrites it.
// HK_LEVEL_GOLDEN_OUT=<file> writes it anew from the content at hand; HK_LEVEL_DUMPS=<folder>
// keeps the folded dumps, to compare two versions of the content with diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

const std::vector<std::string> kLevels = {"Tutor 1", "Level 1", "Level 2", "Level 3", "Level 4", "Level 5",
                                          "Level 6", "Level 7", "Level 8", "Level 9", "Level 10"};

uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 0xf];
  return s;
}

float F(const Json& j) {
  return j.get<float>();
}

/// One footprint as text, from its world centre in single precision as the navigation sees it.
std::string Footprint(const Json& o, float x, float y, float z, bool enabled) {
  Json f = Json::array({o["shape"], engine::JsonText::FromFloat(x), engine::JsonText::FromFloat(y),
                        engine::JsonText::FromFloat(z), o["radius"], o["height"], enabled});
  if (o["shape"] != "Cylinder") f.push_back(Json::array({o["size"], o.value("rotation", Json())}));
  return f.dump();
}

const char* const kSharedTemplates[] = {"@templates/raid_managers",     "@templates/raid_player",
                                        "@templates/raid_sun",          "@templates/raid_castle",
                                        "@templates/raid_world_canvas", "@templates/raid_ui"};

/// The roots the level file writes itself (not as a copy of a shared template).
std::set<std::string> AuthoredRoots(const Json& scene) {
  std::set<std::string> roots;
  for (const Json& n : scene["objects"]) {
    bool shared = false;
    for (const char* t : kSharedTemplates) shared = shared || n.value("template", std::string()) == t;
    if (!shared) roots.insert(n.value("name", std::string("GameObject")));
  }
  return roots;
}

/// The dump folded as the header says: objects keyed by path, the footprints and registrations
/// beside them.
Json Fold(const Json& full, const std::set<std::string>& roots) {
  Json dump = Json::object();
  dump["objects"] = Json::array();
  for (const Json& o : full["objects"]) {
    const std::string path = o["path"];
    if (roots.count(path.substr(0, path.find('/')))) dump["objects"].push_back(o);
  }
  Json objects = Json::array();
  std::vector<std::string> footprints;
  std::map<std::string, std::vector<const Json*>> byType;
  for (const Json& o : dump["objects"])
    for (const Json& c : o["components"]) byType[c["type"].get<std::string>()].push_back(&o);
  Json registered = Json::object();
  for (const Json& o : dump["objects"]) {
    Json copy = o;
    if (copy.contains("rotation"))
      for (Json& angle : copy["rotation"]) {
        // To a thousandth of a degree: a template copy's world rotation is composed in another
        // order than an object written out, a few millionths of a degree apart.
        const double r = std::round(angle.get<double>() * 1000.0) / 1000.0;
        angle = r == 0.0 ? 0.0 : r;
      }
    Json comps = Json::array();
    const float px = F(o["position"][0]), py = F(o["position"][1]), pz = F(o["position"][2]);
    for (const Json& c : o["components"]) {
      const std::string type = c["type"];
      Json cc = c;
      if (type == "NavMesh") {
        for (const Json& s : c["fields"]["obstacles"])
          footprints.push_back(Footprint(s, px + F(s["center"]["x"]), py + F(s["center"]["y"]),
                                         pz + F(s["center"]["z"]), c["enabled"].get<bool>()));
        cc["fields"].erase("obstacles");
      } else if (type == "NavMeshObstacle" && c["fields"]["shape"] == "Cylinder" &&
                 F(c["fields"]["center"]["x"]) == 0.0f && F(c["fields"]["center"]["z"]) == 0.0f) {
        const Json& f = c["fields"];
        footprints.push_back(Footprint(f, px, py + F(f["center"]["y"]), pz,
                                       c["enabled"].get<bool>() && o["active"].get<bool>()));
        continue;
      } else if (type == "ReferencesRegistrator") {
        std::vector<std::string> refs = c["fields"]["_links"].get<std::vector<std::string>>();
        for (const Json& cls : c["fields"]["_collect"])
          for (const Json* holder : byType[cls.get<std::string>()])
            refs.push_back((*holder)["path"].get<std::string>() + ":" + cls.get<std::string>());
        std::map<std::string, Json> mine;
        for (const std::string& r : refs) {
          std::string cls = r.substr(r.rfind(':') + 1);
          for (const Json* holder : byType[cls])
            if ((*holder)["path"] == r.substr(0, r.rfind(':')))
              for (const Json& hc : (*holder)["components"])
                if (hc["type"] == cls && hc["fields"].contains("_resourceType"))
                  cls += "/" + hc["fields"]["_resourceType"].get<std::string>();
          mine[cls].push_back(r);
        }
        Json sorted = Json::object();
        for (auto& [cls, list] : mine) sorted[cls] = list;
        registered[o["path"].get<std::string>()] = sorted;
        cc["fields"] = Json::object();
      } else if (type == "RaidManager") {
        cc["fields"].erase("_bossesWavesConfig");
      }
      comps.push_back(cc);
    }
    copy["components"] = comps;
    objects.push_back(copy);
  }
  std::sort(footprints.begin(), footprints.end());
  Json out = Json::object();
  out["objects"] = objects;
  out["footprints"] = footprints;
  out["registered"] = registered;
  return out;
}

/// A hash per root object (and one for the footprints, one for the registrations).
Json Summary(const Json& folded) {
  std::map<std::string, std::string> text;
  std::map<std::string, int> count;
  for (const Json& o : folded["objects"]) {
    const std::string path = o["path"];
    const std::string root = path.substr(0, path.find('/'));
    text[root] += o.dump() + "\n";
    ++count[root];
  }
  Json s = Json::object();
  for (auto& [root, t] : text) s[root] = std::to_string(count[root]) + " " + Hex(Fnv1a(t));
  s["(footprints)"] =
      std::to_string(folded["footprints"].size()) + " " + Hex(Fnv1a(folded["footprints"].dump()));
  s["(registered)"] = Hex(Fnv1a(folded["registered"].dump()));
  return s;
}

class LevelContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-e2e-levelcontent-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  /// The level after its first frame from a fresh record, folded.
  Json Loaded(const std::string& scene) {
    const fs::path data = dir / scene;
    fs::create_directories(data);
    const fs::path out = dir / (scene + ".json");
    RunResult r = RunGame("--headless --seed 7 --data-dir \"" + data.string() + "\" --scene \"" + scene +
                          "\" --seconds 0 --state-out \"" + out.string() + "\"");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 errors logged"), std::string::npos) << r.out;
    const Json file = Json::parse(Slurp(fs::path(HK_CONTENT_DIR) / "scenes" / (scene + ".json")));
    return Fold(Json::parse(Slurp(out)), AuthoredRoots(file));
  }

  fs::path dir;
};

TEST_F(LevelContentTest, EveryLevelLoadsAsTheGoldenRecordsIt) {
  const char* goldenOut = std::getenv("HK_LEVEL_GOLDEN_OUT");
  const char* dumps = std::getenv("HK_LEVEL_DUMPS");
  const fs::path goldenPath = fs::path(HK_TEST_DATA_DIR) / "levels" / "loaded_scenes.json";
  const Json golden = goldenOut ? Json::object() : Json::parse(Slurp(goldenPath));
  Json written = Json::object();
  for (const std::string& level : kLevels) {
    SCOPED_TRACE(level);
    const Json folded = Loaded(level);
    if (dumps) {
      fs::create_directories(dumps);
      std::ofstream(fs::path(dumps) / (level + ".json")) << folded.dump(1) << "\n";
    }
    const Json summary = Summary(folded);
    written[level] = summary;
    if (goldenOut) continue;
    ASSERT_TRUE(golden.contains(level)) << "no golden for " << level;
    for (auto it = golden[level].begin(); it != golden[level].end(); ++it)
      EXPECT_EQ(summary.value(it.key(), std::string("(missing)")), it.value().get<std::string>())
          << level << ": " << it.key() << " differs from the golden (HK_LEVEL_DUMPS shows the objects)";
    for (auto it = summary.begin(); it != summary.end(); ++it)
      EXPECT_TRUE(golden[level].contains(it.key())) << level << ": a new root object " << it.key();
  }
  if (goldenOut) std::ofstream(goldenOut) << written.dump(1) << "\n";
}

}  // namespace
