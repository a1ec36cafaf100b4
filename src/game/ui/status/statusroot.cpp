/*
 * Hosts the status menu and turns the messages that leave it into results for the owner. A close
 * request raises a flag that the owner polls, while an equipment choice goes straight to a
 * callback. Build must run first, since it creates the menu that activation and the callback rely
 * on.
 */
#include "game/ui/status/statusroot.h"

#include "game/ui/uievent.h"
#include "game/ui/uiservices.h"

namespace Orrin::UI {

namespace {
constexpr uint32_t kEquipBarId = static_cast<uint32_t>(UIClassId("EquipBar"));
constexpr uint32_t kOpenEquipWindow = HashFnv1String("OpenEquipWindow");
}  // namespace

StatusRoot::StatusRoot(StatusFloorSource floor) : UIRoot(kClassId), floor_(std::move(floor)) {}

StatusRoot::~StatusRoot() = default;

void StatusRoot::Build() {
  // The floor source is handed on to the menu here, so the root's own member must not be used
  // afterwards.
  menu_ = new StatusMenu(std::move(floor_));
  AddChild(menu_);
}

void StatusRoot::OnActivate() {
  if (menu_ != nullptr) menu_->Show();
}

void StatusRoot::OnDeactivate() {
  if (menu_ != nullptr) menu_->Hide();
}

bool StatusRoot::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (event == nullptr) return false;
  if (event->GetTypeId() == EvtCloseRequestMsg::kTypeId) {
    done_ = true;
    UIServices::getInstance().PlaySe(SoundCancel);
    return true;
  }
  if (event->GetTypeId() == EvtSetFocusMsg::kTypeId) {
    const auto& focus = static_cast<const EvtSetFocusMsg&>(*event);
    const bool fromEquipBar = focus.sender != nullptr && static_cast<uint32_t>(focus.sender->GetId()) == kEquipBarId;
    if (!fromEquipBar || static_cast<uint32_t>(focus.requestId) != kOpenEquipWindow) return false;
    if (equipCallback_ && menu_ != nullptr) {
      equipCallback_(menu_->GetShownIndex(), static_cast<int>(focus.argument1));
    }
    return true;
  }
  return false;
}

}  // namespace Orrin::UI
