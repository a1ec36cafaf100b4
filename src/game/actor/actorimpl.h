#pragma once
// IActorImpl: an actor's behaviour, chosen by its actor type. It owns the
// character's attack methods (index 0 the basic attack, then its skills in the
// order its Setup adds them), sets up the character's animations, holds the
// AI state the controllers and the attack decision use (this turn's
// candidates, the chosen method and target, the cell where a target was last
// seen, a wander destination) and offers the hooks by which a character
// changes the common rules. Every hook has a neutral default here.
// Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/actor/moveai.h"
#include "game/dungeon/gameobj.h"

class BinaryReader;
class BinaryWriter;
class CActor;
class CAttackMethod;
class CCommandController;
class CCell;
class CDungeonMap;
class IItemImpl;
struct AnimDef;
struct DamageRequest;
struct DamageResult;
struct DeadInfo;
struct ReactionRecord;

// A target of this turn's decision.
struct ActorTargetEntry {
  CActor* target = nullptr;
  uint8_t relation = 0;         // 0 hostile, 1 ally
  uint8_t viaScapegoat = 0;     // noticed only through the Scapegoat rule
};

class IActorImpl {
 public:
  // The saved AI record, bytes.
  static constexpr size_t kRecordSize = 21;

  // Stores the actor and its floor map; no methods, no AI state.
  explicit IActorImpl(CActor* actor);
  // Deletes every attack method.
  virtual ~IActorImpl();
  IActorImpl(const IActorImpl&) = delete;
  IActorImpl& operator=(const IActorImpl&) = delete;

  // Adds the character's attack methods and sets up its animation table.
  virtual void Setup() = 0;
  // After the actor was placed on a floor (spawned, or the party placed at the
  // floor's start), its room taken and its carried items made.
  virtual void OnDetach() {}
  // The AI record: remembered cell x, y (int32; -1, -1 for none), target
  // handle (int32), steps (byte), wander cell x, y (int32; -1, -1 for none).
  virtual void Save(BinaryWriter& writer) const;
  // Clears the chosen target and method, then reads the record; a short
  // record reads 0 for the handle and steps it lacks, and a cell it does not
  // hold in full is none. Cells resolve through the map; one off the map (or
  // without a map) is none.
  virtual void Load(BinaryReader& reader);
  virtual void OnUpdate(float dt) { (void)dt; }
  virtual void DrawBehind(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) {}
  virtual void DrawInFront(Orrin::Graphics::IOrrinSpriteDraw*, const FloatPoint&) {}
  virtual void OnTurnStartAI() {}
  virtual void OnTurnAI() {}
  virtual void OnTurnEndHook() {}
  // -1 no opinion, 0 do not attack, 1 attack.
  virtual int DecideAttack() { return -1; }
  // Queues one cell move toward the destination; false without a step or
  // when the move is refused (the actor is held).
  virtual bool MoveStep();
  // The neighbour cell on the way to GetMoveDestination (which it asks, with
  // what that asking changes); none when there is nowhere to go or no way.
  CCell* StepToDestination();
  // Queues a cell move onto the neighbour cell: true when it plays or was
  // made unseen, false when the move is refused (Bind: the actor only turns).
  bool QueueStep(const CCell* step);
  // The step toward the destination that a controller makes instead of the
  // behaviour's own (Berserk, Sealed, a confused turn); with no such step,
  // the behaviour's own move, whose base form does not search again.
  bool MoveTowardDestination();
  // Queues the chosen attack; false without a chosen method, for a method
  // that needs one without a chosen target, or when the attack is refused
  // (its target is gone). An attack made unseen counts as made.
  virtual bool PerformAttack();
  // Where the actor heads: the remembered cell while it stays in sight
  // (given up 1 in 8 from the tenth step), the chosen target, the wander
  // cell, or a new wander cell; none when there is nowhere to go.
  virtual std::optional<Orrin::Primitive::QzPoint> GetMoveDestination();
  // A random exit of the actor's room, stored as the wander cell (possibly none).
  virtual CCell* ChooseWanderTarget();

  // Targets (actorimpltargets.cpp). Whether the behaviour's actor treats the
  // target as one, with which relation (0 hostile, 1 ally) and in which
  // bucket (0 most urgent .. 2).
  bool ClassifyTarget(uint8_t& relation, int& bucket, CActor* target);
  virtual bool ClassifyTargetAsPlayerSide(uint8_t& relation, int& bucket, CActor* target);
  virtual bool ClassifyTargetAsHostileSide(uint8_t& relation, int& bucket, CActor* target);
  // Collects this turn's candidates, chooses the nearest target, remembers
  // where it was seen and answers whether the actor attacks this turn.
  bool FindTargetAndDecide();
  // Chooses this turn's method and target (none when no method can be used);
  // force rolls over the skills only. It collects the targets anew, as the
  // decision does: actors summoned since are seen, and ties keep the actor
  // list's order.
  void ChooseSkill(bool force);
  // A behaviour whose character answers provocation (the player side targets
  // it only then).
  virtual bool IsProvoked() const { return false; }
  MoveAI& GetMoveAI() { return moveAI_; }
  const std::vector<ActorTargetEntry>& GetCandidates() const { return candidates_; }
  virtual void OnPositionChanged() {}
  // The death records of this resolution: forgets the remembered cell and
  // target when the target is a victim. A behaviour may take a record out
  // (its victim then does not die); the records after it are told on.
  virtual void OnActorsRemoved(std::vector<DeadInfo>& deaths);
  // Just before the object manager destroys the released actor.
  virtual void OnInventoryHook() {}
  // Clears the chosen target and method, the remembered cell and target, the
  // wander cell and the candidates.
  virtual void ResetAI();
  // A thrown item reaches this actor with `range` cells of its flight left,
  // meeting it at `time`. True catches it: the flight ends here, and the
  // behaviour queues its own steps on the throw's `sequence`.
  virtual bool OnItemHit(CCommandController& /*sequence*/, IItemImpl* /*item*/, int /*range*/,
                         float /*time*/) {
    return false;
  }
  // False for a character whose body is drawn some other way (a screen set):
  // its actor loads no sprite sheet, whatever its record names, and draws no
  // body frame.
  virtual bool HasSprite() const { return true; }
  // The frame's rectangle around `position` by the object's centre fractions.
  virtual void GetDrawRect(BoundsRect& out, const FloatPoint& position, const AnimDef& current) const;
  virtual bool IsTargetExcluded() const { return false; }
  // 1, 3, 5, 10 for barrages 0..3; 0 outside.
  virtual int GetBarrageCost(int index) const;
  virtual bool IsBarrageCostFixed(int) const { return false; }
  // The text of "const_g_pszBarrageName_" + (4 x actor type + index).
  virtual std::string GetBarrageName(int index) const;
  virtual int GetAltAnimIndex(int) const { return -1; }
  virtual bool RankFollowsLevel() const { return true; }
  // A player-side actor gets the standard attack animations back.
  virtual void RefreshEquipAnimations();
  // Walk or Idle of any direction.
  virtual bool IsStandingAnim() const;
  virtual int ForwardedQuery(int, int, int) { return 0; }
  virtual void AdjustMaxHp(int32_t&) {}
  virtual void AdjustPower(int32_t&) {}
  virtual void AdjustMaxBarrage(int32_t&) {}
  // The character's own say on a hit that landed, before counters and heal
  // boosts are worked out.
  virtual void FilterIncomingDamage(DamageResult& result, DamageRequest& request) {
    (void)result;
    (void)request;
  }
  // After every applied result, hit or miss.
  virtual void OnDamaged(const DamageResult& result) { (void)result; }
  // False keeps the actor alive although its death was registered.
  virtual bool ConfirmDeath(const DeadInfo& info) {
    (void)info;
    return true;
  }
  // The character's reply to a reaction record of kind Behaviour; true when
  // it queued an action.
  virtual bool TryCounterAttack(const ReactionRecord& record) {
    (void)record;
    return false;
  }

  // The method at the index (0 the basic attack); null outside the list.
  CAttackMethod* GetAttackMethod(int index) const;
  // A negative index: false, nothing changes (the caller keeps the method).
  // Inside the list: the method there is deleted and replaced. Otherwise
  // appended. True takes ownership.
  bool SetAttackMethod(int index, CAttackMethod* method);
  void AddAttackMethod(CAttackMethod* method);
  int GetAttackMethodCount() const { return static_cast<int>(methods_.size()); }
  // Deletes every method and clears the AI state as ResetAI does.
  void ClearAttackMethods();
  // Forgets the remembered cell when `actor` is its target (null: always).
  void ForgetTarget(const CActor* actor);
  // Remembers the cell at `position` and the object's handle; steps 0. A new
  // memory drops the wander cell.
  void RememberTarget(const Orrin::Primitive::QzPoint& position, const IGameObj* obj);
  bool IsActionRestricted() const;
  bool IsUnhinged() const;
  // The idle fidget of the player side: while a key is held or a conversation
  // runs the fidget (playerAnim for the player, partnerAnim for the partner)
  // goes back to standing and the timer to 0; otherwise the timer adds dt
  // during Idle animations and at 300 s switches to the fidget.
  void UpdateIdleAnimTimer(float& timer, float dt, int playerAnim, int partnerAnim);

  CActor* GetActor() const { return actor_; }
  CDungeonMap* GetMap() const { return map_; }
  CCell* GetRememberedCell() const { return rememberedCell_; }
  int32_t GetRememberedTarget() const { return rememberedTarget_; }
  uint8_t GetSteps() const { return steps_; }
  CCell* GetWanderCell() const { return wanderCell_; }
  void SetWanderCell(CCell* cell) { wanderCell_ = cell; }
  const ActorTargetEntry* GetChosenTarget() const { return chosenTarget_; }
  CAttackMethod* GetChosenMethod() const { return chosenMethod_; }

  // The seconds of idling before the fidget plays.
  static constexpr float kIdleFidgetSeconds = 300.0f;
  // Steps a remembered cell is followed before each further step may give it up.
  static constexpr uint8_t kSureSteps = 9;

 protected:
  using TargetBuckets = std::array<std::vector<ActorTargetEntry>, 3>;
  // The floor the actor stands on (the one at construction without one).
  CDungeonMap* Floor() const;
  // How the actor sees a target: in view (floor view or within range 1),
  // seen leaving (its previous cell, adjacent to its cell, within range 1),
  // drawn (a Scapegoat within range 4), or not at all; in that order.
  enum class TargetSight : uint8_t { Unseen, InView, Leaving, Drawn };
  // Every other live actor the classification accepts, by bucket.
  void CollectTargets(TargetBuckets& buckets);
  TargetSight SightOf(const CActor& target) const;
  // Whether the basic attack may strike the entry now: hostile, in reach,
  // accepted, and while restricted on a cell the actor can step onto.
  bool BasicAttackAccepts(CAttackMethod& basic, const ActorTargetEntry& entry, bool restricted) const;

  std::vector<ActorTargetEntry> candidates_;
  // The buckets of the last collection (storage reused from turn to turn).
  TargetBuckets targets_;
  // Set while MoveTowardDestination falls back on MoveStep: the base step
  // has just been searched and found nothing.
  bool destinationStepSearched_ = false;
  std::vector<CAttackMethod*> methods_;
  CDungeonMap* map_ = nullptr;
  CActor* actor_ = nullptr;
  const ActorTargetEntry* chosenTarget_ = nullptr;
  CAttackMethod* chosenMethod_ = nullptr;
  CCell* rememberedCell_ = nullptr;
  int32_t rememberedTarget_ = -1;
  uint8_t steps_ = 0;
  CCell* wanderCell_ = nullptr;
  MoveAI moveAI_;
};

// The next raw 32-bit draw of the game's shared generator for the AI's rolls
// (the battle rules' source, so a test can script it); callers take it modulo.
uint32_t AiRandomNext();

// Whether an eActorAnim index is a Walk or Idle animation of a direction.
bool IsStandingAnimIndex(int index);
