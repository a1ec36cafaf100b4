/*
 * Drives a departure as a small state machine split over two calls. Update moves from the
 * selection to the questions and puts up the dialog; StepFade reads the dialog's answer and sets
 * the next state. A Yes about the pack leads on to the warehouse check, a Yes there to Apply, and
 * a No back to the selection. Nothing of the party or the next dungeon is written before Update
 * reaches Apply.
 */
#include "game/menu/partnerroutemenu.h"

#include <string>
#include <utility>

#include "engine/graphics/ispritedraw.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeon.h"
#include "game/files/textkeyhash.h"
#include "game/menu/dialogwindow.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamedata.h"
#include "game/ui/uiservices.h"

PartnerRouteMenu::PartnerRouteMenu(DungeonMenuController& controller, DungeonMenuHost host)
    : PartnerChoiceList(controller, std::move(host)) {}

void PartnerRouteMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  routeIndex_ = parameter;
  state_ = Choosing;
  route_ = FindRoute(parameter, "PartnerRouteMenu");
  // The menu still counts as opened; the null route makes the next Update return CloseAll.
  if (route_ == nullptr) return;
  FillCandidates(*route_);
  StartSelection(*route_);
}

void PartnerRouteMenu::Close() {
  // The textures are held only while the menu is open; the next Open fetches them again.
  ReleasePortraits();
  HideSelection();
  Menu::Close();
}

int32_t PartnerRouteMenu::Update(float dt) {
  if (route_ == nullptr) return MenuCode::CloseAll;
  UpdateStorage(dt);
  DungeonMenuController& menus = GetController();
  switch (state_) {
    case Choosing: {
      if (!IsSelectionDone()) return MenuCode::Stay;
      HideSelection();
      TakeChoice();
      if (chosenPlayer_ == -1) return MenuCode::CloseAll;
      returnState_ = Choosing;
      const CarriedCheck check = CheckCarried(*route_);
      // With nothing to ask about the pack, the state still goes through AskWarehouse, so that
      // check is not skipped.
      state_ = check == CarriedCheck::EmptyHanded    ? AskEmptyHanded
               : check == CarriedCheck::OverCapacity ? AskOverCapacity
                                                     : AskWarehouse;
      return MenuCode::Stay;
    }
    case AskOverCapacity:
    case AskEmptyHanded:
      // Update comes back here while the question waits, so the dialog is put up only if none is
      // shown.
      if (!menus.GetDialog().IsShown()) {
        AskRouteQuestion(menus, GetHost(),
                         state_ == AskOverCapacity ? "partner_route_menu_pszTextLiteral_4"
                                                   : "partner_route_menu_pszTextLiteral_5");
      }
      return MenuCode::Stay;
    case AskWarehouse:
      if (IsWarehouseNearlyFull()) {
        // The empty host gives no zone name, so the text is shown unformatted.
        if (!menus.GetDialog().IsShown()) AskRouteQuestion(menus, {}, kRouteWarehouseWarning);
        return MenuCode::Stay;
      }
      // With room in the warehouse no question is needed and the departure happens in this same
      // call.
      [[fallthrough]];
    case Apply:
    default:
      PlayRouteDeparture();
      ApplyParty();
      if (GameData* game = GameServices::getInstance().gameData) game->currentDungeon = static_cast<uint16_t>(routeIndex_);
      if (GetHost().setOutcome) GetHost().setOutcome(eGameFlags::NextDungeon);
      state_ = Apply;
      return MenuCode::CloseAll;
  }
}

bool PartnerRouteMenu::StepFade(float dt) {
  StepSelection(dt);
  DungeonMenuController& menus = GetController();
  const int32_t answer = menus.GetDialog().IsShown() ? menus.GetDialogResult() : DialogWindow::NoAnswer;
  // The state is tested too, so that an answer in a dialog shown during another state is left
  // alone.
  if (answer != DialogWindow::NoAnswer && (state_ == AskOverCapacity || state_ == AskEmptyHanded || state_ == AskWarehouse)) {
    // Closed before the state changes, because Update asks the next question only when no dialog
    // is shown.
    menus.CloseDialog();
    if (answer == DialogWindow::First) {
      if (state_ == AskWarehouse) returnState_ = AskWarehouse;
      state_ = state_ == AskWarehouse ? Apply : AskWarehouse;
    } else {
      // Update sets returnState_ to Choosing before the first question, so a No to either question
      // shows the selection again.
      state_ = returnState_;
      ShowSelection();
    }
  }
  return Menu::StepFade(dt);
}

void PartnerRouteMenu::Draw() {
  Orrin::Graphics::IOrrinSpriteDraw* sprites = GameServices::getInstance().sprites;
  if (sprites == nullptr) return;
  const float fade = GetFade();
  const Orrin::Graphics::Rect screen{0, 0, 1280, 720};
  // The dimming follows the fade: at a fade of 0.5 the black has an alpha of 0.35.
  sprites->fillRect(vx::Color{0.0f, 0.0f, 0.0f, 0.7f * fade}, &screen);
  sprites->setColor(1.0f, 1.0f, 1.0f, fade);
  DrawSelection();
  // The draw colour is shared, so it is put back to opaque white; otherwise later drawing would
  // keep this menu's fade.
  sprites->setColor(1.0f, 1.0f, 1.0f, 1.0f);
}
