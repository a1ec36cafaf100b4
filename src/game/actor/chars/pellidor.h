#pragma once
// Pellidor: the water-loving long-limbed one, in every category. She walks
// on water (but as a non-player), and water on or beside her cell makes her
// Regenerate, Strong and Quick for the turn; the player leaves ripples as
// she wades. The partner leaves the floor to come down on enemies and hops
// back beside the player; the player's jump lands by itself at the start of
// her next turn. Enemies from rank 3 and the partner curse their killers; the
// player may curse back an enemy or boss that hurt her.
//
// The jump state (target by handle, turns away, power, start and landing
// cells) lives here between the turns; the jump skills read and write it.
// It is not saved: a reload lands nobody. Her skills live in pellidor.cpp
// beside the hooks that carry them. Main thread only.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/command/command.h"
#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/waterwatch.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"

class CCell;
class CActor;
class CItem;
class IItemImpl;
struct DeadInfo;
struct DamageResult;

class Pellidor final : public IActorImpl, public NearWaterWatcher {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Pellidor);
  static constexpr int kPlayerIdleAnim = 50;
  static constexpr int kPartnerIdleAnim = 29;
  // The eight jump poses, by facing.
  static constexpr int kPlayerJumpAnim = 52;
  static constexpr int kPartnerJumpAnim = 41;
  // Seconds between two of the player's ripples.
  static constexpr float kRippleSeconds = 0.1f;
  // The ripple rises this far above her feet.
  static constexpr float kRippleLift = 20.0f;

  // Method indices the hooks pick by.
  static constexpr int kPlayerLandingIndex = 5;
  static constexpr int kPlayerCounterCurseIndex = 6;
  static constexpr int kPartnerCurseIndex = 2;
  static constexpr int kPartnerLandingIndex = 6;
  static constexpr int kPartnerReturnIndex = 7;
  static constexpr int kEnemyCurseIndex = 1;

  explicit Pellidor(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  // Placed on a floor: the water blessing.
  void OnDetach() override;
  void OnUpdate(float dt) override;
  void OnTurnStartAI() override;
  void OnTurnAI() override;
  int DecideAttack() override;
  bool PerformAttack() override;
  void OnPositionChanged() override;
  void OnDamaged(const DamageResult& result) override;
  bool ConfirmDeath(const DeadInfo& info) override;
  void ResetAI() override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;
  // A puddle came or went beside her.
  void OnNearbyWaterChanged() override { ApplyWaterBlessing(); }

  // Regenerate, Strong and Quick for one turn (each unless active) with
  // water on or beside her cell; nothing for a non-player, while Sealed or
  // off the grid.
  void ApplyWaterBlessing();
  // The jump state back to "not jumping".
  void ResetJumpState();

  // The jump state; -1: no target.
  int32_t jumpTargetHandle = -1;
  int32_t jumpTurnsLeft = 0;
  float jumpPower = 1.0f;
  CCell* jumpStartCell = nullptr;
  CCell* jumpLandingCell = nullptr;

  float RippleCooldown() const { return rippleCooldown_; }

 private:
  // The live actor the jump target's handle names; null when it is gone,
  // no actor or dead.
  CActor* JumpTarget() const;

  float idleTimer_ = 0.0f;
  float rippleCooldown_ = 0.0f;
};

// The jumps. Every one reports the jump's skill id; the
// landings are queued by her hooks alone (CanUse false) and read the jump
// state of the user's behaviour.

// The partner's hop onto a nearby foe and back; the foes beside it share the blow.
class JumpAttackNear final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
};

// The partner's take-off: away from the floor for one to four turns when the
// first foe it sees is beyond four cells and the nearest within its reach.
class JumpAttackFar final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsUntargeted() const override { return true; }
  // The reach of the long jump at the level: 4, more from level 10 on.
  static int ReachOfLevel(int level);
  // Turns away and power factor by whether the foe is in range 1 and the distance.
  struct Flight {
    int turns;
    float factor;
  };
  static Flight FlightOf(bool inRangeOne, int distance);
};

// The partner comes down on its target and picks the next one.
class JumpAttackLanding final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // A nearest foe within three steps of the landing, or the player.
  void ChooseNextTarget();
};

// The partner comes down beside the player and ends the jump.
class JumpAttackReturn final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  void LandAtCell();
  CCell* landingCell = nullptr;
};

// The player's take-off along her facing; she lands at her next turn start.
class JumpAttackPlayer final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override { return true; }
  bool IsUntargeted() const override { return true; }
  bool IsDirectional() const override { return true; }
};

// The player's landing on her target's cell, or the planned one.
class JumpAttackLandingPlayer final : public CharSkill {
 public:
  explicit JumpAttackLandingPlayer(const SkillRow& row) : CharSkill(row) { power_ = 1.25f; }
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override { return true; }
  void LandOn(const CCell* cell);
  CCell* landingCell = nullptr;
  // Where the last landing put her (after a hop or a fallback).
  const CCell* LastStandingCell() const { return lastStanding_; }

 private:
  const CCell* lastStanding_ = nullptr;
  bool targetDropped_ = false;
};

// The long limbs and the rain.

// The player's five limbs at once: the two rear diagonals, the two sides and
// straight ahead, each striking the first live actor on its line; with a
// CannonShot orb they reach farther and pass walls.
class LongArmLongLeg final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  // The limbs' lines by the facing: offsets +3, -3, +2, -2 and 0, in that order.
  static int LineDirection(int facing, int line);
  static constexpr int kLineCount = 5;
  // The reach with the CannonShot value v: 5, and 5 + v / 3 with an orb.
  static int ReachOf(uint32_t cannon);
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  // One image of a strand the last seen use drew: its line, picture and alpha.
  struct StrandImage {
    int line;
    eEffectType image;
    uint8_t alpha;
  };
  const std::vector<StrandImage>& LastStrands() const { return lastStrands_; }

 private:
  std::vector<StrandImage> lastStrands_;
};

// The boss's rain of rings on twenty of the twenty-four cells around it;
// its allies stay dry.
class BeNotDefeatedByTheRain final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  static constexpr int kAreaCells = 24;
  static constexpr int kRainCells = 20;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // The cells the last use rained on, in its order.
  const std::vector<Orrin::Primitive::QzPoint>& LastRain() const { return lastRain_; }
  // The rings the last seen use threw up.
  int LastRings() const { return lastRings_; }

 private:
  std::vector<Orrin::Primitive::QzPoint> lastRain_;
  int lastRings_ = 0;
};

// The hula hoop: a ring flying out to the target on a looping path and back.

// One ring image's loop: out to `end` at half time and back to `start`,
// swinging `width` of the distance to one side going out and to the other
// coming back.
class CCmdHulaHoopMoveLocation final : public ICommand {
 public:
  CCmdHulaHoopMoveLocation(IGameObj* object, FloatPoint start, FloatPoint end, float startTime, float endTime,
                           float width)
      : object_(object), start_(start), end_(end), startTime_(startTime), endTime_(endTime), width_(width) {}
  eCommandType GetType() const override { return eCommandType::MoveLocation; }
  bool Update(float dt) override;
  // The loop's point at t in [0, 1].
  static FloatPoint PointAt(FloatPoint start, FloatPoint end, float width, float t);

 private:
  IGameObj* object_;
  FloatPoint start_;
  FloatPoint end_;
  float startTime_;
  float endTime_;
  float width_;
  float elapsed_ = 0.0f;
};

// The throw's variant, power and hits by the draw r (0..99); `hitsDraw` picks
// the many-hit throw's count.
struct HulaHoopThrow {
  int variant;
  float power;
  int hits;
  uint8_t flags;
  bool setsFlags;
};

// The partner's: only with no foe beside it and at foes beside the player.
class HulaHoop final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  static HulaHoopThrow ThrowOf(uint32_t r, uint32_t hitsDraw);
  // Seconds the ring takes to reach a target this many pixels away.
  static float ReachSeconds(float pixels) { return pixels * 0.0005f; }
  // The ring images and their alphas of the last seen use, first to last made.
  const std::vector<uint8_t>& LastAlphas() const { return lastAlphas_; }
  float LastReachTime() const { return lastReach_; }

 private:
  std::vector<uint8_t> lastAlphas_;
  float lastReach_ = 0.0f;
};

// The player's along her facing.
class HulaHoopPlayer final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
  static HulaHoopThrow ThrowOf(uint32_t r);
  // The same, capped: the player's ring is quick.
  static float ReachSeconds(float pixels) { return std::min(pixels * 0.0005f, 0.2f); }
  float LastReachTime() const { return lastReach_; }

 private:
  float lastReach_ = 0.0f;
};

// The curses: cast only by her hooks, never chosen.

// An enemy's dying curse on its killer: a weakening condition, or from rank
// byte 3 on a curse laid on one of a player-side killer's items; an
// Apotropaic orb turns it to the amulet's swap.
class CursingGod final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  void CurseItem(CActor* target);
  void SwapCursedAmulet(CActor* target);
  int32_t casterRank = 0;
  const std::vector<IItemImpl*>& Candidates() const { return curseCandidates_; }

 private:
  std::vector<IItemImpl*> curseCandidates_;
};

// The partner's dying curse: Curse for three turns, or her full HP as damage
// when death cannot take her.
class CursingGodPartner final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
};

// The player's counter-curse: one of six conditions on who struck her.
class CursingGodPlayer final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  struct Choice {
    eConditionType condition;
    int16_t duration;  // -1: the condition's own
  };
  static Choice ChoiceOf(uint32_t r);
};

// The river wave: three streams from the cells before her, up to ten cells
// long, strike every foe in them many times and carry foes and loose items
// downstream until something stops them, leaving puddles behind.
class HorridRiversJade final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  static constexpr int kStreamCount = 3;
  // The first cell of each stream, straight ahead first, by the direction.
  static Orrin::Primitive::QzPoint StreamStart(int direction, int stream);
  // The hits on each struck actor with the CannonShot value.
  static int HitsOf(uint32_t cannon) { return 10 + static_cast<int>(cannon / 2); }
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override { return true; }
  bool IsDirectional() const override { return true; }
  void WashActor(CActor* actor, const CCell* cell);
  void WashItem(CItem* item, const CCell* cell);

  struct Carried {
    IGameObj* object;
    CCell* cell;
    CCell* destination;  // null: it stays
  };
  // What the last use listed, and its puddles.
  const std::vector<Carried>& LastActors() const { return actors_; }
  const std::vector<Carried>& LastItems() const { return items_; }
  const std::vector<Orrin::Primitive::QzPoint>& LastPuddles() const { return puddles_; }

 private:
  std::vector<Carried> actors_;
  std::vector<Carried> items_;
  std::vector<Orrin::Primitive::QzPoint> puddles_;
};
