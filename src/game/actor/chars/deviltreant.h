#pragma once
// DevilTreant: the grove's stationary tree boss. Its body is a few screen sets
// kept over its cell (ScreenBodyBoss), with its two fruits hanging left and
// right of it; it never steps and casts no shadow. Its turn hooks, not the
// skill choice, drive its fight: the camera's look at it on the first turn,
// four Tirnessas called whenever none of its own lives (one nearly
// unbeatable one once it has called 25 times), two fruits grown left and
// right at a turn's end, whose life keeps up its forbidden field (every hit
// on it deals 1, bad conditions do not reach it), the field's break when the
// last fruit goes and the fruits again 10 turns later, and the floor eye
// forced after a call, a nail rain and the field's break. Its fall unlocks a
// trophy. Its own state is not saved with a suspended floor. Main thread only.
//
// The class, its strike and its look at the start here (deviltreant.cpp);
// the fruits, the field and the calls in deviltreantfield.cpp; the eyes in
// deviltreanteyes.cpp; the beam and the nails in deviltreantbeam.cpp.
#include <cstdint>
#include <span>
#include <vector>

#include "game/actor/chars/charskill.h"
#include "game/actor/chars/screenbody.h"
#include "game/actor/skillids.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/gameobj.h"

class CActor;
class CCell;
class CDungeonMap;
enum class eConditionType : int;

class DevilTreant final : public ScreenBodyBoss {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::DevilTreant);
  static constexpr int kStrikeIndex = 0;
  static constexpr int kDeploymentIndex = 1;
  static constexpr int kDisappearanceIndex = 2;
  static constexpr int kSummonFruitsIndex = 3;
  static constexpr int kForgetEyeIndex = 4;
  static constexpr int kFloorEyeIndex = 5;
  static constexpr int kDestructionBeamIndex = 6;
  static constexpr int kCaloricNailIndex = 7;
  static constexpr int kFourOfAKindIndex = 8;
  static constexpr int kFruitsDeathIndex = 9;
  static constexpr int kFocusIndex = 10;
  static constexpr int kTrophy = 20;
  // Turns from the field's break to the next fruits.
  static constexpr int32_t kFruitTurns = 10;
  // Calls of four before the calls of one.
  static constexpr int32_t kCallsOfFour = 25;
  // Seconds the hurt set shows.
  static constexpr float kHurtSeconds = 0.18f;

  explicit DevilTreant(CActor* actor);
  void Setup() override;
  // Its hurt set's end, then the sets over its cell.
  void OnUpdate(float dt) override;
  // The look at it, the field raised or the Tirnessas called.
  void OnTurnStartAI() override;
  // The field's break, or the countdown to the fruits.
  void OnTurnAI() override;
  // The floor eye when it is due; else the controller decides.
  int DecideAttack() override;
  bool PerformAttack() override;
  // Its hurt set, and the field's ring while the field is up.
  void OnDamaged(const DamageResult& result) override;
  // Its trophy; it dies.
  bool ConfirmDeath(const DeadInfo& info) override;
  // A fruit of its own removed plays its death on the tree.
  void OnActorsRemoved(std::vector<DeadInfo>& deaths) override;
  // While the field is up: 1 damage for any hit, and no bad condition. The
  // screen bodies' halving of skill hits does not hold for the tree.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

  // A fruit placed on the floor: left of the tree's column the left one,
  // else the right one. Held by handle.
  void RegisterFruit(const CActor& fruit);
  // The fruits by handle; null when gone or none.
  CActor* LeftFruit() const;
  CActor* RightFruit() const;
  // The live actors of the type allied to the tree on the floor.
  int LiveAllyCount(int actorType) const;
  bool HasLiveFruit() const;
  int LiveTirnessaCount() const;

  // The fight's state; Setup resets all but the fruits.
  bool introDone_ = false;
  bool fieldActive_ = false;
  bool floorEyeNext_ = false;
  int32_t fruitCountdown_ = 0;
  int32_t fourOfAKindCount_ = 0;
  float hurtTimer_ = 0.0f;
  int32_t leftFruit_ = -1;
  int32_t rightFruit_ = -1;

 private:
  // Queues the method at the index, at the target (may be null).
  void Queue(int index, IGameObj* target = nullptr);
};

// The behaviour of a DevilTreant user; null for anybody else.
DevilTreant* DevilTreantOf(IGameObj* user);

// The idle body (its arms and trunk), which most skills stop at 0.03 s and
// start again over the tree when their motion ends.
inline constexpr eAnim kTreantIdle[] = {eAnim::DevilTrent_Body_Neutral_MainHand_L,
                                        eAnim::DevilTrent_Body_Neutral_MainHand_R, eAnim::DevilTrent_Body_Neutral};
void PushTreantIdleStop(CCommandController& sequence, float at);
void PushTreantIdleStart(CCommandController& sequence, const CActor& tree, float at);

// A called monster all but unbeatable: no bombs, death, instant defeat,
// conditions or level changes reach it; HP of a billion, full power and the
// highest stats, the conditions given kept as its own (in that order), and a
// dark blue tint.
void FortifyCalled(CActor& monster, std::span<const eConditionType> conditions);
inline constexpr int32_t kFortifiedHp = 999999999;

// The tree's skills but its strike and its calls: always played, seen or not
// (the camera goes to them).
class DevilTreantSkill : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool IsVisible() const override { return true; }
};

// The shows its hooks queue, which need nothing found first.
class DevilTreantShow : public DevilTreantSkill {
 public:
  using DevilTreantSkill::DevilTreantSkill;
  bool CanExecute() override { return true; }
};

// The strike on one target within 4: a single blow (a quarter of them sure
// criticals) at a target east of the tree, one in its column half the time,
// else five light blows with one total line.
class DevilTreantStrike final : public CharSkill {
 public:
  static constexpr float kFivefoldPower = 0.3f;
  static constexpr unsigned kSureCriticalPercent = 25;
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
  void Execute() override;
  // Whether this use strikes once (and how surely critical) or five times;
  // the game generator's draws as the use takes them.
  struct Mode {
    int hits;
    float power;
    int8_t criticalRate;
  };
  static Mode DrawMode(const CActor& tree, const CActor& target);
  // A landed blow's spark and sound: a sure critical's, else the nail's, by
  // the chance alone (not by the blow's own roll).
  struct HitLook {
    HitFlashLook look;
    int se;
  };
  static HitLook LookOf(int8_t criticalRate);
};

// The camera's look at the tree and back to the player, on its first turn.
class DevilTreantFocus final : public DevilTreantShow {
 public:
  using DevilTreantShow::DevilTreantShow;
  bool CanUse(IGameObj*) const override { return false; }
  void Execute() override;
};

// Two fruits called four cells left and right of the tree.
class SummonForbiddenFruits final : public DevilTreantShow {
 public:
  static constexpr int kFruitReach = 4;
  using DevilTreantShow::DevilTreantShow;
  void Execute() override;
};

// The field raised: the tree's bad conditions go.
class ForbiddenFieldDeployment final : public DevilTreantShow {
 public:
  using DevilTreantShow::DevilTreantShow;
  void Execute() override;
};

// The field breaks, with the camera on the tree while it shatters.
class ForbiddenFieldDisappearance final : public DevilTreantShow {
 public:
  using DevilTreantShow::DevilTreantShow;
  void Execute() override;
};

// A fruit of the tree removed: the camera on it as it withers on the tree.
class ForbiddenFruitsDeath final : public DevilTreantShow {
 public:
  using DevilTreantShow::DevilTreantShow;
  bool CanUse(IGameObj*) const override { return false; }
  void Execute() override;
};

// Tirnessas called to random room cells: four of levels by the tree's, or
// after 25 calls one that hardly falls.
class FourOfAKind final : public CharSkill {
 public:
  static constexpr int kCalled = 4;
  using CharSkill::CharSkill;
  // False when no room cell was found.
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  const std::vector<CCell*>& Cells() const { return cells_; }
  // Whether the user's next call is of one: a tree past its calls of four.
  static bool IsFinal(IGameObj* user);
  // The rank and level bounds of the called by the user's level.
  struct Band {
    int rank, lowest, highest;
  };
  static Band BandOf(int level);

 private:
  std::vector<CCell*> cells_;
};

// Every foe in the room loses its good conditions; the player also forgets
// what some of his carried items are.
class ForgetEye final : public DevilTreantSkill {
 public:
  using DevilTreantSkill::DevilTreantSkill;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override;
  void Execute() override;
  void ForgetConditions(CActor* target);
  void ForgetItems(CActor* target);
};

// Skill damage to every foe in the room.
class FloorEye final : public DevilTreantSkill {
 public:
  static constexpr float kPower = 1.25f;
  using DevilTreantSkill::DevilTreantSkill;
  bool CanExecute() override;
  void Execute() override;
};

// A beam down the five columns below the tree: fixed damage that grows with
// the victim's HP, its weapon and shield worn, and a knock-back south.
class DestructionBeam final : public DevilTreantSkill {
 public:
  static constexpr int kHalfWidth = 2;
  static constexpr int kKnockDistance = 5;
  using DevilTreantSkill::DevilTreantSkill;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override;
  void Execute() override;
  // The fixed damage before the battle rules: 15 % of HP, a tenth of the
  // maximum and 100, in 64 bits so no HP wraps.
  static int32_t FixedDamageOf(int32_t hp, int32_t maxHp);
  // The augment a worn piece keeps after a wear of k.
  static int32_t AugAfterWear(int32_t aug, int32_t maxAug, int32_t k);
  void WearEquipment(CActor* target);
  void BlowAway();
};

// Ten nails fly from the tree and stay as burning landforms: three near the
// target, seven on room cells.
class CaloricNail final : public DevilTreantSkill {
 public:
  static constexpr size_t kNails = 10;
  static constexpr size_t kNearNails = 3;
  static constexpr int kNearRadius = 3;
  // Where each nail leaves, from the tree's cell, in pixels.
  static constexpr FloatPoint kLaunch[kNails] = {{-530.0f, -440.0f}, {-470.0f, -440.0f}, {-375.0f, -500.0f},
                                                 {-310.0f, -580.0f}, {-220.0f, -650.0f}, {220.0f, -650.0f},
                                                 {310.0f, -580.0f},  {375.0f, -500.0f},  {470.0f, -440.0f},
                                                 {530.0f, -440.0f}};
  using DevilTreantSkill::DevilTreantSkill;
  bool CanExecute() override;
  void Execute() override;
  // The frame offset (and picture) of nail i: the outer ones leave first.
  static int NailStep(size_t i) { return i < 5 ? 4 - static_cast<int>(i) : static_cast<int>(i) - 5; }
  void PlantNail(CCell* cell, int step);
  const std::vector<CCell*>& Cells() const { return cells_; }

 private:
  // Queues the throw; how many of the reserved cells it will plant.
  size_t ThrowNails();

  std::vector<CCell*> cells_;
};
