/*
 * Paints a frame in two layers: the enabled meshes of the active and persistent scenes through
 * MeshPainter, then the overlay lines as glyph quads through QuadBatch. Init has to succeed before
 * the first DrawFrame, since both layers use what it builds. DrawWorld and DrawOverlay each set
 * their own depth-test, cull and blend state, so neither relies on what the other left. Without an
 * engine instance or a main camera, only the background and the overlay are drawn.
 */
#include "app/render/GlRenderer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderMath.h"

namespace render {

namespace {
const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

bool GlRenderer::Init(std::string& error) {
  auto text = [](GLenum what) {
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  engine::Debug::Log("renderer: " + text(GL_RENDERER) + ", " + text(GL_VERSION));
  if (!_meshes.Init(error) || !_quads.Init(error)) return false;
  _textures.Init();
  std::string fontError;
  // A missing font is not fatal: Init still succeeds, and AddText then returns 0 without adding
  // quads. The bold face is tried only when the regular one has loaded.
  _hasFont = _regular.Load(kFontRegular, fontError) && _bold.Load(kFontBold, fontError);
  if (!_hasFont) engine::Debug::LogWarning("no interface font, text is not drawn: " + fontError);
  return true;
}

float GlRenderer::AddText(const std::string& text, float x, float y, float size, const engine::Color& color,
                          bool bold) {
  if (!_hasFont) return 0.0f;
  const Font& f = bold ? _bold : _regular;
  // Glyph boxes and advances are in baked pixels: a font baked at 48 and drawn at 24 gets a scale
  // of 0.5.
  float s = size / f.bakedSize();
  _quads.SetTexture(f.texture(), QuadBatch::Mode::AlphaOnly);
  float pen = x;
  // NextCodepoint moves i past the character it reads, so the loop has no step of its own.
  for (size_t i = 0; i < text.size();) {
    const Font::Glyph& g = f.Get(Font::NextCodepoint(text, i));
    if (g.x1 > g.x0)
      _quads.AddRect(pen + g.x0 * s, y + g.y0 * s, pen + g.x1 * s, y + g.y1 * s, {g.u0, g.v1, g.u1, g.v0},
                     color);
    pen += g.advance * s;
  }
  return pen - x;
}

void GlRenderer::DrawFrame(int width, int height, double /*time*/) {
  _meshes.ResetStats();
  _quads.ResetStats();
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask, so depth writing must be on for the depth buffer to be cleared.
  glDepthMask(GL_TRUE);
  std::vector<engine::Scene*> scenes;
  engine::Camera* camera = nullptr;
  if (engine::Engine::HasInstance()) {
    auto& e = engine::Engine::Instance();
    scenes = {&e.activeScene(), &e.persistentScene()};
    camera = engine::Camera::main();
  }
  engine::Color bg = camera ? camera->backgroundColor : engine::Color{0.08f, 0.08f, 0.1f, 1.0f};
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) DrawWorld(*camera, scenes);
  DrawOverlay(width, height);
  _lastDrawCalls = _meshes.drawCalls() + _quads.drawCalls();
}

void GlRenderer::DrawWorld(engine::Camera& camera, const std::vector<engine::Scene*>& scenes) {
  engine::Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  engine::Vector3 eye = camera.transform().position();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The world is left-handed; the shapes turn clockwise as seen from outside.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  std::vector<const engine::MeshRenderer*> opaque, blended;
  for (engine::Scene* s : scenes)
    for (engine::MeshRenderer* r : s->FindAll<engine::MeshRenderer>()) {
      if (!r->enabled()) continue;
      const engine::Material* m = r->drawnMaterial();
      // Rings are blended even at full alpha; a renderer without a material counts as opaque.
      bool transparent = (m && m->color.a < 0.999f) || (m && m->shader == "ring");
      (transparent ? blended : opaque).push_back(r);
    }
  Lighting light;
  _meshes.Begin(viewProj, light);
  for (auto* r : opaque) _meshes.Draw(*r, _textures);

  // Far to near, so that nearer see-through surfaces blend over farther ones.
  std::sort(blended.begin(), blended.end(), [&](auto* a, auto* b) {
    // Squared distances sort the same as real ones. The order goes by object origins, not by
    // single triangles.
    return glm::distance2(a->transform().position(), eye) > glm::distance2(b->transform().position(), eye);
  });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Depth testing stays on, so opaque shapes still hide these, but they write no depth and so
  // cannot hide one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (auto* r : blended) _meshes.Draw(*r, _textures);
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawOverlay(int width, int height) {
  if (_overlay.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  _quads.Begin(engine::RenderMath::PixelToClip({static_cast<float>(width), static_cast<float>(height)}));
  // A sixtieth of the height, at least 14 pixels: a height of 1080 gives 18, the first baseline at
  // 1058.4 and the next 22.5 lower.
  float size = std::max(14.0f, static_cast<float>(height) / 60.0f);
  float y = static_cast<float>(height) - size * 1.2f;
  for (auto& line : _overlay) {
    AddText(line, size * 0.5f + 1.5f, y - 1.5f, size, {0, 0, 0, 0.8f});
    AddText(line, size * 0.5f, y, size, engine::Color::White());
    y -= size * 1.25f;
  }
  _quads.Flush();
}

}  // namespace render
