/*
 * Finds content files in layered roots, turns them into cached assets and builds scenes from them.
 * Load returns a cached object at once, and otherwise reads the JSON, creates the object, caches
 * it and only then fills it, so that references leading back to it can resolve. Assets, templates
 * and scenes share one pattern: build, run the deferred work, throw if errors were collected, then
 * validate. _assets owns the objects while _paths maps their addresses back to paths, so the two
 * must change together. Scenes are not cached but handed to the caller.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/content/Codec.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Template.h"
#include "engine/core/Assert.h"
#include "engine/core/Errors.h"
#include "engine/core/Scene.h"
#include "engine/io/File.h"
#include "engine/state/RunState.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
struct CurrentDatabase {
  AssetDatabase* db = nullptr;
};
// Returns a reference so that callers can replace the pointer as well as read it. The slot does
// not own the database.
AssetDatabase*& CurrentSlot() {
  return RunState::Get<CurrentDatabase>().db;
}
}  // namespace

AssetDatabase::AssetDatabase() = default;
AssetDatabase::~AssetDatabase() {
  // Clears the slot only if it still points here; a database installed since then stays current.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

AssetDatabase* AssetDatabase::Current() {
  return CurrentSlot();
}
void AssetDatabase::SetCurrent(AssetDatabase* db) {
  CurrentSlot() = db;
}

void AssetDatabase::AddRoot(const std::string& dir) {
  // Order matters, as ResolveFile searches from the last root to the first. Assets already cached
  // are not read again when a root is added.
  _roots.push_back(dir);
}

bool AssetDatabase::IsSafePath(const std::string& relative) {
  // A backslash separates folders on Windows, so it would get a ".." past the split at '/' below.
  if (relative.empty() || relative[0] == '/' || relative.find('\\') != std::string::npos) return false;
  // System calls end a path at a zero character, so the file opened would not be the path checked
  // here.
  if (relative.find('\0') != std::string::npos) return false;
  // Every part between slashes; a slash at the end closes the last part and starts none.
  for (size_t start = 0; start < relative.size();) {
    // Without a further slash, find returns npos and min turns that into the end of the text.
    // "a//b" fails on its empty second part, "a/../b" on "..".
    size_t end = std::min(relative.find('/', start), relative.size());
    const std::string_view part(relative.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string AssetDatabase::ResolveFile(const std::string& relative) const {
  if (!IsSafePath(relative)) return "";
  for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) {
    fs::path p = fs::path(*it) / relative;
    // With an error code, a root that cannot be queried counts as not having the file instead of
    // throwing.
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return "";
}

Json AssetDatabase::ReadJson(const std::string& relative) const {
  std::string file = ResolveFile(relative);
  if (file.empty()) {
    // ResolveFile returns "" both for a malformed path and for a missing file; checking again
    // picks the right message.
    if (!IsSafePath(relative)) throw ContentError(JsonText::Cut(relative, 96) + ": not a valid content path");
    throw ContentError(JsonText::Cut(relative, 96) + ": no such content file");
  }
  try {
    return JsonText::Parse(File::ReadAllText(file, JsonLimits{}.maxBytes), relative);
  } catch (const JsonReadError& e) {
    // Passed on unchanged, because Parse was already given the path; the handler below has to add
    // it.
    throw ContentError(e.what());
  } catch (const std::runtime_error& e) {
    throw ContentError(relative + ": " + e.what());
  }
}

// Takes ownership. Replacing an asset destroys the old object, so references Load returned for it
// must no longer be used.
void AssetDatabase::Put(const std::string& assetPath, std::unique_ptr<Object> asset) {
  if (!HK_ASSERT(asset, "no asset to put under " + assetPath)) return;
  // One replaced goes away: its path must not outlive it (a later object could take its place).
  if (auto old = _assets.find(assetPath); old != _assets.end()) _paths.erase(old->second.get());
  asset->SetName(assetPath);
  // Keyed by address, so it has to come before the move that empties `asset`.
  _paths[asset.get()] = assetPath;
  _assets[assetPath] = std::move(asset);
}

std::string AssetDatabase::PathOf(const Object* o) const {
  auto it = _paths.find(o);
  return it == _paths.end() ? std::string() : it->second;
}

Object& AssetDatabase::Load(const std::string& assetPath) {
  // An object still being filled is already in the cache, so a reference back to it ends here,
  // with its fields perhaps not all read yet.
  if (auto it = _assets.find(assetPath); it != _assets.end()) return *it->second;
  const std::string shown = "@" + JsonText::Cut(assetPath, 96);
  if (!IsSafePath(assetPath)) throw ContentError(shown + ": not a valid asset path");
  if (_loading.count(assetPath)) throw ContentError(shown + ": refers to itself while loading");
  // Removes the mark on every way out, exceptions included. Otherwise a path that failed once
  // would be reported as referring to itself on the next try.
  struct Guard {
    std::unordered_set<std::string>& s;
    std::string k;
    ~Guard() { s.erase(k); }
  } guard{_loading, assetPath};
  _loading.insert(assetPath);

  std::string relative = assetPath + ".json";
  Json j = ReadJson(relative);
  std::vector<std::string> errors;
  std::unordered_map<std::string, GameObject*> ids;
  ReadContext ctx;
  ctx.file = relative;
  // The context only points at these locals, so it must not be used after this call; the fill
  // functions below run before it returns.
  ctx.errors = &errors;
  ctx.ids = &ids;
  ctx.assets = this;

  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // folder alone decides that a file is a template; it needs no "type" key.
  if (assetPath.rfind("templates/", 0) == 0) {
    // Cached before it is built, so a template may refer to itself (a spawner of its kind).
    return CacheWhileFilling(assetPath, std::make_unique<Template>(), [&](Object& t) {
      FillTemplate(static_cast<Template&>(t), assetPath, j, ctx, errors);
    });
  }

  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    throw ContentError(relative + ": (top): expected an asset {\"type\": \"Name\", ...fields}");
  std::string type = j["type"].get<std::string>();
  const TypeInfo* info = Registry::Get().Find(type);
  // A registered type that is not an asset, or that has no create function, is refused with the
  // same message as an unknown name.
  if (!info || info->kind != TypeInfo::Kind::Asset || !info->create)
    throw ContentError(relative + ": type: unknown asset type " + JsonText::Quote(type));
  return CacheWhileFilling(assetPath, info->create(), [&](Object& ref) {
    ContentLoader::ReadAssetFields(ref, j, ctx);
    ContentLoader::RunDeferred(ctx);
    ContentLoader::ThrowIfErrors(errors);
    // Validate runs only once fields and references are complete, and only for types derived from
    // Asset; others have no such step.
    if (auto* checked = dynamic_cast<const Asset*>(&ref)) {
      try {
        checked->Validate();
      } catch (const ContentError& e) {
        throw ContentError(relative + ": " + e.what());
      }
    }
  });
}

Object& AssetDatabase::CacheWhileFilling(const std::string& assetPath, std::unique_ptr<Object> asset,
                                         const std::function<void(Object&)>& fill) {
  // Taken before the move. Handing over the unique_ptr does not move the object itself, so the
  // reference stays good.
  Object& ref = *asset;
  Put(assetPath, std::move(asset));
  try {
    fill(ref);
  } catch (...) {
    // A failed load leaves nothing behind: the next load of the path tries afresh.
    _paths.erase(&ref);
    _assets.erase(assetPath);
    throw;
  }
  return ref;
}

void AssetDatabase::FillTemplate(Template& t, const std::string& assetPath, const Json& j, ReadContext& ctx,
                                 std::vector<std::string>& errors) {
  std::vector<GameObject*> built;
  // BuildObjects takes a list, so the template's single root object is wrapped in one.
  Json nodes = Json::array({j});
  {
    // Only while its objects are made does a template contain what it places; references
    // resolved afterwards may name templates that contain this one.
    _building.push_back(assetPath);
    // Takes the path off again even when building throws; a leftover entry would make
    // TemplateCycle report false cycles.
    struct Pop {
      std::vector<std::string>& v;
      ~Pop() { v.pop_back(); }
    } pop{_building};
    ContentLoader::BuildObjects(nodes, t.holder(), nullptr, ctx, &built);
  }
  if (!built.empty()) t.SetRoot(*built.front());
  ContentLoader::RunDeferred(ctx);
  ContentLoader::ThrowIfErrors(errors);
  // Objects cloned from a template at run time meet no scene check: check them here.
  for (auto& o : t.holder().objects())
    for (auto& c : o->components()) {
      try {
        c->Validate();
      } catch (const ContentError& e) {
        // Collected rather than thrown at once, so one load reports the problems of all
        // components.
        errors.push_back(ctx.file + ": " + e.what());
      }
    }
  ContentLoader::ThrowIfErrors(errors);
}

// The chain starts where the path first appears, leaving out templates further out: with x, a and
// b under construction, asking for a gives "@a -> @b -> @a".
std::string AssetDatabase::TemplateCycle(const std::string& assetPath) const {
  auto from = std::find(_building.begin(), _building.end(), assetPath);
  if (from == _building.end()) return "";
  std::string chain;
  for (auto it = from; it != _building.end(); ++it) chain += "@" + JsonText::Cut(*it, 96) + " -> ";
  return chain + "@" + JsonText::Cut(assetPath, 96);
}

std::vector<std::string> AssetDatabase::SceneNames() const {
  Json b = ReadJson("build.json");
  std::vector<std::string> out;
  if (!b.contains("scenes") || !b["scenes"].is_array())
    throw ContentError("build.json: scenes: expected a list of scene names");
  for (auto& s : b["scenes"]) {
    if (!s.is_string()) throw ContentError("build.json: scenes: expected scene names as texts");
    out.push_back(s.get<std::string>());
  }
  return out;
}

// The name is not compared with the scene list here; BuildScene refuses one that is not on it.
std::string AssetDatabase::StartupScene() const {
  Json b = ReadJson("build.json");
  if (!b.contains("startup") || !b["startup"].is_string())
    throw ContentError("build.json: startup: expected the start-up scene's name");
  return b["startup"].get<std::string>();
}

std::unique_ptr<Scene> AssetDatabase::BuildScene(const std::string& name) {
  auto names = SceneNames();
  // Comes before the name goes into a file path, so only listed scenes are read.
  if (std::find(names.begin(), names.end(), name) == names.end())
    throw ContentError("unknown scene " + JsonText::Quote(name) + " (not in build.json)");
  std::string relative = "scenes/" + name + ".json";
  return BuildSceneFrom(name, ReadJson(relative), relative);
}

std::unique_ptr<Scene> AssetDatabase::BuildSceneFrom(const std::string& name, const Json& j,
                                                     const std::string& relative) {
  auto scene = std::make_unique<Scene>(name);
  scene->SetLoading(true);
  std::vector<std::string> errors;
  std::unordered_map<std::string, GameObject*> ids;
  ReadContext ctx;
  ctx.file = relative;
  ctx.errors = &errors;
  ctx.ids = &ids;
  ctx.assets = this;
  // A wrong top level is recorded like any other problem, and ThrowIfErrors below turns it into
  // the exception.
  if (!j.is_object() || !j.contains("objects")) {
    ctx.Expected("a scene {\"objects\": [...]}", j);
  } else {
    // Unknown keys are errors, so a misspelt one does not go unnoticed. Building goes on
    // regardless, to gather further problems in the same pass.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "objects" && it.key() != "name") {
        ReadContext::Scope s(ctx, it.key());
        ctx.Error("unknown scene key " + JsonText::Quote(it.key()));
      }
    ReadContext::Scope s(ctx, "objects");
    ContentLoader::BuildObjects(j["objects"], *scene, nullptr, ctx);
  }
  ContentLoader::RunDeferred(ctx);
  // Stops before validation, which would otherwise run on components whose fields or references
  // failed to read.
  ContentLoader::ThrowIfErrors(errors);
  // Rules that span fields (one tool of each kind, a material per point) are the classes' own;
  // checking them here turns a broken scene into a failed load instead of a fault in play.
  for (auto& o : scene->objects())
    for (auto& c : o->components()) {
      try {
        c->Validate();
      } catch (const ContentError& e) {
        errors.push_back(relative + ": " + e.what());
      }
    }
  ContentLoader::ThrowIfErrors(errors);
  return scene;
}

std::vector<std::string> AssetDatabase::ListAssets(const std::string& folder,
                                                   const std::string& extension) const {
  // A set, because an asset overridden in a later root turns up once per root; it also sorts the
  // result.
  std::set<std::string> out;
  for (auto& r : _roots) {
    fs::path base = fs::path(r) / folder;
    std::error_code ec;
    if (!fs::is_directory(base, ec)) continue;
    for (auto& e : fs::recursive_directory_iterator(base, ec)) {
      // The extension must include its dot, as path::extension returns it; "json" would match
      // nothing.
      if (!e.is_regular_file() || e.path().extension() != extension) continue;
      // Relative to the root, not the folder, and with forward slashes on every platform.
      // "configs/castle.json" is then cut to "configs/castle", the form Load takes.
      auto rel = fs::relative(e.path(), fs::path(r)).generic_string();
      out.insert(rel.substr(0, rel.size() - extension.size()));
    }
  }
  return {out.begin(), out.end()};
}

}  // namespace engine
