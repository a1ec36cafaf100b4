#pragma once
// The crafting shop's small shared widgets, which every service screen builds
// for itself: the key-help block (one of 17 help lines shown at a time), the
// message line and the dwimble counter; and where the shop looks up the route
// and the floor it is opened on. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/ui/uievent.h"
#include "game/ui/uiobject.h"

struct RouteDesc;
class CActor;
class DungeonDescSet;
class IItemImpl;

namespace Orrin::UI {

class ITween;

// Whether `event` is an `Event` carrying `key`: the crafting screens' key test.
template <class Event>
bool ObbertFusionHasKey(const UIEvent& event, int32_t key) {
  return event.GetTypeId() == Event::kTypeId && static_cast<const Event&>(event).HasKey(key);
}

// Starts a tween from its start value, applied at once.
void ObbertFusionRestart(ITween& tween);

// Marks `index` the current tab of a service's tab row and the other enabled
// tabs normal; disabled tabs stay disabled.
template <class Tab, size_t N>
void ObbertFusionSelectTab(const std::array<Tab*, N>& tabs, int32_t index) {
  for (size_t i = 0; i < N; ++i) {
    Tab* tab = tabs[i];
    if (tab->GetState() == Tab::StateDisabled) continue;
    tab->SetState(static_cast<int32_t>(i) == index ? Tab::StateCurrent : Tab::StateNormal);
  }
}

class HelpBar;
class NumberLabel;
class TextLabel;

// The route and floor descriptions the shop reads; by default the current
// visit's (CurrentDungeon). Tests put their own in place.
struct ObbertFusionContext {
  std::function<const RouteDesc*()> route;
  std::function<const DungeonDescSet*()> floor;

  static ObbertFusionContext& getInstance();
  // The visit's sources again.
  static void Reset();
  const RouteDesc* Route() const { return route ? route() : nullptr; }
  const DungeonDescSet* Floor() const { return floor ? floor() : nullptr; }

  // The items the party holds, in order: the player's bag, the item under the
  // player, then each living partner's bag (containers not opened).
  std::function<std::vector<IItemImpl*>()> partyItems;
  std::vector<IItemImpl*> PartyItems() const { return partyItems ? partyItems() : std::vector<IItemImpl*>{}; }

  // The player of the visit's floor: where what the storage cannot take goes.
  std::function<CActor*()> player;
  CActor* Player() const { return player ? player() : nullptr; }
};

class ObbertFusionHelpBar final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionHelpBar");
  static constexpr int32_t kLineCount = 17;
  // The lines the stronghold rule changes.
  enum Line : int32_t {
    LineTop = 0,
    LineOrbDetails = 1,
    LineCombine = 4,
    LineBlendRecipes = 5,
    LineBlendRecipesStronghold = 6,
    LineFusion = 10,
    LineStronghold = 11,
  };

  ObbertFusionHelpBar() : UIObject(kClassId, true) {}
  void Build() override;
  // Shows line `line` (after the stronghold rule) and hides the others; a
  // line outside 0..16 hides all.
  void SetMode(int32_t line);

  HelpBar* GetLine(int32_t line) const { return lines_[static_cast<size_t>(line)]; }
  // The shown line, or -1.
  int32_t GetShownLine() const { return shown_; }

 private:
  std::array<HelpBar*, kLineCount> lines_{};
  int32_t shown_ = -1;
};

class ObbertFusionNavigationBar final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionNavigationBar");
  static constexpr int32_t kMessageCount = 7;

  ObbertFusionNavigationBar() : UIObject(kClassId, true) {}
  void Build() override;
  // Navigation message n (0..6); another n leaves the text as it is.
  void SetMessage(int32_t n);
  TextLabel* GetLabel() const { return label_; }

 private:
  TextLabel* label_ = nullptr;
};

class ObbertFusionMoneyFrame final : public UIObject {
 public:
  static constexpr int32_t kClassId = UIClassId("ObbertFusionMoneyFrame");

  // Style 0 or 1 picks the plate.
  explicit ObbertFusionMoneyFrame(int32_t style) : UIObject(kClassId, true), style_(style) {}
  void Build() override;
  void Update(float frameTime) override;
  // Shown from the next Update: the cost, or the cost text in its place.
  void SetCost(int32_t cost, bool showCostText);

  NumberLabel* GetCarried() const { return carried_; }
  NumberLabel* GetCost() const { return cost_; }
  TextLabel* GetCostText() const { return costText_; }
  int32_t GetStyle() const { return style_; }
  // The cost last set (what a service charges).
  int32_t GetCostValue() const { return costValue_; }

 private:
  NumberLabel* carried_ = nullptr;
  NumberLabel* cost_ = nullptr;
  TextLabel* costText_ = nullptr;
  bool showCostText_ = false;
  int32_t costValue_ = 0;
  int32_t style_;
};

// The dwimble points the player carries (0 without game data).
uint32_t ObbertFusionDwimbles();
// The text of a key of the shop's texts.
const char* ObbertFusionText(const char* key);

}  // namespace Orrin::UI
