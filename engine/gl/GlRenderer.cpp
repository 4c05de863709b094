#include "engine/gl/GlRenderer.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/component_wise.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/gl/UiPainter.h"
#include "engine/input/Screen.h"
#include "engine/physics/ColliderOutline.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderMath.h"
#include "engine/render/RoadRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace render {

namespace {
const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

void BlendState(bool depthTest) {
  if (depthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
// A world-space canvas lays its elements out on its own plane. An element hung directly under
// it (a bar that follows an enemy into the scene's shared world canvas) may also stand off that
// plane and turn: its own depth and rotation are put back here, about its pivot, so it is drawn
// where its Transform says and not flattened onto the canvas.
engine::Matrix4 FloatingElementMatrix(const engine::UiDrawItem& item) {
  const engine::Transform* canvas = &item.placement.canvas->transform();
  const engine::Transform* top = &item.graphic->transform();
  while (top->parent() && top->parent() != canvas) top = top->parent();
  if (top->parent() != canvas) return engine::Matrix4(1.0f);
  const engine::Vector3 local = top->localPosition();
  const engine::Quaternion turn = top->localRotation();
  if (local.z == 0.0f && turn == engine::Quat::identity) return engine::Matrix4(1.0f);
  const engine::UiPlacement p = engine::RectTransform::PlacementOf(top->gameObject(), engine::Screen::size());
  const engine::Vector3 scale{p.scale.x, p.scale.y, 1.0f};
  const engine::Matrix4 plane =
      glm::scale(glm::translate(engine::Matrix4(1.0f), engine::Vector3(p.origin, 0.0f)), scale);
  const engine::Matrix4 placed = glm::scale(
      glm::translate(engine::Matrix4(1.0f), engine::Vector3(p.origin, local.z)) * glm::mat4_cast(turn),
      scale);
  return placed * glm::inverse(plane);
}
}  // namespace

bool GlRenderer::Init(std::string& error) {
  auto text = [](GLenum what) {
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  engine::Debug::Log("renderer: " + text(GL_RENDERER) + ", " + text(GL_VERSION));
  if (!_meshes.Init(error) || !_quads.Init(error) || !_lines.Init(error)) return false;
  _textures.Init();
  std::string fontError;
  _hasFont = _regular.Load(kFontRegular, fontError) && _bold.Load(kFontBold, fontError);
  if (!_hasFont) engine::Debug::LogWarning("no interface font, text is not drawn: " + fontError);
  // The interface's font first (the largest piece), then its pictures: text and images are
  // then read from one texture and a whole interface is drawn in one call.
  if (_hasFont && _textures.atlas().PlaceCoverage("font:bold", _bold.coverage().data(), Font::bitmapSize(),
                                                  Font::bitmapSize()))
    _boldPlace = _textures.atlas().Find("font:bold");
  _particles.Init(_textures.atlas());
  _textures.PackArtFolders();
  return true;
}

bool GlRenderer::EnsureTarget(int width, int height) {
  if (_target.failed) return false;
  if (_target.framebuffer && _target.width == width && _target.height == height) return true;
  if (!_target.framebuffer) {
    glGenFramebuffers(1, &_target.framebuffer);
    glGenTextures(1, &_target.color);
    glGenRenderbuffers(1, &_target.depth);
  }
  // A texture, so that a quad can stretch it over a multisampled surface, which GLES 3.0 does
  // not blit into. Either way it covers the whole surface, which is then not cleared.
  glBindTexture(GL_TEXTURE_2D, _target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, _target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, _target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _target.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _target.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    engine::Debug::LogWarning("renderer: no offscreen target, the world is drawn at full size");
    _target.failed = true;
    return false;
  }
  _target.width = width;
  _target.height = height;
  return true;
}

void GlRenderer::DrawFrame(int width, int height) {
  _meshes.ResetStats();
  _quads.ResetStats();
  _textures.atlas().Commit();
  // The world below full size when asked: its fill is most of a frame's cost on a phone's GPU
  // or a software rasteriser, and the interface, drawn over it at full size, stays sharp.
  const float scale = engine::Screen::renderScale();
  const int worldWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int worldHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  GLint screenTarget = 0, screenSamples = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenTarget);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &screenSamples);
  const bool scaled = (worldWidth != width || worldHeight != height) && EnsureTarget(worldWidth, worldHeight);
  if (scaled) glBindFramebuffer(GL_FRAMEBUFFER, _target.framebuffer);
  _worldPixelsHigh = static_cast<float>(scaled ? worldHeight : height);
  glViewport(0, 0, scaled ? worldWidth : width, scaled ? worldHeight : height);
  glDepthMask(GL_TRUE);
  engine::Camera* camera = nullptr;
  engine::Engine* e = engine::Engine::HasInstance() ? &engine::Engine::Instance() : nullptr;
  std::vector<engine::Scene*> scenes;
  if (e) {
    scenes = {&e->activeScene(), &e->persistentScene()};
    camera = engine::Camera::main();
  }
  engine::Color bg = camera ? camera->backgroundColor : engine::Color{0.08f, 0.08f, 0.1f, 1.0f};
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<engine::UiDrawItem> ui;
  if (e) ui = engine::UiSystem::CollectDrawItems(*e, engine::Screen::size());
  if (camera) DrawWorld(*camera, scenes, ui);
  const bool wasOn = _outlineSwitch.on();
  if (_outlineSwitch.Update() != wasOn)
    engine::Debug::Log(std::string("collider outlines ") + (_outlineSwitch.on() ? "on" : "off"));
  if (camera && _outlineSwitch.on()) DrawColliderOutlines(*camera, scenes);
  const int worldCalls = _quads.drawCalls();
  if (scaled && !screenSamples) {
    // A blit costs a software rasteriser less than a textured quad over the whole surface.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _target.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(screenTarget));
    glBlitFramebuffer(0, 0, worldWidth, worldHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenTarget));
    glViewport(0, 0, width, height);
  } else if (scaled) {
    // GLES 3.0 cannot blit into a multisampled surface: a quad stretches the world over it.
    // Opaque: the target's alpha is what blending left there, not coverage.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenTarget));
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    _quads.Begin(engine::RenderMath::PixelToClip({static_cast<float>(width), static_cast<float>(height)}));
    _quads.SetArc(-1.0f);
    _quads.SetTexture(_target.color);
    _quads.AddRect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                   {0.0f, 1.0f, 1.0f, 0.0f}, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    _quads.Flush();
  }
  const int copyCalls = _quads.drawCalls() - worldCalls;
  DrawScreenUi(ui, width, height);
  // The count is the game's picture; the stretch and the diagnostic overlay are left out.
  _lastDrawCalls = _meshes.drawCalls() + _quads.drawCalls() - copyCalls;
  _lastMeshCalls = _meshes.drawCalls();
  DrawOverlay(width, height);
}

void GlRenderer::DrawColliderOutlines(const engine::Camera& camera,
                                      const std::vector<engine::Scene*>& scenes) {
  _outlineEnds.clear();
  for (engine::Scene* s : scenes) engine::ColliderOutline::AppendScene(*s, _outlineEnds);
  // Red at 60 % opacity, over the world and under the interface.
  _lines.Draw(_outlineEnds, camera.projectionMatrix() * camera.worldToCameraMatrix(),
              {1.0f, 0.0f, 0.0f, 0.6f});
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
}

Lighting GlRenderer::FindLight(const std::vector<engine::Scene*>& scenes,
                               const engine::Camera& camera) const {
  Lighting l;
  bool sun = false;
  std::vector<PointLighting> points;
  std::vector<engine::RenderMath::LightSphere> spheres;
  for (engine::Scene* s : scenes)
    for (engine::Light* light : s->FindAll<engine::Light>()) {
      if (!light->enabled()) continue;
      const engine::Vector3 color =
          engine::Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
      if (light->lightType == engine::LightType::Directional && !sun) {
        l.direction = light->transform().forward();
        l.color = color;
        sun = true;
      } else if (light->lightType == engine::LightType::Point && light->range > 0.0f &&
                 glm::compMax(color) > 0.0f) {
        // A light faded out to nothing costs no shading.
        points.push_back({light->transform().position(), color, light->range});
        spheres.push_back({points.back().position, light->range});
      }
    }
  // The lights nearest to what the camera looks at: where its view meets the ground, or a
  // little ahead of it when it looks up.
  const engine::Vector3 eye = camera.transform().position();
  const engine::Vector3 ahead = camera.transform().forward();
  const engine::Vector3 focus = ahead.y < -0.05f ? eye + ahead * (-eye.y / ahead.y) : eye + ahead * 10.0f;
  for (size_t i : engine::RenderMath::NearestLights(spheres, focus, Lighting::kMaxPoints))
    l.points[static_cast<size_t>(l.pointCount++)] = points[i];
  return l;
}

std::vector<std::pair<const engine::Canvas*, float>> GlRenderer::WorldLabelGrowth(
    const std::vector<engine::UiDrawItem>& items, const engine::Matrix4& viewProj) const {
  std::vector<std::pair<const engine::Canvas*, float>> grown;
  if (_minWorldTextPixels <= 0.0f) return grown;
  const engine::Vector2 half = engine::Screen::size() * 0.5f;
  for (const engine::UiDrawItem& item : items) {
    const auto* text = dynamic_cast<const engine::Text*>(item.graphic);
    if (!text || !item.placement.worldSpace() || !item.placement.canvas || text->fontSize <= 0.0f) continue;
    // The font's height on the screen: the text's centre and a point one font size above it.
    const engine::Matrix4 m = viewProj * item.placement.canvas->transform().localToWorldMatrix();
    const engine::Vector2 c = item.rect.center();
    const engine::Vector4 a = m * engine::Vector4(c, 0.0f, 1.0f);
    const engine::Vector4 b = m * engine::Vector4(c.x, c.y + text->fontSize, 0.0f, 1.0f);
    if (a.w <= 0.0f || b.w <= 0.0f) continue;  // behind the camera
    const engine::Vector2 d = (engine::Vector2(b) / b.w - engine::Vector2(a) / a.w) * half;
    const float pixels = glm::length(d);
    if (pixels <= 0.0f || pixels >= _minWorldTextPixels) continue;
    // The whole label grows about its canvas's origin, so its icon stays beside its text; a
    // label far off grows only so much, or the distance would fill the screen with it.
    const float factor = std::min(kMaxWorldLabelGrowth, _minWorldTextPixels / pixels);
    auto it =
        std::find_if(grown.begin(), grown.end(), [&](auto& g) { return g.first == item.placement.canvas; });
    if (it == grown.end())
      grown.emplace_back(item.placement.canvas, factor);
    else
      it->second = std::max(it->second, factor);
  }
  return grown;
}

void GlRenderer::DrawWorld(engine::Camera& camera, const std::vector<engine::Scene*>& scenes,
                           const std::vector<engine::UiDrawItem>& uiItems) {
  const engine::Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const engine::Vector3 eye = camera.transform().position();
  const engine::Quaternion camRot = camera.transform().rotation();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The world is left-handed; the shapes turn clockwise as seen from outside.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  // See-through things are drawn after the solid ones, far to near, each by its own painter.
  struct Blended {
    float distance;
    std::function<void()> draw;
    const engine::MeshRenderer* mesh = nullptr;  // meshes merge with their mesh neighbours
  };
  std::vector<Blended> blended;
  auto later = [&](const engine::Vector3& at, std::function<void()> draw) {
    blended.push_back({glm::distance2(at, eye), std::move(draw)});
  };

  Lighting light = FindLight(scenes, camera);
  _meshes.Begin(viewProj, light, _worldPixelsHigh);
  for (engine::Scene* s : scenes)
    for (engine::MeshRenderer* r : s->FindAll<engine::MeshRenderer>()) {
      if (!r->enabled()) continue;
      const engine::Material* m = r->drawnMaterial();
      if ((m && m->color.a < 0.999f) || (m && m->shader == "ring"))
        blended.push_back({glm::distance2(r->transform().position(), eye), nullptr, r});
      else
        _meshes.Add(*r, _textures);
    }
  _meshes.Flush();
  for (engine::Scene* s : scenes)
    for (engine::RoadRenderer* r : s->FindAll<engine::RoadRenderer>())
      if (r->enabled()) _meshes.DrawRoad(*r, _textures);

  for (engine::Scene* s : scenes)
    for (engine::SpriteRenderer* r : s->FindAll<engine::SpriteRenderer>()) {
      if (!r->enabled() || !r->sprite) continue;
      later(r->transform().position(), [this, r, camRot] {
        const engine::Sprite& sp = *r->sprite;
        const AtlasPlace* tex = _textures.Picture(sp.texture);
        if (!tex) return;
        engine::Vector2 texSize{static_cast<float>(tex->width), static_cast<float>(tex->height)};
        engine::Vector2 size = r->LocalSize(texSize);
        std::array<engine::Vector3, 4> c;
        if (r->billboard) {
          engine::Vector3 scale = r->transform().lossyScale();
          c = engine::RenderMath::BillboardCorners(
              r->transform().position(), size * engine::Vector2(scale.x, scale.y), sp.pivot, camRot);
        } else {
          c = engine::RenderMath::PlaneRectCorners(-sp.pivot * size,
                                                   (engine::Vector2(1.0f) - sp.pivot) * size,
                                                   r->transform().localToWorldMatrix());
        }
        engine::Vector4 uv = sp.UvRect(texSize);
        QuadBatch::Uv q{tex->U(uv.x), tex->V(uv.y), tex->U(uv.z), tex->V(uv.w)};
        if (r->flipX) std::swap(q.u0, q.u1);
        if (r->flipY) std::swap(q.vTop, q.vBottom);
        engine::Color k = r->color;
        const engine::Material* m = r->drawnMaterial();
        if (m) k = {k.r * m->color.r, k.g * m->color.g, k.b * m->color.b, k.a * m->color.a};
        _quads.SetTexture(tex->texture);
        _quads.SetArc(m && m->shader == "ring" ? m->GetFloat("_Arc2", 360.0f) : -1.0f);
        _quads.Add(c.data(), q, k);
      });
    }

  for (engine::Scene* s : scenes)
    for (engine::ParticleSystem* ps : s->FindAll<engine::ParticleSystem>())
      if (ps->enabled() && ps->IsAlive())
        later(ps->transform().position(), [this, ps, camRot] { _particles.Draw(*ps, _quads, camRot); });

  UiPainter ui(_quads, _textures, _hasFont ? &_bold : nullptr, _boldPlace);
  const auto grown = WorldLabelGrowth(uiItems, viewProj);
  for (const engine::UiDrawItem& item : uiItems) {
    if (!item.placement.worldSpace() || !item.placement.canvas) continue;
    engine::Matrix4 toCanvas = item.placement.canvas->transform().localToWorldMatrix();
    if (auto g = std::find_if(grown.begin(), grown.end(),
                              [&](auto& c) { return c.first == item.placement.canvas; });
        g != grown.end())
      toCanvas = glm::scale(toCanvas, engine::Vector3(g->second, g->second, 1.0f));
    engine::Matrix4 toWorld = toCanvas * FloatingElementMatrix(item);
    engine::Vector3 at = toWorld * engine::Vector4(item.rect.center(), 0.0f, 1.0f);
    later(at, [&ui, item, toWorld] { ui.Draw(item, toWorld); });
  }

  std::stable_sort(blended.begin(), blended.end(), [](auto& a, auto& b) { return a.distance > b.distance; });
  BlendState(true);
  _quads.Begin(viewProj);
  for (size_t i = 0; i < blended.size(); ++i) {
    if (!blended[i].mesh) {
      blended[i].draw();
      BlendState(true);
      continue;
    }
    // A run of see-through meshes between other things: drawn in order, neighbours batched.
    _quads.Flush();
    for (; i < blended.size() && blended[i].mesh; ++i) _meshes.Add(*blended[i].mesh, _textures);
    --i;
    _meshes.Flush(true);
    BlendState(true);
  }
  _quads.Flush();
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawScreenUi(const std::vector<engine::UiDrawItem>& uiItems, int width, int height) {
  BlendState(false);
  _quads.Begin(engine::RenderMath::PixelToClip({static_cast<float>(width), static_cast<float>(height)}));
  UiPainter ui(_quads, _textures, _hasFont ? &_bold : nullptr, _boldPlace);
  const engine::Matrix4 identity(1.0f);
  for (const engine::UiDrawItem& item : uiItems)
    if (!item.placement.worldSpace()) ui.Draw(item, identity);
  _quads.Flush();
}

void GlRenderer::DrawOverlay(int width, int height) {
  if (_overlay.empty() || !_hasFont) return;
  BlendState(false);
  _quads.Begin(engine::RenderMath::PixelToClip({static_cast<float>(width), static_cast<float>(height)}));
  float size = std::max(14.0f, static_cast<float>(height) / 60.0f);
  float y = static_cast<float>(height) - size * 1.2f;
  auto line = [&](const std::string& text, float x, float baseline, const engine::Color& color) {
    float s = size / _regular.bakedSize();
    _quads.SetTexture(_regular.texture(), QuadBatch::Mode::AlphaOnly);
    for (size_t i = 0; i < text.size();) {
      const Font::Glyph& g = _regular.Get(engine::NextCodepoint(text, i));
      if (g.x1 > g.x0)
        _quads.AddRect(x + g.x0 * s, baseline + g.y0 * s, x + g.x1 * s, baseline + g.y1 * s,
                       {g.u0, g.v1, g.u1, g.v0}, color);
      x += g.advance * s;
    }
  };
  for (auto& text : _overlay) {
    line(text, size * 0.5f + 1.5f, y - 1.5f, {0, 0, 0, 0.8f});
    line(text, size * 0.5f, y, engine::Color::White());
    y -= size * 1.25f;
  }
  _quads.Flush();
}

}  // namespace render
