#pragma once
#include "Scripts/Configs/ResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class CharacterResourcesManager;

/// Takes portions of one resource from the character while it stands in this object's
/// trigger volume: each portion is paid at once and flies here as one item. What the
/// payment buys is the owner's business; it listens to the two events and says when to stop.
/// While the component is disabled a character walking in starts no run.
class ResourcesReceiver : public engine::Component {
 public:
  /// Raised right after each portion has been paid and its flight started.
  engine::Event onThrowEvent;
  /// Raised once the interval after a portion has passed.
  engine::Event afterThrowEvent;
  /// Where the items fly; this object's own transform when left empty.
  engine::Ref<engine::Transform> _resourcesTarget;
  /// Seconds between portions.
  float _resourcesThrowDelay = 0.1f;
  /// Flight time of each item.
  float _resourcesMovementTime = 0.4f;
  ResourceType _resourceType = ResourceType::Wood;

  void SetResource(ResourceType resourceType, int resourcesToReceive);
  /// Clears the stop request and starts one more run.
  void StartReceiveResources();
  /// Ends every run at once, wherever it waits.
  void StopReceiveResources();
  /// Lets the run finish the portion under way (interval and afterThrowEvent included), then end.
  void ReceiveAndStop();
  /// The owner has room again. A run still finishing its last portion carries on; a character
  /// still standing inside after its run ended starts another, without walking out and in.
  void Resume();

  ResourceType resourceType() const { return _resourceType; }
  int resourcesToReceive() const { return _resourcesToReceive; }
  bool stopRequested() const { return _stop; }
  bool characterInside() const { return _characterInside; }

  void Validate() const override;

  static void Bind(engine::Binder<ResourcesReceiver>& b);

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;

 private:
  engine::Routine ReceiveResource();

  engine::Ref<CharacterResourcesManager> _characterResourcesManager;
  bool _stop = false;
  bool _characterInside = false;
  int _resourcesToReceive = 1;
};
