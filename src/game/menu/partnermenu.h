#pragma once
// CPartnerMenu: menu PartnerMenu of a dungeon visit, the party's status
// screen (StatusRoot with its StatusMenu) inside the menu system. It opens on
// the first partner, or on the player when the floor has none; choosing an
// equipment bar opens the menu's own inventory (CInventoryMenu, not one of
// the controller's menus) on that member's slot. While the menu is open
// exactly one of the two has the keys: the status screen (its root active)
// or the inventory (open, the root deactivated). The inventory's CloseAll
// (an equip handed to the turn logic) raises the request and closes every
// menu; its HandBack returns to the status screen on the same member. The
// status screen's close request (cancel or the return bar) closes everything.
//
// The party is read from the visit's floor (the host's map): its player and
// its partners in order, index -1 being the player. The menu fades the whole
// tree with its own fade (the root's own alpha). Made once with the other
// menus by the controller. Main thread only.
#include <cstdint>
#include <memory>

#include "game/menu/dungeonmenucontroller.h"
#include "game/menu/menu.h"
#include "game/ui/uitree.h"

class CActionManager;
class CActor;
class CInventoryMenu;
namespace Orrin::UI {
class StatusRoot;
class StatusMenu;
}  // namespace Orrin::UI

class CPartnerMenu final : public Menu {
 public:
  static constexpr int32_t kSlotCount = 3;

  // The inventory hands its actions to `actions` (none: they are refused).
  CPartnerMenu(CActionManager* actions, DungeonMenuHost host);
  ~CPartnerMenu() override;

  eMenuType GetMenuType() const override { return eMenuType::PartnerMenu; }
  int32_t GetParameter() const override { return 0; }
  // The status screen's update (its keys included), the inventory's fade,
  // then the menu's own.
  bool StepFade(float dt) override;
  // The tree at the menu's fade (each node's drawn alpha the product of its
  // own and its ancestors'), then the inventory while it shows.
  void Draw() override;
  // The parameter is not used.
  void Open(int32_t parameter) override;
  void Close() override;
  int32_t Update(float dt) override;
  void ClearRequest() override { request_ = 0; }
  bool HasRequest() const override { return request_ != 0; }

  // The status screen's choice of an equipment bar: the member at the party
  // index (the player below 0) gets the inventory on the slot (0 to 2) with
  // sound 0, unless it is missing, dead or Sealed (sound 3). A slot outside
  // 0 to 2 does nothing.
  void OnOpenEquipWindow(int32_t actorIndex, int32_t slot);

  // For the drawing and tests.
  CInventoryMenu& GetInventory() const { return *inventory_; }
  Orrin::UI::StatusRoot* GetRoot() const { return root_; }
  Orrin::UI::StatusMenu* GetStatusMenu() const;
  Orrin::UI::UITree& GetTree() { return tree_; }

 private:
  // The floor's party member at the index (CDungeonMap::PartyMember); null
  // without a floor.
  CActor* PartyMember(int32_t index) const;
  // Whether the inventory takes keys now (opening or open, not fading out).
  bool InventoryActive() const;

  DungeonMenuHost host_;
  std::unique_ptr<CInventoryMenu> inventory_;
  Orrin::UI::UITree tree_;
  Orrin::UI::StatusRoot* root_ = nullptr;
  uint8_t request_ = 0;
};
