#pragma once
#include "Scripts/Configs/ResourceType.h"
#include "Scripts/Configs/UnlockType.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class SpriteRenderer;
class Sprite;
class Text;
}  // namespace engine
class GameFlow;
class ResourcesData;
class ResourcesReceiver;

/// A patch of ground that stands in for something not yet available. A Level zone opens when
/// the character walks onto it once the castle has reached `unlockLevel`; a Resource zone opens
/// once `resourcesToUnlock` units of one resource have been paid through its receiver. Opening
/// shows an effect, raises `unlockEvent` and hides the zone. In the "Lobby" scene the zone's
/// progress lives in the save record, keyed by its exact world position; elsewhere it keeps
/// nothing. Its owner arms it with Init before use and may call Init again to re-arm it.
///
/// The view pieces (icon, text, arrow, ring, effect) and, for a Level zone, the receiver are
/// each optional: a zone authored without them still counts, saves and opens.
///
/// A character that walks onto a Resource zone carrying less than it still needs is told how
/// much is missing: for a moment the zone's count carries the shortfall under it, in red.
class UnlockingZone : public engine::Component {
 public:
  UnlockType _unlockType = UnlockType::Level;
  /// Castle level at which a Level zone can be opened.
  int unlockLevel = 0;
  ResourceType _resourceType = ResourceType::Wood;
  /// Resource zone: units still to pay. Level zone: the price given to Init until it opens,
  /// -10 once opened in a zone that saves.
  int resourcesToUnlock = 5;
  /// Raised when the zone opens; content attaches what the zone reveals.
  engine::Event unlockEvent;
  /// Wait after the last payment before the effect, so the last flying item lands first.
  float _resourcesMovementTime = 0.4f;
  engine::Ref<engine::SpriteRenderer> _icon;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Sprite> _castleSprite;
  engine::Ref<engine::GameObject> _openedArrow;
  /// The progress ring; its material's "_Arc2" is the arc in degrees.
  engine::Ref<engine::SpriteRenderer> _borderGreen;
  engine::Ref<engine::Template> _unlockFxPrefab;
  engine::Ref<ResourcesData> _resourcesData;
  engine::Ref<ResourcesReceiver> _resourcesReceiver;
  bool _saveProgress = true;

  /// The value that marks an opened Level zone in the record.
  static constexpr int kOpened = -10;
  /// Offset of the opening effect above the zone.
  static constexpr float kFxHeight = 2.0f;
  static constexpr const char* kArcProperty = "_Arc2";
  static constexpr const char* kLevelCaptionPrefix = "<size=120%><sprite=\"SpritesSheet2\" index=0></size> ";
  static constexpr const char* kOpenCaption = "OPEN";
  /// How long the shortfall stays under the count.
  static constexpr float kShortfallTime = 1.5f;

  /// Arms the zone: a Level zone for castle level `unlockLevel`, a Resource zone for a price of
  /// `resourcesToUnlock`. A zone found already open (from the record, or armed with price 0)
  /// opens again silently in the next frame.
  void Init(int unlockLevel, int resourcesToUnlock);
  /// One portion paid into the receiver: count it down, save it, stop the receiver at 0.
  void UpdateResourceCount();
  /// The interval after a portion has passed: show the amount and open at 0.
  void UpdateView();
  /// Starts the opening; with `waitForResources` the effect waits for the last item to land.
  void Unlock(bool waitForResources);

  int indexInGameData() const { return _indexInGameData; }
  bool isFirstTimeUnlock() const { return _isFirstTimeUnlock; }
  float greenBorderArcStep() const { return _greenBorderArcStep; }
  /// Resource zone: fully paid. Level zone: marked opened in the record.
  bool IsUnlocked() const;
  /// Shows for kShortfallTime that `missing` more units are needed than are carried.
  void ShowShortfall(int missing);
  /// The shortfall being shown, 0 when none is.
  int shortfall() const { return _shortfall; }

  static void Bind(engine::Binder<UnlockingZone>& b);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool needToOpen() const;
  void LoadData();
  void SaveData();
  void SetupView();
  void SetArc();
  /// The Resource zone's caption: the count still to pay, and the shortfall while it shows.
  void ShowCount();
  /// Resource zone entered: is what the character carries enough to finish paying?
  void CheckShortfall();
  engine::Routine ShortfallFeedback();
  /// `intervalLeft`: the receiver interval still to run after the last portion before the
  /// view shows 0 (the receiver may be stopped before it would say so).
  engine::Routine Unlocking(bool waitForResources, float intervalLeft);

  int _indexInGameData = -1;
  bool _isFirstTimeUnlock = true;
  bool _opening = false;
  float _greenBorderArcStep = 0.0f;
  int _shortfall = 0;

  engine::Ref<GameFlow> _gameManager;
  engine::Event::Token _levelUpToken = 0;
  engine::Event::Token _throwToken = 0;
  engine::Event::Token _afterThrowToken = 0;
};
