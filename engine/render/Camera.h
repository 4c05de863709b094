#pragma once
#include "engine/core/Component.h"
#include "engine/input/Screen.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class CameraList;

/// A perspective view of the scene. The renderer draws from the main camera; the pixel size
/// is the Screen's (the window's framebuffer, or a 1080 x 1920 portrait phone when nothing
/// draws, so that headless runs see what a phone would).
class Camera : public Component {
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  /// The camera the scene is drawn from: the first enabled camera on an active object tagged
  /// "MainCamera" in the active scene, else the first enabled camera there; nullptr when the
  /// scene has none or no engine runs. The answer is kept until objects or components are
  /// added, switched, re-tagged or re-parented.
  static Camera* main();

  /// Width of the target in pixels.
  int pixelWidth() const { return Screen::width(); }
  /// Height of the target in pixels.
  int pixelHeight() const { return Screen::height(); }
  /// Width over height of the target.
  float aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

  /// World-to-view matrix: left-handed, the camera looking along its +Z with its +Y up.
  Matrix4 worldToCameraMatrix() const;
  /// View-to-clip matrix (OpenGL depth range -1..1) for the current pixel size.
  Matrix4 projectionMatrix() const;
  /// A world point in pixels (origin bottom-left) with z the distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// A pixel position (origin bottom-left) at distance z in front of the camera, in world space.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;

  /// Names the authored fields for content, clones and the state dump.
  static void Bind(Binder<Camera>& b);

 protected:
  void JoinSystems() final;
  void LeaveSystems() final;

 private:
  friend class CameraList;
  CameraList* _list = nullptr;  // the engine's list while the camera is in it
};

}  // namespace engine
