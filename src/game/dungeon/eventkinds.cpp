/*
 * Runs a floor's script, menu, question and teleport events. Each kind sets off its scene or
 * window in Start and then polls in Update until that has ended, so the event itself never blocks
 * a frame. Scripts, stories, menus and callbacks come from the shared EventHost, and a missing one
 * lets the event end instead of waiting forever. The script and teleport kinds own a coroutine
 * from Start until Finish, which their destructors also call.
 */
#include "game/dungeon/eventkinds.h"

#include <lua.hpp>

#include <vector>

#include "game/actor/actor.h"
#include "game/dictionaries/menutype.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonrelay.h"
#include "game/dungeon/floormenus.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/storyscenes.h"
#include "game/script/scriptmanager.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamedata.h"

namespace {

// The route menu's confirmation sound.
constexpr int kRouteConfirmSound = 0;

}  // namespace

bool IsAdventureBusy(const IStoryScenes* stories) { return stories != nullptr && stories->StoryRunning(); }

// A missing state or empty name answers false before Lua is asked, and so does a global of another
// type, such as a table, so no story is started on a value that is not a function.
bool IsLuaFunction(const ScriptManager* scripts, const std::string& name) {
  lua_State* L = scripts != nullptr ? scripts->GetState() : nullptr;
  return L != nullptr && !name.empty() && LuaGlobalType(L, LUA_GLOBALSINDEX, name.c_str()) == LUA_TFUNCTION;
}

// --- ScriptEvent ---

ScriptEvent::~ScriptEvent() { Finish(); }

bool ScriptEvent::Prepare() {
  scripts_ = EventHost::getInstance().scripts;
  stories_ = EventHost::getInstance().stories;
  return true;
}

void ScriptEvent::Start() {
  if (scripts_ == nullptr) return;
  coroutine_ = scripts_->CreateCoroutine();
  // The coroutine already exists here, so when the name is no function it stays unused until
  // Finish destroys it. The owner is then not stopped, and Update ends the event as soon as no
  // other story runs.
  if (coroutine_ == nullptr || !IsLuaFunction(scripts_, info_.firstText)) return;
  std::vector<ScriptValue> args;
  // The order of the list is the order of the arguments: mode 3 (TakeExp) with a levelGain of 1
  // and an expGain of 40 gives 1, then 40.
  switch (static_cast<ObjectEventMode>(info_.mode)) {
    case ObjectEventMode::TakeItem:  // also Talk on a cell
    case ObjectEventMode::UseItem:
    case ObjectEventMode::EquipItem:
    case ObjectEventMode::EquipLevelUp:
      StopOwner(false);
      args = {ScriptValue::FromInt(info_.itemCategory), ScriptValue::FromInt(info_.itemType)};
      break;
    case ObjectEventMode::TakeDamage: StopOwner(false); break;
    case ObjectEventMode::TakeExp:
      StopOwner(false);
      args = {ScriptValue::FromInt(info_.levelGain), ScriptValue::FromInt(info_.expGain)};
      break;
    default: break;  // OnCell and Actor: no arguments
  }
  // Every mode shows the owner standing here, so the cases above need only the stop message and
  // pass false.
  if (CActor* actor = OwnerActor()) actor->PlayStandAnim(actor->facing_);
  if (stories_ != nullptr) stories_->StartStory(coroutine_, info_.firstText.c_str(), args);
}

bool ScriptEvent::Update(float) { return !IsAdventureBusy(stories_); }

// Clearing the pointer makes a second call do nothing, which matters because the destructor calls
// this again after a normal end.
void ScriptEvent::Finish() {
  if (coroutine_ != nullptr && scripts_ != nullptr) scripts_->DestroyCoroutine(coroutine_);
  coroutine_ = nullptr;
}

// --- MenuEvent, RouteSelectEvent ---

MenuEvent::MenuEvent(IGameObj* owner, const EventInfo& info, int32_t menu, int32_t parameter)
    : IEventImpl(owner, info), menu_(menu), parameter_(parameter) {}

void MenuEvent::Start() {
  StopOwner(false);
  CActor* actor = OwnerActor();
  // With a dead or missing owner nothing opens, and Update ends the event once no menu visit is
  // under way.
  if (actor == nullptr || !actor->IsAlive()) return;
  actor->PlayStandAnim(actor->facing_);
  if (!CheckMenuNumber(menu_, "Menu event")) return;
  if (IFloorMenus* menus = EventHost::getInstance().menus) menus->Open(menu_, parameter_);
}

bool MenuEvent::Update(float) {
  IFloorMenus* menus = EventHost::getInstance().menus;
  if (menus == nullptr) return true;
  // Requests are cleared only after the whole visit has closed, not while a menu may still be
  // using them.
  if (menus->IsOpen()) return false;
  menus->ClearRequests();
  return true;
}

// Unlike MenuEvent::Start, this does not look at the owner's state: the menu opens for a null or
// dead owner too.
void RouteSelectEvent::Start() {
  StopOwner(true);
  if (IFloorMenus* menus = EventHost::getInstance().menus) menus->Open(menu_, parameter_);
}

bool RouteSelectEvent::Update(float) {
  IFloorMenus* menus = EventHost::getInstance().menus;
  if (menus == nullptr) return true;
  if (confirm_ < 1) return !menus->IsOpen();
  if (menus->GetDialogResult() != IFloorMenus::kFirstAnswer) return false;
  if (CSoundManager* sounds = GameServices::getInstance().sounds) sounds->playSe(kRouteConfirmSound);
  menus->CloseDialog();
  return true;
}

// --- ConfirmDialog ---

bool ConfirmDialog::Prepare() {
  menus_ = EventHost::getInstance().menus;
  return true;
}

void ConfirmDialog::Start() {
  // Without this, the key press that set off the event could also answer the question.
  HoldEventKeysUntilReleased();
  StopOwner(true);
  // Yes or No with sounds, the cursor on No; cancel counts as No.
  if (menus_ != nullptr) menus_->ShowDialog(info_.dialogText, IFloorMenus::kYesNoDialog, true, false, false, true);
}

bool ConfirmDialog::Update(float) {
  if (menus_ == nullptr) return true;
  const int32_t answer = menus_->GetDialogResult();
  if (answer == IFloorMenus::kFirstAnswer) {
    // The dungeon is stored before the outcome is set, so whatever reacts to NextDungeon finds the
    // new number. The cast keeps the low 16 bits.
    if (GameData* game = GameServices::getInstance().gameData) game->currentDungeon = static_cast<uint16_t>(info_.dialogValue);
    if (const auto& setOutcome = EventHost::getInstance().setOutcome) setOutcome(eGameFlags::NextDungeon);
    menus_->CloseDialog();
    return true;
  }
  // Any answer other than Yes closes the dialog and leaves dungeon and outcome alone.
  if (answer != IFloorMenus::kNoAnswer) {
    menus_->CloseDialog();
    return true;
  }
  return false;
}

// --- TeleporterEvent ---

TeleporterEvent::TeleporterEvent(const TeleporterInfo& info) : IEventImpl(nullptr, info) {
  // The base class keeps only the EventInfo part of the description, so the target must be saved
  // here. The relay is shared: a teleporter event built later overwrites it.
  DungeonRelay& relay = DungeonRelay::getInstance();
  relay.teleportFloorScript = info.GetDestination();
  info.GetPosition(relay.teleportColumn, relay.teleportRow);
  relay.teleportDirection = info.GetDirection();
}

TeleporterEvent::~TeleporterEvent() { Finish(); }

void TeleporterEvent::Start() {
  scripts_ = EventHost::getInstance().scripts;
  if (scripts_ == nullptr) return;
  coroutine_ = scripts_->CreateCoroutine();
  IStoryScenes* stories = EventHost::getInstance().stories;
  if (coroutine_ != nullptr && stories != nullptr && IsLuaFunction(scripts_, info_.firstText)) {
    stories->StartStory(coroutine_, info_.firstText.c_str(), {});
  }
}

// The scene must be over before the player is moved. Without a script to run, the teleport comes
// at the first Update that finds no story running.
bool TeleporterEvent::Update(float) {
  if (IsAdventureBusy(EventHost::getInstance().stories)) return false;
  if (const auto& teleport = EventHost::getInstance().teleport) teleport();
  return true;
}

void TeleporterEvent::Finish() {
  if (coroutine_ != nullptr && scripts_ != nullptr) scripts_->DestroyCoroutine(coroutine_);
  coroutine_ = nullptr;
}
