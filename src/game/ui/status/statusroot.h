#pragma once
// The root of the dungeon's status screen (the partner menu's tree): its
// only child is the StatusMenu. It polls the menu keys like every UI root and
// takes what leaves the screen: a close request (from the cancel key or the
// return bar) sets the done flag, the owner's only result; the choice of an
// equipment bar calls the owner's equip callback with the shown member's
// index and the slot. Activating the root shows the menu, deactivating it
// (while the owner's equipment choice has the keys) hides it. Main thread only.
//
//   auto* root = new StatusRoot(floorSource);
//   root->SetEquipCallback([this](int index, int slot) { OnOpenEquipWindow(index, slot); });
//   tree.SetRoot(root);
//   root->GetMenu()->LinkBars(StatusMenu::LayoutDungeonPartner);
//   root->ClearDone();
//   root->GetMenu()->SetActor(0);
//   root->Activate();
#include <cstdint>
#include <functional>
#include <memory>

#include "game/ui/status/statusmenu.h"
#include "game/ui/uiroot.h"

namespace Orrin::UI {

class StatusRoot : public UIRoot {
 public:
  static constexpr int32_t kClassId = UIClassId("StatusRoot");
  // Party index (StatusMenu::kPlayerIndex for the player) and equipment slot.
  using EquipCallback = std::function<void(int index, int slot)>;

  explicit StatusRoot(StatusFloorSource floor = {});
  ~StatusRoot() override;

  void Build() override;
  void OnActivate() override;
  void OnDeactivate() override;
  bool OnEvent(const std::shared_ptr<UIEvent>& event) override;

  void SetEquipCallback(EquipCallback callback) { equipCallback_ = std::move(callback); }
  // Set once a close request reached the root; the owner clears it when it
  // opens the screen.
  bool IsDone() const { return done_; }
  void ClearDone() { done_ = false; }

  StatusMenu* GetMenu() const { return menu_; }

 private:
  bool done_ = false;
  StatusMenu* menu_ = nullptr;
  EquipCallback equipCallback_;
  StatusFloorSource floor_;
};

}  // namespace Orrin::UI
