#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/sprite/Sprite.h"

namespace engine {

template <class T>
class Binder;

/// One texture cut into numbered sprites: the target of rich text's <sprite="Name" index=N>.
/// An asset at content/sprites/<Name>.json, either with explicit cells
///   {"type": "SpriteSheet", "texture": "art/SpritesSheet2.png", "sprites": [[0,0,64,64], ...]}
/// or as a grid read row by row from the top-left corner
///   {"type": "SpriteSheet", "texture": "...", "columns": 4, "rows": 2, "cellSize": [64, 64]}.
/// Cell rects use the texture's top-left origin, as Sprite::rect does.
class SpriteSheet : public Object {
 public:
  std::string texture;
  /// Explicit cells; when empty the grid below is used.
  std::vector<Rect> sprites;
  int columns = 0;
  int rows = 0;
  Vector2 cellSize{0.0f, 0.0f};

  /// The sheet's name as inline sprite tags write it (the asset file's name).
  std::string sheetName() const;
  /// Number of cells.
  int count() const;
  /// Pixel rect of cell `index` (top-left origin); an empty rect when out of range.
  Rect CellRect(int index) const;
  /// Sprite of cell `index`, made on first use and owned by the sheet; nullptr when out of range.
  Sprite* GetSprite(int index);

  /// The sheet of that name from the current asset database ("sprites/<name>"), or nullptr;
  /// a missing sheet is reported once per name, so a renderer may ask every frame.
  static SpriteSheet* Find(const std::string& name);
  /// The sprite an inline tag names, or nullptr.
  static Sprite* FindSprite(const std::string& sheet, int index);

  static void Bind(Binder<SpriteSheet>& b);

 private:
  std::vector<std::unique_ptr<Sprite>> _made;
};

}  // namespace engine
