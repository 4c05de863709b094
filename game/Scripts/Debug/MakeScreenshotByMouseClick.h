#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

/// A right click saves a numbered screenshot of the game into the data folder's "Screenshots"
/// folder, named after its size and the scene, for store pages and bug reports.
class MakeScreenshotByMouseClick : public engine::Component {
 public:
  engine::Ref<engine::Camera> mainCamera;

  /// The file the next shot goes to.
  std::string NextPath() const;
  int counter() const { return _counter; }

  static void Bind(engine::Binder<MakeScreenshotByMouseClick>& b);

 protected:
  void Update() override;

 private:
  int _counter = 1;
};
