/*
 * Fills and toggles a panel that sums up one wave of the raid. Start finds the raid manager, hangs
 * the panel and a tap area under the wave indicators, then hides the panel. From then on Update
 * shows the coming wave through a countdown, while a tap shows the current one until a timer ends
 * it. Both go through ShowWave, which turns the entries from Describe into icons, counts and a
 * title. _shownWave (-1 while hidden), _shownComing and _tapped tell Update when to rebuild and
 * when to hide.
 */
#include "Scripts/Raid/WavePreview.h"

#include <algorithm>
#include <string>

#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Raid/Boss.h"
#include "Scripts/Raid/RaidManager.h"
#include "Scripts/Raid/RaidUIManager.h"
#include "Scripts/UI/WavesProgressView.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Groups are merged by template pointer, not by name, in order of first appearance: 3 of kind A, 1
// of kind B and 2 more of A give two entries, A with 5 and B with 1.
std::vector<WavePreview::Entry> WavePreview::Describe(const Wave& wave) {
  std::vector<Entry> out;
  for (const EnemiesGroup& group : wave.enemiesGroups) {
    if (group.count <= 0 || !group.enemy) continue;
    const engine::Template* kind = group.enemy.get();
    auto same = std::find_if(out.begin(), out.end(), [kind](const Entry& e) { return e.kind == kind; });
    if (same != out.end()) {
      same->count += group.count;
      continue;
    }
    engine::GameObject& root = kind->root();
    out.push_back({kind, root.name(), group.count, root.GetComponent<Boss>() != nullptr});
  }
  return out;
}

void WavePreview::Start() {
  // Without a flow or a raid manager _raid stays empty, and Update and ShowOnTap then return at
  // once.
  if (GameFlow* flow = GameFlow::Instance()) _raid.Reset(flow->GetReference<RaidManager>());
  PlaceUnderIndicators();
  Hide();
}

// The box and the indicators' tap area follow the indicators wherever the HUD puts them.
void WavePreview::PlaceUnderIndicators() {
  GameFlow* flow = GameFlow::Instance();
  RaidUIManager* ui = flow ? flow->GetReference<RaidUIManager>() : nullptr;
  if (!ui || !ui->wavesProgress) return;
  engine::Transform& indicators = ui->wavesProgress->transform();
  _panel->transform().SetParent(&indicators, false);
  engine::GameObject& area =
      engine::SceneManager::GetActiveScene().CreateObject("WaveIndicatorButton", &indicators);
  auto& rect = area.AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the tap area over the whole of the
  // indicators.
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {0.0f, 0.0f};
  area.AddComponent<engine::Image>().color = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
  area.AddComponent<engine::Button>().onClick.AddListener([this] { ShowOnTap(); });
}

void WavePreview::Update() {
  if (!_raid) return;
  if (_raid->countingDown()) {
    // A countdown takes over from a tap. The tap's pending end is cancelled, or it would hide the
    // coming wave's preview partway through.
    _tapped = false;
    CancelCall("EndTap");
    // The entries are rebuilt only on a change. The title counts as one: a wave already shown by a
    // tap as under way has to be retitled as coming.
    if (_shownWave != _raid->currentWaveNumber() || !_shownComing) ShowWave(_raid->currentWaveNumber(), true);
  } else if (!_tapped && _shownWave >= 0) {
    Hide();
  }
}

void WavePreview::ShowOnTap() {
  if (!_raid || _raid->wavesCount() == 0) return;
  if (_raid->countingDown()) return;  // already on show
  _tapped = true;
  ShowWave(std::min(_raid->currentWaveNumber(), _raid->wavesCount() - 1), false);
  // A second tap gets the full showing time instead of being cut short by the first tap's timer.
  CancelCall("EndTap");
  CallLater("EndTap", _tapShowSeconds, [this] {
    _tapped = false;
    Hide();
  });
}

engine::Sprite* WavePreview::IconOf(const Entry& entry) const {
  // The boss icon, when set, wins over an icon listed for the kind.
  if (entry.boss && _bossIcon) return _bossIcon.get();
  for (size_t i = 0; i < _kinds.size() && i < _icons.size(); ++i)
    if (_kinds[i].get() == entry.kind) return _icons[i].get();
  return _otherIcon.get();
}

void WavePreview::ShowWave(int index, bool coming) {
  if (!_raid || _raid->wavesCount() == 0) return Hide();
  index = std::clamp(index, 0, _raid->wavesCount() - 1);
  _shown = Describe(_raid->_waves[static_cast<size_t>(index)]);
  _shownWave = index;
  _shownComing = coming;
  // Runs backwards so that the indices still to visit stay right even if a destroyed child leaves
  // the list at once.
  for (int i = _entries->childCount() - 1; i >= 0; --i) engine::Destroy(_entries->GetChild(i).gameObject());
  int total = 0;
  bool boss = false;
  for (const Entry& e : _shown) {
    engine::GameObject& chip = engine::Instantiate(*_entryPrefab, *_entries);
    engine::Transform& t = chip.transform();
    if (auto* icon = t.GetChild(0).gameObject().GetComponent<engine::Image>()) icon->sprite.Reset(IconOf(e));
    if (auto* count = t.GetChild(1).gameObject().GetComponent<engine::Text>())
      count->SetText("x" + std::to_string(e.count));
    t.GetChild(2).gameObject().SetActive(e.boss);
    total += e.count;
    boss = boss || e.boss;
  }
  // The caption above already counts down to the coming wave; a wave on the road is named.
  std::string title = coming ? "COMING: " : "WAVE " + std::to_string(index + 1) + ": ";
  // Wave index 2 under way with 4 enemies and a boss reads "WAVE 3: 5 ENEMIES + BOSS", as the boss
  // is part of the total.
  title += std::to_string(total) + (total == 1 ? " ENEMY" : " ENEMIES");
  if (boss) title += " + BOSS";
  _title->SetText(title);
  _panel->SetActive(true);
}

void WavePreview::Hide() {
  _shown.clear();
  _shownWave = -1;
  _panel->SetActive(false);
}

void WavePreview::Validate() const {
  auto fail = [this](const std::string& field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_panel) fail("_panel", "not set");
  if (!_title) fail("_title", "not set");
  if (!_entries) fail("_entries", "not set");
  if (!_entryPrefab) fail("_entryPrefab", "not set");
  // Reached only with a prefab set, since fail throws. ShowWave reads children 0 to 2 of an entry
  // without checking that they exist.
  if (_entryPrefab->root().transform().childCount() < 3)
    fail("_entryPrefab", "an entry needs an icon, a count and a boss badge");
  if (_kinds.size() != _icons.size()) fail("_icons", "needs one icon per kind of _kinds");
}

void WavePreview::Bind(engine::Binder<WavePreview>& b) {
  b.Field("_panel", &WavePreview::_panel);
  b.Field("_title", &WavePreview::_title);
  b.Field("_entries", &WavePreview::_entries);
  b.Field("_entryPrefab", &WavePreview::_entryPrefab);
  b.Field("_kinds", &WavePreview::_kinds);
  b.Field("_icons", &WavePreview::_icons);
  b.Field("_otherIcon", &WavePreview::_otherIcon);
  b.Field("_bossIcon", &WavePreview::_bossIcon);
  b.Field("_tapShowSeconds", &WavePreview::_tapShowSeconds);
  b.Method("ShowOnTap", &WavePreview::ShowOnTap);
  b.Method("Hide", &WavePreview::Hide);
}
