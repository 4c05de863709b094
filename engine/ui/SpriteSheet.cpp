/*
 * Serves the cells of a texture as numbered sprites, looked up by sheet name and index. FindSprite
 * resolves the name through Find, which loads the sheet from the current asset database, and
 * GetSprite then builds a sprite the first time its index is asked for and keeps it. Explicit
 * rects win over the grid, because count and CellRect both test the sprites list first.
 */
#include "engine/ui/SpriteSheet.h"

#include <set>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/sprite/RectCodec.h"
#include "engine/state/RunState.h"

namespace engine {

void SpriteSheet::Bind(Binder<SpriteSheet>& b) {
  b.Field("texture", &SpriteSheet::texture);
  b.Field("sprites", &SpriteSheet::sprites);
  b.Field("columns", &SpriteSheet::columns);
  b.Field("rows", &SpriteSheet::rows);
  b.Field("cellSize", &SpriteSheet::cellSize);
}

std::string SpriteSheet::sheetName() const {
  const std::string& n = name();
  auto slash = n.rfind('/');
  return slash == std::string::npos ? n : n.substr(slash + 1);
}

int SpriteSheet::count() const {
  if (!sprites.empty()) return static_cast<int>(sprites.size());
  return columns > 0 && rows > 0 ? columns * rows : 0;
}

Rect SpriteSheet::CellRect(int index) const {
  if (index < 0 || index >= count()) return {};
  if (!sprites.empty()) return sprites[static_cast<size_t>(index)];
  // Cells are numbered row by row: with 4 columns of 64 x 64 cells, index 6 is column 2, row 1, so
  // its rect starts at (128, 64). The range check above also rules out a division by zero columns.
  int col = index % columns, row = index / columns;
  return {static_cast<float>(col) * cellSize.x, static_cast<float>(row) * cellSize.y, cellSize.x, cellSize.y};
}

Sprite* SpriteSheet::GetSprite(int index) {
  if (index < 0 || index >= count()) return nullptr;
  // Growing the vector moves the unique_ptrs but not the sprites, so pointers handed out earlier
  // stay valid.
  if (_made.size() < static_cast<size_t>(count())) _made.resize(static_cast<size_t>(count()));
  auto& slot = _made[static_cast<size_t>(index)];
  if (!slot) {
    slot = std::make_unique<Sprite>();
    slot->SetName(sheetName() + "[" + std::to_string(index) + "]");
    slot->texture = texture;
    slot->rect = CellRect(index);
    slot->sheet = sheetName();
    slot->index = index;
  }
  return slot.get();
}

namespace {
// The sheets found missing in this run: each is reported once, as a renderer asks every frame.
struct ReportedSheets {
  std::set<std::string> names;
};
}  // namespace

SpriteSheet* SpriteSheet::Find(const std::string& name) {
  AssetDatabase* db = AssetDatabase::Current();
  if (!db || name.empty()) return nullptr;
  try {
    // An asset of another type gives nullptr here, without a warning.
    return dynamic_cast<SpriteSheet*>(&db->Load("sprites/" + name));
  } catch (const ContentError& e) {
    if (RunState::Get<ReportedSheets>().names.insert(name).second)
      Debug::LogWarning(std::string("sprite sheet \"") + name + "\": " + e.what());
    return nullptr;
  }
}

Sprite* SpriteSheet::FindSprite(const std::string& sheet, int index) {
  SpriteSheet* s = Find(sheet);
  return s ? s->GetSprite(index) : nullptr;
}

}  // namespace engine
