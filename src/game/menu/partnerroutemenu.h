#pragma once
// PartnerRouteMenu: who goes on a route. Opened with the route's index, it
// offers the route's players and partners on the character select; the
// choice is confirmed through the controller's dialog when the route wants
// empty hands and the player carries something, when the pack holds more
// than the route takes, or when the warehouse is nearly full (No goes back
// to the selection). The choice then becomes the party, the route the next
// dungeon, and the visit moves on. Cancelling the selection closes every
// menu and changes nothing; a route outside the table closes at once.
// Main thread only.
#include <cstdint>

#include "game/menu/menu.h"
#include "game/menu/partnerchoicelist.h"

class PartnerRouteMenu final : public Menu, public PartnerChoiceList {
 public:
  enum State : int32_t { Choosing = 0, AskOverCapacity = 2, AskEmptyHanded = 3, AskWarehouse = 4, Apply = 5 };

  PartnerRouteMenu(DungeonMenuController& controller, DungeonMenuHost host);

  void SetContext(CActor* player) override { SetPlayer(player); }
  eMenuType GetMenuType() const override { return eMenuType::PartnerRoute; }
  int32_t GetResult() const override { return routeIndex_; }
  int32_t GetParameter() const override { return -1; }
  bool StepFade(float dt) override;
  void Draw() override;
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  int32_t GetStateIndex() const { return state_; }

 private:
  int32_t routeIndex_ = 0;
  const RouteDesc* route_ = nullptr;
  int32_t state_ = Choosing;
  int32_t returnState_ = Choosing;
};
