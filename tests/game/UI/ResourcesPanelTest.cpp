/*
 * Checks the panel that shows one set of resource counters in the raid and another in the lobby,
 * and how it looks up a counter by type. The fixture builds the panel by hand: a table of resource
 * data feeds the views, and the views are listed in the panel in the order of the type array. The
 * tests then switch looks or edit that list and read the objects' active state and texts.
 */
#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/UI/ResourceUIView.h"
#include "Scripts/UI/ResourcesPanel.h"
#include "Scripts/UI/TextCounter.h"
#include "engine/core/GameObject.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {

constexpr ResourceType kAll[] = {ResourceType::Wood, ResourceType::Stone,   ResourceType::Wheat,
                                 ResourceType::Gold, ResourceType::Crystal, ResourceType::Diamond};

/// A panel with one counter per resource type (icon and number) and two backgrounds.
class ResourcesPanelTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (ResourceType t : kAll) {
      ResourceData entry;
      entry.resourceType = t;
      // Only wood gets a sprite, which is enough for the test that a view takes its icon from the
      // table entry of its own type.
      if (t == ResourceType::Wood) entry.resourceSprite.Reset(&woodSprite);
      table.resourcesData.push_back(entry);
    }

    auto& scene = engine.activeScene();
    auto& root = scene.CreateObject("Panel");
    panel = &root.AddComponent<ResourcesPanel>();
    panel->_bgRaid.Reset(&scene.CreateObject("BgRaid", &root.transform()));
    panel->_bgLobby.Reset(&scene.CreateObject("BgLobby", &root.transform()));
    for (ResourceType t : kAll) {
      auto& go = scene.CreateObject("Counter", &root.transform());
      go.SetActive(false);  // fields first, then creation
      auto& icon = scene.CreateObject("Icon", &go.transform()).AddComponent<engine::Image>();
      auto& label = scene.CreateObject("Count", &go.transform()).AddComponent<engine::Text>();
      auto& counter = go.AddComponent<TextCounter>();
      counter._text.Reset(&label);
      auto& view = go.AddComponent<ResourceUIView>();
      view._resourceType = t;
      view._resourceIcon.Reset(&icon);
      view._textCounter.Reset(&counter);
      view._resourcesData.Reset(&table);
      panel->resourceUIViews.emplace_back(&view);
      // Switched on only after its references are set, so the view and its counter find them when
      // they start.
      go.SetActive(true);
    }
    engine.Frame();
  }
  // The lookup result is used without a check, so the type must have a counter in the panel's
  // list.
  bool Shown(ResourceType t) const { return panel->GetResourceUIView(t)->gameObject().activeSelf(); }

  engine::Sprite woodSprite;
  ResourcesData table;
  ResourcesPanel* panel = nullptr;
};

TEST_F(ResourcesPanelTest, EachLookShowsItsCountersAndBackground) {
  // The four combinations are all covered: raid only, lobby only, neither (crystal) and both
  // (diamond).
  struct Case {
    ResourceType type;
    bool lobby, raid;
  } cases[] = {
      {ResourceType::Wood, false, true},     {ResourceType::Stone, false, true},
      {ResourceType::Wheat, false, true},    {ResourceType::Gold, true, false},
      {ResourceType::Crystal, false, false}, {ResourceType::Diamond, true, true},
  };
  // Switch back and forth, so each look is checked after the other one.
  for (bool raid : {true, false, true, false}) {
    if (raid)
      panel->SetActiveRaidResources();
    else
      panel->SetActiveLobbyResources();
    EXPECT_EQ(panel->_bgRaid->activeSelf(), raid);
    EXPECT_EQ(panel->_bgLobby->activeSelf(), !raid);
    for (const Case& c : cases)
      EXPECT_EQ(Shown(c.type), raid ? c.raid : c.lobby)
          << "type " << static_cast<int>(c.type) << (raid ? " in the raid look" : " in the lobby look");
  }
}

TEST_F(ResourcesPanelTest, FindsTheFirstCounterOfAType) {
  auto* second = panel->resourceUIViews[0].get();
  // The list now reads wood, stone, wood, wheat, gold and so on. Gold has moved from index 3 to 4,
  // so a lookup by position instead of type would fail.
  panel->resourceUIViews.emplace(panel->resourceUIViews.begin() + 2, second);
  EXPECT_EQ(panel->GetResourceUIView(ResourceType::Wood), second);
  EXPECT_EQ(panel->GetResourceUIView(ResourceType::Gold)->resourceType(), ResourceType::Gold);
  // Only wood and stone remain, so asking for diamond must give null rather than some other
  // counter.
  panel->resourceUIViews.resize(2);
  EXPECT_EQ(panel->GetResourceUIView(ResourceType::Diamond), nullptr);
}

TEST_F(ResourcesPanelTest, CounterShowsItsIconAndCount) {
  auto* wood = panel->GetResourceUIView(ResourceType::Wood);
  EXPECT_EQ(wood->_resourceIcon->sprite.get(), &woodSprite);
  // No frame runs between this call and the check, so with false the text has to change at once.
  wood->SetCount(42, false);
  EXPECT_EQ(wood->_textCounter->_text->text, "42");
}

}  // namespace
