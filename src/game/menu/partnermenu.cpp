/*
 * Joins the status screen and an inventory of its own into one menu by passing the keys between
 * them. StepFade updates the status tree, whose equip callback opens the inventory and deactivates
 * the root; Update then runs the inventory and turns its result into closing everything or going
 * back to the status screen. request_ is raised when the inventory asks to close all, and stays up
 * until ClearRequest or the next Open.
 */
#include "game/menu/partnermenu.h"

#include <vector>

#include "game/actor/actor.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/item.h"
#include "game/menu/inventorymenu.h"
#include "game/ui/status/statusmenu.h"
#include "game/ui/status/statusroot.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

// Both callbacks hold this, and the floor is asked for at each call, so the screen follows the
// visit's current floor.
CPartnerMenu::CPartnerMenu(CActionManager* actions, DungeonMenuHost host)
    : host_(std::move(host)), inventory_(std::make_unique<CInventoryMenu>(actions)) {
  auto* root = new Orrin::UI::StatusRoot([this] { return host_.map ? host_.map() : nullptr; });
  root->SetEquipCallback([this](int32_t actorIndex, int32_t slot) { OnOpenEquipWindow(actorIndex, slot); });
  root_ = root;
  tree_.SetRoot(root);
  // Closed until opened: no key reaches the screen before then.
  root_->Deactivate();
}

CPartnerMenu::~CPartnerMenu() {
  // Reset by hand so that the inventory goes before the tree; the member order alone would destroy
  // the tree first.
  inventory_.reset();
  tree_.Destroy();
}

Orrin::UI::StatusMenu* CPartnerMenu::GetStatusMenu() const { return root_ != nullptr ? root_->GetMenu() : nullptr; }

CActor* CPartnerMenu::PartyMember(int32_t index) const {
  CDungeonMap* map = host_.map ? host_.map() : nullptr;
  return map != nullptr ? map->PartyMember(index) : nullptr;
}

// A closing inventory counts as inactive here although it may still be stepped and drawn, so it
// fades out without taking keys.
bool CPartnerMenu::InventoryActive() const {
  const MenuState state = inventory_->GetState();
  return state == MenuState::Opening || state == MenuState::Open;
}

bool CPartnerMenu::StepFade(float dt) {
  // The tree goes first: an inventory opened by a key in this update gets its first fade step in
  // the same call.
  tree_.Update(dt);
  if (inventory_->IsOpen()) inventory_->StepFade(dt);
  return Menu::StepFade(dt);
}

void CPartnerMenu::Draw() {
  // The root's own alpha is the fade; every node's drawn alpha follows down
  // the tree as its parent's times its own.
  root_->SetAlpha(GetFade());
  tree_.Draw();
  if (inventory_->IsOpen()) inventory_->Draw();
}

void CPartnerMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  CDungeonMap* map = host_.map ? host_.map() : nullptr;
  const bool partners = map != nullptr && !map->GetFriends().empty();
  Orrin::UI::StatusMenu* menu = GetStatusMenu();
  // A done flag left from the last visit would make the first Update close the menu at once.
  root_->ClearDone();
  if (map == nullptr) {
    VX_LOG_WARNING << "CPartnerMenu: opened without a floor; the status screen shows no one";
  } else if (PartyMember(partners ? 0 : Orrin::UI::StatusMenu::kPlayerIndex) == nullptr) {
    VX_LOG_WARNING << "CPartnerMenu: the floor has no " << (partners ? "first partner" : "player")
                   << "; the status screen shows no one";
  } else if (menu != nullptr) {
    menu->LinkBars(partners ? Orrin::UI::StatusMenu::LayoutDungeonPartner : Orrin::UI::StatusMenu::LayoutDungeonPlayer);
    menu->SetActor(partners ? 0 : Orrin::UI::StatusMenu::kPlayerIndex);
  }
  // Activated even when there is no one to show, so that the player can still leave the screen.
  root_->Activate();
  request_ = 0;
  LockKeysUntilReleased();
}

void CPartnerMenu::Close() {
  LockKeysUntilReleased();
  root_->Deactivate();
  // The inventory belongs to this menu alone: nothing else would close it.
  if (InventoryActive()) inventory_->Close();
  Menu::Close();
}

int32_t CPartnerMenu::Update(float dt) {
  if (InventoryActive()) {
    switch (inventory_->Update(dt)) {
      case MenuCode::CloseAll:
        inventory_->Close();
        // Raised only on this path; leaving through the status screen closes the menus without a
        // request.
        request_ = 1;
        return MenuCode::CloseAll;
      case MenuCode::HandBack:
        // Back to the status screen, still on the same member.
        inventory_->Close();
        // The root was deactivated when the inventory opened and would otherwise stay deaf to
        // keys.
        root_->Activate();
        break;
      default: break;
    }
  }
  return root_->IsDone() ? MenuCode::CloseAll : MenuCode::Stay;
}

void CPartnerMenu::OnOpenEquipWindow(int32_t actorIndex, int32_t slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  CActor* actor = PartyMember(actorIndex);
  // The null test must come first, as the other two read the actor.
  if (actor == nullptr || !actor->IsAlive() || actor->HasCondition(eConditionType::Sealed)) {
    Orrin::UI::UIServices::getInstance().PlaySe(Orrin::UI::SoundMenuRefused);
    return;
  }
  inventory_->SetContext(actor);
  // Relies on the inventory's partner modes following one another in slot order: slot 2 opens
  // PartnerWeapon + 2. The context is set before Open.
  inventory_->Open(static_cast<int32_t>(CInventoryMenu::Mode::PartnerWeapon) + slot);
  root_->Deactivate();
  Orrin::UI::UIServices::getInstance().PlaySe(Orrin::UI::SoundDecide);
}
