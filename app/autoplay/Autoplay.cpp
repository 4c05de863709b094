#include "Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "Scripts/Configs/CrystalsToDiamondsChangerConfig.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Resources/CrystalsToDiamondsChanger.h"
#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Lobby/BattleAcademy.h"
#include "Scripts/Lobby/BattleAcademyButton.h"
#include "Scripts/Lobby/BattleAcademyScreen.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Lobby/CastleLobby.h"
#include "Scripts/Lobby/CastleUpgradeScreen.h"
#include "Scripts/Lobby/Portal.h"
#include "Scripts/Lobby/ToolsUpgradeButton.h"
#include "Scripts/Lobby/ToolsUpgradePlace.h"
#include "Scripts/Lobby/ToolsUpgradeScreen.h"
#include "Scripts/Lobby/UpgradeButton.h"
#include "Scripts/Raid/LoseScreen.h"
#include "Scripts/Raid/RaidManager.h"
#include "Scripts/Raid/WinScreen.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshStaticObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WorldShape.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {
constexpr double kTapInterval = 0.25;
// The lobby's cheapest tools upgrade and building upgrade, so a visit is not wasted.
constexpr int kToolsVisitStone = 20;
constexpr int kAcademyVisitDiamonds = 2;
// Carried stock the bot gathers ahead when nothing is asked for yet.
constexpr int kStockpile = 20;
// How far from a trigger's middle the character keeps when passing it by.
constexpr float kAvoidRadius = 3.0f;
// The character's body, which sets triggers off at its rim, with a little room to spare.
constexpr float kBodyRadius = 0.75f;
// How much wider a place's keep-out grows each time its screen opened on the way elsewhere.
constexpr float kBerthStep = 1.0f;
// How far ahead a joystick push is checked against the places kept out of.
constexpr float kLookAhead = 1.0f;

float Ground(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

bool ColliderOn(const GameObject& go) {
  auto* c = go.GetComponent<Collider>();
  return c && c->enabled();
}

Button* CloseButtonOf(GameObject& screen) {
  for (Button* b : screen.GetComponentsInChildren<Button>())
    if (b->gameObject().name().find("Close") != std::string::npos) return b;
  return nullptr;
}

Button* ButtonOf(const Ref<UpgradeButton>& up) {
  return up && up->_button ? up->_button.get() : nullptr;
}

// Goals are told apart by name: copies of one building template share their paths, so the
// position on the ground goes with it.
std::string Named(const GameObject& go) {
  const Vector3 p = go.transform().position();
  char at[48];
  std::snprintf(at, sizeof at, " (%.1f, %.1f)", p.x, p.z);
  return go.path() + at;
}

const char* TypeName(ResourceType t) {
  switch (t) {
    case ResourceType::Wood:
      return "wood";
    case ResourceType::Stone:
      return "stone";
    case ResourceType::Wheat:
      return "wheat";
    case ResourceType::Gold:
      return "gold";
    case ResourceType::Crystal:
      return "crystal";
    case ResourceType::Diamond:
      return "diamond";
  }
  return "?";
}
}  // namespace

std::vector<InputScript::Step> Autoplay::Think(Scene& scene, double now) {
  _out.clear();
  if (&scene != _scene || scene.name() != _sceneName) NewScene(scene, now);
  // The scene's lists change rarely (buildings are placed in the first frame, pickups and
  // enemies the bot does not track), so they are looked over again only now and then; what
  // the objects show (bars, prices, obstacles on or off) is read live from the references.
  if (now + 1e-9 >= _nextScan) {
    _survey.Scan(scene);
    _planner.UpdateObstacles(_survey.obstacles);
    _nextScan = now + (now - _sceneStart < 1.0 ? kThinkInterval : kRescanInterval);
    _nextObstacles = now + kObstacleInterval;
  } else if (now + 1e-9 >= _nextObstacles) {
    _planner.RefreshObstacles();
    _nextObstacles = now + kObstacleInterval;
  }
  if (now + 1e-9 >= _nextThink) {
    _nextThink = now + kThinkInterval;
    Decide(now);
  }
  return std::move(_out);
}

void Autoplay::NewScene(Scene& scene, double now) {
  _scene = &scene;
  _sceneName = scene.name();
  _sceneStart = now;
  _planner.Build(scene);
  _nextScan = now;
  _nextThink = now;
  _nextTap = now;
  _walker.Clear();
  _setAside.clear();
  _gaveUp.clear();
  _goalName.clear();
  _visitedCastle = _visitedTools = _visitedAcademy = false;
  _inCastle = _inTools = _inAcademy = false;
  _toolsLeftWith = _academyLeftWith = 0;
  _brushed.clear();
  _harvestSpent = 0.0;
  _harvestBudget = kLobbyHarvestSeconds;
  _boughtThisVisit = 0;
  _castleLevelAtStart = 0;
  if (_axis != Vector2(0.0f)) {
    _axis = Vector2(0.0f);
    InputScript::Step s;
    s.kind = InputScript::Step::Kind::Joystick;
    _out.push_back(s);
  }
}

void Autoplay::Decide(double now) {
  Goal goal;
  if (!_survey.character) {
    // Nothing to steer (the start-up scene, or a scene still building).
  } else if (HandleEndScreens(now) || HandleScreens(now)) {
    // A screen has the character; the joystick is hidden meanwhile.
  } else if (_survey.character->canMove) {
    goal = _survey.raidManager ? RaidGoal() : LobbyGoal(now);
  }
  Pursue(goal, now);
}

bool Autoplay::HandleEndScreens(double now) {
  if (_survey.winScreen && SceneSurvey::Shown(&_survey.winScreen->gameObject())) {
    _afterLoss = false;
    if (SceneSurvey::Pressable(_survey.collectButton.get())) TapButton(*_survey.collectButton, now);
    return true;
  }
  if (_survey.loseScreen && SceneSurvey::Shown(&_survey.loseScreen->gameObject())) {
    _afterLoss = true;
    if (SceneSurvey::Pressable(_survey.returnButton.get())) TapButton(*_survey.returnButton, now);
    return true;
  }
  return false;
}

bool Autoplay::TapScreenList(double now, GameObject& screen, const std::vector<Button*>& choices,
                             const std::vector<bool>& selected, const Button* upgrade) {
  // One upgrade per choice per round, rounds repeated while any upgrade went through, so the
  // money spreads over the tools (or buildings) instead of all going into the first.
  if (now < _nextTap) return true;
  if (_tapsOnScreen > 80) {
    Debug::Log("autoplay: " + screen.name() + " took 80 taps; closing it");
    _listIndex = choices.size();
    _upgradedThisRound = false;
  }
  while (_listIndex < choices.size()) {
    Button* choice = choices[_listIndex];
    if (!SceneSurvey::Pressable(choice)) {
      ++_listIndex;
      continue;
    }
    if (!selected[_listIndex]) {
      // A tap that selects nothing (a building not yet open) moves on to the next choice.
      if (_tapsOnScreen < 0) {
        _tapsOnScreen = -_tapsOnScreen;
        ++_listIndex;
        continue;
      }
      TapButton(*choice, now);
      _tapsOnScreen = -(_tapsOnScreen + 1);
      return true;
    }
    if (_tapsOnScreen < 0) _tapsOnScreen = -_tapsOnScreen;
    ++_listIndex;
    if (SceneSurvey::Pressable(upgrade)) {
      TapButton(*upgrade, now);
      ++_tapsOnScreen;
      ++_boughtThisVisit;
      _upgradedThisRound = true;
      return true;
    }
  }
  if (_upgradedThisRound) {
    _upgradedThisRound = false;
    _listIndex = 0;
    return true;
  }
  if (Button* close = CloseButtonOf(screen); SceneSurvey::Pressable(close)) TapButton(*close, now);
  return true;
}

bool Autoplay::HandleScreens(double now) {
  auto shown = [](const auto& ref) { return ref && SceneSurvey::Shown(&ref->gameObject()); };
  const bool inCastle = shown(_survey.castleScreen), inTools = shown(_survey.toolsScreen),
             inAcademy = shown(_survey.academyScreen);
  if (inCastle != _inCastle || inTools != _inTools || inAcademy != _inAcademy) {
    // A screen opened or closed: start its list from the top.
    _listIndex = 0;
    _upgradedThisRound = false;
    _tapsOnScreen = 0;
    _nextTap = std::max(_nextTap, now + kTapInterval);
  }
  // A screen that opens on the way to something else: the place is given a wider berth for
  // the rest of the visit.
  if (inCastle && !_inCastle && _goalName != "castle") ++_brushed["castle"];
  if (inTools && !_inTools && _goalName != "tools") ++_brushed["tools"];
  if (inAcademy && !_inAcademy && _goalName != "academy") ++_brushed["academy"];
  if (_inTools && !inTools) _toolsLeftWith = _survey.Carried(ResourceType::Stone);
  if (_inAcademy && !inAcademy) _academyLeftWith = _survey.Carried(ResourceType::Diamond);
  _inCastle = inCastle;
  _inTools = inTools;
  _inAcademy = inAcademy;
  if (inCastle) {
    _visitedCastle = true;
    CastleUpgradeScreen& screen = *_survey.castleScreen;
    if (now < _nextTap || screen.isUpgrading()) return true;
    Button* up = ButtonOf(screen._upgradeButton);
    if (SceneSurvey::Pressable(up) && _tapsOnScreen < 60) {
      ++_tapsOnScreen;
      TapButton(*up, now);
    } else if (Button* close = CloseButtonOf(screen.gameObject()); SceneSurvey::Pressable(close)) {
      TapButton(*close, now);
    }
    return true;
  }
  if (inTools) {
    _visitedTools = true;
    ToolsUpgradeScreen& screen = *_survey.toolsScreen;
    std::vector<Button*> choices;
    std::vector<bool> selected;
    for (const auto& b : screen._toolsButtons) {
      choices.push_back(b ? b->gameObject().GetComponent<Button>() : nullptr);
      selected.push_back(b && screen.currentButton() == b.get());
    }
    return TapScreenList(now, screen.gameObject(), choices, selected, ButtonOf(screen._upgradeButton));
  }
  if (inAcademy) {
    _visitedAcademy = true;
    BattleAcademyScreen& screen = *_survey.academyScreen;
    std::vector<Button*> choices;
    std::vector<bool> selected;
    for (const auto& b : screen._buildingsButtons) {
      choices.push_back(b && !b->isClosed ? b->gameObject().GetComponent<Button>() : nullptr);
      selected.push_back(b && screen.currentBuildingsButton() == b.get());
    }
    return TapScreenList(now, screen.gameObject(), choices, selected, ButtonOf(screen._upgradeButton));
  }
  return false;
}

Autoplay::Goal Autoplay::HarvestGoal(ResourceType type, Vector3 near) const {
  Goal g;
  const Vector3 me = _survey.CharacterPosition();
  float best = std::numeric_limits<float>::max();
  for (const auto& ref : _survey.points) {
    const ResourcePoint* p = ref.get();
    if (!p || p->resourceType() != type || !SceneSurvey::Standing(*p)) continue;
    const std::string name = "harvest " + Named(p->gameObject());
    if (IsSetAside(name, _nextThink)) continue;
    const Vector3 at = p->transform().position();
    // Close to the character and to where the load goes next.
    const float score = Ground(me, at) + 0.5f * Ground(at, near);
    if (score < best) {
      best = score;
      g.kind = Goal::Kind::Harvest;
      g.name = name;
      g.at = at;
      g.radius = 0.2f;
      g.point = p;
      g.type = type;
    }
  }
  return g;
}

Autoplay::Goal Autoplay::PayGoal(const std::string& name, GameObject& at, ResourceType type) const {
  Goal g;
  g.kind = Goal::Kind::Pay;
  g.name = name;
  g.at = at.transform().position();
  g.radius = 0.5f;
  g.type = type;
  return g;
}

Autoplay::Goal Autoplay::RaidGoal() {
  struct Want {
    std::string name;
    GameObject* at;
    ResourceType type;
    int amount;
    bool refill;
    int rank;  // purchases by kind; refills share one rank and go by what they ask for
  };
  constexpr int kRefills = -1;
  const Vector3 me = _survey.CharacterPosition();
  const auto buildings = _survey.Buildings();
  int bought = 0;
  std::vector<Want> wants;
  // Kinds that stand on the road already: a player tries one of each kind the level offers
  // before a second of any.
  std::vector<int> owned;
  for (const auto& b : buildings)
    if (b.bought) owned.push_back(b.rank);
  auto tried = [&](int rank) {
    return rank >= SceneSurvey::Building::kBoughtLast || std::count(owned.begin(), owned.end(), rank) > 0;
  };
  for (const auto& b : buildings) {
    if (b.bought) {
      ++bought;
      if (b.refill && SceneSurvey::Shown(b.refill) && b.deficit >= kRefillAtLeast)
        wants.push_back({"refill " + Named(*b.object), b.refill, b.refillType, b.deficit, true, kRefills});
    } else if (b.zone && SceneSurvey::Shown(&b.zone->gameObject()) && b.zone->resourcesToUnlock > 0 &&
               b.zone->_resourcesReceiver && b.zone->_resourcesReceiver->enabled()) {
      wants.push_back({"buy " + Named(b.zone->gameObject()), &b.zone->gameObject(), b.zone->_resourceType,
                       b.zone->resourcesToUnlock, false, b.rank});
    }
  }
  // Any other zone with a price (a level's own gates) comes after the buildings.
  for (const auto& z : _survey.zones) {
    UnlockingZone* zone = z.get();
    if (!zone || zone->_unlockType != UnlockType::Resource || !SceneSurvey::Shown(&zone->gameObject()) ||
        zone->resourcesToUnlock <= 0 || !zone->_resourcesReceiver || !zone->_resourcesReceiver->enabled())
      continue;
    const std::string name = "buy " + Named(zone->gameObject());
    if (std::none_of(wants.begin(), wants.end(), [&](const Want& w) { return w.name == name; }))
      wants.push_back({name, &zone->gameObject(), zone->_resourceType, zone->resourcesToUnlock, false,
                       SceneSurvey::Building::kBoughtLast});
  }
  wants.erase(std::remove_if(wants.begin(), wants.end(),
                             [&](const Want& w) { return IsSetAside(w.name, _nextThink); }),
              wants.end());
  // Refills once something stands, then purchases by kind (what kills first), the cheaper
  // first within a kind; nearer breaks ties.
  std::stable_sort(wants.begin(), wants.end(), [&](const Want& a, const Want& b) {
    if (bought > 0 && a.refill != b.refill) return a.refill;
    if (!a.refill && !b.refill && tried(a.rank) != tried(b.rank)) return !tried(a.rank);
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.amount != b.amount) return a.amount < b.amount;
    return Ground(me, a.at->transform().position()) < Ground(me, b.at->transform().position());
  });
  // Stick to the want being worked on while it stays in the same class (refill or purchase)
  // as the first one: two equal prices would otherwise swap places at every step.
  for (size_t i = 1; i < wants.size(); ++i)
    if (wants[i].name == _commitWant && wants[i].refill == wants[0].refill) {
      std::rotate(wants.begin(), wants.begin() + static_cast<std::ptrdiff_t>(i),
                  wants.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      break;
    }
  for (const Want& w : wants) {
    _commitWant = w.name;
    const int carried = _survey.Carried(w.type);
    // Stay on a receiver that is taking payments until the want is met or the load is gone.
    const bool paying = _goalName == w.name && carried > 0;
    if (carried >= w.amount || paying) return PayGoal(w.name, *w.at, w.type);
    Goal h = HarvestGoal(w.type, w.at->transform().position());
    if (h.kind != Goal::Kind::None) {
      // Keep striking a point already reached until the load covers the want.
      return h;
    }
    if (carried > 0) return PayGoal(w.name, *w.at, w.type);
  }
  _commitWant.clear();
  // Nothing asked for: gather ahead for the refills to come.
  for (ResourceType t : {ResourceType::Stone, ResourceType::Wood, ResourceType::Wheat})
    if (_survey.Carried(t) < kStockpile) {
      Goal h = HarvestGoal(t, _survey.castle ? _survey.castle->transform().position() : me);
      if (h.kind != Goal::Kind::None) return h;
    }
  return Goal{};
}

Autoplay::Goal Autoplay::LobbyGoal(double now) {
  // After a loss the visit is not over before something was bought, up to its own cap.
  // A castle purchase counts once it completes a level: until then the castle is no stronger.
  const bool castleRose =
      _survey.castle && _castleLevelAtStart > 0 && _survey.castle->level() > _castleLevelAtStart;
  if (_survey.castle && _castleLevelAtStart == 0) _castleLevelAtStart = _survey.castle->level();
  const bool owesUpgrade = _afterLoss && _boughtThisVisit == 0 && !castleRose;
  const bool late = now - _sceneStart > (owesUpgrade ? kAfterLossLobbySeconds : kLobbySeconds);
  const Vector3 me = _survey.CharacterPosition();
  auto placeGoal = [](const std::string& name, const GameObject& go) {
    Goal g;
    g.kind = Goal::Kind::Walk;
    g.name = name;
    g.at = go.transform().position();
    g.radius = 0.3f;
    return g;
  };
  const bool portalOpen = _survey.portal && ColliderOn(_survey.portal->gameObject());
  if (!late) {
    if (Castle* castle = _survey.castle.get(); castle && !_visitedCastle && _survey.castleGate &&
                                               SceneSurvey::Shown(&_survey.castleGate->gameObject()) &&
                                               ColliderOn(_survey.castleGate->gameObject())) {
      const bool affordable = castle->level() < castle->maxLevel() &&
                              _survey.Carried(ResourceType::Gold) >= castle->upgradeCost();
      if ((affordable || !portalOpen) && !IsSetAside("castle", now))
        return placeGoal("castle", _survey.castleGate->gameObject());
    }
    // A screen is visited again once more of its currency has come in since the last visit.
    const int diamonds = _survey.Carried(ResourceType::Diamond), stone = _survey.Carried(ResourceType::Stone);
    if ((!_visitedAcademy || diamonds > _academyLeftWith) && _survey.academy &&
        SceneSurvey::Shown(&_survey.academy->gameObject()) && diamonds >= kAcademyVisitDiamonds &&
        !IsSetAside("academy", now))
      return placeGoal("academy", _survey.academy->gameObject());
    if ((!_visitedTools || stone >= _toolsLeftWith + kToolsVisitStone) && _survey.toolsPlace &&
        SceneSurvey::Shown(&_survey.toolsPlace->gameObject()) && stone >= kToolsVisitStone &&
        !IsSetAside("tools", now))
      return placeGoal("tools", _survey.toolsPlace->gameObject());
    // Zones the castle level opens just by walking on.
    const int castleLevel = _survey.castle ? _survey.castle->level() : 1;
    for (const auto& z : _survey.zones) {
      UnlockingZone* zone = z.get();
      if (!zone || zone->_unlockType != UnlockType::Level || !SceneSurvey::Shown(&zone->gameObject()) ||
          zone->IsUnlocked() || zone->unlockLevel > castleLevel || !ColliderOn(zone->gameObject()))
        continue;
      const std::string name = "open " + Named(zone->gameObject());
      if (!IsSetAside(name, now)) return placeGoal(name, zone->gameObject());
    }
    // Gates: pay from the load, harvest for them while the visit's harvest time lasts.
    std::vector<UnlockingZone*> gates;
    for (const auto& z : _survey.zones) {
      UnlockingZone* zone = z.get();
      if (zone && zone->_unlockType == UnlockType::Resource && SceneSurvey::Shown(&zone->gameObject()) &&
          zone->resourcesToUnlock > 0 && zone->_resourcesReceiver && zone->_resourcesReceiver->enabled() &&
          !IsSetAside("pay " + Named(zone->gameObject()), now))
        gates.push_back(zone);
    }
    std::sort(gates.begin(), gates.end(), [&](UnlockingZone* a, UnlockingZone* b) {
      return Ground(me, a->transform().position()) < Ground(me, b->transform().position());
    });
    for (UnlockingZone* gate : gates) {
      const int carried = _survey.Carried(gate->_resourceType);
      const std::string name = "pay " + Named(gate->gameObject());
      if (carried >= gate->resourcesToUnlock || (carried > 0 && _goalName == name) ||
          (carried > 0 && _harvestSpent >= _harvestBudget))
        return PayGoal(name, gate->gameObject(), gate->_resourceType);
    }
    if (_harvestSpent < _harvestBudget) {
      for (UnlockingZone* gate : gates) {
        Goal h = HarvestGoal(gate->_resourceType, gate->transform().position());
        if (h.kind != Goal::Kind::None) return h;
      }
      // Crystals for the changer's diamonds (the academy's currency) once the changer is open,
      // and stone for the tools once their place is; turn about, the poorer one first.
      const bool changerOpen = _survey.changer && SceneSurvey::Shown(&_survey.changer->gameObject());
      const bool toolsOpen = _survey.toolsPlace && SceneSurvey::Shown(&_survey.toolsPlace->gameObject());
      const bool academyOpen = _survey.academy && SceneSurvey::Shown(&_survey.academy->gameObject());
      std::vector<ResourceType> wanted;
      if (changerOpen) wanted.push_back(ResourceType::Crystal);
      if (toolsOpen) wanted.push_back(ResourceType::Stone);
      if (wanted.size() == 2 &&
          _survey.Carried(ResourceType::Stone) < 4LL * _survey.Carried(ResourceType::Diamond))
        std::swap(wanted[0], wanted[1]);
      // The lobby's diamond point pays the academy straight away.
      if (academyOpen) wanted.insert(wanted.begin(), ResourceType::Diamond);
      for (ResourceType t : wanted) {
        Goal h = HarvestGoal(t, me);
        if (h.kind != Goal::Kind::None) return h;
      }
    }
    if (CrystalsToDiamondsChanger* changer = _survey.changer.get();
        changer && SceneSurvey::Shown(&changer->gameObject()) && changer->_resourcesReceiver &&
        changer->_resourcesReceiver->enabled() &&
        _survey.Carried(ResourceType::Crystal) >=
            (changer->_config ? changer->_config->crystalsForDiamond : 1) &&
        !IsSetAside("changer", now))
      return PayGoal("changer", changer->gameObject(), ResourceType::Crystal);
    // Everything of this round is done and nothing bought since the loss: another round, or,
    // with nothing standing to harvest yet, a wait for the points to grow back.
    if (owesUpgrade) {
      if (_harvestSpent < _harvestBudget) return Goal{};
      _harvestBudget = _harvestSpent + kLobbyHarvestSeconds;
      Debug::Log("autoplay: nothing bought since the lost raid; harvesting on in the lobby");
      return LobbyGoal(now);
    }
  }
  if (_survey.portal && portalOpen) return placeGoal("portal", _survey.portal->gameObject());
  return Goal{};
}

long long Autoplay::CarriedTotal() const {
  // Six stocks near the record's bound add up past an int.
  long long total = 0;
  for (ResourceType t : {ResourceType::Wood, ResourceType::Stone, ResourceType::Wheat, ResourceType::Gold,
                         ResourceType::Crystal, ResourceType::Diamond})
    total += _survey.Carried(t);
  return total;
}

void Autoplay::Pursue(const Goal& goal, double now) {
  Vector2 axis(0.0f);
  if (goal.kind == Goal::Kind::None) {
    _walker.Clear();
    _goalName.clear();
  } else {
    if (goal.name != _goalName) {
      _goalName = goal.name;
      _goalProgressAt = now;
      _goalCarried = CarriedTotal();
      _goalHits = goal.point ? goal.point->hitsTaken() : -1;
    }
    const long long carried = CarriedTotal();
    const int hits = goal.point ? goal.point->hitsTaken() : -1;
    if (carried != _goalCarried || hits != _goalHits) {
      _goalCarried = carried;
      _goalHits = hits;
      _goalProgressAt = now;
    }
    const bool reached = goal.kind == Goal::Kind::Harvest ? _survey.Touching(*goal.point) : false;
    if (goal.kind == Goal::Kind::Harvest) _harvestSpent += kThinkInterval;
    if (reached) {
      // Stand still: strikes land while the harvest trigger touches the point.
      _walker.Clear();
      if (now - _goalProgressAt > kNoHarvestSeconds)
        SetAside(
            goal.name,
            "struck for " + std::to_string(static_cast<int>(kNoHarvestSeconds)) + " s with nothing gained",
            now);
    } else {
      const Vector3 me = _survey.CharacterPosition();
      // A way given up again and again passes close by the places, round their boxes.
      const auto gaveUp = _gaveUp.find(goal.name);
      const bool closeBy = gaveUp != _gaveUp.end() && gaveUp->second >= kGiveUpsBeforeGoingThrough;
      const auto keepouts = closeBy ? std::vector<GroundPlanner::Keepout>{} : Keepouts(goal);
      _planner.SetWalls(closeBy ? Walls(goal) : std::vector<NavBlock>{});
      Vector3 via = _planner.Next(me, goal.at, keepouts);
      // Standing in a keep-out (a screen just closed, the character on its spot): first straight
      // out, away from its middle, so the way round cannot brush the trigger again.
      for (const auto& ko : keepouts) {
        const Vector2 off = Vector2(me.x, me.z) - ko.center;
        const float d = glm::length(off);
        if (d < ko.radius) {
          const Vector2 out = ko.center + (d > 1e-3f ? off / d : Vector2(0.0f, -1.0f)) * (ko.radius + 0.5f);
          via = Vector3(out.x, me.y, out.y);
          break;
        }
      }
      // A detour point is only passed through: arriving counts at the goal itself.
      _walker.SetGoal(goal.name, via, via == goal.at ? goal.radius : 0.0f);
      axis = _walker.Steer(_survey.CharacterPosition(), now);
      // The way keeps out of those places, but a sidestep round an obstacle does not know them:
      // it is held back at their edge (the portal would end the visit with nothing bought).
      for (const auto& ko : keepouts) {
        const Vector2 at(me.x, me.z), next = at + axis * kLookAhead;
        if (glm::length(at - ko.center) >= ko.radius && glm::length(next - ko.center) < ko.radius) {
          axis = Vector2(0.0f);
          break;
        }
      }
      if (_walker.state() == Walker::State::GaveUp) {
        ++_gaveUp[goal.name];
        SetAside(goal.name, _walker.reason(), now);
        axis = Vector2(0.0f);
      } else if (_walker.state() == Walker::State::Arrived && goal.kind == Goal::Kind::Pay &&
                 now - _goalProgressAt > kNoProgressSeconds) {
        SetAside(goal.name,
                 std::string("standing in it for ") + std::to_string(static_cast<int>(kNoProgressSeconds)) +
                     " s, no " + TypeName(goal.type) + " taken",
                 now, kPayRetrySeconds);
      } else if (_walker.state() == Walker::State::Arrived && goal.kind == Goal::Kind::Harvest &&
                 now - _goalProgressAt > kNoProgressSeconds) {
        SetAside(goal.name, "arrived but the point is out of reach", now);
      } else if (_walker.state() == Walker::State::Arrived && goal.kind == Goal::Kind::Walk &&
                 now - _goalProgressAt > kNoProgressSeconds) {
        SetAside(goal.name, "arrived and nothing happened", now);
      }
    }
  }
  if (axis != _axis) {
    _axis = axis;
    InputScript::Step s;
    s.kind = InputScript::Step::Kind::Joystick;
    s.axis = axis;
    _out.push_back(s);
  }
}

void Autoplay::ForEachPlaceToPass(const Goal& goal,
                                  const std::function<void(const GameObject&, const char*)>& visit) const {
  auto add = [&](const GameObject* go, const char* place = "") {
    if (!go || !SceneSurvey::Shown(go) || !ColliderOn(*go)) return;
    // The goal's own place is where the way ends.
    if (Ground(go->transform().position(), goal.at) < 1.0f) return;
    visit(*go, place);
  };
  if (_survey.castleGate) add(&_survey.castleGate->gameObject(), "castle");
  if (_survey.academy) add(&_survey.academy->gameObject(), "academy");
  if (_survey.toolsPlace) add(&_survey.toolsPlace->gameObject(), "tools");
  if (_survey.portal) add(&_survey.portal->gameObject());
  if (_survey.changer) add(&_survey.changer->gameObject());
  // Zones with a price take from the load on the way; only those of a type carried matter.
  for (const auto& z : _survey.zones)
    if (z && z->_unlockType == UnlockType::Resource && z->resourcesToUnlock > 0 &&
        _survey.Carried(z->_resourceType) > 0)
      add(&z->gameObject());
}

std::vector<GroundPlanner::Keepout> Autoplay::Keepouts(const Goal& goal) const {
  std::vector<GroundPlanner::Keepout> out;
  ForEachPlaceToPass(goal, [&](const GameObject& go, const char* place) {
    const Vector3 p = go.transform().position();
    // The trigger's own size: the circle through its box's corners, widened by the body.
    float radius = kAvoidRadius;
    if (auto* box = go.GetComponent<BoxCollider>()) {
      const Vector3 scale = go.transform().lossyScale();
      radius = 0.5f * std::hypot(box->size().x * scale.x, box->size().z * scale.z) + kBodyRadius;
    }
    if (auto it = _brushed.find(place); it != _brushed.end())
      radius += kBerthStep * static_cast<float>(it->second);
    out.push_back({Vector2(p.x, p.z), radius});
  });
  return out;
}

std::vector<NavBlock> Autoplay::Walls(const Goal& goal) const {
  std::vector<NavBlock> out;
  ForEachPlaceToPass(goal, [&](const GameObject& go, const char*) {
    NavBlock block;
    NavPost post;
    if (auto* box = go.GetComponent<BoxCollider>()) {
      NavFootprint::Make(NavMeshObstacleShape::Box, Pose::Of(go.transform()), box->center(), Quat::identity,
                         box->size(), 0.0f, 0.0f, block, post);
    } else {
      block.center = Vector2(go.transform().position().x, go.transform().position().z);
      block.half = Vector2(kAvoidRadius - kBodyRadius);
    }
    // The planner keeps the body's own size off its walls; the rim sets triggers off a little
    // farther out.
    block.half += Vector2(kBodyRadius - GroundPlanner::kAgentRadius);
    out.push_back(block);
  });
  return out;
}

void Autoplay::SetAside(const std::string& name, const std::string& why, double now, double seconds) {
  char line[400];
  std::snprintf(line, sizeof line, "autoplay: %s: stuck at %.1f s in \"%s\" (%s); walking on to another goal",
                name.c_str(), now - _sceneStart, _sceneName.c_str(), why.c_str());
  Debug::Log(line);
  _setAside[name] = now + seconds;
  ++_setAsideCount;
  _walker.Clear();
  _goalName.clear();
}

bool Autoplay::IsSetAside(const std::string& name, double now) const {
  auto it = _setAside.find(name);
  return it != _setAside.end() && now < it->second;
}

void Autoplay::TapButton(const Button& button, double now) {
  if (now < _nextTap) return;
  InputScript::Step s;
  s.kind = InputScript::Step::Kind::Tap;
  s.target = button.gameObject().name();
  _out.push_back(s);
  _nextTap = now + kTapInterval;
}
