/*
 * Runs the modal side of a dungeon visit from one Update per frame: a shown dialog is served
 * first, then an active select list, then the current menu, whose answered code is fed into
 * Switch. Switch moves current_, previous_, backTarget_ and history_ together, and ReplaceMenu is
 * the one other place that changes them. Two bits of flags_ remember that a visit is open and
 * whether the minimap was visible before it. These raw menu pointers refer to menus owned by
 * menus_, so CreateMenus has to fill that array before a menu can be opened.
 */
#include "game/menu/dungeonmenucontroller.h"

#include <algorithm>

#include "engine/input/virtualkey.h"
#include "game/dungeon/dungeonmap.h"
#include "game/files/textkeyhash.h"
#include "game/menu/cashboxmenu.h"
#include "game/menu/configurationmenu.h"
#include "game/menu/crossmenu.h"
#include "game/menu/dictionarymenu.h"
#include "game/menu/dwimbleboxmenu.h"
#include "game/menu/extraroutemenu.h"
#include "game/menu/floorselectmenu.h"
#include "game/menu/gachalistmenu.h"
#include "game/menu/gamesettingwindow.h"
#include "game/menu/inventorymenu.h"
#include "game/menu/menudraw.h"
#include "game/menu/merchandisemenu.h"
#include "game/menu/minimapaccentmenu.h"
#include "game/menu/orbdescwindow.h"
#include "game/menu/partnermenu.h"
#include "game/menu/partnerroutemenu.h"
#include "game/menu/passwordmenu.h"
#include "game/menu/pazzleselectmenu.h"
#include "game/menu/placeholdermenu.h"
#include "game/menu/restorecomputermenu.h"
#include "game/menu/resultsummarymenu.h"
#include "game/menu/routeselectmenu.h"
#include "game/menu/screenshellmenu.h"
#include "game/menu/stairmenu.h"
#include "game/menu/storagemenu.h"
#include "game/menu/storageservicemenu.h"
#include "game/menu/suspendmenu.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/consttext.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"

namespace {

using Orrin::UI::MenuCancel;
using Orrin::UI::MenuCursorDown;
using Orrin::UI::MenuCursorUp;
using Orrin::UI::MenuOk;
using Orrin::UI::SoundCancel;
using Orrin::UI::SoundCursor;
using Orrin::UI::SoundDecide;
using Orrin::UI::SoundRefused;

// The select list's key-help line.
constexpr uint32_t kSelectHelpText = HashFnv1String("HelpBar_helpTop");

}  // namespace

DungeonMenuController::DungeonMenuController() {
  // The select list stands lower than a story's choices: clear of the HUD's
  // status frames at the top of the floor.
  choices_.SetLowered();
}

DungeonMenuController::~DungeonMenuController() = default;

// Fills each slot of menus_ in type order. It must run while no menu is current, because each
// assignment destroys the menu the slot held before.
bool DungeonMenuController::CreateMenus(CActionManager* actions) {
  // The menus reach the host as it is when they ask (it may be set again later).
  DungeonMenuHost host;
  // Each wrapper captures this and looks at host_ at the moment of the call, so SetHost may come
  // before or after CreateMenus. An unset field answers null, or -1 for the zone id, and an unset
  // setOutcome ignores the flags. A menu taken out with ReplaceMenu must not use its host after
  // the controller is gone.
  host.map = [this] { return host_.map ? host_.map() : nullptr; };
  host.setOutcome = [this](uint32_t flags) {
    if (host_.setOutcome) host_.setOutcome(flags);
  };
  host.hud = [this] { return host_.hud ? host_.hud() : nullptr; };
  host.routes = [this] { return host_.routes ? host_.routes() : nullptr; };
  host.zoneName = [this] { return host_.zoneName ? host_.zoneName() : nullptr; };
  host.zoneId = [this] { return host_.zoneId ? host_.zoneId() : -1; };
  host.script = [this] { return host_.script ? host_.script() : nullptr; };
  for (int32_t i = 0; i < kMenuCount; ++i) {
    const auto type = static_cast<eMenuType>(i);
    std::unique_ptr<Menu>& menu = menus_[static_cast<size_t>(i)];
    switch (type) {
      case eMenuType::Inventory: menu = std::make_unique<CInventoryMenu>(actions); break;
      case eMenuType::Configuration: menu = std::make_unique<ConfigurationMenu>(*this, host); break;
      case eMenuType::Suspend: menu = std::make_unique<SuspendMenu>(host); break;
      case eMenuType::Stair: menu = std::make_unique<StairMenu>(*this, actions, host); break;
      case eMenuType::MinimapAccent: menu = std::make_unique<CMiniMapAccentMenu>(host); break;
      case eMenuType::OrbDescMenu: menu = std::make_unique<COrbDescWindow>(); break;
      case eMenuType::Cross: menu = std::make_unique<CCrossMenu>(*this, host); break;
      case eMenuType::PartnerMenu: menu = std::make_unique<CPartnerMenu>(actions, host); break;
      case eMenuType::ResultSummaryMenu: menu = std::make_unique<CResultSummaryMenu>(*this, host); break;
      case eMenuType::StorageService: menu = std::make_unique<CStorageServiceMenu>(*this); break;
      case eMenuType::Storage: menu = std::make_unique<StorageMenu>(*this); break;
      case eMenuType::MerchandiseMenu: menu = std::make_unique<CMerchandiseMenu>(*this, host); break;
      case eMenuType::RestoreComputer: menu = std::make_unique<CRestoreComputerMenu>(*this, actions, host); break;
      case eMenuType::CashBox: menu = std::make_unique<CashBoxMenu>(); break;
      case eMenuType::DwimbleBox: menu = std::make_unique<DwimbleBoxMenu>(); break;
      case eMenuType::RouteSelect: menu = std::make_unique<RouteSelectMenu>(host); break;
      case eMenuType::PartnerRoute: menu = std::make_unique<PartnerRouteMenu>(*this, host); break;
      case eMenuType::ExtraRoute: menu = std::make_unique<ExtraRouteMenu>(*this, host); break;
      case eMenuType::FloorSelectMenu: menu = std::make_unique<CFloorSelectMenu>(host); break;
      case eMenuType::ObbertFusion: menu = std::make_unique<ObbertFusionMenu>(); break;
      case eMenuType::VendalmoorChronicles:
        menu = std::make_unique<VendalmoorChroniclesMenu>(nullptr, host.routes);
        break;
      case eMenuType::DictionarycMenu: menu = std::make_unique<DictionaryMenu>(); break;
      case eMenuType::PazzleSelectMenu: menu = std::make_unique<PazzleSelectMenu>(*this, host); break;
      case eMenuType::GachaListMenu: menu = std::make_unique<GachaListMenu>(this); break;
      case eMenuType::QuelsworthPasswordMenu: menu = std::make_unique<QuelsworthPasswordMenu>(host); break;
      // Types without a case above get a placeholder, so no slot is empty after the loop.
      default: menu = std::make_unique<PlaceholderMenu>(type, host); break;
    }
  }
  return true;
}

// The slot is chosen by the new menu's own type, not by the caller. Null comes back for a null
// menu, for a type outside the range (the menu passed in is then destroyed) and for a slot that
// was empty.
std::unique_ptr<Menu> DungeonMenuController::ReplaceMenu(std::unique_ptr<Menu> menu) {
  if (!menu) return nullptr;
  const int32_t index = MenuIndex(menu->GetMenuType());
  if (!IsMenuIndex(index)) return nullptr;
  Menu* old = menus_[static_cast<size_t>(index)].get();
  if (old != nullptr) {
    // Nothing may keep pointing at the menu that goes; an open one is closed
    // first, so what it changed on opening (the HUD hidden) is undone.
    if (current_ == old) {
      old->Close();
      current_ = nullptr;
    }
    if (previous_ == old) previous_ = nullptr;
    if (backTarget_ == old) backTarget_ = nullptr;
    // The entries are nulled instead of erased, so the history keeps its depth. Switch therefore
    // has to expect null entries.
    std::replace(history_.begin(), history_.end(), old, static_cast<Menu*>(nullptr));
  }
  // After the swap the parameter owns the old menu, and returning it passes that ownership to the
  // caller.
  std::swap(menus_[static_cast<size_t>(index)], menu);
  return menu;
}

// Reaches only the menus present now; one put in later by ReplaceMenu needs its own call.
void DungeonMenuController::SetContext(CActor* player) {
  for (const std::unique_ptr<Menu>& menu : menus_) {
    if (menu) menu->SetContext(player);
  }
}

// Call it after CreateMenus, as it finds the menus in their slots. The casts skip a slot that is
// empty or holds another class, such as a replacement of the same type.
void DungeonMenuController::SetRouteSource(const std::function<const RouteDesc*()>& route) {
  if (auto* stairs = dynamic_cast<StairMenu*>(GetMenu(eMenuType::Stair))) stairs->SetRouteSource(route);
  if (auto* configuration = dynamic_cast<ConfigurationMenu*>(GetMenu(eMenuType::Configuration))) {
    configuration->SetRouteSource(route);
  }
  if (auto* terminal = dynamic_cast<CRestoreComputerMenu*>(GetMenu(eMenuType::RestoreComputer))) {
    terminal->SetRouteSource(route);
  }
}

IAdvSettingsWindow* DungeonMenuController::GetStorySettingsWindow() const {
  auto* configuration = dynamic_cast<ConfigurationMenu*>(GetMenu(eMenuType::Configuration));
  return configuration != nullptr ? &configuration->GetStorySettings().ForStory() : nullptr;
}

// The type may come from a cast number, so the range is checked before the array is indexed. The
// controller keeps ownership of the menu returned.
Menu* DungeonMenuController::GetMenu(eMenuType type) const {
  const int32_t index = MenuIndex(type);
  return IsMenuIndex(index) ? menus_[static_cast<size_t>(index)].get() : nullptr;
}

// Opening while a visit is already open is just a Switch. Otherwise the minimap's state is noted
// before it is hidden: with a visible map flags_ goes from 0 to 0x2, and to 0x3 once the visit is
// marked open.
void DungeonMenuController::Open(int32_t index, int32_t parameter) {
  // Only the visit's first opening notes the minimap: later ones find it
  // hidden by the visit itself.
  if (!IsOpen()) {
    CDungeonMap* map = host_.map ? host_.map() : nullptr;
    // The bit can still be set from the previous visit, since EndSession clears only kVisitOpen.
    flags_ &= ~kMiniMapWasVisible;
    if (map != nullptr && map->IsMiniMapVisible()) flags_ |= kMiniMapWasVisible;
    if (map != nullptr) map->SetMiniMapVisible(false);
  }
  Switch(index, parameter);
  flags_ |= kVisitOpen;
}

// The old menu is closed before the new one opens. It stays in menus_, so Update goes on stepping
// its fade while its successor is already current.
void DungeonMenuController::Switch(int32_t index, int32_t parameter) {
  if (current_ != nullptr) current_->Close();
  // Going back takes the target's index and then removes it from the history. From A to B the
  // history is [null, A]; Back reopens A and leaves [null], so there is no further target. With no
  // target, Back goes through the other branch and is treated as an index.
  if (index == MenuCode::Back && backTarget_ != nullptr) {
    index = MenuIndex(backTarget_->GetMenuType());
    history_.pop_back();
    backTarget_ = history_.empty() ? nullptr : history_.back();
  } else {
    // A menu entered again from deeper down is not stacked twice.
    if (current_ != nullptr) {
      const eMenuType type = current_->GetMenuType();
      // Everything from the current menu's earlier entry onwards is cut off before it is pushed
      // again. With history [null, A, B] and A current once more, going on to C leaves [null, A],
      // so Back from C leads to A and not round through B. Null entries come from a first opening
      // or from ReplaceMenu.
      const auto found = std::find_if(history_.begin(), history_.end(),
                                      [type](const Menu* m) { return m != nullptr && m->GetMenuType() == type; });
      history_.erase(found, history_.end());
    }
    history_.push_back(current_);
    backTarget_ = current_;
  }
  // Set before the range check, so the menu just left stays known even when everything closes.
  previous_ = current_;
  // With no menu to enter, the history goes too, so the next opening starts without a way back.
  if (!IsMenuIndex(index)) {
    current_ = nullptr;
    backTarget_ = nullptr;
    history_.clear();
    return;
  }
  current_ = menus_[static_cast<size_t>(index)].get();
  if (current_ != nullptr) current_->Open(parameter);
}

// Only one of dialog, select list and current menu gets input in a frame, while the fades run in
// every case. The answer is worked out after all of that, so a menu closed in this frame still
// counts as visible until its fade is done.
bool DungeonMenuController::Update(float dt) {
  if (dialog_.IsShown()) {
    dialog_.Update(dt);
    dialog_.Poll();
  } else if (choiceActive_) {
    UpdateChoices(dt);
  } else if (current_ != nullptr) {
    const int32_t code = current_->Update(dt);
    // The menu may have switched the controller itself (and answered Stay).
    if (code != MenuCode::Stay && current_ != nullptr) Switch(code, current_->GetParameter());
  }
  int visible = 0;
  for (const std::unique_ptr<Menu>& menu : menus_) {
    // The state is tested first, so a closed menu is not stepped. The loop does not stop at the
    // first visible menu, because each fade needs its step.
    if (menu && menu->GetState() != MenuState::Closed && menu->StepFade(dt)) ++visible;
  }
  return current_ == nullptr && visible == 0 && !dialog_.IsShown() && !choiceActive_;
}

void DungeonMenuController::Draw() {
  for (const std::unique_ptr<Menu>& menu : menus_) {
    if (menu && menu->GetState() != MenuState::Closed) menu->Draw();
  }
  if (dialog_.IsShown()) dialog_.Draw();
  DrawChoices();
}

void DungeonMenuController::EndSession() {
  if (!IsOpen()) return;
  // The map is asked for again here, so the remembered state goes to the map the host names now,
  // which need not be the one that was hidden.
  if (CDungeonMap* map = host_.map ? host_.map() : nullptr) map->SetMiniMapVisible((flags_ & kMiniMapWasVisible) != 0);
  flags_ &= ~kVisitOpen;
}

void DungeonMenuController::ShowDialog(const std::string& text, int32_t kind, bool sounds, bool ownCancel, bool dim,
                                       bool cursorOnNo) {
  // The dialog is shown before the visit opens, and the index -1 then opens the visit without a
  // menu. When a visit is already open, its current menu stays and waits behind the dialog.
  dialog_.Show(text.c_str(), kind, sounds, cursorOnNo, ownCancel, dim);
  if (!IsOpen()) Open(-1, 0);
}

void DungeonMenuController::CloseDialog() {
  dialog_.Hide();
  EndSessionIfIdle();
}

void DungeonMenuController::EndSessionIfIdle() {
  if (current_ == nullptr && !dialog_.IsShown() && !choiceActive_) EndSession();
}

// The old result and list are cleared first, so a call without usable strings leaves no earlier
// answer behind. The result counts only the strings kept: with "a", "" and "b", choosing "b" gives
// 1, not 2.
void DungeonMenuController::ShowNameInput(const std::vector<std::string>& strings) {
  choiceResult_ = kNoChoice;
  choices_.Clear();
  choiceActive_ = false;
  for (const std::string& text : strings) {
    if (text.empty()) continue;
    if (choices_.GetCount() >= ChoiceWindow::MaxOptions) break;
    choices_.Add(text.c_str());
  }
  if (choices_.GetCount() == 0) return;
  choices_.Show();
  // Keys still held from the step that brought up the list must not act on it at once.
  LockKeysUntilReleased();
  choiceActive_ = true;
  if (!IsOpen()) Open(-1, 0);
}

void DungeonMenuController::CloseNameInput() {
  choices_.Clear();
  choiceActive_ = false;
  EndSessionIfIdle();
}

// A decision takes effect in two steps: once decided, the list takes no more keys, and the result
// is stored only when the list reports that it has finished.
void DungeonMenuController::UpdateChoices(float dt) {
  choices_.Update(dt);
  if (choices_.IsDecided()) {
    if (choices_.IsFinished()) {
      // The cursor is read before CloseNameInput, which clears the list.
      choiceResult_ = choices_.GetCursor();
      CloseNameInput();
    }
    return;
  }
  if (GameServices::getInstance().keys == nullptr) return;
  // Closing from here leaves choiceResult_ at the kNoChoice set by ShowNameInput, which is how a
  // cancel is told from a choice.
  if (UpdateChoiceKeys(choices_, SoundDecide)) CloseNameInput();
}

void DungeonMenuController::DrawChoices() {
  if (!choiceActive_) return;
  DrawMenuHelpText(GameServices::getInstance().sprites, GetConstText(kSelectHelpText), 0);
  choices_.Draw();
}

bool DungeonMenuController::HasAnyRequest() const {
  return std::any_of(menus_.begin(), menus_.end(), [](const std::unique_ptr<Menu>& m) { return m && m->HasRequest(); });
}

void DungeonMenuController::ClearRequests() {
  for (const std::unique_ptr<Menu>& menu : menus_) {
    if (menu) menu->ClearRequest();
  }
}

void DungeonMenuController::SetConfigSubWindowHidden(bool hidden) {
  if (auto* configuration = dynamic_cast<ConfigurationMenu*>(GetMenu(eMenuType::Configuration))) {
    configuration->SetSubWindowHidden(hidden);
  }
}
