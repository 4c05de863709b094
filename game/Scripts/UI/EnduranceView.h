#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class HpBar;
class TextCounter;

/// A battle building's endurance: a bar and the number beside it.
class EnduranceView : public engine::Component {
 public:
  engine::Ref<HpBar> _enduranceBar;
  /// A panel asking for more resources; shown only through ShowNeedResourcesCount.
  engine::Ref<engine::GameObject> _needMore;
  engine::Ref<TextCounter> _textCounter;

  /// A full bar stands for `startEndurance`; the counter shows it at once.
  void SetupEndurance(int startEndurance);
  /// Shortens the bar by value / startHp (lengthens it for a negative value); ignored while
  /// the bar is hidden.
  void UpdateEndurance(int value);
  /// Shows the "need more" panel, or the bar instead.
  void ShowNeedResourcesCount(bool show);
  /// The counter shows the full amount minus `count`, with a bounce.
  void SetNeedResourcesCount(int count);
  /// Bar and counter both show `endurance` (the bar as a fraction of the setup's amount), so
  /// the number never disagrees with the bar beside it.
  void ShowEndurance(int endurance, bool bounce);
  /// Bar shown and full, "need more" panel hidden.
  void ResetView();

  int needResourcesCount() const { return _needResourcesCount; }

  void Validate() const override;

  static void Bind(engine::Binder<EnduranceView>& b);

 private:
  int _needResourcesCount = 0;
};
