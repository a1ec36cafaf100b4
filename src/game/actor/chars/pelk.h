#pragma once
// Pelk: a wind-walker with a crow, who plays in every role. As the player it
// fires a stopping shot and a piercing beam, sends its crow and blows its
// neighbours away; as a partner it sends the crow at foes beside the player,
// slides foes back with a storm beam and quickens its allies; as an enemy or
// a boss it strikes twice and, from its third rank, blows everything on a
// line to the far end. Each role gets its own animation table; the player
// and the partner change walk, attack and idle with their equipment and
// fidget when idle. Main thread only.
#include <cstdint>
#include <span>
#include <vector>

#include "game/actor/actoranimdef.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorparams.h"
#include "game/dictionaries/actortypes.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/strikeattack.h"

class CCell;

class Pelk final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Pelk);
  // The idle fidget's place in the player's and the partner's tables.
  static constexpr int kPlayerFidget = 50;
  static constexpr int kPartnerFidget = 29;
  // The player's two skill motions (the partner plays them as SkillAttack1 and 2).
  static constexpr int kPlayerSkillMotion = 53;
  static constexpr int kPlayerSkillFollow = 54;
  // The table's extra definitions after the base fifty, E0 .. E5.
  static constexpr int kExtraCount = 6;

  explicit Pelk(CActor* actor) : IActorImpl(actor) {}
  // The role's animation table and skills.
  void Setup() override;
  // The player's and the partner's fidget after a long idle.
  void OnUpdate(float dt) override;
  // Walk and attack by the weapon and the second hand (player and partner).
  void RefreshEquipAnimations() override;
  // The base rule, or the role's fidget.
  bool IsStandingAnim() const override;

  float idleTimer_ = 0.0f;
};

// Pelk's animation definitions: the base fifty, the extras and the
// equipment sets (weapon direction d at index d).
namespace pelkanim {
const AnimDef& Base(int index);
const AnimDef& Extra(int index);
enum class EquipSet : uint8_t {
  OneHandAttack,
  DualWalk, DualIdle, DualAttack,
  TwoHandWalk, TwoHandIdle, TwoHandThrustAttack, TwoHandAttack,
};
const AnimDef& Equip(EquipSet set, int direction);
}  // namespace pelkanim

// The skills' parameters beyond a SkillRow: power, fixed value and sight.
struct PelkSkillRow {
  SkillRow row;
  float power = 1.0f;
  int32_t fixedValue = 0;
  int32_t sight = 1;
};
// The rows of each role, in list order (row 0 the basic attack).
std::span<const PelkSkillRow> PelkSkillRows(eActorCategory category);
// The enemy storm's choice weight and fixed value by the rank byte (Rank01
// is 0): the value is 10 up to Rank03, then 10 more a rank.
int8_t PelkStormWeight(int rank);
int32_t PelkStormFixedValue(int rank);

// Steps and rules Pelk's skills share.
namespace pelkrules {
inline constexpr const char* kAverageLine = "const_g_pszAttackActionMessage_2";
inline constexpr const char* kStormLine = "const_g_pszWindStormMessage_0";
// The beam's and the shots' front: 1600 pixels a second.
inline constexpr float kSecondsPerPixel = 0.000625f;
int Chebyshev(const Orrin::Primitive::QzPoint& a, const Orrin::Primitive::QzPoint& b);
float Length(FloatPoint a, FloatPoint b);
bool IsWallCell(const CCell* cell);
// The user's CannonShot orb value.
uint32_t CannonShot(const CActor& user);
// 100 (a critical hit) on a floating target unless the user is Sealed, else 0.
int8_t CriticalOn(const CActor& user, const CActor& target);
// The gust's and the storm beam's rotation (their picture points west).
float StormRotation(int direction);
}  // namespace pelkrules

// Whether the target is strictly hostile to the user: the player side
// against enemies and bosses and back; a non-player user has none.
bool IsStrictlyHostile(const CActor& user, const CActor& target);

// The enemy's basic strike: always two swings.
class DoubleAttack final : public CStrikeAttack {
 public:
  bool CanExecute() override;
};

// What Pelk's skills share: the opening pose, the stretch of a line the
// viewer sees, and a target's hit reaction.
class PelkSkill : public CharSkill {
 public:
  using CharSkill::CharSkill;

 protected:
  // The first and last cell of a line's stretch the viewer sees.
  struct Stretch {
    const CCell* first = nullptr;
    const CCell* last = nullptr;
    bool Drawn() const { return first != nullptr && last != nullptr; }
  };
  // When shown and the user is seen: the user's equipment hidden, its motion
  // (animation row `row`), its standing pose after it, the equipment back
  // at `overlaysBack` (negative: when the motion ends) and its voice. The
  // base delay of what follows: 0.15 s with the pose, else 0.
  float OpeningPose(CActor& user, int row, float overlaysBack, int voiceGroup);
  // From `from` along the direction, up to `end` (null: until the seen run
  // ends or the map does).
  Stretch SeenStretch(const CCell* from, int direction, const CCell* end) const;
  // The hit flash (critical: 19 with the shake and its sound, else 65), the
  // hurt motion and voice, and the standing pose 0.3 s later.
  void PushHitShow(CActor& target, float time, bool critical);
  // The flash and its sound alone.
  void PushImpact(CActor& target, float time, bool critical);
  // The user's cell in pixels plus `add`.
  FloatPoint PixelAt(const CCell& cell, FloatPoint add) const;
  // The projectile or beam effect that flies from -> to from `start`; the
  // arrival time (1600 pixels a second).
  float PushFlight(int effect, FloatPoint from, FloatPoint to, float rotation, FloatPoint scale, float speed,
                   float start);
  // The crows from the user to the target's cell (none: the first crow
  // alone), from `f`; curved: the player's dive. The time the crow arrives.
  float PushCrows(CActor& user, const IGameObj* target, float f, bool curved);
  // The line's message, queued at `time` when shown, else logged now.
  void PutLine(const char* key, float time);
};

// The enemy's gust along a line: everything on it is carried to the far end,
// packed against the end in its order; an actor that slams into something
// takes the fixed value. A Heavy shield holds its bearer against a storm of
// the fourth rank or lower.
class WindStorm final : public PelkSkill {
 public:
  struct Blown {
    IGameObj* object = nullptr;
    int col = 0;
    int row = 0;
  };
  // Ranks below this stop after kShortReach cells; the rest reach the first wall.
  static constexpr int kFarReachRank = 3;  // Rank04
  static constexpr int kShortReach = 10;
  static constexpr int kHeavyHoldsUpToRank = 3;  // Rank04

  using PelkSkill::PelkSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override { return CAttackMethod::IsVisible(); }
  void PlayStorm();
  void ApplyStormNow();
  // Deferred: the object's cell slot to the point (pixels stay).
  void StepBlownObject(IGameObj* object, const Orrin::Primitive::QzPoint& point);
  // Deferred: every blown actor onto its destination, or warped.
  void PlaceBlownObjects();

  const std::vector<Blown>& GetBlown() const { return blown_; }
  int stormLength_ = 0;
  int stormDirection_ = 0;
  int endCol_ = 0;
  int endRow_ = 0;

 private:
  // Whether the cell beyond the destination stops the blown actor.
  bool Slams(const Blown& entry) const;
  std::vector<Blown> blown_;
};

// --- The player's and the partner's skills ---

// The player's stopping shot along the facing line: it ends on the first
// live actor or a wall; the CannonShot orb adds its value to the reach and
// takes it through walls.
class PelkNormalBarrage final : public PelkSkill {
 public:
  static constexpr int kReach = 10;
  using PelkSkill::PelkSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }
};

// The player's piercing beam: every live actor on the reach's cells, friend
// or foe, behind walls too, struck when the beam's front reaches it.
class PelkPenetrateBarrage final : public PelkSkill {
 public:
  static constexpr int kReach = 10;
  using PelkSkill::PelkSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  bool IsDirectional() const override { return true; }

 private:
  void CollectLine();
};

// The player's crow: to the hostile in front, else the nearest in reach.
class CrowBarrage final : public PelkSkill {
 public:
  static constexpr int kMaxReach = 10;
  using PelkSkill::PelkSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
};

// The partner's crow at the AI's target: never with a foe beside the
// partner, and only at foes beside the player.
class CrowBarragePartner final : public PelkSkill {
 public:
  using PelkSkill::PelkSkill;
  bool CanExecute() override { return true; }
  void Execute() override;
  bool IsVisible() const override;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
};

// The player's whirlwind: every hostile on the eight cells struck and blown
// away (farther with CannonShot).
class WindSickleVeiling final : public PelkSkill {
 public:
  using PelkSkill::PelkSkill;
  bool CanExecute() override;
  void Execute() override;
  // Deferred: the knock-back of every target.
  void BlowOutTargets();
};

// The partner's storm beam: every hostile on the facing line hit and slid
// back, the farthest first; each also takes the wind hit.
class WindStormPartner final : public PelkSkill {
 public:
  static constexpr int kReach = 10;
  using PelkSkill::PelkSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  // Deferred: the actor onto the cell it slid to, or warped.
  void PlaceSlidActor(CActor* actor, const CCell* cell);
};

// The partner's cut-in strike on every hostile of the room; its allies
// there are quickened.
class TensonKorinPartner final : public PelkSkill {
 public:
  static constexpr int kQuickTurns = 3;
  using PelkSkill::PelkSkill;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;
  const std::vector<CActor*>& GetAllies() const { return allies_; }

 private:
  // The method's fixed value for one target (drawn, plus the user's skill damage).
  void SetTargetValue(CActor& user, IGameObj& target);
  std::vector<CActor*> allies_;
};
