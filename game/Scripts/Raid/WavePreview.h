#pragma once
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sprite/Sprite.h"

namespace engine {
class Text;
}
class RaidManager;
struct Wave;

/// What the next wave brings, under the wave indicators: an icon per enemy kind with its
/// count, the boss marked. It shows itself through each countdown, for authored and generated
/// waves alike; tapping the wave indicators shows the wave on the road for a few seconds.
class WavePreview : public engine::Component {
 public:
  /// One kind of enemy in a wave.
  struct Entry {
    const engine::Template* kind = nullptr;
    std::string name;  // the kind's own name (its template root's)
    int count = 0;
    bool boss = false;
  };

  /// The box, placed under the wave indicators when the raid starts; hidden between showings.
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::Text> _title;
  /// Holds one entry per kind, laid out in a row.
  engine::Ref<engine::Transform> _entries;
  /// One entry: an Image (child 0, the icon), a Text (child 1, the count) and the boss badge
  /// (child 2, shown for a boss).
  engine::Ref<engine::Template> _entryPrefab;
  /// Enemy kinds and their icons, pair by pair; a kind not listed gets _otherIcon.
  std::vector<engine::Ref<engine::Template>> _kinds;
  std::vector<engine::Ref<engine::Sprite>> _icons;
  engine::Ref<engine::Sprite> _otherIcon;
  engine::Ref<engine::Sprite> _bossIcon;
  /// How long a tap on the indicators shows the wave on the road.
  float _tapShowSeconds = 4.0f;

  /// The kinds of a wave in the order they come, counts of a kind added up, empty groups left
  /// out.
  static std::vector<Entry> Describe(const Wave& wave);

  /// Shows wave `index` of the raid (clamped to its waves), titled as coming or under way.
  void ShowWave(int index, bool coming);
  void Hide();
  /// The tap on the indicators: the coming wave during a countdown, else the one on the road.
  void ShowOnTap();
  /// The entries shown now (empty while hidden).
  const std::vector<Entry>& shown() const { return _shown; }
  int shownWave() const { return _shownWave; }

  void Validate() const override;
  static void Bind(engine::Binder<WavePreview>& b);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Sprite* IconOf(const Entry& entry) const;
  void PlaceUnderIndicators();

  engine::Ref<RaidManager> _raid;
  std::vector<Entry> _shown;
  int _shownWave = -1;
  bool _shownComing = false;
  bool _tapped = false;
};
