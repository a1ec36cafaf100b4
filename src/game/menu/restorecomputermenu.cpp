/*
 * Offers a short list of choices, asks about the picked one in a dialog of its own, and acts on a
 * Yes. Open builds the list and fixes the price; Update then follows answer_, reading the list
 * while it is Choosing and the dialog otherwise. A restore isn't done on the spot: TakeAnswer
 * checks the money and queues an action, and PlayHeal, called by that action, takes the payment
 * and fills the sequence with effects, sounds and heals. The price must therefore hold from Open
 * until the action has run.
 */
#include "game/menu/restorecomputermenu.h"

#include <memory>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/actor/actor.h"
#include "game/battle/battlecontext.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/dungeon.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/textformat.h"
#include "game/ui/hud/hudcontroller.h"
#include "game/ui/uiroot.h"
#include "game/ui/uiservices.h"
#include "vx/system/logging.h"

namespace {

using namespace Orrin::UI;

// Indexed by choice value in Open, and Decide reads the cursor back as the same value, so
// reordering these would put a label on another choice's action.
constexpr const char* kChoiceTexts[] = {
    "restore_computer_menu_pszRootSelectionString_0",
    "restore_computer_menu_pszRootSelectionString_1",
    "restore_computer_menu_pszRootSelectionString_2",
};
constexpr const char* kRestoreQuestion = "restore_computer_menu_kHealConfirmMessage_0";
constexpr const char* kMoneyShort = "restore_computer_menu_kHealConfirmMessage_1";
constexpr const char* kReturnQuestion = "restore_computer_menu_kReturnConfirmMessage_0";

// The shower over the player and the sparkle after it.
constexpr float kShowerScale = 8.1f;
constexpr float kShowerOffsetX = 50.0f;
constexpr float kShowerOffsetY = 6.0f;
constexpr int32_t kShowerBlendMode = 2;
constexpr float kSparkleScale = 2.0f;
constexpr float kSparkleOffsetX = 50.0f;
constexpr float kSparkleOffsetY = -20.0f;

}  // namespace

CRestoreComputerMenu::CRestoreComputerMenu(DungeonMenuController& controller, CActionManager* actions,
                                           DungeonMenuHost host)
    : controller_(controller), actions_(actions), host_(std::move(host)) {
  choices_.SetLowered();
}

// Works out to 1000, plus 100 for a living partner and 500 for a fallen one. Two partners with one
// alive give 4 * 500 - 400 = 1600; a player alone pays 1000. The sum is signed so that a living
// count too large for the partners ends at 0 instead of wrapping: 0 and 3 would give -200.
uint32_t CRestoreComputerMenu::RestoreCost(int partners, int living) {
  const int cost = (partners + 2) * 500 - living * 400;
  return cost > 0 ? static_cast<uint32_t>(cost) : 0u;
}

void CRestoreComputerMenu::SetHudHidden(bool hidden) const {
  if (HUDController* hud = host_.hud ? host_.hud() : nullptr) hud->SetHidden(hidden);
}

void CRestoreComputerMenu::Open(int32_t parameter) {
  Menu::Open(parameter);
  LockKeysUntilReleased();
  choices_.Clear();
  // The choices stand at the index of their Choice; at home the return is left out.
  const RouteDesc* route = route_ ? route_() : nullptr;
  // Leaving out the return by shortening the loop works because it is the last choice; the others
  // keep their indices.
  const int32_t offered = route != nullptr && route->stronghold ? ReturnHome : ReturnHome + 1;
  for (int32_t choice = Shop; choice < offered; ++choice) choices_.Add(GetConstText(kChoiceTexts[choice]));
  choices_.Show();
  int partners = 0;
  int living = 0;
  if (CDungeonMap* map = host_.map ? host_.map() : nullptr) {
    for (const CActor* partner : map->GetFriends()) {
      // The friends list can contain the player, who is already covered by the base price.
      if (partner == nullptr || partner == player_) continue;
      ++partners;
      if (partner->IsAlive()) ++living;
    }
  }
  // Kept for the whole visit, so the question, the money check and the payment all use the same
  // amount.
  cost_ = RestoreCost(partners, living);
  answer_ = Choosing;
  dialog_.Hide();
  SetHudHidden(true);
}

void CRestoreComputerMenu::Close() {
  SetHudHidden(false);
  dialog_.Hide();
  Menu::Close();
}

// The list is animated here, apart from its keys, which Update reads.
bool CRestoreComputerMenu::StepFade(float dt) {
  choices_.Update(dt);
  return Menu::StepFade(dt);
}

void CRestoreComputerMenu::Draw() {
  if (!IsOpen()) return;
  choices_.Draw();
  if (dialog_.IsShown()) dialog_.Draw();
}

void CRestoreComputerMenu::Ask(const char* text, int32_t kind) {
  // Sounds on, the cursor on No, cancel answers No, no shade.
  dialog_.Show(text, kind, true, true, false, false);
  answer_ = kind == DialogWindow::Ok ? Notice : Asking;
}

int32_t CRestoreComputerMenu::Update(float dt) {
  // Once a question or notice is up, the list gets no more keys.
  if (answer_ != Choosing) return TakeAnswer(dt);
  if (choices_.IsDecided()) {
    // The keys wait for the confirmation to play out.
    if (!choices_.IsFinished()) return MenuCode::Stay;
    return Decide();
  }
  return UpdateChoiceKeys(choices_, kConfirmSound) ? MenuCode::CloseAll : MenuCode::Stay;
}

int32_t CRestoreComputerMenu::Decide() {
  choices_.Hide();
  // The cursor is read before Clear empties the list.
  const int32_t choice = choices_.GetCursor();
  choices_.Clear();
  switch (choice) {
    // The shop asks nothing, so answer_ stays Choosing and the controller is told to open the
    // other menu.
    case Shop: controller_.Open(eMenuType::MerchandiseMenu, 0); return MenuCode::Stay;
    case Restore: Ask(FormatConstText(kRestoreQuestion, {cost_}).c_str(), DialogWindow::YesNo); break;
    case ReturnHome: Ask(GetConstText(kReturnQuestion), DialogWindow::YesNo); break;
    default: return MenuCode::CloseAll;
  }
  // The question stands for the choice it asks about.
  lastChoice_ = choice;
  return MenuCode::Stay;
}

int32_t CRestoreComputerMenu::TakeAnswer(float dt) {
  dialog_.Update(dt);
  dialog_.Poll();
  const int32_t answer = dialog_.GetResult();
  if (answer == DialogWindow::NoAnswer) return MenuCode::Stay;
  dialog_.Hide();
  // A notice closes on any answer: a cancel on it must not leave the menu
  // waiting for an OK.
  if (answer_ == Notice || answer != DialogWindow::First) return MenuCode::CloseAll;
  if (lastChoice_ == ReturnHome) {
    if (host_.setOutcome) host_.setOutcome(eGameFlags::Return);
    return MenuCode::CloseAll;
  }
  const GameData* game = GameServices::getInstance().gameData;
  // Checked after the Yes, so a player short of money still sees the price. The notice sets
  // answer_ to Notice, and the next answer closes the menu.
  if (game == nullptr || game->moneyCarried < cost_) {
    Ask(GetConstText(kMoneyShort), DialogWindow::Ok);
    return MenuCode::Stay;
  }
  CActionManager* actions = actions_;
  if (actions == nullptr) {
    VX_LOG_WARNING << "Restore computer: no action manager takes the restore; nothing is paid or restored";
    return MenuCode::CloseAll;
  }
  // The action holds a plain pointer to this menu and may run after Update has returned, so the
  // menu and its player_ must outlast it. Nothing is paid before PlayHeal, which is why a refused
  // action costs nothing.
  auto action = std::make_unique<CCmdAction<CRestoreComputerMenu>>(
      nullptr, this, [](CRestoreComputerMenu* menu, CCommandController& sequence, void*) {
        return menu->PlayHeal(sequence);
      });
  if (actions->Add(std::move(action)) == ActionAdded::Refused) {
    VX_LOG_WARNING << "Restore computer: the action manager refused the restore; nothing is paid or restored";
  }
  return MenuCode::CloseAll;
}

bool CRestoreComputerMenu::PlayHeal(CCommandController& sequence) {
  // Tested before the payment, so returning here leaves the money untouched.
  if (player_ == nullptr) {
    VX_LOG_WARNING << "Restore computer: no player to restore; nothing is paid or restored";
    return false;
  }
  if (GameData* game = GameServices::getInstance().gameData) {
    // The money is read again because it was checked in an earlier step. If it has since dropped
    // below the price, it ends at 0: 800 held against 1300 leaves 0, not a wrapped or negative
    // sum.
    game->moneyCarried = game->moneyCarried >= cost_ ? game->moneyCarried - cost_ : 0;
  }
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // The effects are decoration: without an object manager or an effect they are skipped, and the
  // sounds and heals still go into the sequence.
  if (CEffect* shower = objects != nullptr ? objects->CreateEffect(kShowerEffect) : nullptr) {
    shower->scaling_ = {kShowerScale, kShowerScale};
    shower->pixelOffset_ = {kShowerOffsetX, kShowerOffsetY};
    shower->blendMode_ = kShowerBlendMode;
    shower->SetPoints(player_->GetPoints());
    shower->SetFollowed(player_);
    auto* step = sequence.Emplace<CCmdPlayEffect>(shower, false, 0.0f, CCmdPlayEffect::UntilPlayedOut);
    if (step != nullptr) step->SetFollowed(player_);
  }
  sequence.Emplace<CCmdPlaySE>(kShowerSound, 0.0f);
  // The shower's length is the time given to the sparkle, its sound and the heals, where the
  // shower and its own sound get 0.
  const float later = CEffect::GetDuration(kShowerEffect);
  if (CEffect* sparkle = objects != nullptr ? objects->CreateEffect(kSparkleEffect) : nullptr) {
    sparkle->scaling_ = {kSparkleScale, kSparkleScale};
    sparkle->pixelOffset_ = {kSparkleOffsetX, kSparkleOffsetY};
    sparkle->SetPoints(player_->GetPoints());
    sparkle->SetFollowed(player_);
    auto* step = sequence.Emplace<CCmdPlayEffect>(sparkle, false, later, CCmdPlayEffect::UntilPlayedOut);
    if (step != nullptr) step->SetFollowed(player_);
  }
  sequence.Emplace<CCmdPlaySE>(kSparkleSound, later);
  // A full restore of everyone: the player first, then each partner.
  sequence.PushFixedHeal(nullptr, player_, eAttackType::Skill, kRestoreSkill, player_->maxHp_, later, false);
  if (CDungeonMap* map = host_.map ? host_.map() : nullptr) {
    for (CActor* partner : map->GetFriends()) {
      // Fallen partners aren't skipped, matching the price, which charges more for them. The
      // player is, having been healed above.
      if (partner == nullptr || partner == player_) continue;
      sequence.PushFixedHeal(nullptr, partner, eAttackType::Skill, kRestoreSkill, partner->maxHp_, later, false);
    }
  }
  return true;
}
