#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/TransformTable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
// A collider spanning more cells than this (a ground slab, a huge zone) is kept in a short
// side list that every query looks at, instead of being copied into hundreds of cells.
constexpr int64_t kMaxCells = 64;
// Substeps keep each move under half the body's thinnest extent, so a contact is always found
// before the centre passes a thin wall; the cap only binds above ~100 body sizes per frame.
constexpr int kMaxSubsteps = 256;
constexpr int kContactPasses = 4;
// A fine cell's edge, as a part of the coarse one's: a bit over a quarter, so that a ball of
// radius 0.5 (the game's walkers) fits one with room for rounding.
constexpr float kFineCell = 0.3f;

// Two balls, by far the most common candidates, tested without the call (the same sums).
bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind != WorldShape::Kind::Sphere || b.kind != WorldShape::Kind::Sphere) return ShapesOverlap(a, b);
  const float sum = a.radius + b.radius;
  return glm::length2(a.center - b.center) < sum * sum;
}

void EraseValue(std::vector<uint32_t>& v, uint32_t x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}
}  // namespace

// ---------------------------------------------------------------- settings

PhysicsWorld::PhysicsWorld() : EngineSystem({Phase::Physics}, 0) {
  std::fill(std::begin(_meets), std::end(_meets), ~0u);
  AssetDatabase* db = AssetDatabase::Current();
  if (!db || db->ResolveFile("configs/physics.json").empty()) return;
  try {
    if (auto* config = dynamic_cast<PhysicsConfig*>(&db->Load("configs/physics")))
      ApplyConfig(*config);
    else
      Debug::LogError("configs/physics.json: expected an asset of type PhysicsConfig");
  } catch (const ContentError& e) {
    Debug::LogError(e.what());
  }
}

void PhysicsWorld::ApplyConfig(const PhysicsConfig& config) {
  std::fill(std::begin(_meets), std::end(_meets), ~0u);
  for (const auto& p : config.ignoreLayerPairs) SetLayersMeet(p[0], p[1], false);
  gravity = config.gravity;
  friction = config.friction;
}

void PhysicsWorld::SetLayersMeet(int a, int b, bool meet) {
  if (!HK_ASSERT(a >= 0 && a < GameObject::kLayerCount && b >= 0 && b < GameObject::kLayerCount,
                 "layers " + std::to_string(a) + " and " + std::to_string(b) + ": one is out of range"))
    return;
  const uint32_t la = Layer(a), lb = Layer(b);
  const uint32_t before = _meets[la];
  _meets[la] = meet ? _meets[la] | (1u << lb) : _meets[la] & ~(1u << lb);
  _meets[lb] = meet ? _meets[lb] | (1u << la) : _meets[lb] & ~(1u << la);
  if (before == _meets[la]) return;
  // Pairs across the two layers may start or stop: every collider is looked at again.
  for (uint32_t i = 0; i < _track.size(); ++i)
    if (_track[i].collider) MarkFresh(i);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& c) {
  if (c._world == this && c._slot >= 0) return;
  if (!HK_ASSERT(!c._world || c._slot < 0,
                 "collider '" + c.name() + "' joins a world while in another engine's"))
    return;
  uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<uint32_t>(_slots.size());
    _slots.emplace_back();
    _hot.emplace_back();
    _track.emplace_back();
    _watch.emplace_back();
  }
  Entry& e = _slots[slot];
  Hot& h = _hot[slot];
  e.collider = &c;
  h.object = &c.gameObject();
  h.layer = static_cast<uint8_t>(h.object->layer());
  h.moved = false;
  Track& t = _track[slot];
  t.collider = &c;
  t.transform = &c.transform();
  t.kind = dynamic_cast<SphereCollider*>(&c) ? Kind::Sphere
           : dynamic_cast<BoxCollider*>(&c)  ? Kind::Box
                                             : Kind::Other;
  e.instanceId = c.instanceId();
  t.fresh = true;
  Watch& w = _watch[slot];
  w.live = true;
  w.seen = 0;
  w.transform = c.transform().tableEntry();
  w.always = t.kind == Kind::Other;
  e.inGrid = false;
  e.body = c.attachedRigidbody();
  c._world = this;
  c._slot = static_cast<int32_t>(slot);
  ++_colliderCount;
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c._world != this || c._slot < 0) return;
  const uint32_t slot = static_cast<uint32_t>(c._slot);
  Entry& e = _slots[slot];
  for (const Link& l : e.pairs) {
    const Pair& p = _pairs[l.pair];
    DetachPair(l.partner, p.a == slot ? p.ib : p.ia);
    _freePairs.push_back(l.pair);
  }
  _pairCount -= e.pairs.size();
  e.pairs.clear();
  if (e.inGrid) Unplace(e, slot);
  Hot& h = _hot[slot];
  if (h.moved) EraseValue(_moved, slot);
  h.moved = false;
  h.object = nullptr;
  e.collider = nullptr;
  _track[slot].collider = nullptr;
  _watch[slot].live = false;
  ++e.gen;  // events queued for the old registration no longer match
  _free.push_back(slot);
  c._world = nullptr;
  c._slot = -1;
  --_colliderCount;
}

void PhysicsWorld::Register(Rigidbody& b) {
  if (b._world == this) return;
  if (!HK_ASSERT(!b._world, "rigid body '" + b.name() + "' joins a world while in another engine's")) return;
  b._world = this;
  _bodies.push_back(&b);
  RecheckCarried(b);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
  if (b._world != this) return;
  _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &b), _bodies.end());
  b._world = nullptr;
  RecheckCarried(b);
}

void PhysicsWorld::RecheckCarried(Rigidbody& b) {
  // Whether two colliders share a body may have changed without either moving.
  if (b.gameObject().destroyQueued()) return;
  for (Collider* c : b.GetComponentsInChildren<Collider>())
    if (c->_world == this && c->_slot >= 0) MarkFresh(static_cast<uint32_t>(c->_slot));
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
  if (a._world != this || b._world != this || a._slot < 0 || b._slot < 0) return false;
  const auto sa = static_cast<uint32_t>(a._slot), sb = static_cast<uint32_t>(b._slot);
  const auto& pa = _slots[sa].pairs;
  const auto& pb = _slots[sb].pairs;
  // The shorter list answers as well as the longer one.
  const uint32_t from = pa.size() <= pb.size() ? sa : sb, to = from == sa ? sb : sa;
  for (const Link& l : _slots[from].pairs)
    if (l.partner == to) return true;
  return false;
}

void PhysicsWorld::SetCellSize(float size) {
  if (!HK_ASSERT(size > 0.0f, "a broadphase cell must have a positive size")) return;
  for (uint32_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].inGrid) Unplace(_slots[i], i);
  _cellSize = size;
  _fineCellSize = size * kFineCell;
  _measure = BroadphaseGrid(size);
  _measureFine = BroadphaseGrid(_fineCellSize);
  _grids.clear();
  _gridsUsed.clear();
  for (uint32_t i = 0; i < _slots.size(); ++i)
    if (_slots[i].collider && !_track[i].fresh) Place(_slots[i], i);
}

// ---------------------------------------------------------------- grid bookkeeping

BroadphaseGrid& PhysicsWorld::Grid(uint8_t g) {
  while (_grids.size() <= g) _grids.emplace_back((_grids.size() & 1u) ? _fineCellSize : _cellSize);
  auto it = std::lower_bound(_gridsUsed.begin(), _gridsUsed.end(), g);
  if (it == _gridsUsed.end() || *it != g) _gridsUsed.insert(it, g);
  return _grids[g];
}

void PhysicsWorld::Place(Entry& e, uint32_t slot) {
  e.grid = GridOf(_hot[slot]);
  BroadphaseGrid& grid = Grid(e.grid);
  e.range = PlaceOf(e.grid, _hot[slot].box);
  e.oversize = e.range.cells() > kMaxCells;
  if (e.oversize)
    _oversize.push_back(slot);
  else
    grid.Insert(slot, e.range);
  e.inGrid = true;
}

void PhysicsWorld::Unplace(Entry& e, uint32_t slot) {
  if (e.oversize)
    EraseValue(_oversize, slot);
  else
    _grids[e.grid].Remove(slot, e.range);
  e.inGrid = false;
}

void PhysicsWorld::MarkFresh(uint32_t slot) {
  _track[slot].fresh = true;
  _watch[slot].seen = 0;
}

void PhysicsWorld::Refresh(uint32_t slot) {
  _watch[slot].seen = _stepClock;
  Track& t = _track[slot];
  const Collider& c = *t.collider;
  const Pose pose = Pose::Of(*t.transform);
  // The built-in shapes are computed without the virtual call, which would read one more
  // cache line of the collider.
  const WorldShape s =
      t.kind == Kind::Sphere ? static_cast<const SphereCollider&>(c).SphereCollider::ComputeWorldShape(pose)
      : t.kind == Kind::Box  ? static_cast<const BoxCollider&>(c).BoxCollider::ComputeWorldShape(pose)
                             : c.ComputeWorldShape(pose);
  const bool trigger = c.isTrigger();
  Entry& e = _slots[slot];
  Hot& h = _hot[slot];
  // Being looked at is no proof of change: a transform may have been set to where it was.
  if (!t.fresh && s == e.shape && trigger == h.trigger) return;
  e.shape = s;
  h.trigger = trigger;
  h.box = s.bounds();
  if (!e.inGrid) {
    Place(e, slot);
  } else {
    const uint8_t g = GridOf(h);
    if (g != e.grid || PlaceOf(g, h.box) != e.range) {
      Unplace(e, slot);
      Place(e, slot);
    }
  }
  t.fresh = false;
  if (!h.moved) {
    h.moved = true;
    _moved.push_back(slot);
  }
}

Rigidbody* PhysicsWorld::BodyOf(const Entry& e) {
  // Kept by RecheckBodies at the start of every step in which the hierarchy changed; no game
  // code runs between that and the pair updates, so it cannot go stale within a step.
  assert(e.body == e.collider->attachedRigidbody());
  return e.body;
}

void PhysicsWorld::OnObjectDestroyed(Object& o) {
  // A handler destroying a component that is yet to be told: it is skipped, as it would be
  // through a dead ref, without a ref taken for every receiver of every event.
  if (_delivering)
    for (Component*& r : _receivers)
      if (r && static_cast<Object*>(r) == &o) r = nullptr;
  if (dynamic_cast<Rigidbody*>(&o)) GameObject::MarkHierarchyChanged();
}

template <class F>
void PhysicsWorld::VisitNear(uint32_t slot, F&& f) {
  const Entry& e = _slots[slot];
  const uint64_t stamp = ++_stamp;
  auto once = [&](uint32_t id) {
    Hot& o = _hot[id];
    if (o.visit == stamp) return;
    o.visit = stamp;
    f(id, o);
  };
  if (e.oversize) {
    for (uint32_t i = 0; i < _slots.size(); ++i)
      if (_slots[i].collider && _slots[i].inGrid) once(i);
    return;
  }
  const Hot& mine = _hot[slot];
  const uint32_t meets = _meets[mine.layer];
  // The ranges are made when first needed: most colliders ask only one kind of grid.
  BroadphaseGrid::Range coarse, fine;
  bool haveCoarse = false, haveFine = false;
  for (uint8_t g : _gridsUsed) {
    // Two solids never pair; layers that do not meet are not even walked.
    if (!((meets >> (g >> 2)) & 1u) || (!mine.trigger && !(g & 2u))) continue;
    // Each collider is in one grid, and in one cell of a fine one, so a fine grid's entries
    // come once. A big collider asks a fine grid for many cells, but big ones seldom move.
    if (g & 1u) {
      if (!haveFine) fine = FineReach(mine.box);
      haveFine = true;
      _grids[g].Visit(fine, [&](uint32_t id) { f(id, _hot[id]); });
    } else {
      // A collider in a coarse grid keeps its range there already.
      if (!haveCoarse) coarse = (e.grid & 1u) ? _measure.RangeOf(mine.box) : e.range;
      haveCoarse = true;
      _grids[g].Visit(coarse, once);
    }
  }
  for (uint32_t id : _oversize) once(id);
}

template <class F>
void PhysicsWorld::VisitBox(const Aabb& box, uint32_t meets, F&& f) {
  const uint64_t stamp = ++_stamp;
  auto once = [&](uint32_t id) {
    Hot& o = _hot[id];
    if (o.visit == stamp) return;
    o.visit = stamp;
    if (o.box.Overlaps(box)) f(id, o);
  };
  const BroadphaseGrid::Range r = _measure.RangeOf(box);
  if (r.cells() > kMaxCells) {
    for (uint32_t i = 0; i < _slots.size(); ++i)
      if (_slots[i].collider && _slots[i].inGrid) once(i);
    return;
  }
  const BroadphaseGrid::Range fine = FineReach(box);
  // Bodies only touch solids: trigger grids are skipped.
  for (uint8_t g : _gridsUsed) {
    if ((g & 2u) || !((meets >> (g >> 2)) & 1u)) continue;
    _grids[g].Visit((g & 1u) ? fine : r, once);
  }
  for (uint32_t id : _oversize) once(id);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step(Phase, float dt) {
  ++_step;
  if (_hierarchySeen != GameObject::hierarchyVersion()) RecheckBodies();
  if (_layersSeen != GameObject::layerVersion()) RecheckLayers();
  // Only colliders whose transform (or an ancestor) changed since they were last looked at,
  // or that were set or joined since, are read: the rest cost a few reads of dense arrays.
  _stepClock = TransformTable::clock();
  const auto n = static_cast<uint32_t>(_watch.size());
  for (uint32_t i = 0; i < n; ++i) {
    const Watch& w = _watch[i];
    if (w.live && (w.always || TransformTable::ChangedAt(w.transform) > w.seen)) Refresh(i);
  }
  IntegrateBodies(dt);
  UpdatePairs();
  DispatchEvents();
}

void PhysicsWorld::RecheckBodies() {
  // Parents or components changed somewhere: whoever now moves with another body (or none)
  // may start or stop pairing without moving.
  _hierarchySeen = GameObject::hierarchyVersion();
  for (uint32_t i = 0; i < _slots.size(); ++i) {
    Entry& e = _slots[i];
    if (!e.collider) continue;
    Rigidbody* b = e.collider->attachedRigidbody();
    if (b == e.body) continue;
    e.body = b;
    MarkFresh(i);
  }
}

void PhysicsWorld::RecheckLayers() {
  // Reading every object's layer every step would cost a cache miss per collider.
  _layersSeen = GameObject::layerVersion();
  for (uint32_t i = 0; i < _slots.size(); ++i) {
    if (!_slots[i].collider) continue;
    const auto layer = static_cast<uint8_t>(_hot[i].object->layer());
    if (layer == _hot[i].layer) continue;
    _hot[i].layer = layer;
    MarkFresh(i);
  }
}

void PhysicsWorld::IntegrateBodies(float dt) {
  // Integration runs no game code, so the body list cannot change under us.
  for (Rigidbody* b : _bodies)
    if (!b->isKinematic) IntegrateBody(*b, dt);
}

void PhysicsWorld::IntegrateBody(Rigidbody& b, float dt) {
  Vector3 v = b.velocity;
  if (b.useGravity) v += gravity * dt;
  v += b.pendingAcceleration() * dt;
  b.ClearPending();
  if (b.drag > 0.0f) v *= 1.0f / (1.0f + b.drag * dt);

  // The body's own solid shapes, and every collider it carries (to refresh afterwards).
  std::vector<Collider*> carried = b.GetComponentsInChildren<Collider>();
  std::vector<WorldShape> solids;
  std::vector<uint32_t> solidMeets;
  float minExtent = 1e30f;
  for (Collider* c : carried) {
    if (c->_world != this || c->_slot < 0) continue;
    Entry& e = _slots[static_cast<size_t>(c->_slot)];
    if (BodyOf(e) != &b || c->isTrigger()) continue;
    solids.push_back(e.shape);
    solidMeets.push_back(_meets[_hot[static_cast<size_t>(c->_slot)].layer]);
    minExtent = std::min(minExtent, e.shape.minExtent());
  }

  Vector3 offset{0.0f};
  const float travel = glm::length(v) * dt;
  int steps = 1;
  if (!solids.empty() && travel > 0.0f) {
    float stepLen = std::max(0.5f * minExtent, 1e-3f);
    steps = std::clamp(static_cast<int>(std::ceil(travel / stepLen)), 1, kMaxSubsteps);
  }
  const float h = dt / static_cast<float>(steps);
  for (int s = 0; s < steps; ++s) {
    Vector3 move = v * h;
    offset += move;
    for (auto& sh : solids) sh.center += move;
    for (int pass = 0; pass < kContactPasses && !solids.empty(); ++pass) {
      bool touched = false;
      for (size_t i = 0; i < solids.size(); ++i) {
        VisitBox(solids[i].bounds(), solidMeets[i], [&](uint32_t id, Hot& hot) {
          if (hot.trigger || !((solidMeets[i] >> hot.layer) & 1u)) return;
          Entry& o = _slots[id];
          Rigidbody* ob = BodyOf(o);
          if (ob == &b) return;
          if (ob && !ob->isKinematic && ob->isActiveAndEnabled()) return;  // dynamic bodies pass each other
          Vector3 n;
          float depth;
          if (!ShapePenetration(solids[i], o.shape, n, depth) || depth <= 0.0f) return;
          touched = true;
          Vector3 push = n * depth;
          offset += push;
          for (auto& sh : solids) sh.center += push;
          float vn = glm::dot(v, n);
          if (vn < 0.0f) {
            v -= n * vn;
            Vector3 vt = v - n * glm::dot(v, n);
            float t = glm::length(vt);
            float loss = friction * -vn;
            v -= t <= loss ? vt : vt * (loss / t);
          }
        });
      }
      if (!touched) break;
    }
  }
  b.velocity = v;
  if (offset != Vector3{0.0f}) {
    Transform& t = b.transform();
    t.SetPosition(t.position() + offset);
  }
  for (Collider* c : carried)
    if (c->_world == this && c->_slot >= 0) Refresh(static_cast<uint32_t>(c->_slot));
}

// ---------------------------------------------------------------- trigger pairs

void PhysicsWorld::UpdatePairs() {
  // Handlers cannot run here, so entries stay put; the list only grows through Refresh above.
  for (size_t i = 0; i < _moved.size(); ++i) UpdatePairsOf(_moved[i]);
  for (uint32_t m : _moved) _hot[m].moved = false;
  _moved.clear();
}

void PhysicsWorld::UpdatePairsOf(uint32_t m) {
  Entry& me = _slots[m];
  const Hot& mine = _hot[m];
  const uint32_t meets = _meets[mine.layer];
  Rigidbody* const body = BodyOf(me);
  _found.clear();
  const uint64_t isNew = ++_stamp;
  VisitNear(m, [&](uint32_t id, Hot& o) {
    if (id == m || !((meets >> o.layer) & 1u)) return;
    // A pair of two moved colliders is settled by the one with the smaller slot.
    if (o.moved && id < m) return;
    if (!mine.trigger && !o.trigger) return;
    if (o.object == mine.object || !mine.box.Overlaps(o.box)) return;
    Entry& other = _slots[id];
    if (!Overlap(me.shape, other.shape)) return;
    if (body && body == BodyOf(other)) return;
    o.mark = isNew;
    _found.push_back(id);
  });
  const uint64_t kept = ++_stamp;
  // Backwards: ending a pair moves the list's last one into its place, which has been seen.
  for (size_t i = me.pairs.size(); i-- > 0;) {
    const Link l = me.pairs[i];
    Hot& o = _hot[l.partner];
    if (o.moved && l.partner < m) continue;
    if (o.mark == isNew) {
      o.mark = kept;
      continue;
    }
    QueueEvent(false, m, l.partner);
    RemovePair(l.pair);
  }
  for (uint32_t id : _found)
    if (_hot[id].mark == isNew) {
      AddPair(m, id);
      QueueEvent(true, m, id);
    }
}

void PhysicsWorld::AddPair(uint32_t a, uint32_t b) {
  uint32_t pair;
  if (!_freePairs.empty()) {
    pair = _freePairs.back();
    _freePairs.pop_back();
  } else {
    pair = static_cast<uint32_t>(_pairs.size());
    _pairs.emplace_back();
  }
  auto& la = _slots[a].pairs;
  auto& lb = _slots[b].pairs;
  _pairs[pair] = {a, b, static_cast<uint32_t>(la.size()), static_cast<uint32_t>(lb.size())};
  la.push_back({b, pair});
  lb.push_back({a, pair});
  ++_pairCount;
}

void PhysicsWorld::RemovePair(uint32_t pair) {
  const Pair p = _pairs[pair];
  DetachPair(p.a, p.ia);
  DetachPair(p.b, p.ib);
  _freePairs.push_back(pair);
  --_pairCount;
}

void PhysicsWorld::DetachPair(uint32_t slot, uint32_t index) {
  auto& list = _slots[slot].pairs;
  const Link last = list.back();
  list.pop_back();
  if (index == list.size()) return;
  list[index] = last;
  Pair& moved = _pairs[last.pair];
  (moved.a == slot ? moved.ia : moved.ib) = index;
}

void PhysicsWorld::QueueEvent(bool enter, uint32_t a, uint32_t b) {
  Entry* ea = &_slots[a];
  Entry* eb = &_slots[b];
  if (eb->instanceId < ea->instanceId) {
    std::swap(a, b);
    std::swap(ea, eb);
  }
  constexpr uint64_t kIdLimit = uint64_t{1} << 31;
  const uint64_t idA = ea->instanceId, idB = eb->instanceId;
  if (idB >= kIdLimit) _wideIds = true;
  const uint64_t key = (uint64_t{enter} << 62) | ((idA & (kIdLimit - 1)) << 31) | (idB & (kIdLimit - 1));
  _events.push_back({key, a, ea->gen, b, eb->gen, enter});
}

bool PhysicsWorld::Live(uint32_t slot, uint32_t gen) const {
  // A collider leaving the world, destroyed included, moves its slot on to the next generation.
  return slot < _slots.size() && _slots[slot].collider && _slots[slot].gen == gen;
}

void PhysicsWorld::DispatchEvents() {
  if (_events.empty()) return;
  std::vector<PendingEvent> events;
  events.swap(_events);
  if (_wideIds)
    std::sort(events.begin(), events.end(), [this](const PendingEvent& x, const PendingEvent& y) {
      if (x.enter != y.enter) return !x.enter;
      const uint64_t xa = _slots[x.slotA].instanceId, ya = _slots[y.slotA].instanceId;
      if (xa != ya) return xa < ya;
      return _slots[x.slotB].instanceId < _slots[y.slotB].instanceId;
    });
  else
    std::sort(events.begin(), events.end(),
              [](const PendingEvent& x, const PendingEvent& y) { return x.key < y.key; });
  _wideIds = false;
  for (const PendingEvent& ev : events) {
    Deliver(ev, true);
    Deliver(ev, false);
  }
  // Handlers queue nothing, so the room is kept for the next step, unless a crowd meeting at
  // once made it huge.
  events.clear();
  if (_events.empty() && events.capacity() <= 65536) _events.swap(events);
}

void PhysicsWorld::Deliver(const PendingEvent& ev, bool sideA) {
  auto live = [&] { return Live(ev.slotA, ev.genA) && Live(ev.slotB, ev.genB); };
  if (!live()) return;
  Collider& self = *_slots[sideA ? ev.slotA : ev.slotB].collider;
  // Receivers are fixed before the first call: components added by a handler wait for the
  // next event, destroyed ones are nulled by OnObjectDestroyed before they go.
  _receivers.clear();
  for (const auto& c : self.gameObject().components())
    if (c->alive()) _receivers.push_back(c.get());
  _delivering = true;
  const char* what = ev.enter ? "OnTriggerEnter" : "OnTriggerExit";
  for (size_t i = 0; i < _receivers.size(); ++i) {
    Component* c = _receivers[i];
    if (!c || !c->awoken()) continue;
    if (!live()) break;
    Collider* other = _slots[sideA ? ev.slotB : ev.slotA].collider;
    if (ev.enter)
      Engine::Guard(c, what, [c, other] { c->OnTriggerEnter(*other); });
    else
      Engine::Guard(c, what, [c, other] { c->OnTriggerExit(*other); });
  }
  _delivering = false;
}

}  // namespace engine
