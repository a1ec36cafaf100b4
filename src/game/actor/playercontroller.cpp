// The player's controller: keys to actions in the ordinary state, the
// direction mode, the attack key, talking, barrages, the time limit and the
// level setter. Running, the dash and the turn upkeep are in
// playerrunning.cpp.
#include "game/actor/playercontroller.h"
#include "game/actor/playercontrolshared.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "engine/input/gamepaddevice.h"
#include "engine/input/virtualkey.h"
#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorstatus.h"
#include "game/actor/attackmethod.h"
#include "game/actor/experience.h"
#include "game/actor/playerkeys.h"
#include "game/condition/condition.h"
#include "game/condition/conditionkind.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelogview.h"
#include "game/dungeon/eventinfo.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/orbdata.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/sound/voicetables.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace Key = GameKey;

// Created on the first call and kept until the process ends. Its hooks may be unset: the code
// below tests a hook before calling it, and an unset one falls back to a default or leaves that
// feature out.
PlayerControlServices& PlayerControlServices::getInstance() {
  static PlayerControlServices services;
  return services;
}

namespace {

using playercontrol::PlaySe;
using playercontrol::Services;
using State = ePlayerInputState;

// Menus the keys open (eMenuType).
// Sound effects: the menu and tactics confirmation, the barrage switch.
constexpr int32_t kSeConfirm = 0;
constexpr int32_t kSeBarrageSwitch = 93;
// The effect set shown on a stronghold floor while something ahead can be talked to.
constexpr int32_t kTalkHintEffect = 345;
// The death of the time limit: its cause and skill numbers.
constexpr int32_t kTimeLimitAttackType = 18;
constexpr int32_t kTimeLimitSkillId = 2;
// A partner's talk answers from system voice group 14 without a table.
constexpr int kTalkVoiceGroup = 14;
// Tied to the split used by the status voice index; see the assertion in TalkVoiceSlot.
constexpr int kTalkHealthyPercent = 30;
// The foot-stepping wait's walking animation speed.
constexpr float kFootStepAnimSpeed = 3.0f;
// The barrage-selection stick's threshold.
constexpr float kStickThreshold = 0.9f;
constexpr int kStickPad = 1;
constexpr int kSelectionStick = 1;


const char kSilenceMessage[] = "const_g_szSilenceMessage_0";
const char kMuteMessage[] = "const_g_pszMuteMessage_2";
const char kBarrageNoPoints[] = "const_g_pszBarrageMessage_1";
const char kBarrageMisfire[] = "const_g_pszBarrageMessage_2";
const char kBarrageUnusable[] = "const_g_pszBarrageMessage_3";


void Log(const char* key, const std::string& name) { MessageLog::getInstance().AddMessage(FormatConstText(key, {name})); }

CActor* ActorOn(const CCell* cell) {
  return cell != nullptr ? static_cast<CActor*>(cell->GetObj(eGameObjType::Actor)) : nullptr;
}

// The landform on the cell when the player can use it with the attack key.
CLandform* UsableLandformOn(const CCell* cell) {
  CLandform* landform = LiveLandformOn(cell);
  return landform != nullptr && landform->GetImpl()->TakesActionKey() ? landform : nullptr;
}

bool IsShopkeeper(const CActor& actor) { return Services().isShopkeeper && Services().isShopkeeper(actor); }

// When a cell's event fires (eEventMode): on stepping, or by the action key.
constexpr auto kEventOnCell = static_cast<int32_t>(eEventMode::OnCell);
constexpr auto kEventTalk = static_cast<int32_t>(eEventMode::Talk);

// The mode of the cell's event; -1 for none.
int32_t CellEventMode(const CCell* cell) {
  return cell != nullptr && cell->GetEvent() != nullptr ? cell->GetEvent()->mode : -1;
}

void AddAction(std::unique_ptr<CAction> action) { CActionManager::GetInstance()->AddAction(std::move(action)); }

// The player's step queued as every mover's is: true unless the move
// refused it (Bind holds him).
bool AddStep(CActor& player, const CCell& to) {
  IActorImpl* behaviour = player.GetBehaviour();
  return behaviour != nullptr && behaviour->QueueStep(&to);
}

GameData* Game() { return GameServices::getInstance().gameData; }

// Called when a barrage is refused. The shot key is read as held, so without this the same refusal
// would be logged again on the next update.
void ResetHeldKeys() {
  if (Orrin::InputSystem::QzVirtualKey* keys = GameServices::getInstance().keys) keys->resetAllStates();
}

}  // namespace

CPlayerController::CPlayerController(CActor* actor) : IActorController(actor) {}

// Holding the dash key lets the player pass over items without taking them.
bool CPlayerController::IsAutoPickup() const { return !PlayerKeys::Down(Key::DUNGEON_DASH); }

int CPlayerController::DecideAttack(IActorImpl* behaviour) {
  return behaviour != nullptr && behaviour->FindTargetAndDecide() ? 1 : 0;
}

bool CPlayerController::Move(IActorImpl* behaviour) { return behaviour != nullptr && behaviour->MoveStep(); }

bool CPlayerController::Attack(IActorImpl* behaviour) {
  if (behaviour == nullptr) return false;
  // Stealth ends before a skill is chosen, so it is lost even when the attack then fails.
  if (actor_ != nullptr) actor_->conditions_.Remove(conditionkind::Type(eConditionType::Stealth));
  behaviour->ChooseSkill(false);
  return behaviour->PerformAttack();
}

// One update of the player's input. The handler for the current state returns -1 to stay in it, or
// the number of the next state. The result is true once the turn is committed, or when there is no
// actor to control, and false while input is still awaited. The time limit is tested after the
// handler and overrides whatever state it chose.
bool CPlayerController::UpdateInput(IActorImpl* behaviour, float) {
  if (actor_ == nullptr) return true;
  // Kept for the handlers, since AttackKey and FireBarrage take their attack methods from it.
  behaviour_ = behaviour;
  ShowArrowWishes();
  int result = -1;
  switch (state_) {
    case State::Ordinary: result = OrdinaryInput(); break;
    case State::DirectionMode: result = DirectionModeInput(); break;
    case State::Menu: result = MenuInput(); break;
    case State::InstantDash: result = DashStep(); break;
    case State::Committed: break;
  }
  // Each change of state also clears turned_, so the direction mode starts out with no turn
  // recorded.
  if (result >= 0) {
    state_ = static_cast<State>(result);
    turned_ = 0;
  }
  PlayerControlServices& services = Services();
  const int32_t limit = services.timeLimitMinutes ? services.timeLimitMinutes() : 0;
  // The limit is in minutes and the play time in seconds: a limit of 10 is reached at 600. The
  // 64-bit product cannot overflow, and timeUp_ lets the death be registered only once.
  if (limit > 0 && services.playSeconds && services.playSeconds() >= int64_t{limit} * 60 && !timeUp_) {
    timeUp_ = true;
    // Pending menu requests are dropped so that none outlives the turn the time limit has just
    // taken.
    if (services.screens) services.screens->ClearMenuRequests();
    state_ = State::Committed;
    RegisterOwnDeath(kTimeLimitAttackType, kTimeLimitSkillId);
  }
  if (state_ == State::Committed) {
    if (services.screens) services.screens->SetModeIconVisible(dashing_);
    // The hint must not stay on screen while the committed turn plays out.
    if (services.stopEffect) services.stopEffect(kTalkHintEffect);
    return true;
  }
  if (map_ != nullptr && map_->floorType_ == eFloorType::Stronghold) UpdateTalkHint();
  return false;
}

// The death is handed to a hook; without one nothing is registered, though the caller has already
// committed the turn.
void CPlayerController::RegisterOwnDeath(int32_t attackType, int32_t skillId) {
  if (!Services().registerDeath) return;
  DeadInfo info;
  info.victim = actor_;
  info.visible = 1;
  info.attackType = attackType;
  info.skillId = skillId;
  info.awardsExperience = 1;
  info.noRevival = 1;
  Services().registerDeath(info);
}

// Needs map_ to be set, which UpdateInput has tested. It runs on every uncommitted update on a
// stronghold floor, so the hint follows each turn of the player.
void CPlayerController::UpdateTalkHint() {
  const CCell* cell = map_->GetCellAt(actor_->GetPoints());
  const CCell* front = cell != nullptr ? cell->GetNeighbour(actor_->facing_) : nullptr;
  bool hint = false;
  if (front != nullptr) {
    const int32_t mode = CellEventMode(front);
    const CActor* other = ActorOn(front);
    // Either an event on the cell ahead or an actor there with an event of its own is enough to
    // show the hint.
    hint = mode == kEventOnCell || mode == kEventTalk ||
           (other != nullptr && other->GetEvent(0) != nullptr);
  }
  PlayerControlServices& services = Services();
  if (hint && services.showEffect) services.showEffect(kTalkHintEffect);
  if (!hint && services.stopEffect) services.stopEffect(kTalkHintEffect);
}

void CPlayerController::RestoreStandingAnims() {
  if (map_ == nullptr) return;
  const auto restore = [](CActor* actor) {
    if (actor == nullptr || actor->category_ == eActorCategory::Enemy || actor->category_ == eActorCategory::Boss) return;
    // There is one walking animation per direction, starting at Walk. Only that range is replaced,
    // so any other animation in progress is left to play.
    if (actor->curAnim_ >= AnimIndex::Walk && actor->curAnim_ < AnimIndex::Walk + DirectionCount) {
      actor->PlayStandAnim(actor->facing_);
    }
  };
  restore(actor_);
  for (CActor* partner : map_->GetFriends()) restore(partner);
}

void CPlayerController::Face(int direction) {
  if (direction < 0 || direction >= DirectionCount) return;
  // The standing animation is started only on a real change of direction, not each time a blocked
  // key is held.
  const bool changed = actor_->facing_ != direction;
  actor_->facing_ = direction;
  if (changed) actor_->PlayStandAnim(direction);
}

// Reads the keys in a fixed order of priority, and the first that applies takes the update: a run
// in progress, the release wait, the minimap, the foot-stepping wait, attack, barrage, direction
// mode, menus, shortcuts and last the movement. A key that applies but achieves nothing still
// keeps those after it from acting, and the actors are put back to standing.
int CPlayerController::OrdinaryInput() {
  PlayerControlServices& services = Services();
  using PlayerKeys::Down;
  using PlayerKeys::Pressed;
  const bool oblique = (Down(Key::DUNGEON_DIRECTION_SWITCH) && Down(Key::DUNGEON_INSTANT_DASH)) ||
                       Down(Key::DUNGEON_OBLIQUE_FIXED);
  const bool instant = Down(Key::DUNGEON_INSTANT_DASH) && !oblique;
  // oblique_ still holds the value of the previous update here; it is renewed further down. During
  // Confusion or Blind the icon is left as it is.
  if (!oblique_ && !actor_->HasCondition(eConditionType::Confusion) && !actor_->HasCondition(eConditionType::Blind) &&
      services.screens) {
    services.screens->SetModeIconVisible(instant);
  }
  // Letting go of the key clears both marks. An interrupted wait therefore does not resume until
  // the key has been released and pressed again.
  if (!Down(Key::DUNGEON_FOOT_STEPPING)) {
    waitHeld_ = false;
    waitInterrupted_ = false;
  }
  if (running_) return RunStep();
  // Until the direction keys are released every key below is ignored, so a direction still held
  // does not start a new step.
  if (waitRelease_) {
    if (PlayerKeys::Direction(false) < 0) waitRelease_ = false;
    return -1;
  }
  if (Pressed(Key::DUNGEON_MINIMAP_HIGHLIGHT)) return OpenMenu(eMenuType::MinimapAccent, false);
  oblique_ = oblique;
  if (oblique && services.screens) services.screens->SetModeIconVisible(false);
  SelectBarrageByStick();
  // HeldWait comes last in the test, so it is not called for an interrupted wait or at zero
  // satiety.
  if (Down(Key::DUNGEON_FOOT_STEPPING) && !waitInterrupted_ && actor_->satiety_ > 0 && HeldWait()) {
    actor_->SetAnim(AnimIndex::Walk + actor_->facing_);
    actor_->animSpeed_ = kFootStepAnimSpeed;
    return static_cast<int>(State::Committed);
  }
  if (Down(Key::DUNGEON_ATTACK)) {
    // A negative result means the key did nothing. The other keys are then skipped for this
    // update, so holding attack also prevents walking.
    const int result = AttackKey();
    if (result >= 0) return result;
  } else if (Down(Key::DUNGEON_BARRAGE_SHOT)) {
    if (FireBarrage(Game() != nullptr ? Game()->barrageKind : 0)) return static_cast<int>(State::Committed);
  } else if (!oblique && Down(Key::DUNGEON_DIRECTION_SWITCH) && !instant) {
    if (services.screens) services.screens->SetModeIconVisible(false);
    return static_cast<int>(State::DirectionMode);
  } else if (Down(Key::DUNGEON_CROSS_MENU)) {
    return OpenMenu(eMenuType::Cross, false);
  } else if (Pressed(Key::DUNGEON_OPTION_MENU)) {
    return OpenMenu(eMenuType::Configuration, true);
  } else if (const int shortcut = Shortcuts(); shortcut != kNoShortcut) {
    // A shortcut that was pressed but spent no turn gives -1, which differs from kNoShortcut:
    // movement is skipped for this update.
    if (shortcut >= 0) return shortcut;
  } else {
    const int result = Movement(PlayerKeys::Direction(false), instant);
    if (result >= 0) return result;
  }
  RestoreStandingAnims();
  return -1;
}

// The accented minimap leaves the message log and the mode icon alone; every other menu clears the
// one and hides the other. The return value puts the controller in the Menu state, where MenuInput
// waits for the screen to close.
int CPlayerController::OpenMenu(eMenuType menu, bool withSound) {
  PlayerControlServices& services = Services();
  if (services.screens) services.screens->OpenMenu(menu, 0);
  if (menu != eMenuType::MinimapAccent) {
    if (services.logView) services.logView->Clear();
    if (services.screens) services.screens->SetModeIconVisible(false);
  }
  if (withSound) PlaySe(kSeConfirm);
  return static_cast<int>(State::Menu);
}

int CPlayerController::MenuInput() {
  IPlayerScreens* screens = Services().screens;
  if (screens != nullptr && screens->MenuOpen()) {
    RestoreStandingAnims();
    return -1;
  }
  // A menu that started an action (or chose the stairs) has spent the turn.
  if (screens != nullptr && screens->MenuRequested()) {
    // Cleared here so that the same request cannot commit a second turn the next time a menu
    // closes.
    screens->ClearMenuRequests();
    return static_cast<int>(State::Committed);
  }
  return static_cast<int>(State::Ordinary);
}

int CPlayerController::Shortcuts() {
  if (PlayerKeys::RawDown(PlayerKeys::kLeftShift) || PlayerKeys::RawDown(PlayerKeys::kLeftControl)) {
    // The key state is recorded even though the presses are ignored. Otherwise a function key held
    // with the modifier would count as new once the modifier is released.
    UpdateFunctionKeys();
    return kNoShortcut;
  }
  const uint32_t pressed = UpdateFunctionKeys();
  // The lowest slot pressed wins and ends the search, so a tactics key pressed in the same update
  // is passed over.
  for (int slot = 0; slot < PlayerKeys::kBarrageShortcuts; ++slot) {
    if (!(pressed & (1u << slot))) continue;
    GameData* game = Game();
    const uint8_t selected = game != nullptr ? game->barrageKind : 0;
    // The selection is switched only while the shot is being set up and put back afterwards,
    // whether or not it was fired.
    if (game != nullptr) game->barrageKind = static_cast<uint8_t>(slot);
    const bool fired = FireBarrage(slot);
    if (game != nullptr) game->barrageKind = selected;
    return fired ? static_cast<int>(State::Committed) : -1;
  }
  for (int tactics = 0; tactics < PlayerKeys::kTacticsShortcuts; ++tactics) {
    // The tactics keys take the bits directly after the barrage slots.
    if (!(pressed & (1u << (PlayerKeys::kBarrageShortcuts + tactics)))) continue;
    PlayerControlServices& services = Services();
    if (services.setPartnerTactics && services.setPartnerTactics(tactics)) PlaySe(kSeConfirm);
    return -1;
  }
  return kNoShortcut;
}

uint32_t CPlayerController::UpdateFunctionKeys() {
  uint32_t down = 0;
  for (int i = 0; i < PlayerKeys::kBarrageShortcuts + PlayerKeys::kTacticsShortcuts; ++i) {
    if (PlayerKeys::RawDown(PlayerKeys::kF1 + i)) down |= 1u << i;
  }
  // Keeps only the keys that were up last time: with 0001 down before and 0101 now, the result is
  // 0100.
  const uint32_t pressed = down & ~functionKeysDown_;
  functionKeysDown_ = down;
  return pressed;
}

int CPlayerController::Movement(int direction, bool instant) {
  // In the oblique mode the even directions are dropped: direction 2 does nothing, while 3 goes
  // on.
  if (direction < 0 || (oblique_ && direction % 2 == 0)) return -1;
  CCell* cell = map_ != nullptr ? map_->GetCellAt(actor_->GetPoints()) : nullptr;
  if (cell == nullptr) return -1;
  CCell* next = cell->GetNeighbour(direction);
  // A swap needs both moves to be allowed, his into the other's cell and the other's into his. It
  // is tried before the dash, so a dash aimed at a neighbouring companion swaps places with it.
  if (CActor* other = ActorOn(next); other != nullptr && other != actor_ && CanSwapWith(*other) &&
                                     map_->CanMoveStep(next, cell, actor_, true) &&
                                     map_->CanMoveStep(cell, next, other, true)) {
    PlayerControlServices& services = Services();
    if (services.queueSwap) services.queueSwap(*actor_, *other);
    return static_cast<int>(State::Committed);
  }
  if (!oblique_ && instant) return StartDash(direction) ? static_cast<int>(State::Committed) : -1;
  const StepTaken step = TryStep(direction);
  const bool run = PlayerKeys::Down(Key::DUNGEON_DASH);
  // Held on his cell, a single step still spends the turn (he turned); a run
  // goes nowhere, so it ends and the turn is kept.
  if (step == StepTaken::No || (step == StepTaken::Held && run)) {
    StopRunning();
    return -1;
  }
  // The first step is already queued at this point; RunStep takes over from the next ordinary
  // update.
  if (run) StartRunning(direction);
  return static_cast<int>(State::Committed);
}

// Companions can be swapped with unless they are ghosts or excluded as targets. A shopkeeper gives
// way only while the dash key is held and nothing is left unpaid; without the hook nothing counts
// as owed.
bool CPlayerController::CanSwapWith(const CActor& other) const {
  const bool companion = (other.category_ == eActorCategory::Friend || other.category_ == eActorCategory::NonPlayer) &&
                         !other.HasStable(static_cast<int>(eStableState::Ghost)) && !other.IsExcludedAsTarget();
  if (companion) return true;
  if (!IsShopkeeper(other) || !PlayerKeys::Down(Key::DUNGEON_DASH)) return false;
  PlayerControlServices& services = Services();
  return !services.unpaidTotal || services.unpaidTotal() == 0;
}

// Tells three outcomes apart: No when no step was possible, Held when the move itself refused it,
// Yes when it was queued. Under Confusion the requested direction is ignored and one of the open
// neighbours is drawn instead. A blocked step still turns the player.
CPlayerController::StepTaken CPlayerController::TryStep(int direction) {
  CCell* cell = map_ != nullptr ? map_->GetCellAt(actor_->GetPoints()) : nullptr;
  if (cell == nullptr) return StepTaken::No;
  if (actor_->HasCondition(eConditionType::Confusion)) {
    std::vector<CCell*> open;
    for (int d = 0; d < DirectionCount; ++d) {
      CCell* next = cell->GetNeighbour(d);
      if (next != nullptr && map_->CanMoveStep(next, cell, actor_, false)) open.push_back(next);
    }
    if (open.empty()) {
      Face(GameRandom::Range(0, DirectionCount - 1));
      return StepTaken::No;
    }
    // The range includes both ends, hence the - 1: three open cells give an index from 0 to 2. The
    // list is known not to be empty here.
    CCell* chosen = open[static_cast<size_t>(GameRandom::Range(0, static_cast<int32_t>(open.size()) - 1))];
    return AddStep(*actor_, *chosen) ? StepTaken::Yes : StepTaken::Held;
  }
  CCell* next = cell->GetNeighbour(direction);
  if (next == nullptr || !map_->CanMoveStep(next, cell, actor_, false)) {
    Face(direction);
    return StepTaken::No;
  }
  return AddStep(*actor_, *next) ? StepTaken::Yes : StepTaken::Held;
}

bool CPlayerController::IsFriendly(const CActor& other) const {
  if (other.category_ == eActorCategory::Friend || other.category_ == eActorCategory::NonPlayer) return true;
  // A shopkeeper counts as friendly only while excluded as a target and, if the hook is set,
  // reported as peaceful. Otherwise the attack key strikes him.
  if (!IsShopkeeper(other) || !other.IsExcludedAsTarget()) return false;
  PlayerControlServices& services = Services();
  return !services.keeperPeaceful || services.keeperPeaceful(other);
}

// Decides what the attack key means from what lies ahead, in this order: a talk event, a usable
// landform, a friendly actor, then the basic attack. The first match settles it, so a talk event
// that cannot be queued does not turn into an attack. The result is Committed when something was
// started and -1 when the turn is kept.
int CPlayerController::AttackKey() {
  // The random turn has to come before the cell ahead is looked up, so that everything below acts
  // on the new direction.
  if (actor_->HasCondition(eConditionType::Confusion)) Face(GameRandom::Range(0, DirectionCount - 1));
  CCell* cell = map_ != nullptr ? map_->GetCellAt(actor_->GetPoints()) : nullptr;
  CCell* front = cell != nullptr ? cell->GetNeighbour(actor_->facing_) : nullptr;
  CActor* other = ActorOn(front);
  PlayerControlServices& services = Services();
  // Talking and landforms need a new press, while the basic attack also accepts a held key.
  // Holding it thus repeats attacks without starting the same talk again.
  const bool fresh = PlayerKeys::Pressed(Key::DUNGEON_ATTACK);
  if (CellEventMode(front) == kEventTalk) {
    if (!fresh || !services.queueEvent) return -1;
    return services.queueEvent(*actor_, *front->GetEvent(), nullptr) ? static_cast<int>(State::Committed) : -1;
  }
  // The landform under the player comes before the one in front.
  CLandform* usable = UsableLandformOn(cell);
  if (usable == nullptr) usable = UsableLandformOn(front);
  if (usable != nullptr) {
    if (!fresh) return -1;
    return usable->OnLandformHookA(actor_) ? static_cast<int>(State::Committed) : -1;
  }
  if (other != nullptr && IsFriendly(*other)) {
    // A friendly actor ahead blocks the attack even when no talk can start, as with a held key or
    // while time is stopped.
    if (!fresh || (GetFloorFlags() & FloorFlagTimeStopped) != 0) return -1;
    if (const EventInfo* own = other->GetEvent(0); own != nullptr) {
      return services.queueEvent && services.queueEvent(*actor_, *own, other) ? static_cast<int>(State::Committed) : -1;
    }
    return TalkTo(*other) ? static_cast<int>(State::Committed) : -1;
  }
  CAttackMethod* basic = behaviour_ != nullptr ? behaviour_->GetAttackMethod(0) : nullptr;
  if (basic == nullptr) return -1;
  if (other != nullptr) {
    // Set only when somebody is there. A swing at an empty cell leaves the previous record as it
    // was and does not end Stealth.
    attackedCell_ = front;
    attackedHandle_ = other->GetHandle();
    actor_->conditions_.Remove(conditionkind::Type(eConditionType::Stealth));
  }
  // other may be null: a swing at nothing is still queued and spends the turn.
  AddAction(std::make_unique<CAttackAction>(actor_, other, basic));
  return static_cast<int>(State::Committed);
}

// True only when a shop or a scripted talk was queued, which spends the turn. A partner's spoken
// answer returns false and costs nothing, and so does each refusal. The player's own Silence or
// Mute is tested first, before anything about the other actor changes.
bool CPlayerController::TalkTo(CActor& other) {
  if (actor_->HasCondition(eConditionType::Silence)) {
    Log(kSilenceMessage, actor_->GetLogName());
    return false;
  }
  if (actor_->HasCondition(eConditionType::Mute)) {
    Log(kMuteMessage, actor_->GetLogName());
    return false;
  }
  if (other.HasCondition(eConditionType::Sleep) || other.HasCondition(eConditionType::Hibernation)) return false;
  PlayerControlServices& services = Services();
  if (IsShopkeeper(other)) {
    actor_->conditions_.Remove(conditionkind::Type(eConditionType::Stealth));
    return services.queueShop && services.queueShop(*actor_, other);
  }
  // A talk script takes precedence over the spoken answer, whatever the actor's category.
  if (!other.GetTalkScript().empty()) return services.queueTalk && services.queueTalk(*actor_, other);
  if (other.category_ != eActorCategory::Friend && other.category_ != eActorCategory::NonPlayer) return false;
  // The partner turns to the player before its own Silence and Mute are tested, so it faces him
  // even when it cannot answer.
  other.facing_ = CDungeonMap::GetDirection(other.GetPoints(), actor_->GetPoints());
  other.PlayStandAnim(other.facing_);
  other.voice_.StopGroup(kTalkVoiceGroup);
  if (other.HasCondition(eConditionType::Silence)) {
    Log(kSilenceMessage, other.GetLogName());
    return false;
  }
  if (other.HasCondition(eConditionType::Mute)) {
    Log(kMuteMessage, other.GetLogName());
    return false;
  }
  // Reached only by a partner able to speak, so a silenced or mute one goes on dozing.
  other.conditions_.Remove(conditionkind::Type(eConditionType::Dozing));
  const bool voicesOff = services.talkVoiceDisabled && services.talkVoiceDisabled();
  // A null table, because voices are switched off or the actor type has none, leads to the system
  // voice below.
  const PartnerStatusVoices* table = voicesOff ? nullptr : FindPartnerStatusVoices(other.actorType_, 0);
  if (table != nullptr) {
    const int voice = table->voices[TalkVoiceSlot(other)];
    if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->stopVoice(voice);
    other.PlayVoice(voice);
  } else {
    other.voice_.StopGroup(kTalkVoiceGroup);
    other.PlaySystemVoice(kTalkVoiceGroup);
  }
  return false;
}

int CPlayerController::TalkVoiceSlot(const CActor& other) {
  PartnerState state{};
  state.health = other.hp_;
  state.maxHealth = other.maxHp_;
  state.underCondition14 = other.HasCondition(eConditionType::Berserk);
  // Stops at the first active bad condition, since one is enough to set the flag.
  for (int type = 0; type < ConditionTypeCount && !state.underBadCondition; ++type) {
    state.underBadCondition = Condition::IsBadType(type) && other.conditions_.IsActive(type);
  }
  // Breaks the build if the percentage above is changed on its own, without the index function it
  // describes.
  static_assert(kTalkHealthyPercent == 30, "the status voice index splits at 30 percent");
  return PartnerStatusVoiceIndex(state);
}

void CPlayerController::ShowArrowWishes() {
  IPlayerScreens* screens = Services().screens;
  if (screens == nullptr) return;
  using PlayerKeys::Down;
  const bool turning = Down(Key::DUNGEON_DIRECTION_SWITCH);
  // The fixed key, or turn and instant dash together, shows the diagonal arrows. This is the same
  // test that sets the oblique mode in OrdinaryInput, so keep the two in step.
  if ((turning && Down(Key::DUNGEON_INSTANT_DASH)) || Down(Key::DUNGEON_OBLIQUE_FIXED)) {
    screens->ShowDiagonalArrows(true);
    return;
  }
  screens->ShowDirectionArrows(turning && !Down(Key::DUNGEON_ATTACK) && !Down(Key::DUNGEON_BARRAGE_SHOT) &&
                               !PlayerKeys::Pressed(Key::DUNGEON_INSTANT_DASH));
}

// Changes the selected barrage by stick or button. The latch allows one change per push: a stick
// at -0.95 switches once, does nothing more at -0.5, and is ready again once it reaches 0 or
// crosses to the other side.
void CPlayerController::SelectBarrageByStick() {
  GameData* game = Game();
  const float x = PlayerKeys::StickX(kStickPad, kSelectionStick);
  if (stickLatch_ == 0) {
    if (x <= -kStickThreshold) {
      stickLatch_ = -1;
      // Adding 3 modulo 4 is one step back without going negative: 0 becomes 3, and 3 becomes 2.
      if (game != nullptr) game->barrageKind = static_cast<uint8_t>((game->barrageKind + 3) % 4);
      if (Services().screens) Services().screens->SwitchBarrageKind(0);
      PlaySe(kSeBarrageSwitch);
    } else if (x > kStickThreshold) {
      stickLatch_ = 1;
      if (game != nullptr) game->barrageKind = static_cast<uint8_t>((game->barrageKind + 1) % 4);
      if (Services().screens) Services().screens->SwitchBarrageKind(1);
      PlaySe(kSeBarrageSwitch);
    }
  } else if ((stickLatch_ < 0 && x >= 0.0f) || (stickLatch_ > 0 && x <= 0.0f)) {
    stickLatch_ = 0;
  }
  // The button does not go through the latch, so a stick push and a press in the same update each
  // move the selection.
  if (PlayerKeys::Pressed(Key::DUNGEON_BARRAGE_SWITCH)) {
    if (game != nullptr) game->barrageKind = static_cast<uint8_t>((game->barrageKind + 1) % 4);
    if (Services().screens) Services().screens->SwitchBarrageKind(1);
    PlaySe(kSeBarrageSwitch);
  }
}

// Every refusal comes before the points are taken, so a failed shot costs neither points nor the
// turn. The checks run from stock through the Misfire orb, a usable method and the method's own
// conditions to the place on the map; only then is the action queued.
bool CPlayerController::FireBarrage(int slot) {
  GameData* game = Game();
  if (behaviour_ == nullptr) return false;
  const uint32_t cost = actor_->BarrageSlotCost(behaviour_, slot);
  // Without game data the stock counts as 0, so any barrage with a cost is refused.
  const uint32_t stock = game != nullptr ? game->BarrageStock() : 0;
  const auto refuse = [](const char* text) {
    MessageLog::getInstance().AddMessage(FormatConstText(text, {}));
    ResetHeldKeys();
    return false;
  };
  if (stock < cost) return refuse(kBarrageNoPoints);
  if (actor_->FindEquipOrb(static_cast<int>(eOrbType::Misfire))) return refuse(kBarrageMisfire);
  const int count = behaviour_->GetAttackMethodCount();
  CAttackMethod* method = nullptr;
  if (!actor_->HasCondition(eConditionType::Sealed) && count > 0) {
    // Method 0 is the basic attack, so slot 0 maps to method 1. Slots past the end use the last
    // method: with three methods, slot 3 gives min(4, 2) = 2.
    method = behaviour_->GetAttackMethod(std::min(slot + 1, count - 1));
  }
  if (method == nullptr) return refuse(kBarrageUnusable);
  if (!method->CanUse(actor_)) {
    const char* own = method->GetUnusableMessage(actor_);
    return refuse(own != nullptr ? own : kBarrageUnusable);
  }
  IGameObj* target = nullptr;
  // Directional and untargeted methods go out with a null target. For the others the search may
  // also find nobody, and the shot is still fired and paid for.
  if (!method->IsDirectional() && !method->IsUntargeted()) {
    if (map_ == nullptr || map_->GetCellAt(actor_->GetPoints()) == nullptr) return refuse(kBarrageUnusable);
    target = FindBarrageTarget(*method);
  }
  // The unsigned difference cannot wrap, because a stock below the cost was refused above.
  if (game != nullptr) game->SetPower(stock - cost);
  AddAction(std::make_unique<CAttackAction>(actor_, target, method));
  return true;
}

// Needs a map and a cell under the player, both tested by FireBarrage. The shape of the method
// picks the search: the cell ahead, a walk along the facing, or the nearest fitting actor on the
// whole floor.
CActor* CPlayerController::FindBarrageTarget(CAttackMethod& method) const {
  const CCell* cell = map_->GetCellAt(actor_->GetPoints());
  if (method.reachShape_ == eReachShape::Adjacent) return ActorOn(cell->GetNeighbour(actor_->facing_));
  if (method.reachShape_ == eReachShape::Line) {
    const CCell* at = cell;
    // An actor the method cannot target does not end the walk; the search goes on behind it until
    // the range or the neighbours run out.
    for (int step = 0; step < method.range_; ++step) {
      at = at->GetNeighbour(actor_->facing_);
      if (at == nullptr) break;
      CActor* other = ActorOn(at);
      if (other != nullptr && method.CanTarget(actor_, other)) return other;
    }
    return nullptr;
  }
  CGameObjManager* objects = CGameObjManager::FindInstance();
  if (objects == nullptr) return nullptr;
  CActor* best = nullptr;
  int bestDistance = INT_MAX;
  for (IGameObj* obj : objects->GetList(eGameObjType::Actor)) {
    auto* other = static_cast<CActor*>(obj);
    if (other == actor_ || other->IsReleased() || !other->IsAlive()) continue;
    const bool playerSide = other->IsPlayerSide();
    const bool foe = other->category_ == eActorCategory::Enemy || other->category_ == eActorCategory::Boss;
    // A method for allies takes only the player's side, any other only enemies and bosses, so
    // neutral actors are never picked by this search.
    if (method.TargetsAllies() ? !playerSide : !foe) continue;
    if (!method.IsInReach(actor_, other) || !method.CanTarget(actor_, other)) continue;
    const int distance = CDungeonMap::GetDistance(actor_->GetPoints(), other->GetPoints());
    // Equal distances keep the actor that comes first in the object list.
    if (distance < bestDistance) {
      best = other;
      bestDistance = distance;
    }
  }
  return best;
}

// Turns the player on the spot while the direction key is held, without spending the turn. turned_
// records that he chose a direction himself; if he releases the key without having done so,
// AutoTurn picks one for him.
int CPlayerController::DirectionModeInput() {
  using PlayerKeys::Down;
  SelectBarrageByStick();
  if (const int direction = PlayerKeys::Direction(true); direction >= 0) {
    actor_->facing_ = direction;
    actor_->PlayStandAnim(direction);
    turned_ = 1;
  }
  if (Down(Key::DUNGEON_DIRECTION_SWITCH)) {
    // These keys are not acted on here. The switch to Ordinary lets OrdinaryInput handle them on
    // the next update if they are still held.
    const bool used = Down(Key::DUNGEON_ATTACK) || Down(Key::DUNGEON_BARRAGE_SHOT) ||
                      PlayerKeys::Pressed(Key::DUNGEON_INSTANT_DASH);
    return used ? static_cast<int>(State::Ordinary) : -1;
  }
  if (turned_ == 0 && !actor_->HasCondition(eConditionType::Blind)) AutoTurn();
  return static_cast<int>(State::Ordinary);
}

void CPlayerController::AutoTurn() {
  const CCell* cell = map_ != nullptr ? map_->GetCellAt(actor_->GetPoints()) : nullptr;
  if (cell == nullptr) return;
  const bool reveal = (GetFloorFlags() & FloorFlagRevealed) != 0;
  int facing = actor_->facing_;
  // Starts at 1, so the direction already faced is not examined. There is no early exit, and the
  // last match in turning order wins: facing 0 with foes at 2 and 5 ends at 5. With no match the
  // facing stays.
  for (int i = 1; i < DirectionCount; ++i) {
    const int direction = (actor_->facing_ + i) % DirectionCount;
    const CActor* other = ActorOn(cell->GetNeighbour(direction));
    if (other == nullptr || static_cast<int>(other->category_) < static_cast<int>(eActorCategory::NonPlayer)) continue;
    // StealthEx hides an actor from the turn in any case, plain Stealth only while the floor is
    // not revealed.
    if (other->HasCondition(eConditionType::StealthEx)) continue;
    if (other->HasCondition(eConditionType::Stealth) && !reveal) continue;
    facing = direction;
  }
  Face(facing);
}

namespace {

constexpr int64_t kMaxBaseHp = 999999999;

// Bounds a 64-bit product to a range that fits in 32 bits before it is narrowed, so a large bonus
// times many levels cannot wrap.
int32_t HpBound(int64_t value) { return static_cast<int32_t>(std::clamp(value, -kMaxBaseHp, kMaxBaseHp)); }

}  // namespace

// Sets the level, clamped to 0 and kMaxActorLevel, and brings maximum HP and experience into line
// with it. It returns an experience figure capped at INT_MAX, or 0 when there is no actor or the
// level does not change. The HP bonus is drawn at random, so going to the same level twice may
// give different HP.
int CPlayerController::SetLevel(int level) {
  if (actor_ == nullptr) return 0;
  CActor& player = *actor_;
  const int64_t old = player.level_;
  const int64_t now = std::clamp(level, 0, kMaxActorLevel);
  if (now == old) return 0;
  player.level_ = static_cast<int32_t>(now);
  const ActorStatusTable& table = ActorStatusTable::Instance();
  const std::array<uint16_t, 2> bonus = table.GetHpBonus(player.actorType_, player.rank_);
  // Below level 2 the base HP is rebuilt from the status table and the old base is dropped; from 2
  // upward the old base is adjusted. At level 1 the factor is 0, so no bonus is added.
  if (now < 2) {
    const ActorStatusData& status = table.GetStatus(player.actorType_, eActorCategory::Player, player.rank_);
    const int64_t base = int64_t{status.hp.Evaluate(static_cast<int>(now))} +
                         GameRandom::Range(HpBound((now - 1) * bonus[0]), HpBound((now - 1) * bonus[1]));
    player.baseMaxHp_ = static_cast<int32_t>(std::clamp<int64_t>(base, 1, kMaxBaseHp));
    player.RecalcMaxHp();
  } else {
    const int64_t base = player.baseMaxHp_;
    // The bounds scale with the number of levels gained: from 5 to 8 with a bonus of 3 to 5, the
    // draw is between 9 and 15.
    int64_t gain = GameRandom::Range(HpBound((now - old) * bonus[0]), HpBound((now - old) * bonus[1]));
    // Keeps base + gain between 0 and kMaxBaseHp; the next line then raises a 0 to 1.
    gain = std::clamp(gain, -base, kMaxBaseHp - base);
    player.baseMaxHp_ = static_cast<int32_t>(std::max<int64_t>(1, base + gain));
    player.RecalcMaxHp();
    // Current HP rises by the same gain, up to the maximum, so RecalcMaxHp has to run first. A
    // lower level adds nothing here.
    if (gain > 0) player.hp_ = static_cast<int32_t>(std::min<int64_t>(int64_t{player.hp_} + gain, player.maxHp_));
  }
  uint64_t answer = 0;
  if (now < old) {
    // A lowered level gets the most experience that still belongs to it: dropping to 5 leaves one
    // point short of level 6.
    player.exp_ = ExpForLevel(static_cast<uint32_t>(now + 1)) - 1;
    answer = player.exp_;
  } else {
    answer = ExpForLevel(static_cast<uint32_t>(now));
    // Experience already above the new level's threshold is kept, but the returned figure is the
    // threshold itself.
    player.exp_ = std::max(player.exp_, answer);
  }
  return static_cast<int>(std::min<uint64_t>(answer, INT_MAX));
}
