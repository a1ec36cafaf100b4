#pragma once
// CPlayerController: the player actor's controller. In the player phase the
// turn cycle asks UpdateInput every frame until it answers true; in between
// the controller reads the game's virtual keys and turns them into one
// action (a step, a swap, an attack, an event, a talk, a barrage, a wait) or
// a menu. It also runs the player's runs along corridors and instant dashes,
// and at the turn's moments the hunger, starvation and regeneration upkeep.
//
// What it asks of the dungeon visit around it (menus and HUD through
// IPlayerScreens, the dungeon's rules, sounds, the events' and the shop's
// actions) comes through PlayerControlServices; an absent hook answers as a
// visit without it. The keys come from GameServices::keys. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/actor/actorcontroller.h"
#include "game/dictionaries/menutype.h"

class CAttackMethod;
class CCell;
class MessageLogView;
struct DeadInfo;
struct EventInfo;

// The input states of the player's turn.
enum class ePlayerInputState : int32_t {
  Ordinary = 0,     // keys become actions
  DirectionMode = 1,  // turning in place while the direction switch is held
  Menu = 2,         // a menu is open; its close decides
  InstantDash = 3,  // one step of the instant dash per turn
  Committed = 4,    // the turn's action is queued
};

// What the controller asks of the floor's menus and HUD; the screens
// implement it, so that the controller does not see them.
class IPlayerScreens {
 public:
  virtual ~IPlayerScreens() = default;
  virtual void OpenMenu(eMenuType menu, int32_t parameter) = 0;
  virtual bool MenuOpen() const = 0;
  // A menu asked for an action or the stairs (which spends the turn).
  virtual bool MenuRequested() const = 0;
  virtual void ClearMenuRequests() = 0;
  // The HUD's dash-mode icon, direction arrows (all eight, or the diagonal
  // set of the oblique step) and the barrage switch (1 forwards, 0 back).
  virtual void SetModeIconVisible(bool visible) = 0;
  virtual void ShowDirectionArrows(bool show) = 0;
  virtual void ShowDiagonalArrows(bool show) = 0;
  virtual void SwitchBarrageKind(int32_t direction) = 0;
};

struct PlayerControlServices {
  IPlayerScreens* screens = nullptr;
  MessageLogView* logView = nullptr;
  // The current dungeon's time limit in minutes (0: none) and the run's play
  // time in whole seconds.
  std::function<int32_t()> timeLimitMinutes;
  std::function<int64_t()> playSeconds;
  // The dungeon's HP regeneration factor per turn (of max HP).
  std::function<float()> regenerationFactor;
  // The dungeon lets traps be walked into on purpose ("trap_available").
  std::function<bool()> trapAvailable;
  // The dungeon silences the partners' talk voices.
  std::function<bool()> talkVoiceDisabled;
  // The death joins the turn's death list.
  std::function<void(const DeadInfo& info)> registerDeath;
  std::function<void(int32_t id)> playSe;
  // Effect animation sets shown over the floor.
  std::function<void(int32_t set)> showEffect;
  std::function<void(int32_t set)> stopEffect;
  // The dungeon's fast-move presentation while running or dashing.
  std::function<void(bool on)> setFastMove;
  // The events' actions: swapping places with a partner or non-player,
  // talking to an actor with a talk script, running a cell's Talk event or
  // an actor's own event; true when queued.
  std::function<bool(CActor& player, CActor& other)> queueSwap;
  std::function<bool(CActor& player, CActor& other)> queueTalk;
  std::function<bool(CActor& player, const EventInfo& event, CActor* other)> queueEvent;
  // The shop conversation with a keeper; true when queued.
  std::function<bool(CActor& player, CActor& keeper)> queueShop;
  // Whether the actor is a shopkeeper, whether it is peaceful toward the
  // player, and the shop's unpaid total.
  std::function<bool(const CActor& actor)> isShopkeeper;
  std::function<bool(const CActor& keeper)> keeperPeaceful;
  std::function<int32_t()> unpaidTotal;
  // The room hooks' floor part: the monster-house event and the shop's
  // greeting and farewell.
  std::function<void(CActor& player, int room)> roomEntered;
  std::function<void(CActor& player, int room)> roomLeft;
  // The first partner's tactics (F5..F8): false when there is no live partner.
  std::function<bool(int32_t tactics)> setPartnerTactics;

  static PlayerControlServices& getInstance();
};

class CPlayerController : public IActorController {
 public:
  explicit CPlayerController(CActor* actor);

  eActorCategory GetCategory() const override { return eActorCategory::Player; }
  void OnCreate() override {}
  // The input state machine; true once the turn's action is queued.
  bool UpdateInput(IActorImpl* behaviour, float dt) override;
  // When the player acts by himself: the common decision and step.
  int DecideAttack(IActorImpl* behaviour) override;
  bool Move(IActorImpl* behaviour) override;
  bool Attack(IActorImpl* behaviour) override;
  // Non-zero while running.
  int GetInputState() const override { return running_ ? 1 : 0; }
  // Items are picked up unless the dash key (the pick-up skip) is held.
  bool IsAutoPickup() const override;

  void OnTurnBegin(IActorImpl* behaviour) override;
  // At every turn's start the materials and power items on and around the
  // player's cell are collected.
  void OnPhaseStart(IActorImpl* behaviour) override;
  // Hunger, starvation and regeneration at the end of every turn.
  void OnPhaseEndNotify() override;
  void OnEnterRoom(IActorImpl* behaviour, int room) override;
  void OnLeaveRoom(IActorImpl* behaviour, int room) override;
  void OnFloorChange() override;
  bool HandleMessage(const ObjectMessage& message) override;
  // The level clamped; base max HP grows (or falls) by the record's HP bonus
  // per level, HP by a gain; experience kept inside the new level. Answers
  // the new level's first experience (after a fall, the last), 0 when the
  // level stays.
  int SetLevel(int level) override;

  // Ends a run or dash: back to walking.
  void StopRunning();
  // Whether a held wait key goes on waiting: false once the held wait was
  // interrupted, until the key is let go.
  bool IsWaitInterrupted() const { return waitInterrupted_; }
  // The slot (0..4) of the partner status voices an actor spoken to answers
  // with: content, hurt, badly hurt, Berserk, a bad condition.
  static int TalkVoiceSlot(const CActor& other);
  // Whether the cell is a junction of ways (a fork, a room's side opening).
  static bool IsJunction(const CCell& cell);

  ePlayerInputState GetState() const { return state_; }
  bool IsRunning() const { return running_; }
  bool IsDashing() const { return dashing_; }
  int8_t GetRunDirection() const { return runDirection_; }
  // Hunger accumulator (thousandths of a satiety point) and regeneration not
  // yet added. The hunger warning (0..6) and the pick-up prompt are the
  // actor's (saved with it).
  uint16_t GetHunger() const { return hunger_; }
  float GetRegeneration() const { return regeneration_; }
  // The upkeep of one turn's end (OnPhaseEndNotify), also for a harness.
  void RunTurnUpkeep();

  // The player walks on by himself (one flag for the game); every floor's
  // play starts without it.
  static bool IsAutoMoving() { return autoMove_; }
  static void SetAutoMove(bool on) { autoMove_ = on; }

  // Object messages handled: the player was struck; the walk speed changed.
  // The frame a single direction key counts from (held frames, 1 the first).
  static constexpr int kSingleKeyFrames = 4;

 private:
  static inline bool autoMove_ = false;
  static constexpr int kNoShortcut = -2;

  // Handlers of the input states: a new state, or -1 to keep the state.
  int OrdinaryInput();
  int DirectionModeInput();
  int MenuInput();
  int DashStep();
  int RunStep();
  int OpenMenu(eMenuType menu, bool withSound);
  // The F-key shortcuts: a state, -1, or kNoShortcut when none was pressed.
  int Shortcuts();
  // The F1..F8 keys pressed in this frame, as bits.
  uint32_t UpdateFunctionKeys();
  int Movement(int direction, bool instant);
  int AttackKey();
  bool CanSwapWith(const CActor& other) const;
  bool IsFriendly(const CActor& other) const;
  enum class StepTaken {
    No,    // no way that direction: he only turns
    Held,  // the move refused it (Bind holds him on his cell): he turned
    Yes,   // queued, or done at once unseen
  };
  StepTaken TryStep(int direction);
  bool TalkTo(CActor& other);
  // The HUD's direction arrows as the held keys ask: all eight while turning
  // in place, the diagonals with the centre in the diagonal-only mode.
  void ShowArrowWishes();
  void SelectBarrageByStick();
  bool FireBarrage(int slot);
  CActor* FindBarrageTarget(CAttackMethod& method) const;
  void AutoTurn();
  void Face(int direction);
  void RestoreStandingAnims();
  void UpdateTalkHint();
  // The player's death of a cause without a killer joins the turn's deaths.
  void RegisterOwnDeath(int32_t attackType, int32_t skillId);
  void StartRunning(int direction);
  void SetFastMove(bool on);
  // The instant dash's start; true when its first step was queued.
  bool StartDash(int direction);
  void ChooseDashTarget(const CCell& from, int direction);
  // The step toward the dash target; -1 for none.
  int DashDirection() const;
  bool TrapShownAndAvoided(const CCell& cell) const;
  // The held wait key's turn (ordinary input's wait step): true when the
  // player waits this turn; false when a foe came into sight since the
  // previous wait of the same hold, which interrupts it.
  bool HeldWait();
  // The handles of the foes the player sees now, in list order.
  std::vector<int32_t> FoesInSight() const;

  IActorImpl* behaviour_ = nullptr;
  bool timeUp_ = false;
  uint32_t functionKeysDown_ = 0;

  ePlayerInputState state_ = ePlayerInputState::Ordinary;
  int32_t turned_ = 0;
  bool oblique_ = false;
  bool running_ = false;
  bool waitRelease_ = false;
  int8_t runDirection_ = -1;
  bool dashing_ = false;
  bool dashStop_ = false;
  int8_t stickLatch_ = 0;
  CCell* dashTarget_ = nullptr;
  CCell* dashPrevious_ = nullptr;
  CCell* attackedCell_ = nullptr;
  int32_t attackedHandle_ = -1;
  uint16_t hunger_ = 0;
  float regeneration_ = 0.0f;
  // The wait key's hold: waited at least once; interrupted (by being struck
  // or by a foe coming into sight) until the key is let go; the foes in
  // sight at the last wait.
  bool waitHeld_ = false;
  bool waitInterrupted_ = false;
  std::vector<int32_t> waitFoes_;
};
