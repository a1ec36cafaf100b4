#pragma once
// CTrapImpl: the base of the trap items (category Trap), which lie hidden on
// a floor cell inside a map item until they are detected, and act on the
// actor that steps on them or that a thrown trap hits.
//
// The base holds what every kind shares: the four state bytes the map item
// reads and sets, the roll that decides whether a step sets the trap off, the
// trap message, the no-effect activation, the break roll that uses a trap up
// once its presentation has played, detection and revealing, and the record
// (one byte: detected). A kind overrides Activate and follows one shape:
// trap message first, its presentation only on a cell the player sees, the
// effect stamped with attack kind 12 and skill id 629 + type, the break roll
// last. Main thread only.
#include <cstdint>
#include <string>

#include "game/dictionaries/actortypes.h"
#include "game/item/item.h"

class CActor;
class CCommandController;
enum class eConditionType : int;
enum class eOrbType : int16_t;

enum class eTrapType : int16_t {
  LandMine = 0, Hunger, Poison, Confusion, Slow, Blast, Blow, Rotten, Pitfall, SlipOn, Rust, Invocation, Falling,
  Drunken, Realization, Incineration, Sukima, Warp, Forgetting, Wonder, Taboo, LegHold, Curse, Sleep, Freeze, Stair,
  Explosion, AddTrap, Training, Drum, Egg, MaxTrap
};
inline constexpr int kTrapTypeCount = static_cast<int>(eTrapType::MaxTrap);

// Percent that a trap fires for an allowed actor: [type][0] when detected or
// on a revealed floor, [type][1] when undetected.
inline constexpr uint8_t TrapActivationChance[kTrapTypeCount][2] = {
    {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75},   {50, 75}, {50, 75}, {50, 75},
    {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {100, 100}, {50, 75}, {50, 75}, {50, 75}, {50, 75},
    {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75}, {50, 75},   {50, 75}, {50, 75}};
// Percent that a trap is used up after it fired.
inline constexpr uint8_t TrapBreakChance[kTrapTypeCount] = {100, 20, 20, 20,  20, 30, 50,  20,  100, 20, 10,
                                                            100, 0,  30, 100, 10, 30, 0,   100, 75,  100, 30,
                                                            100, 100, 25, 100, 100, 100, 100, 50, 100};

// What decides whether a step sets a trap off, gathered from the floor, the
// dungeon and the actor (TrapRollFacts::Gather), so the rule order is one
// pure function.
struct TrapRollFacts {
  bool timeStopped = false;
  bool puzzleDungeon = false;
  bool fixedMap = false;
  bool playerSeesTraps = false;  // the player of actor type 24
  bool trapEvasion = false;      // the actor wears the TrapEvasion orb
  uint8_t satiety = 0;
  uint8_t maxSatiety = 0;
  bool trapAvailable = false;
  bool detectedOrRevealed = false;
  int16_t type = 0;
};

// The outcome of the rule order: decided, or a draw against `chance`.
struct TrapRollRule {
  enum Kind : uint8_t { Never, Always, Roll } kind = Never;
  uint32_t chance = 0;
};

class CTrapImpl : public IItemImpl {
 public:
  // Every request a trap makes carries attack kind 12 and this base + type.
  static constexpr int16_t TrapSkillIdBase = 629;
  // A player's actor type that sees every trap and sets none off by chance
  // (the one with Trait::SeesTraps).
  static constexpr uint16_t kTrapSeeingActorType = ActorTypeOf(eActorType::Farvelle);

  // Only `detected` is kept; the other bytes belong to one activation.
  void Save(BinaryWriter& writer) const override;
  void Load(BinaryReader& reader) override;
  bool CopyFrom(const IItemImpl& other) override;
  // Two traps never count as the same item.
  bool IsSameItem(const IItemImpl& /*other*/) const override { return false; }
  // A thrown trap acts on the actor it hit and is never used up by it.
  void OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t throwFlags,
                  float delay) override;
  // Detected from the start in a dungeon where traps are the player's own.
  bool LoadDesc() override;

  // The trap's effect on the actor, its steps queued from `time` on; false
  // when nothing is to be shown (the action is discarded). The kinds override it.
  virtual bool Activate(CCommandController* /*controller*/, CActor* /*actor*/, float /*time*/) { return false; }
  // The trap fires.
  virtual bool Trigger(CCommandController* controller, CActor* actor) { return Activate(controller, actor, 0.0f); }
  // The trap was stepped on and did not fire: its message and the no-effect
  // line; it stays.
  virtual bool ActivateNoEffect(CCommandController* controller, CActor* actor);
  // Whether the trap fires for the actor (only the roll; the caller marks
  // the trap detected).
  virtual bool RollActivation(CActor* actor);
  // The rule order of RollActivation over gathered facts.
  static TrapRollRule DecideActivation(const TrapRollFacts& facts);
  TrapRollFacts GatherRollFacts(const CActor* actor) const;

  // Reveals a hidden trap (an attack at its cell) with a short effect beside
  // the action queue; nothing when it is detected already.
  void Reveal();
  // The reveal's steps on the map item; false (detected at once) when the
  // floor is revealed or the cell is not seen.
  bool PlayReveal(CCommandController* controller, CItem* mapItem);

  // The trap message ("{0} stepped on {1}") as a step at `time`, or at once.
  void PushTrapMessage(CCommandController* controller, CActor* actor, float time);
  void LogTrapMessage(CActor* actor);
  // The break roll after an activation: queued removal 0.2 s after every
  // step queued so far, or done at once (unseen activations).
  void PushBreakRoll(CCommandController* controller);
  void BreakRollNow();
  // Whether this activation uses the trap up; draws the game generator only
  // when the type's chance is between 0 and 100.
  bool RollBreak() const;

  // Whether the current dungeon makes traps the player's own to lay
  // ("trap_available"); false without a dungeon.
  static bool IsPlayersTrapDungeon();
  // Whether the current dungeon is a puzzle dungeon ("pazzle").
  static bool IsPuzzleDungeon();
  // A trap put down in such a dungeon is fixed in place (placed_).
  void ApplyDungeonTrapRule();

  eTrapType GetTrapType() const { return static_cast<eTrapType>(type_); }
  int16_t GetSkillId() const { return static_cast<int16_t>(TrapSkillIdBase + type_); }
  // Known: the detected byte, or always while the viewer is the player of
  // actor type 24.
  bool IsDetected() const;
  void SetDetected(bool detected) { detected_ = detected ? 1 : 0; }

  uint8_t detected_ = 0;  // known: drawn and noticed; the only byte a trap saves
  uint8_t forced_ = 0;    // the forced flag of the step under way: it always uses the trap up
  uint8_t placed_ = 0;    // put down in a dungeon where traps are the player's: drawn tinted
  uint8_t thrown_ = 0;    // acting because it was thrown at an actor: never used up

 protected:
  // Sound 40 opens every seen activation.
  static constexpr int kTrapOpeningSe = 40;

  // Shared pieces of the kinds' Activate.
  // The usual presentation: the opening, a sparkle with its sound, the
  // kind's effect and sound over the actor, the actor standing again at
  // `time + length`; returns that time (the effect time).
  static float PushScene(CCommandController* controller, CActor* actor, float time, int effectType, int soundId,
                         float length);
  // Whether the player sees the actor's cell: the presentation plays.
  static bool Seen(const CActor* actor);
  // Sound 40 and the actor's damage animation at `time`.
  static void PushOpening(CCommandController* controller, CActor* actor, float time);
  // A one-shot effect over the actor.
  static void PushActorEffect(CCommandController* controller, CActor* actor, int effectType, float time,
                              float scale = 1.0f, float offsetX = 50.0f, float offsetY = 0.0f);
  static void PushIdle(CCommandController* controller, CActor* actor, float time);
  // "const_g_pszNoEffectMessage_0" as a step.
  static void PushNoEffect(CCommandController* controller, float time);
  // The condition with its own default duration, stamped as this trap's.
  void PushCondition(CCommandController* controller, CActor* actor, eConditionType condition, float time,
                     bool quietLog = false) const;
  void ApplyConditionAtOnce(CActor* actor, eConditionType condition, bool quietLog = false) const;
  // Whether a roll below the rate of the orb the actor wears keeps the trap off.
  static bool OrbWardsOff(const CActor& actor, eOrbType orb);
};

// The item's trap part; null when it is no trap.
CTrapImpl* AsTrap(IItemImpl* impl);
const CTrapImpl* AsTrap(const IItemImpl* impl);
