#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GroundPlanner.h"
#include "InputScript.h"
#include "SceneSurvey.h"
#include "Scripts/Configs/ResourceType.h"
#include "Walker.h"

namespace engine {
class Scene;
class Button;
}  // namespace engine

/// The bot behind --autoplay. It looks at the scene a tenth of a second at a time and answers
/// with what a player's thumb would do: a joystick direction and now and then a tap on a named
/// button. It never touches the game's state itself; the runner feeds its steps through the
/// same path as an input script's.
///
/// Its priorities, first that applies wins:
/// - End screens: collect the win's reward, or return after a loss.
/// - Lobby screens (open because the character walked in): buy every upgrade the button allows,
///   one tap at a time (tools and buildings in turns), then close.
/// - Lobby: the castle when its upgrade is affordable (or the first visit's tutorial asks for
///   it), then the battle academy with diamonds, then the tools place with stone; zones that the
///   castle level opens; gates paid from what is carried; harvesting for at most
///   kLobbyHarvestSeconds (for the gates, then the diamond point once the academy is open, then
///   crystals for the changer and stone for the tools, the one with less to show first);
///   crystals into the changer; then the portal. A screen is
///   visited again when more of its currency has come in. After a lost raid the visit goes on
///   in further harvest rounds until a tool or a building was upgraded or the castle gained a
///   level (a player who lost gets stronger before trying again), for at most
///   kAfterLossLobbySeconds.
/// - Raid: buy the first building; then refill bought buildings whose bars ask for
///   kRefillAtLeast or more; then buy what is still for sale (a trap that ran out is for sale
///   again) by kind, in the order of SceneSurvey::Building::rank: archer towers, traps that
///   spend an activation per hit, unit tents, then the rest (hammers, ice towers, a level's own
///   gates), the cheaper first within a kind; one of each of the first three kinds before a
///   second of any. A tent is refilled (a fresh squad) once its squad has lost a unit. Harvest the resource
///   that goal needs at the point nearest to the goal, and pay once enough is carried.
/// A goal that brings no progress for a few seconds (walking, harvesting or paying) is logged
/// with its reason and set aside for kSetAsideSeconds, and the bot walks on to the next one.
class Autoplay {
 public:
  static constexpr double kThinkInterval = 0.1;
  static constexpr double kRescanInterval = 5.0;
  /// Points fall and grow back, buildings come and go: their obstacles are looked at this often.
  static constexpr double kObstacleInterval = 1.0;
  static constexpr double kLobbyHarvestSeconds = 60.0;
  /// After this long in the lobby the bot heads for the portal whatever is left to do.
  static constexpr double kLobbySeconds = 150.0;
  /// After a loss the lobby visit lasts until an upgrade is bought, but no longer than this.
  static constexpr double kAfterLossLobbySeconds = 600.0;
  static constexpr double kSetAsideSeconds = 20.0;
  /// A receiver that takes nothing is left for a moment only: stepping out and back in starts
  /// its run again.
  static constexpr double kPayRetrySeconds = 2.0;
  static constexpr double kNoProgressSeconds = 4.0;
  /// A tough part of a point takes several strikes before anything drops.
  static constexpr double kNoHarvestSeconds = 8.0;
  static constexpr int kRefillAtLeast = 3;
  /// A way given up this often in one scene stops keeping wide of the places on it (their
  /// circles can close a narrow passage) and goes round their trigger boxes instead.
  static constexpr int kGiveUpsBeforeGoingThrough = 3;

  /// The steps to apply before the next frame of `scene`, at run time `now`.
  std::vector<InputScript::Step> Think(engine::Scene& scene, double now);

  const SceneSurvey& survey() const { return _survey; }
  /// Lines of what the bot gave up and why (also logged).
  int setAsideCount() const { return _setAsideCount; }

 private:
  struct Goal {
    enum class Kind { None, Walk, Harvest, Pay } kind = Kind::None;
    std::string name;
    engine::Vector3 at{0.0f};
    float radius = 0.6f;
    const ResourcePoint* point = nullptr;
    ResourceType type = ResourceType::Wood;
  };

  void NewScene(engine::Scene& scene, double now);
  void Decide(double now);
  bool HandleScreens(double now);
  bool HandleEndScreens(double now);
  Goal LobbyGoal(double now);
  Goal RaidGoal();
  Goal HarvestGoal(ResourceType type, engine::Vector3 near) const;
  Goal PayGoal(const std::string& name, engine::GameObject& at, ResourceType type) const;
  void Pursue(const Goal& goal, double now);
  /// The places the way to `goal` should keep clear of: those that would open a screen or take
  /// a payment on the way (a lobby building, the portal, another purchase zone).
  std::vector<GroundPlanner::Keepout> Keepouts(const Goal& goal) const;
  /// The trigger boxes of the same places, widened by the body: walls for a way that has to
  /// pass close by them.
  std::vector<engine::NavBlock> Walls(const Goal& goal) const;
  /// Calls `visit` with each place a way to `goal` should not set off, and its name for the
  /// berth it is given (empty for none).
  void ForEachPlaceToPass(const Goal& goal,
                          const std::function<void(const engine::GameObject&, const char*)>& visit) const;
  void SetAside(const std::string& name, const std::string& why, double now,
                double seconds = kSetAsideSeconds);
  bool IsSetAside(const std::string& name, double now) const;
  void TapButton(const engine::Button& button, double now);
  bool TapScreenList(double now, engine::GameObject& screen, const std::vector<engine::Button*>& choices,
                     const std::vector<bool>& selected, const engine::Button* upgrade);
  long long CarriedTotal() const;

  SceneSurvey _survey;
  Walker _walker;
  GroundPlanner _planner;
  std::string _sceneName;
  const engine::Scene* _scene = nullptr;
  double _sceneStart = 0.0;
  double _nextThink = 0.0;
  double _nextScan = 0.0;
  double _nextObstacles = 0.0;
  double _nextTap = 0.0;
  engine::Vector2 _axis{0.0f};
  std::vector<InputScript::Step> _out;
  std::map<std::string, double> _setAside;
  // Goals whose way the walker gave up, and how often, this scene.
  std::map<std::string, int> _gaveUp;
  int _setAsideCount = 0;
  // The goal being worked on and when it last showed progress.
  std::string _goalName;
  std::string _commitWant;

  double _goalProgressAt = 0.0;
  long long _goalCarried = -1;
  int _goalHits = -1;
  // Lobby visit.
  bool _visitedCastle = false, _visitedTools = false, _visitedAcademy = false;
  bool _inCastle = false, _inTools = false, _inAcademy = false;
  // What was carried on leaving the tools and academy screens (stone, diamonds).
  int _toolsLeftWith = 0, _academyLeftWith = 0;
  // Screens opened on the way to something else, by place, this visit.
  std::map<std::string, int> _brushed;
  size_t _listIndex = 0;
  bool _upgradedThisRound = false;
  int _tapsOnScreen = 0;
  double _harvestSpent = 0.0;
  // Harvest time allowed this visit; a visit after a loss adds rounds until it has bought.
  double _harvestBudget = kLobbyHarvestSeconds;
  // The last raid was lost (kept across scenes); tool and building upgrades bought on this
  // visit, and the castle level it began with (0 until seen).
  bool _afterLoss = false;
  int _boughtThisVisit = 0;
  int _castleLevelAtStart = 0;
};
