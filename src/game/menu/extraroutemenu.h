#pragma once
// ExtraRouteMenu: the way into a route from the route gate. It shows the
// route's information page (name, difficulty, floors, the item kinds that
// stay unknown, its rule and description), then the character select, then a
// confirmation with the chosen partner, then the departure questions of the
// partner route menu; a confirmed choice becomes the party. A route whose
// start floor is chosen hands over to the floor select menu with its index,
// a puzzle route to the puzzle select menu; any other has the pack cut to the route's capacity (the rest goes to the
// warehouse) and becomes the next dungeon.
//
// The open parameter: the route index in bits 0..15; bits 16..30 (the gate's
// bit) make leaving return to the route select menu, else leaving closes
// every menu; bit 31 starts at the character select. A route outside the
// table closes at the first update. The HUD hides while the menu is open;
// pages cross-fade over 0.1 s. Main thread only.
#include <cstdint>
#include <vector>

#include "game/menu/menu.h"
#include "game/menu/partnerchoicelist.h"

class ExtraRouteMenu final : public Menu, public PartnerChoiceList {
 public:
  enum Page : int32_t {
    Information = 0,
    Selection = 1,
    Confirmation = 2,
    AskOverCapacity = 3,
    AskEmptyHanded = 4,
    AskWarehouse = 5,
    Apply = 6,
    Leave = 7,
  };
  enum Button : int32_t { Yes = 0, No = 1 };
  static constexpr float kCrossFadeSeconds = 0.1f;

  ExtraRouteMenu(DungeonMenuController& controller, DungeonMenuHost host);

  void SetContext(CActor* player) override { SetPlayer(player); }
  eMenuType GetMenuType() const override { return eMenuType::ExtraRoute; }
  int32_t GetResult() const override { return routeIndex_; }
  int32_t GetParameter() const override { return nextParameter_; }
  bool StepFade(float dt) override;
  void Draw() override;
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  int32_t GetPage() const { return page_; }
  int32_t GetCursor() const { return cursor_; }
  float GetCrossFade() const { return crossFade_; }

 private:
  void PushState(int32_t page);
  void PopState();
  void EnterCharacterSelect();
  int32_t ApplyChoice();
  void DrawPage(int32_t page, float alpha) const;
  void DrawRouteInfo(float alpha) const;
  void DrawConfirmation(float alpha) const;

  const RouteDesc* route_ = nullptr;
  int32_t routeIndex_ = 0;
  int32_t page_ = -1;
  int32_t nextParameter_ = 0;
  int32_t result_ = MenuCode::Stay;
  std::vector<int32_t> pageStack_;
  int32_t cursor_ = No;
  float crossFade_ = 1.0f;
  bool direct_ = false;
};
