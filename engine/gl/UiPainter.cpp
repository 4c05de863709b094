/*
 * Turns interface draw items into textured quads and triangles in a shared batch. Draw picks the
 * image or text path by the graphic's type; each path computes corners in the item's own plane,
 * maps them through the given matrix and selects its texture before adding geometry. Text is laid
 * out first, then drawn as outlines, glyphs and inline sprites. Nothing here flushes directly, so
 * the last items appear only when the batch is flushed elsewhere.
 */
#include "engine/gl/UiPainter.h"

#include "engine/ui/Image.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"

namespace render {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {
// Makes no divide by w, so m is expected to be affine.
Vector3 Map(const engine::Matrix4& m, Vector2 p) {
  return Vector3(m * engine::Vector4(p, 0.0f, 1.0f));
}

// Texture and uv rect (u0, vTop, u1, vBottom) of a sprite; the atlas's white without one.
GLuint Bind(TextureCache& textures, const engine::Sprite* s, engine::Vector4& uv) {
  // A missing sprite and an unreadable picture both end at the white place, and the pointer
  // comparison below then skips UvRect for either.
  const AtlasPlace* p = s ? textures.Picture(s->texture) : nullptr;
  if (!p) p = &textures.whitePicture();
  uv = s && p != &textures.whitePicture()
           ? s->UvRect({static_cast<float>(p->width), static_cast<float>(p->height)})
           : engine::Vector4{0.0f, 0.0f, 1.0f, 1.0f};
  // Maps from the picture into its texture: a 256-pixel-wide picture at x = 512 of 2048 has u0 =
  // 0.25 and uScale = 0.125, so u = 0.5 becomes 0.3125.
  uv = {p->U(uv.x), p->V(uv.y), p->U(uv.z), p->V(uv.w)};
  return p->texture;
}
}  // namespace

// A graphic of neither type, or a null one, fails both casts and draws nothing.
void UiPainter::Draw(const engine::UiDrawItem& item, const engine::Matrix4& toBatch) {
  if (dynamic_cast<const engine::Image*>(item.graphic))
    DrawImage(item, toBatch);
  else if (dynamic_cast<const engine::Text*>(item.graphic))
    DrawText(item, toBatch);
}

void UiPainter::DrawImage(const engine::UiDrawItem& item, const engine::Matrix4& m) {
  const auto& img = static_cast<const engine::Image&>(*item.graphic);
  Color color = item.color();
  // Leaving before SetTexture keeps an invisible image from splitting the batch.
  if (color.a <= 0.0f) return;
  Rect r = img.DrawRect(item.rect);
  engine::Vector4 uv;
  _batch.SetTexture(Bind(_textures, img.sprite.get(), uv));
  _batch.SetArc(-1.0f);
  std::vector<Vector2> tris = img.FillTriangles();
  // Three points make one triangle; an incomplete group at the end is ignored.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vector3 p[3];
    Vector2 t[3];
    for (int k = 0; k < 3; ++k) {
      Vector2 q = tris[i + static_cast<size_t>(k)];
      p[k] = Map(m, r.min() + q * r.size());
      // q runs from 0 to 1 across the rect with y upward, while v grows downward: q.y = 0 takes
      // uv.w, the bottom edge, and q.y = 1 takes uv.y.
      t[k] = {uv.x + (uv.z - uv.x) * q.x, uv.w + (uv.y - uv.w) * q.y};
    }
    _batch.AddTriangle(p, t, color);
  }
}

void UiPainter::AddSprite(const engine::Sprite* sprite, const Rect& rect, const Color& color,
                          const engine::Matrix4& m) {
  engine::Vector4 uv;
  _batch.SetTexture(Bind(_textures, sprite, uv));
  Vector3 c[4] = {Map(m, rect.min()), Map(m, {rect.xMax(), rect.y}), Map(m, rect.max()),
                  Map(m, {rect.x, rect.yMax()})};
  _batch.Add(c, {uv.x, uv.y, uv.z, uv.w}, color);
}

void UiPainter::UseFont() {
  // A font in the atlas is stored as white with alpha, so it is read as RGBA and can share a draw
  // with pictures. A font's own texture holds coverage in its red channel.
  if (_fontPlace) {
    _batch.SetTexture(_fontPlace->texture);
  } else {
    _batch.SetTexture(_font->texture(), QuadBatch::Mode::AlphaOnly);
  }
}

void UiPainter::AddGlyphs(const std::string& text, Vector2 origin, float size, const Color& color,
                          const engine::Matrix4& m) {
  // Scales baked glyph sizes to the wanted one: size 24 from a font baked at 48 gives 0.5, so an
  // advance of 20 moves the pen by 10.
  float s = size / _font->bakedSize();
  float pen = origin.x;
  // Atlas glyphs must skip the reduced sizes. The batch is shared, so the setting is undone at the
  // end.
  _batch.SetSharp(_fontPlace != nullptr);
  // NextCodepoint moves i past the character it reads, which is why the loop has no step.
  for (size_t i = 0; i < text.size();) {
    const Font::Glyph& g = _font->Get(engine::NextCodepoint(text, i));
    // Glyphs without width, such as a space, only move the pen.
    if (g.x1 > g.x0) {
      Vector2 lo{pen + g.x0 * s, origin.y + g.y0 * s}, hi{pen + g.x1 * s, origin.y + g.y1 * s};
      Vector3 c[4] = {Map(m, lo), Map(m, {hi.x, lo.y}), Map(m, hi), Map(m, {lo.x, hi.y})};
      if (_fontPlace)
        _batch.Add(c, {_fontPlace->U(g.u0), _fontPlace->V(g.v1), _fontPlace->U(g.u1), _fontPlace->V(g.v0)},
                   color);
      else
        _batch.Add(c, {g.u0, g.v1, g.u1, g.v0}, color);
    }
    pen += g.advance * s;
  }
  _batch.SetSharp(false);
}

void UiPainter::DrawText(const engine::UiDrawItem& item, const engine::Matrix4& m) {
  if (!_font) return;
  const auto& text = static_cast<const engine::Text&>(*item.graphic);
  engine::TextLayout::Options o;
  o.alignment = text.alignment;
  o.wordWrap = text.wordWrap;
  o.lineSpacing = text.lineSpacing;
  o.scale = item.placement.unitsToPixels * item.placement.scale.y;
  // An unknown sprite is laid out as a square; the drawing loop then skips it, leaving a gap.
  o.spriteAspect = [](const engine::TextRun& r) {
    const engine::Sprite* s =
        engine::SpriteSheet::FindSprite(r.sheet.empty() ? kDefaultSheet : r.sheet, r.index);
    return s ? s->aspect() : 1.0f;
  };
  FontMeasure measure(*_font);
  engine::TextLayout layout = engine::TextLayout::Build(text.runs(), item.rect, o, measure);
  _batch.SetArc(-1.0f);

  // Outlines first for the whole label, so that no outline covers a neighbouring glyph.
  if (text.outlineWidth > 0.0f) {
    float w = text.outlineWidth * o.scale;
    Color oc = item.Modulate(text.outlineColor);
    UseFont();
    // Eight shifted copies form the outline. Diagonals use 0.7 so that they reach about as far as
    // the straight ones (length 0.99).
    const Vector2 dirs[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                             {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    for (const engine::TextPiece& p : layout.pieces())
      if (p.run->kind == engine::TextRun::Kind::Text)
        for (Vector2 d : dirs) AddGlyphs(p.text, p.origin + d * w, p.size, oc, m);
  }
  for (const engine::TextPiece& p : layout.pieces()) {
    if (p.run->kind == engine::TextRun::Kind::Sprite) {
      const std::string& sheet = p.run->sheet.empty() ? std::string(kDefaultSheet) : p.run->sheet;
      const engine::Sprite* sprite = engine::SpriteSheet::FindSprite(sheet, p.run->index);
      if (!sprite) continue;
      // The box starts below the baseline by the font's descent, lining the sprite up with the
      // text beside it.
      Rect r{p.origin.x, p.origin.y - measure.Descent(p.size), p.width, p.size};
      // Sprites keep their own colors; only the item's and the tint's alpha apply.
      AddSprite(sprite, r, {1.0f, 1.0f, 1.0f, item.alpha * text.tint().a}, m);
    } else {
      // Repeated for each piece because an inline sprite may have switched the texture; when
      // nothing changed it costs no flush.
      UseFont();
      AddGlyphs(p.text, p.origin, p.size, item.Modulate(p.run->color.value_or(text.color)), m);
    }
  }
}

}  // namespace render
