#pragma once
// Sulvarde: the pillar thrower. As the player she throws a straight pillar,
// three spread ones, a pillar through everything to the floor's edge (now
// and then a big one that strikes each actor many times) and a rain of
// homing pillars that grows with the party's power; as partner and boss she
// brings the gruel card and a pillar rain over the screen; as an enemy she
// strikes with a falling pillar and, from her second rank, wears gear down
// with her vine. She keeps the actor's own animations. Main thread only.
#include <cstdint>
#include <string>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/barragecommon.h"
#include "game/attack/strikeattack.h"
#include "game/dictionaries/actortypes.h"

class CActor;
class CAttackMethod;
class CCell;
class IGameObj;

class Sulvarde final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Sulvarde);
  // The vine's cut-in.
  static constexpr int kVineCutIn = 17;

  explicit Sulvarde(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
};

// Her strike. A non-player Sulvarde strikes from where she stands with a
// pillar dropped onto each target, its burn as the hit, and a critical
// chance of 5 % per rank; the player's is the plain weapon strike.
class SulvardeAttack final : public CStrikeAttack {
 public:
  static constexpr int kCriticalPerRank = 5;
  void Prepare(IGameObj* user, IGameObj* target, CCommandController* sequence) override;
  void ExecuteAnimated() override;
};

// The vine on the target the choice gave: it wears the target's weapon
// (rank byte 1), shield (2) or both (3 on) down, a blessing first; an
// AntiDeterioration orb wards it off. No damage, no hit roll.
class WisteriaVine final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  // The vine's effect on the target, deferred when shown.
  void WeakenEquipment(CActor* target);
};

// --- Pillar shots (sulvardepillars.cpp) ---

// What the pillar skills share.
namespace pillarsteps {
// Whether the user is the player (whose pillars differ from everyone else's).
bool ThrownByPlayer(const CActor& user);
// The pillar's turn by direction (0 North .. 7 NorthWest), drawn pointing up.
float Rotation(int direction);
// The thrower's pose when she is seen; the time the pillar leaves her hand.
float PushShooterPose(CAttackMethod& method, CActor& user);
// How a pillar's flight is drawn: its look and centre, and whether it is
// drawn only over the first unbroken stretch the player sees (a line through
// walls may come into sight again beyond them) or up to the last cell seen.
struct PillarFlight {
  ProjectileLook look;
  FloatPoint centre;
  bool firstStretchOnly = false;
};
// The line pillars' flight along the direction.
PillarFlight LinePillarFlight(int direction);
// The pillar's flight from the user's cell along the direction to `end`
// (none: the floor's edge), over the part of it the player sees, from
// `start`; it stops on `end` when that is seen, else half a cell past the
// last cell seen. Its arrival (`start` when nothing of it is seen).
float PushPillarFlight(CAttackMethod& method, CActor& user, int direction, const CCell* end, float start,
                       const PillarFlight& flight);
// A line target's turn toward the user (when beside her) and the player's
// warning at `b`; when its pillar reaches it: the flight's time to its
// pixel position less a moment, at most `tmax`.
float PushLineTargetStruck(CAttackMethod& method, CActor& user, CActor& target, float b, float tmax);
// A struck target's look at `t`: damage motion and voice, the hit spark and its sound.
void PushPillarHit(CAttackMethod& method, CActor& target, float t);
// The average line of several targets, queued at `t` or logged now.
void PutAverage(CAttackMethod& method, int64_t sum, int count, float t);
// Her line as she throws ({0} the user).
std::string ThrowLine(const CActor& user);
// The CannonShot orbs' value the user carries.
uint32_t CannonShotOf(const CActor& user);
}  // namespace pillarsteps

// One pillar along the facing, on the first actor within 10 cells (more
// and through walls with CannonShot). A partner never throws one whose
// first victim is not hostile.
class Onbashira final : public CharSkill {
 public:
  static constexpr int8_t kRange = 10;
  explicit Onbashira(const SkillRow& row) : CharSkill(row) { power_ = 0.75f; }
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool IsDirectional() const override { return true; }
};

// Three pillars: left of the facing, the facing, right of it, each on the
// first actor within 5 cells.
class SpreadOnbashira final : public CharSkill {
 public:
  static constexpr int8_t kRange = 5;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

// --- The piercing pillar (sulvardepierce.cpp) ---

// Every actor on the facing line to the floor's edge, through walls. One
// player's throw in ten is a big pillar: 2 to 10 critical strikes on each,
// by the party's power.
class PenetrateOnbashira final : public CharSkill {
 public:
  static constexpr float kPower = 0.75f;
  explicit PenetrateOnbashira(const SkillRow& row) : CharSkill(row) { power_ = kPower; }
  bool CanExecute() override;
  void Execute() override;
  bool IsDirectional() const override { return true; }

  // The strikes of a big pillar for a party power (2 to 10) and their power.
  static int BigHits(uint32_t partyPower);
  static float BigPower(int hits);
  bool WasBig() const { return big_; }

 private:
  // The strikes on one target from `t`; the total dealt.
  int32_t PushBigStrikes(CActor& user, CActor& target, float t, int hits, float& tmax);
  int32_t BigStrikesNow(CActor& user, CActor& target, int hits);
  bool big_ = false;
};

// --- Pillar rain (sulvarderain.cpp) ---

// Pillars rising from her and falling on the foes in reach in shuffled
// passes: 3 to 7 by the party's power for the player, rank + 1 for others,
// more with CannonShot.
class HomingOnbashira final : public CharSkill {
 public:
  explicit HomingOnbashira(const SkillRow& row) : CharSkill(row) { power_ = 0.5f; }
  bool CanExecute() override;
  void Execute() override;
  bool IsDirectional() const override { return true; }
  // The pillars the user drops.
  static int PillarCount(const CActor& user);

 private:
  void PushRisingPillar(float d);
  bool PushFallingPillar(int& dealt, CActor& target, float t, bool multi);
};

// Nineteen pillars over the screen and a blow that never misses on every
// non-ally in reach: 20 to 30 above her skill damage on each.
class ExpandedOnbashiraSulvarde final : public CharSkill {
 public:
  static constexpr int32_t kLeastExtra = 20;
  static constexpr int32_t kMostExtra = 30;
  explicit ExpandedOnbashiraSulvarde(const SkillRow& row) : CharSkill(row) { power_ = 0.25f; }
  bool CanExecute() override;
  void Execute() override;
  // Sets the fixed damage of the request on the target.
  void SetFixedDamage(CActor& user, CActor& target);
};
