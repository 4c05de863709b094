#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class PhysicsConfig;
class Rigidbody;
class Transform;

/// The physics of one engine: the colliders enabled on active objects, the rigid bodies, and
/// the trigger pairs. Obtained with Engine::Instance().GetSystem<PhysicsWorld>() (or Current()).
///
/// Each physics step first moves the dynamic bodies (gravity, velocity, pushed out of static
/// non-trigger colliders), then brings the trigger pairs up to date and raises the events:
/// - a pair is two registered colliders, not on the same object, not on the same rigid body,
///   at least one of them a trigger, whose shapes overlap;
/// - a pair that starts to overlap raises OnTriggerEnter, one that stops raises OnTriggerExit,
///   on every component of both objects (disabled components included, so that a behaviour can
///   switch itself on in response), the argument being the other collider;
/// - within a step all exits come before all enters; pairs are ordered by the creation order of
///   their colliders, and the side of the earlier-created collider is told first;
/// - a collider that leaves the world (disabled, deactivated, destroyed) drops its pairs
///   without exit events; one that comes back finds its overlaps again and raises enters;
/// - an event is delivered to a component only while its pair still exists, so a handler that
///   switches a collider off stops the rest of that pair's notifications;
/// - colliders created, moved or switched on by handlers are seen at the next step;
/// - colliders whose objects are on layers that do not meet never pair and never touch: the
///   grid is not even asked for them.
/// - a pair that stops qualifying while overlapping (isTrigger switched off on both, both
///   colliders coming to share a rigid body) ends with an exit like one that stops overlapping.
///
/// Cost: a step asks the TransformTable, from dense arrays, whether each collider's transform or
/// an ancestor changed, and reads only those colliders (and the ones whose fields were set);
/// of those, only the ones whose world shape changed (or that just joined) are looked up in
/// the broadphase grid. So a step costs a small constant per collider plus the work for the
/// moving ones, and the colliders that stand still are not even touched in memory.
class PhysicsWorld : public EngineSystem {
 public:
  /// Reads "configs/physics" from the running game's content when it has one (a broken one is
  /// logged and the defaults kept): every layer meets every layer unless the config says not.
  PhysicsWorld();

  /// The physics world of the running engine (created on first use).
  static PhysicsWorld& Current() { return Engine::Instance().GetSystem<PhysicsWorld>(); }

  /// Takes the layer matrix, gravity and friction of a physics config.
  void ApplyConfig(const PhysicsConfig& config);
  /// Lets colliders of layers a and b (asserted in range) pair and touch, or not; existing
  /// pairs follow at the next step (ending with exits).
  void SetLayersMeet(int a, int b, bool meet);
  /// True when colliders on layers a and b may pair and touch.
  bool LayersMeet(int a, int b) const { return (_meets[Layer(a)] >> Layer(b)) & 1u; }

  /// Acceleration of bodies that use gravity.
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  /// Coulomb friction of body contacts with static colliders (0: ice).
  float friction = 0.6f;

  /// Edge of a broadphase cell in world units (default 4, positive); re-sorts every collider.
  void SetCellSize(float size);
  /// Edge of a broadphase cell in world units.
  float cellSize() const { return _cellSize; }

  /// Physics phase: integrates bodies, then updates trigger pairs and dispatches their events.
  void Step(Phase phase, float dt) override;
  /// A rigid body going away (even one that never woke) drops every collider's cached body.
  void OnObjectDestroyed(Object& o) override;

  /// Colliders taking part in the world now.
  size_t colliderCount() const { return _colliderCount; }
  /// Enabled rigid bodies on active objects.
  size_t bodyCount() const { return _bodies.size(); }
  /// Trigger pairs currently overlapping (as of the last step, minus pairs dropped since).
  size_t pairCount() const { return _pairCount; }
  /// True while the two colliders form a trigger pair.
  bool IsTouching(const Collider& a, const Collider& b) const;

  /// Joins a collider to the world (from Collider::JoinSystems).
  void Register(Collider& c);
  /// Takes a collider out, dropping its pairs silently (from LeaveSystems).
  void Unregister(Collider& c);
  /// Joins a rigid body (from Rigidbody::JoinSystems).
  void Register(Rigidbody& b);
  /// Takes a rigid body out (from LeaveSystems).
  void Unregister(Rigidbody& b);
  /// The collider in that slot changed a field of its shape: the next step looks at it (from
  /// the collider's setters).
  void Recheck(uint32_t slot) { _watch[slot].seen = 0; }

 private:
  enum class Kind : uint8_t { Sphere, Box, Other };
  // What rejecting a broadphase candidate reads, packed apart from the rest so that the
  // neighbourhood walks stay in cache.
  struct Hot {
    Aabb box;
    GameObject* object = nullptr;
    uint64_t visit = 0;
    uint64_t mark = 0;  // found overlapping by the mover being settled (see UpdatePairsOf)
    uint8_t layer = 0;
    bool trigger = false;
    bool moved = false;  // listed in _moved this step
  };
  // What looking at a collider that may have changed reads first.
  struct Track {
    Collider* collider = nullptr;  // nullptr while the slot is free
    const Transform* transform = nullptr;
    Kind kind = Kind::Other;
    bool fresh = false;  // joined (or must be looked at again) since the last step
  };
  // One of a collider's pairs: walking them reads the partner without visiting the pair.
  struct Link {
    uint32_t partner;
    uint32_t pair;  // index into _pairs
  };
  // The first cache line holds what testing a neighbour against a mover reads.
  struct alignas(64) Entry {
    WorldShape shape;
    Rigidbody* body = nullptr;     // attachedRigidbody() as of the last hierarchy change seen
    Collider* collider = nullptr;  // nullptr while the slot is free
    uint32_t gen = 0;
    bool inGrid = false;
    bool oversize = false;  // too big for the grid: kept in _oversize instead
    uint8_t grid = 0;       // the grid it is placed in (see GridOf)
    BroadphaseGrid::Range range;
    std::vector<Link> pairs;  // the pairs this collider is in
    uint64_t instanceId = 0;
  };
  // A trigger pair, with where it sits in each side's list, so that ending it costs the same
  // however many partners either side has (a crowd spawned on one spot has thousands).
  struct Pair {
    uint32_t a = 0, b = 0;    // slots
    uint32_t ia = 0, ib = 0;  // index in _slots[a].pairs and _slots[b].pairs
  };
  // What the step reads of every collider to tell whether it must look at it at all.
  struct Watch {
    uint64_t seen = 0;       // TransformTable clock when last looked at; 0: look next step
    uint32_t transform = 0;  // TransformTable entry of the collider's transform
    bool live = false;       // a collider is registered in the slot
    bool always = false;     // a shape the world cannot watch (not a built-in one)
  };
  // Plain data: a step may queue millions of them when a crowd meets at once. The slot and its
  // generation say whether the collider is still the one that was paired.
  struct PendingEvent {
    // Exits before enters, then by the instance ids of A and B, in one number (see QueueEvent).
    // The ids themselves are the slots' until the events are sorted: no collider joins or
    // leaves between the pair updates and the sort.
    uint64_t key;
    uint32_t slotA, genA, slotB, genB;
    bool enter;
  };

  static uint32_t Layer(int l) { return static_cast<uint32_t>(l) & 31u; }
  void Refresh(uint32_t slot);
  void MarkFresh(uint32_t slot);
  void RecheckBodies();
  void RecheckLayers();
  void RecheckCarried(Rigidbody& b);
  void Place(Entry& e, uint32_t slot);
  void Unplace(Entry& e, uint32_t slot);
  static Rigidbody* BodyOf(const Entry& e);
  template <class F>
  void VisitNear(uint32_t slot, F&& f);
  template <class F>
  void VisitBox(const Aabb& box, uint32_t meets, F&& f);
  // Grid g holds layer g >> 2, triggers when bit 1 is set, and colliders no wider than a fine
  // cell when bit 0 is set. Those sit in the one fine cell of their centre, and a query widens
  // its box by half a fine cell instead: a crowd of small walkers then meets each neighbour once
  // rather than once per shared cell, and shares its cells with a handful, not dozens.
  uint8_t GridOf(const Hot& h) const {
    const Vector3 extent = h.box.max - h.box.min;
    const bool small = extent.x <= _fineCellSize && extent.z <= _fineCellSize;
    return static_cast<uint8_t>(h.layer * 4u + (h.trigger ? 2u : 0u) + (small ? 1u : 0u));
  }
  // The cells grid g keeps a collider with that box in.
  BroadphaseGrid::Range PlaceOf(uint8_t g, const Aabb& box) const {
    if (!(g & 1u)) return _measure.RangeOf(box);
    const Vector3 c = (box.min + box.max) * 0.5f;
    return _measureFine.RangeOf(Aabb{c, c});
  }
  // The fine cells holding the centres of every small collider that may touch the box.
  BroadphaseGrid::Range FineReach(const Aabb& box) const {
    // Half a cell reaches every centre; the tenth more is for the rounding of the centres.
    const Vector3 pad{0.55f * _fineCellSize, 0.0f, 0.55f * _fineCellSize};
    return _measureFine.RangeOf(Aabb{box.min - pad, box.max + pad});
  }
  BroadphaseGrid& Grid(uint8_t g);
  void IntegrateBodies(float dt);
  void IntegrateBody(Rigidbody& b, float dt);
  void UpdatePairs();
  void UpdatePairsOf(uint32_t m);
  void AddPair(uint32_t a, uint32_t b);
  void RemovePair(uint32_t pair);
  void DetachPair(uint32_t slot, uint32_t index);
  void QueueEvent(bool enter, uint32_t a, uint32_t b);
  void DispatchEvents();
  bool Live(uint32_t slot, uint32_t gen) const;
  void Deliver(const PendingEvent& ev, bool sideA);

  uint32_t _meets[32];  // bit b of _meets[a]: layers a and b meet
  // One grid per layer and trigger flag, so that a query only walks the colliders it may pair
  // with: a solid skips every other solid, a layer that does not meet itself skips itself.
  float _cellSize = 4.0f;
  float _fineCellSize = 1.2f;          // see kFineCell
  std::vector<BroadphaseGrid> _grids;  // indexed by GridOf, grown on demand
  std::vector<uint8_t> _gridsUsed;     // the grids that have held an entry, ascending
  BroadphaseGrid _measure{4.0f};       // never filled: turns boxes into coarse cell ranges
  BroadphaseGrid _measureFine{1.2f};   // and into fine ones
  std::vector<Entry> _slots;
  std::vector<Hot> _hot;      // parallel to _slots
  std::vector<Track> _track;  // parallel to _slots
  std::vector<Watch> _watch;  // parallel to _slots
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _oversize;
  std::vector<uint32_t> _moved;
  std::vector<uint32_t> _found;
  std::vector<Pair> _pairs;
  std::vector<uint32_t> _freePairs;
  std::vector<Rigidbody*> _bodies;
  std::vector<PendingEvent> _events;
  std::vector<Component*> _receivers;  // of the event being delivered; destroyed ones nulled
  bool _delivering = false;
  bool _wideIds = false;  // an instance id too big for PendingEvent::key was queued this step
  size_t _colliderCount = 0;
  size_t _pairCount = 0;
  uint64_t _stamp = 0;
  uint64_t _hierarchySeen = 0;
  uint64_t _layersSeen = 0;
  uint64_t _step = 0;
  uint64_t _stepClock = 0;  // TransformTable clock as the step began
};

}  // namespace engine
