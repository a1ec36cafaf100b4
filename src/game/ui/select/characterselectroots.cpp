/*
 * Both roots build one menu and turn its events into calls to their owner: the menu's close
 * request reports it as closed and hides it, an equipment request is passed on with the shown
 * partner and the slot. They differ in who starts the choice. CharacterSelectRoot expects its
 * owner to have called Reset before showing it, while ConfigCharacterSelectRoot calls Reset itself
 * when option 0 of its window is picked.
 */
#include "game/ui/select/characterselectroots.h"

#include "game/files/textkeyhash.h"
#include "game/state/consttext.h"
#include "game/ui/configurationselectwindow.h"
#include "game/ui/select/characterselectmenu.h"
#include "game/ui/uievent.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace Orrin::UI {

namespace {

constexpr int32_t kSelectEquipBarId = UIClassId("EquipBar");
constexpr uint32_t kSelectOpenEquipRequest = HashFnv1String("OpenEquipWindow");

// The sender is compared too, so a close request from another element is not taken for the end of
// the choice.
bool IsMenuClose(const UIEvent& event) {
  return event.GetTypeId() == EvtCloseRequestMsg::kTypeId &&
         static_cast<const EvtCloseRequestMsg&>(event).senderId == CharacterSelectMenu::kClassId;
}

// The status page's equipment bar asking for the equipment window.
const EvtSetFocusMsg* AsEquipRequest(const UIEvent& event) {
  if (event.GetTypeId() != EvtSetFocusMsg::kTypeId) return nullptr;
  const auto& focus = static_cast<const EvtSetFocusMsg&>(event);
  const bool fromEquipBar = focus.sender != nullptr && focus.sender->GetId() == kSelectEquipBarId;
  // The result points into the event and is valid no longer than the event is.
  return fromEquipBar && static_cast<uint32_t>(focus.requestId) == kSelectOpenEquipRequest ? &focus : nullptr;
}

// An empty std::function would throw when called, so a callback that was not set is logged
// instead.
void Tell(const MenuShownCallback& shown, bool value, const char* root) {
  if (shown) {
    shown(value);
  } else {
    VX_LOG_ERROR << root << ": no shown callback set; the owner is not told the menu is " << (value ? "shown" : "closed");
  }
}

void OpenEquip(const OpenEquipCallback& open, const CharacterSelectMenu& menu, const EvtSetFocusMsg& focus,
               const char* root) {
  const auto slot = static_cast<int32_t>(focus.argument1);
  if (open) {
    // The partner is read at the moment of the request, so it is the one the partner view shows
    // now.
    open(menu.GetShownPartner(), slot);
  } else {
    VX_LOG_ERROR << root << ": no equipment callback set; slot " << slot << " is not opened";
  }
}

}  // namespace

CharacterSelectRoot::CharacterSelectRoot(StatusFloorSource floor) : UIRoot(kClassId), floor_(std::move(floor)) {}

CharacterSelectRoot::~CharacterSelectRoot() = default;

void CharacterSelectRoot::Build() {
  menu_ = new CharacterSelectMenu(floor_);
  AddChild(menu_);
}

void CharacterSelectRoot::OnTreeBuilt() { Hide(); }

void CharacterSelectRoot::OnActivate() {
  if (menu_ == nullptr) return;
  // A Reset with nobody to choose from has finished the menu already: the
  // owner reads finished and closes the root.
  if (menu_->GetState() == CharacterSelectMenu::StateFinished && menu_->finished) return;
  // Just the cancelled end returns early above. A confirmed choice keeps StateConfirm, so without
  // a new Reset the menu would open on the old confirmation.
  menu_->Show();
  menu_->finished = false;
  Tell(shown_, true, "CharacterSelectRoot");
}

bool CharacterSelectRoot::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (menu_ == nullptr) return false;
  if (IsMenuClose(*event)) {
    Tell(shown_, false, "CharacterSelectRoot");
    menu_->Hide();
    return true;
  }
  if (const EvtSetFocusMsg* focus = AsEquipRequest(*event)) {
    OpenEquip(openEquip_, *menu_, *focus, "CharacterSelectRoot");
    return true;
  }
  return false;
}

ConfigCharacterSelectRoot::ConfigCharacterSelectRoot(StatusFloorSource floor)
    : UIRoot(kClassId), floor_(std::move(floor)) {}

ConfigCharacterSelectRoot::~ConfigCharacterSelectRoot() = default;

void ConfigCharacterSelectRoot::Build() {
  window_ = new ConfigurationSelectWindow(1);
  AddChild(window_);
  menu_ = new CharacterSelectMenu(floor_);
  AddChild(menu_);
  // Opened by the window's option.
  menu_->Hide();
}

void ConfigCharacterSelectRoot::OnTreeBuilt() {
  window_->SetOptionText(0, GetConstText("CharacterSelectRoot_CharacterSetting"));
}

void ConfigCharacterSelectRoot::OnActivate() {
  changed_ = false;
  if (menu_ != nullptr) menu_->finished = false;
}

// False before Build too, when there is no window yet.
bool ConfigCharacterSelectRoot::IsDone() const { return window_ != nullptr && !window_->IsActive(); }

void ConfigCharacterSelectRoot::ShowMainWindow() {
  // Build creates the window and the menu together, so this check covers both.
  if (window_ == nullptr) return;
  window_->Show();
  menu_->Hide();
}

bool ConfigCharacterSelectRoot::OnEvent(const std::shared_ptr<UIEvent>& event) {
  if (menu_ == nullptr) return false;
  if (event->GetTypeId() == EvtSelectOptionMsg::kTypeId) {
    if (static_cast<const EvtSelectOptionMsg&>(*event).value == 0) {
      window_->Hide();
      // On activation the menu shows the view of its last state; the Reset below then replaces it
      // with the player view.
      menu_->Show();
      // Told before Reset: a list with nobody to choose closes the menu at once.
      Tell(shown_, true, "ConfigCharacterSelectRoot");
      menu_->Reset(false);
    }
    // Options other than 0 open nothing, but still play the sound and count as handled.
    UIServices::getInstance().PlaySe(SoundCursor);
    return true;
  }
  if (IsMenuClose(*event)) {
    // A cancelled choice has cleared player to -1 by now. The flag is only ever raised here, so a
    // later cancel does not undo an earlier choice; the next activation of the root clears it.
    if (menu_->player != -1) changed_ = true;
    Tell(shown_, false, "ConfigCharacterSelectRoot");
    window_->Show();
    menu_->Hide();
    return true;
  }
  if (const EvtSetFocusMsg* focus = AsEquipRequest(*event)) {
    OpenEquip(openEquip_, *menu_, *focus, "ConfigCharacterSelectRoot");
    return true;
  }
  return false;
}

}  // namespace Orrin::UI
