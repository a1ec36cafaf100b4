#pragma once
// Grathol: the large boss whose rank picks one of four forms. Rank 0 fights
// with the sword, calls ghosts and takes ten times every hit; rank 1 stands
// still buffing its five minions and, struck down, kills them and rises as
// rank 2; rank 2 summons the minions, charges its sword, waltzes and plays
// with the player's money; rank 3 adds four great beams on an 8-turn cycle.
// Any other rank has the sword alone. Its counters and flags are not saved.
// Main thread only.
//
// The class, its schedule and hooks in grathol.cpp; the sword skills in
// gratholsword.cpp; the buffs, the revival and the summons in
// gratholsupport.cpp; the money skills in gratholmoney.cpp; the beams in
// gratholbeams.cpp.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/chars/evilgrathol.h"
#include "game/attack/strikeattack.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/effect.h"

class CCell;
class CCommandController;
struct DamageRequest;
struct DamageResult;
struct DeadInfo;
struct ReactionRecord;

class Grathol final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Grathol);
  static constexpr int kFirstMinion = ActorTypeOf(eActorType::SmabbitBlue);
  static constexpr int kLastMinion = ActorTypeOf(eActorType::SmabbitYellow);
  static constexpr int kGhostType = ActorTypeOf(eActorType::Ghost);
  // Indexes of the list (rank 0 has the ghosts' call at 2).
  static constexpr int kSwordIndex = 0;
  static constexpr int kCallDesireIndex = 1;
  static constexpr int kSummonGhostIndex = 2;
  static constexpr int kRyujinIndex = 2;
  static constexpr int kRapidStormIndex = 3;
  static constexpr int kMuFaceIndex = 4;
  static constexpr int kReviveIndex = 5;
  static constexpr int kSummonSmabbitIndex = 6;
  static constexpr int kSlashwaltzIndex = 7;
  static constexpr int kBlackThunderIndex = 8;
  static constexpr int kPlorvikIndex = 9;
  static constexpr int kGoldenBallIndex = 10;
  static constexpr int kProtonBeamIndex = 11;
  static constexpr int kAentacleIndex = 12;
  static constexpr int kApostropheIndex = 13;
  static constexpr int kFistStrikeIndex = 14;
  static constexpr uint8_t kSupportCycle = 12;
  static constexpr uint8_t kBeamCycle = 8;
  // Rank 0 takes this many times every hit.
  static constexpr int32_t kFrailty = 10;
  static constexpr float kChargedPower = 1.5f;

  explicit Grathol(CActor* actor);
  ~Grathol() override;

  void Setup() override;
  // At rank 1 its shadow goes once it is placed.
  void OnDetach() override;
  void OnUpdate(float dt) override;
  void DrawInFront(Orrin::Graphics::IOrrinSpriteDraw* drawer, const FloatPoint& camera) override;
  // The schedule: the revival, the summons, the support cycle, the beams.
  void OnTurnAI() override;
  // Rank 1 never walks.
  bool MoveStep() override;
  // The sword, CallDesire and Slashwaltz spend the charge.
  bool PerformAttack() override;
  // Rank 1 refuses to die: 1 HP, its minions die, the revival waits.
  bool ConfirmDeath(const DeadInfo& info) override;
  // The reaction's method at the floor's player.
  bool TryCounterAttack(const ReactionRecord& record) override;
  // Rank 0 takes ten times; from rank 1 a hit of the slowing planet answers with RapidStorm.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;

  // BlackThunderSword's deferred call: the charge and its aura.
  void Charge();
  // The charge and the aura spent.
  void Discharge();
  bool IsCharged() const { return charged_; }
  bool HasAura() const { return aura_ != nullptr; }

  uint8_t support_ = 0;
  uint8_t beam_ = 0;
  bool charged_ = false;
  bool revivalPending_ = false;

 private:
  void SetFormAnimations(int rank);
  std::unique_ptr<CEffect> aura_;
};

// The behaviour of a Grathol user; null for anybody else.
Grathol* GratholOf(IGameObj* user);
// 1.5 for a charged Grathol, else 1.0.
float GratholSwordPower(IGameObj* user);
// Whether a living minion (types 109 to 113) stands on the floor.
bool GratholMinionsAlive();
// The cells of the summons' diamond around the target, row by row: floor the
// user could enter. The summons shuffle them with the game generator.
std::vector<CCell*> GratholSummonCells(const CActor& user, const IGameObj& target);

// The sword: one swing at rank 0, three from rank 1; from rank 2 every foe
// around but the one straight behind.
class SwordOfKusanagi final : public CStrikeAttack {
 public:
  static constexpr int kCriticalRate = 20;
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  int SelectTargets(IGameObj* user, IGameObj* target) override;
};

// The ranged call, single target.
class CallDesire final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
};

// The spin: every actor within reach knocked back, only foes hurt.
class Slashwaltz final : public CharSkill {
 public:
  static constexpr int kKnockDistance = 3;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  // Every listed actor knocked away from the user.
  void Knock();
};

// The charge of the sword.
class BlackThunderSword final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override { return true; }
  bool IsVisible() const override { return true; }
  void Execute() override;
};

// The three buffs of every enemy and boss on the floor but the user.
class GratholBuff : public CharSkill {
 public:
  struct Look {
    const char* key;
    int set;  // eAnim
    int first, second;  // eConditionType
  };
  GratholBuff(const SkillRow& row, const Look& look) : CharSkill(row), look_(look) {}
  bool CanExecute() override { return true; }
  bool IsVisible() const override { return true; }
  void Execute() override;

 private:
  Look look_;
};
class Ryujin final : public GratholBuff {
 public:
  explicit Ryujin(const SkillRow& row);
};
class RapidStorm final : public GratholBuff {
 public:
  explicit RapidStorm(const SkillRow& row);
};
class MuFace final : public GratholBuff {
 public:
  explicit MuFace(const SkillRow& row);
};

// Rank 1 rises as rank 2; higher ranks heal half; every foe blown south.
class ReviveGrathol final : public CharSkill {
 public:
  static constexpr int kBlowDistance = 100;
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  bool IsVisible() const override { return true; }
  bool IsUntargeted() const override { return true; }
  void Execute() override;
  // The rise to the next rank (a deferred call on the boss).
  static void Revive(CActor* boss);
};

// The ghosts' call (rank 0) and the minions' (ranks 2 and 3).
class GratholSummon : public CharSkill {
 public:
  static constexpr size_t kMostCalled = 5;
  using CharSkill::CharSkill;
  bool IsVisible() const override;
  void Execute() override;
  const std::vector<CCell*>& Cells() const { return cells_; }

 protected:
  virtual int CalledType(size_t i) const = 0;
  virtual bool SpeaksOwnLine() const = 0;
  std::vector<CCell*> cells_;
};
class SummonGhost final : public GratholSummon {
 public:
  using GratholSummon::GratholSummon;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override;

 private:
  int CalledType(size_t) const override { return Grathol::kGhostType; }
  bool SpeaksOwnLine() const override { return false; }
};
class SummonSmabbit final : public GratholSummon {
 public:
  using GratholSummon::GratholSummon;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override;

 private:
  int CalledType(size_t i) const override { return Grathol::kFirstMinion + static_cast<int>(i); }
  bool SpeaksOwnLine() const override { return true; }
};

// One unequipped, unblessed item of the player sold on the spot (or the
// GuardSteal orb of its equipment).
class PlorvikRealization final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
  void Execute() override;
  void Liquidate(CActor* target);
};

// A golden ball forced on the player for its money.
class GoldenBallBridge final : public CharSkill {
 public:
  static constexpr uint32_t kBallCost = 5000;
  static constexpr uint32_t kBigBallCost = 100000;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  void Exchange(CActor* target);
  bool used_ = false;
};

// The beams: the hall boss's proton beam and curse over the whole list, its
// room-wide ray without the fan rule, and fists of their own.
class GratholProtonBeam final : public ProtonBeam {
 public:
  using ProtonBeam::ProtonBeam;

 protected:
  float PushOpening() override;
  void PushUserLook(CActor& user, float start, float setEnd, float end) override;
};
class GratholAentacle final : public EvilGratholAentacle {
 public:
  using EvilGratholAentacle::EvilGratholAentacle;
  bool CanExecute() override;
  void Execute() override;
};
class GratholApostropheRay final : public ApostropheRayRoom {
 public:
  using ApostropheRayRoom::ApostropheRayRoom;
  bool CanUse(IGameObj* user) const override { return CAttackMethod::CanUse(user); }

 protected:
  void PushUserLook(CActor& user, float end) override;
};
class GratholFistStrike final : public CharSkill {
 public:
  static constexpr float kNearPower = 2.5f;
  static constexpr float kFarPower = 2.0f;
  static constexpr int kNearReach = 2;
  static constexpr int kKnockDistance = 3;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  bool IsVisible() const override { return true; }
  void Execute() override;
  // 2 for a Heavy shield, else 1.
  static int ShieldFactor(const CActor& target);
};
