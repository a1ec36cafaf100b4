#include "game/ui/status/statusmenu.h"

#include "game/ui/uievent.h"

namespace Orrin::UI {

StatusMenu::StatusMenu(StatusFloorSource floor) : UIObject(kClassId, true), floor_(std::move(floor)) {}

StatusMenu::~StatusMenu() = default;

void StatusMenu::Build() {}
void StatusMenu::Update(float /*frameTime*/) {}
void StatusMenu::OnActivate() {}
void StatusMenu::OnDeactivate() {}
bool StatusMenu::OnEvent(const std::shared_ptr<UIEvent>& /*event*/) { return false; }

EquipBar* StatusMenu::GetEquipBar(int32_t slot) const {
  return slot >= 0 && slot < kEquipSlots ? equipBars_[static_cast<size_t>(slot)] : nullptr;
}

void StatusMenu::LinkBars(int32_t layoutKind) { layoutKind_ = layoutKind; }
void StatusMenu::SetActor(int32_t index) {
  record_ = nullptr;
  shownIndex_ = index;
}
void StatusMenu::ShowResultMember(const RunResult* record, int32_t who) {
  record_ = record;
  shownIndex_ = who;
}
void StatusMenu::ShowCharacter(int32_t actorType) { shownCharacter_ = actorType; }
void StatusMenu::SetResultHelpText(bool /*hasPartners*/) {}

}  // namespace Orrin::UI
