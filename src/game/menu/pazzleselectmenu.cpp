/*
 * Runs a puzzle pick as three stages split over two per-frame methods. Update watches the select
 * screen, raises the question and, once confirmed, starts the route; StepFade reads the dialog's
 * answer and moves the stage on or back. An empty entries_ doubles as the sign that opening
 * failed, which Update turns into closing everything. Start writes the choice into the game data
 * and the relay, then sets the visit's outcome.
 */
#include "game/menu/pazzleselectmenu.h"

#include <utility>

#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/menu/dialogwindow.h"
#include "game/menu/partnerchoicelist.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/pazzleselectscreen.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

PazzleSelectMenu::PazzleSelectMenu(DungeonMenuController& controller, DungeonMenuHost host)
    : controller_(controller), host_(std::move(host)), root_(new Orrin::UI::PazzleUIObject::PazzleSelectRoot()) {
  // The tree is given the node and root_ remains a plain pointer for direct calls; this class
  // never deletes it itself.
  tree_.SetRoot(root_);
  root_->Deactivate();
}

PazzleSelectMenu::~PazzleSelectMenu() = default;

const char* PazzleSelectMenu::QuestionKey(bool carrying) {
  return carrying ? "pazzle_select_menu_pszTextLiteral_1" : "pazzle_select_menu_pszTextLiteral_0";
}

void PazzleSelectMenu::Open(int32_t routeIndex) {
  Menu::Open(routeIndex);
  // Emptied before any early return, so a failed opening can't show the previous route's puzzles
  // and the first Update closes the menu.
  entries_.clear();
  routeIndex_ = routeIndex;
  stage_ = Choosing;
  // A visit closed under the list leaves the screen as it was: it starts afresh.
  root_->Deactivate();
  const RouteDescSet* routes = host_.routes ? host_.routes() : nullptr;
  if (routes != nullptr && routes->GetRoute(routeIndex) == nullptr) {
    VX_LOG_WARNING << "PazzleSelectMenu: route " << routeIndex << " is not among the " << routes->GetRouteCount()
                   << " routes of the table; the menu closes";
    return;
  }
  const GameData* game = GameServices::getInstance().gameData;
  const int32_t solved = game != nullptr ? game->vars.GetVar(PazzleDescTable::SolvedCountVariable(routeIndex)) : 0;
  // A missing or broken list is logged by the loader and leaves no entries.
  const bool read = PazzleDescTable::LoadForDungeon(routeIndex, solved, entries_);
  if (entries_.empty()) {
    if (read) VX_LOG_WARNING << "PazzleSelectMenu: route " << routeIndex << " lists no puzzles; the menu closes";
    return;
  }
  // The window receives the address of entries_, so the vector must not be refilled while the list
  // is in use.
  root_->GetSelectWindow()->SetEntries(&entries_);
  root_->SetTitleShown(game != nullptr && game->currentDungeon == 0);
  root_->Activate();
  LockKeysUntilReleased();
}

void PazzleSelectMenu::Close() {
  LockKeysUntilReleased();
  Menu::Close();
}

void PazzleSelectMenu::Start(const PazzleDesc& chosen) {
  if (GameData* game = GameServices::getInstance().gameData) {
    game->currentDungeon = static_cast<uint16_t>(routeIndex_);
    // The variable counts floors from one while the relay below counts from zero: a puzzle with
    // index 4 stores 5 here and 4 there.
    game->vars.SetVar(eGV::start_floor, chosen.index + 1);
    if (routeIndex_ == kRouteWithWren) game->SelectCharacter(kWrenActorType);
    if (routeIndex_ == PazzleDescTable::kPuzzleDungeon119) game->SelectCharacter(kRoute119ActorType);
  }
  // The dungeon enters the route on this floor, capped by the route's floor count.
  DungeonRelay::getInstance().pendingFloorIndex = static_cast<int16_t>(chosen.index);
  if (host_.setOutcome) host_.setOutcome(eGameFlags::NextDungeon);
}

int32_t PazzleSelectMenu::Update(float) {
  // Tested before the stage, because a failed Open still leaves the stage at Choosing with the
  // root inactive.
  if (entries_.empty()) return MenuCode::CloseAll;
  switch (stage_) {
    case Choosing: {
      if (!root_->IsDone()) return MenuCode::Stay;
      // Done without a chosen puzzle means the player left the list.
      if (root_->GetChosen() == nullptr) {
        root_->Deactivate();
        return MenuCode::CloseAll;
      }
      controller_.ShowDialog(GetConstText(QuestionKey(PartnerChoiceList::CarriesAnything(player_))), DialogWindow::YesNo, true, false, true, true);
      stage_ = Asking;
      return MenuCode::Stay;
    }
    // The answer is taken in StepFade, which moves the stage on, so there is nothing to do here
    // but keep the menu open.
    case Asking: return MenuCode::Stay;
    default: {
      if (const PazzleDesc* chosen = root_->GetChosen()) Start(*chosen);
      root_->Deactivate();
      return MenuCode::CloseAll;
    }
  }
}

bool PazzleSelectMenu::StepFade(float dt) {
  // The stage is tested too, since the dialog belongs to the controller and its result counts here
  // just while this menu's own question is up.
  if (stage_ == Asking && controller_.GetDialog().IsShown()) {
    const int32_t answer = controller_.GetDialogResult();
    if (answer == DialogWindow::First) {
      Orrin::UI::UIServices::getInstance().PlaySe(kStartSound);
      controller_.CloseDialog();
      stage_ = Confirmed;
    } else if (answer == DialogWindow::Second) {
      controller_.CloseDialog();
      // The list was done when the question came up, so it has to be made active again before
      // Choosing is resumed; otherwise Update would still find the old pick. The key lock keeps
      // the press that answered No from acting on the list.
      root_->ActivateSelectWindow();
      stage_ = Choosing;
      LockKeysUntilReleased();
    }
  }
  tree_.Update(dt);
  return Menu::StepFade(dt);
}

void PazzleSelectMenu::Draw() {
  if (!IsOpen() || entries_.empty()) return;
  // The root's alpha passes down the tree: each node draws at its parent's times its own.
  root_->SetAlpha(GetFade());
  tree_.Draw();
}
