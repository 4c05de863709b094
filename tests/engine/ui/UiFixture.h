#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/AllModules.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/state/RunState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

/// A fresh run (input, screen, log, ...) and engine, a phone-sized screen (1080 x 1920, so one canvas unit of
/// a default canvas is one pixel) and helpers to build UI in code and press on it.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetConsole(false);
    engine::RegisterEngineTypes();
  }

  engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto& go = engine.activeScene().CreateObject(name);
    go.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return go;
  }
  /// An element anchored at `anchor` of its parent, `pos` being its centre's offset from there.
  engine::GameObject& Element(const std::string& name, engine::GameObject& parent, engine::Vector2 size,
                              engine::Vector2 pos = {0, 0}, engine::Vector2 anchor = {0.5f, 0.5f}) {
    auto& go = engine.activeScene().CreateObject(name, &parent.transform());
    go.AddComponent<engine::RectTransform>().Set(anchor, size, pos);
    return go;
  }
  /// An Image with a Button that counts its clicks.
  engine::Button& MakeButton(const std::string& name, engine::GameObject& parent, engine::Vector2 pos,
                             int* clicks, engine::Vector2 size = {200, 100}) {
    auto& go = Element(name, parent, size, pos);
    go.AddComponent<engine::Image>();
    auto& b = go.AddComponent<engine::Button>();
    b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  /// One frame as the runner runs it: the engine frame, then input's end of frame.
  void Frame() {
    engine.Frame();
    engine::Input::EndFrame();
  }
  void MouseDown(engine::Vector2 p) {
    engine::Input::SetMousePosition(p);
    engine::Input::SetMouseButton(0, true);
    Frame();
  }
  void MouseMove(engine::Vector2 p) {
    engine::Input::SetMousePosition(p);
    Frame();
  }
  void MouseUp(engine::Vector2 p) {
    engine::Input::SetMousePosition(p);
    engine::Input::SetMouseButton(0, false);
    Frame();
  }
  void Click(engine::Vector2 p) {
    MouseDown(p);
    MouseUp(p);
  }
  void Touch(int id, engine::Vector2 p, engine::Input::Touch::Phase phase) {
    engine::Input::SetTouch(id, p, phase);
  }

  /// The screen centre, where a centred element of a default canvas sits.
  static constexpr engine::Vector2 kCentre{540.0f, 960.0f};
  engine::RunState::Fresh fresh;  // before the engine, so the reset follows its teardown
  engine::Engine engine{1.0f / 60.0f, 3};
};
