#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

/// One short line of guidance across the screen ("Chop trees for wood"); a guide sets it as
/// the player's task changes, and an empty line hides it.
class HintLine : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;

  /// Shows `line`, or hides the hint when it is empty; the same line again changes nothing.
  void Show(const std::string& line);
  const std::string& line() const { return _line; }

  void Validate() const override;

  static void Bind(engine::Binder<HintLine>& b);

 private:
  std::string _line;
};
