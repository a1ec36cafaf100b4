#pragma once
// CCrossMenu: the hold-to-show quick menu (menu Cross). While the player
// holds the cross-menu key the screen darkens, four arms appear round the
// centre and the information panel (CrossMenuInfo) shows the party, the play
// time and the turn count; a direction key picks an arm and switches to its
// menu, letting go of the key closes everything:
//
//   up     the inventory (parameter 0)
//   left   the partner menu (parameter 0)
//   down   the stair menu with the staircase's kind when the player stands on
//          stairs of a route other than the first, else the inventory on the
//          item underfoot (parameter 1); shut on an empty cell and on power
//   right  the crafting shop (parameter -1); shut while the route or the story
//          has it locked unless the floor opens it, and on a stronghold route
//          whose storage holds 2500 entries or more it first warns through the
//          controller's OK dialog (the menu stays current but undrawn until
//          the answer)
//
// A Sealed player reaches only the partner menu. Shut arms are drawn grey
// (right: black). The menu opens in 0.1 s; it vanishes in 0.05 s when let go,
// or plays 0.2 s of the chosen arm swelling while the others shrink away.
//
// Made once with the other menus by the controller, which it reaches back for
// its dialog; the visit hands it the route being played and the floor's
// crafting switch (SetRouteSource, SetFloorCraftingSource). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/ui/hud/hudstate.h"
#include "game/ui/uitree.h"

struct RouteDesc;
namespace Orrin::UI {
class CrossMenuInfo;
}

class CCrossMenu final : public Menu {
 public:
  enum Arm : int8_t { NoArm = -1, ArmUp = 0, ArmLeft = 1, ArmDown = 2, ArmRight = 3 };
  static constexpr int32_t kArmCount = 4;
  static constexpr float kOpenSeconds = Menu::kFadeSeconds;
  static constexpr float kCloseSeconds = 0.05f;
  static constexpr float kSelectionSeconds = 0.2f;
  static constexpr float kDim = 0.7f;
  static constexpr int32_t kOpenSound = 349;  // eSEType of the menu springing open
  // A stronghold route warns before the crafting shop from this many storage entries.
  static constexpr size_t kWarehouseWarningEntries = 2500;
  // The parameter of the inventory opened on the item underfoot.
  static constexpr int32_t kFloorItemParameter = 1;
  // The crafting shop's parameter.
  static constexpr int32_t kCraftingShopParameter = -1;

  CCrossMenu(DungeonMenuController& controller, DungeonMenuHost host);
  ~CCrossMenu() override;

  void SetContext(CActor* actor) override { actor_ = actor; }
  eMenuType GetMenuType() const override { return eMenuType::Cross; }
  int32_t GetParameter() const override { return parameter_; }
  bool StepFade(float dt) override;
  void Draw() override;
  // The parameter is not used.
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;

  // The record of the route being played; none: route checks pass.
  void SetRouteSource(std::function<const RouteDesc*()> route) { route_ = std::move(route); }
  // Whether the current floor opens the crafting shop whatever the route says.
  void SetFloorCraftingSource(std::function<bool()> floor) { floorCrafting_ = std::move(floor); }

  int8_t GetChosenArm() const { return chosen_; }
  bool IsArmDisabled(int32_t arm) const { return arm >= 0 && arm < kArmCount && (disabled_ & (1u << arm)) != 0; }
  bool IsOnStairs() const { return stairs_ != 0; }
  float GetSelectionTime() const { return selectionTime_; }
  // The dim's strength f (the screen is filled black at 0.7 f).
  float FadeValue() const;
  // How the arm is drawn now: alpha and scale about its box's centre.
  struct ArmLook {
    float alpha;
    float scale;
  };
  ArmLook GetArmLook(int32_t arm) const;
  Orrin::UI::CrossMenuInfo* GetInfo() const { return info_; }

 private:
  // Step 5 of opening: the crafting shop's arm by route, story and floor.
  bool CraftingShopShut() const;
  // The warehouse warning applies: a stronghold route with a full storage.
  bool WarehouseWarningDue() const;
  void Choose(Arm arm, int32_t parameter);
  void CheckCell();

  DungeonMenuController& controller_;
  DungeonMenuHost host_;
  std::function<const RouteDesc*()> route_;
  std::function<bool()> floorCrafting_;
  CActor* actor_ = nullptr;
  int8_t chosen_ = NoArm;
  int8_t parameter_ = -1;
  uint8_t stairs_ = 0;
  uint8_t disabled_ = 0;
  float selectionTime_ = 0.0f;
  // Time since closing began (the base's clock stops with the opening).
  float closeElapsed_ = 0.0f;
  Orrin::UI::HudState state_;
  Orrin::UI::CrossMenuInfo* info_ = nullptr;
  Orrin::UI::UITree tree_;
  int32_t lastCharacter_ = -1;
  int32_t lastVariant_ = -1;
  int32_t lastLook_ = -1;
};
