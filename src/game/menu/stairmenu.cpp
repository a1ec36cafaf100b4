/*
 * Turns a staircase kind into a list of options and the player's pick into an outcome flag or, on
 * a fake staircase, a queued action. Open builds the list and asks; Update acts on the decision
 * while the stage is Choosing. Leaving and suspending move the stage to Confirming, where StepFade
 * polls the dialog: Yes ends in Done, No goes back to Choosing. Done makes Update close every
 * menu, and request_ is raised only where the pick was carried out, not on staying or cancelling.
 * The option under confirmation is not stored here but read again from the select root's result.
 */
#include "game/menu/stairmenu.h"

#include <array>
#include <memory>
#include <span>
#include <utility>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/files/textkeytables.h"
#include "game/item/stairimpl.h"
#include "game/menu/dungeonmenucontroller.h"
#include "game/services/gameservices.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/ui/commonselectroot.h"
#include "vx/system/logging.h"

namespace {

// The texts (Orrin::Tables::stair_menu_s_pszConfirmDialogText): option n
// shows entry n; entry 0 asks the usual question, entry 1 asks on a return
// staircase and confirms leaving, entry 2 confirms suspending.
constexpr int kUsualQuestion = 0;
constexpr int kReturnQuestion = 1;
constexpr int kConfirmLeave = 1;
constexpr int kConfirmSuspend = 2;

const char* StairText(int index) {
  return GetConstText(Orrin::Tables::stair_menu_s_pszConfirmDialogText[static_cast<size_t>(index)]);
}

// The choice of a kind: its question and its options in the order of adding
// (the last one stands at the top); -1 ends the list.
struct StairChoice {
  int question;
  std::array<int32_t, 4> options;
};

// The last option listed is the one under the cursor: a Return staircase shows GoOn at the top,
// then LeaveRoute, SuspendHere and Stay. Kinds without a case of their own, Fake among them, get
// the default list, so a fake staircase offers the same choice as an ordinary one.
StairChoice ChoiceOf(eStairType kind) {
  using S = StairMenu;
  switch (kind) {
    case eStairType::Return: return {kReturnQuestion, {S::Stay, S::SuspendHere, S::LeaveRoute, S::GoOn}};
    case eStairType::Reverse: return {kUsualQuestion, {S::Stay, S::GoBack, -1, -1}};
    case eStairType::Pazzle: return {kUsualQuestion, {S::Stay, S::LeaveRoute, S::GoOnPuzzle, -1}};
    default: return {kUsualQuestion, {S::Stay, S::SuspendHere, S::GoOn, -1}};
  }
}

}  // namespace

StairMenu::StairMenu(DungeonMenuController& controller, CActionManager* actions, DungeonMenuHost host)
    : controller_(controller), actions_(actions), host_(std::move(host)) {}

void StairMenu::SetContext(CActor* actor) {
  context_ = actor;
  parameter_ = 0;
  stage_ = Choosing;
  request_ = 0;
}

bool StairMenu::StepFade(float dt) {
  // The choice's tree first: a choice shown again after No must not take the
  // key that answered. The menus' updates wait while the dialog is shown;
  // their fades do not.
  const bool visible = SelectRootMenu::StepFade(dt);
  if (stage_ == Confirming && controller_.GetDialog().IsShown()) TakeConfirmation();
  return visible;
}

// A source that is missing or gives null only skips its own test, so with no game, route or map
// suspending stays allowed.
bool StairMenu::SuspendForbidden() const {
  const GameData* game = GameServices::getInstance().gameData;
  if (game != nullptr && game->vars.GetFlag(eGF::invalid_suspend)) return true;
  const RouteDesc* route = route_ ? route_() : nullptr;
  // The run's floor counts from 0 here: on a route of 10 floors, floor 9 is the last, as 9 + 1 ==
  // 10. Both sides are widened to 64 bits so that the addition cannot overflow and the comparison
  // does not mix signs.
  if (game != nullptr && route != nullptr && int64_t{game->run.floor} + 1 == int64_t{route->floorCount}) return true;
  const CDungeonMap* map = host_.map ? host_.map() : nullptr;
  return map != nullptr && map->floorType_ == eFloorType::Stronghold;
}

void StairMenu::Open(int32_t kind) {
  SelectRootMenu::Open(kind);
  parameter_ = kind;
  stage_ = Choosing;
  request_ = 0;
  // Checked before the cast to eStairType. With the stage at Done, the next Update closes the
  // menus without a question having been asked.
  if (kind < 0 || kind >= static_cast<int32_t>(eStairType::MaxStair)) {
    VX_LOG_WARNING << "Stair menu: staircase kind " << kind << " is not one of the "
                   << static_cast<int32_t>(eStairType::MaxStair) << " kinds; the menu closes";
    stage_ = Done;
    return;
  }
  // Settled once per opening; the list is not rebuilt if the conditions change while the menu is
  // up.
  suspendHidden_ = SuspendForbidden();
  const StairChoice choice = ChoiceOf(static_cast<eStairType>(kind));
  std::array<ChoiceOption, 4> options{};
  size_t count = 0;
  for (const int32_t option : choice.options) {
    if (option < 0) break;
    // Skipped rather than ending the list, so the options after it still appear: the default kind
    // then offers Stay and GoOn.
    if (option == SuspendHere && suspendHidden_) continue;
    options[count++] = {option, StairText(option)};
  }
  Ask(StairText(choice.question), std::span<const ChoiceOption>(options.data(), count));
}

int32_t StairMenu::Update(float) {
  if (stage_ == Choosing && root_->decided != 0) Decide(root_->result);
  return stage_ == Done ? MenuCode::CloseAll : MenuCode::Stay;
}

bool StairMenu::IsFake() const { return parameter_ == static_cast<int32_t>(eStairType::Fake); }

// A fake staircase is handled apart because it must not set an outcome flag: going on there only
// queues the vanishing, and the floor stays the same.
void StairMenu::Decide(int32_t option) {
  if (IsFake()) {
    if (option == GoOn) {
      QueueFakeStairVanish();
      request_ = 1;
      stage_ = Done;
    } else if (option == SuspendHere) {
      AskConfirmation(option);
    } else {
      stage_ = Done;
    }
    return;
  }
  switch (option) {
    case GoOn:
    case GoOnPuzzle:
    case GoBack:
      SetOutcome(option == GoBack ? eGameFlags::PrevFloor : eGameFlags::NextFloor);
      request_ = 1;
      stage_ = Done;
      break;
    case LeaveRoute:
    case SuspendHere: AskConfirmation(option); break;
    default: stage_ = Done; break;  // stay, or cancelled
  }
}

void StairMenu::AskConfirmation(int32_t option) {
  // Sounds on, cancel counts as No, no shade, the cursor on No.
  controller_.ShowDialog(StairText(option == LeaveRoute ? kConfirmLeave : kConfirmSuspend), DialogWindow::YesNo, true,
                         false, false, true);
  // Hiding must leave root_->result in place, since TakeConfirmation reads from it which option
  // was confirmed.
  root_->Hide();
  stage_ = Confirming;
}

// Does nothing until the dialog holds an answer, so it can be called every frame. First is Yes;
// every other answer, a cancel included, counts as No.
void StairMenu::TakeConfirmation() {
  const int32_t answer = controller_.GetDialogResult();
  if (answer == DialogWindow::NoAnswer) return;
  controller_.CloseDialog();
  if (answer == DialogWindow::First) {
    const int32_t option = root_->result;
    if (option == LeaveRoute) {
      // Leaving from a puzzle staircase counts as clearing the game, from any other kind as a
      // return.
      SetOutcome(parameter_ == static_cast<int32_t>(eStairType::Pazzle) ? eGameFlags::GameClear : eGameFlags::Return);
    } else if (option == SuspendHere) {
      if (IsFake()) {
        QueueFakeStairVanish();
      } else {
        SetOutcome(eGameFlags::Suspend);
      }
    }
    request_ = 1;
    stage_ = Done;
    root_->ResetResult();
  } else {
    // No: the same choice again, the cursor back on its top option.
    stage_ = Choosing;
    root_->Show();
    // Update acts on any nonzero decision while Choosing, so one left over here would bring the
    // dialog straight back.
    root_->ResetResult();
  }
}

void StairMenu::SetOutcome(uint32_t flags) {
  if (host_.setOutcome) host_.setOutcome(flags);
}

// Without an action manager nothing is queued, yet the callers still raise the request and finish.
// The action gets raw pointers to this menu and the actor, so both must outlive it.
void StairMenu::QueueFakeStairVanish() {
  CActionManager* actions = actions_;
  if (actions == nullptr) return;
  actions->AddAction(std::make_unique<CCmdAction<StairMenu, CActor>>(context_, this, &StairMenu::PlayFakeStairVanish));
}

bool StairMenu::PlayFakeStairVanish(CCommandController& sequence, CActor* actor) {
  if (actor == nullptr) return false;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // The smoke is optional: if no effect can be made, the sound and the removal are still queued.
  if (CEffect* smoke = objects ? objects->CreateEffect(static_cast<int>(eEffectType::Effect_LvUpSmoke)) : nullptr) {
    smoke->animSpeed_ = kVanishSpeed;
    smoke->scaling_ = {kVanishScale, kVanishScale};
    smoke->pixelOffset_ = {kVanishOffsetX, kVanishOffsetY};
    smoke->SetPoints(actor->GetPoints());
    sequence.Emplace<CCmdPlayEffect>(smoke, false, 0.0f, CCmdPlayEffect::UntilPlayedOut);
  }
  sequence.Emplace<CCmdPlaySE>(kVanishSound, 0.0f);
  CDungeonMap* map = host_.map ? host_.map() : nullptr;
  // The cell is looked up when the action runs, from where the actor stands then, not from the
  // staircase the menu was opened on.
  const CCell* cell = map != nullptr ? map->GetCellAt(actor->GetPoints()) : nullptr;
  auto* item = cell != nullptr ? static_cast<CItem*>(cell->GetObj(eGameObjType::Item)) : nullptr;
  const IItemImpl* impl = item != nullptr ? item->GetImpl() : nullptr;
  // The type number is compared with eStairType only once the category is known to be Stair. A
  // non-null item also implies a non-null map, which the call below needs.
  if (impl != nullptr && impl->IsCategory(eItemCategory::Stair) && impl->type_ == static_cast<int16_t>(eStairType::Fake)) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(map, &CDungeonMap::DestroyGameObj, static_cast<IGameObj*>(item)),
                                       0.0f);
  }
  return true;
}
