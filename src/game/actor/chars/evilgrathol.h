#pragma once
// EvilGrathol: the hall's huge stationary boss. Its body is a screen set kept
// over its cell (ScreenBodyBoss): it never steps, casts no shadow and takes
// half of skill hits. It fights on a 20-turn cycle: the room-wide ray on
// turns 1, 6, 11 and 16 while nobody stands in its fan, the proton beam on
// turn 5, and three counters unlock the heavier skills: foes staying next to
// it unlock the fists, being left alone unlocks the summons, and the dream
// scatters items and traps twice in all. Its fall unlocks a trophy once the
// explosion has played. Main thread only.
//
// The class, its schedule and its fall in evilgrathol.cpp; the rays and
// blows in evilgratholrays.cpp; the curse, the summons and the dream in
// evilgratholspells.cpp.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/actor/chars/charskill.h"
#include "game/actor/chars/screenbody.h"
#include "game/actor/skillids.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/gameobj.h"
#include "game/dungeon/qzpoint.h"
#include "game/script/drawenums.h"

class CActor;
class CAttackMethod;
class CCell;
class CCommandController;
class CDungeonMap;
class IGameObj;
struct DeadInfo;

class EvilGrathol final : public ScreenBodyBoss {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::EvilGrathol);
  static constexpr int kRayIndex = 0;
  static constexpr int kRoomRayIndex = 1;
  static constexpr int kProtonBeamIndex = 2;
  static constexpr int kFistStrikeIndex = 3;
  static constexpr int kAentacleIndex = 4;
  static constexpr int kInvaderIndex = 5;
  static constexpr int kDreamMagicIndex = 6;
  static constexpr int kDeathIndex = 7;
  static constexpr int kTrophy = 3;
  static constexpr uint8_t kCycle = 20;
  static constexpr uint8_t kProtonBeamTurn = 5;
  // The fists need this many turns with a foe next to it; each turn without
  // one takes two off.
  static constexpr uint8_t kFistTurns = 5;
  static constexpr uint8_t kAdjacencyDecay = 2;
  // Lonely turns before it may summon; a fist strike adds kFistLoneliness.
  static constexpr uint8_t kLonelyTurns = 3;
  static constexpr uint8_t kFistLoneliness = 10;
  // Dreams before the last one it may have.
  static constexpr uint8_t kMostDreamsBefore = 1;

  explicit EvilGrathol(CActor* actor) : ScreenBodyBoss(actor, eAnim::EvilBoss_Idle) {}
  void Setup() override;
  // The schedule and the counters.
  void OnTurnAI() override;
  // Its death presentation and trophy; it dies.
  bool ConfirmDeath(const DeadInfo& info) override;

  // The counters wrap as bytes; none is reset by Setup.
  uint8_t turn_ = 0;
  uint8_t dreams_ = 0;
  uint8_t adjacency_ = 0;
  uint8_t alone_ = 0;

 private:
  bool HasHostileNeighbour() const;
  bool HasLivingAlly() const;
};

// Asks for the hall boss's body pictures and lets them go at once, so that
// its sets find them loaded.
void KeepEvilBossPictures(CActor& actor);

// The behaviour of an EvilGrathol user; null for anybody else.
EvilGrathol* EvilGratholOf(IGameObj* user);

// The camera back from `from` to the floor's viewer between `at` and 0.8 s
// later, following him from then on; nothing without a viewer.
void PushGratholCameraHome(CCommandController& sequence, CDungeonMap* floor, FloatPoint from, float at);

// One hit of the method per target at t2, its look between t1 and t3 (turned
// toward the user at t1 when `turnToward`), and the average line when
// several were listed and several hits did damage. `before` adjusts the
// method for each target just before its hit; `listed` (0: the targets'
// count) is the size of the list that decides the message form.
void PushGratholDamageBlock(CAttackMethod& method, CCommandController& sequence, CActor& user,
                            const std::vector<IGameObj*>& targets, float t1, float t2, float t3, bool turnToward,
                            const std::function<void(CActor&)>& before, size_t listed = 0);

// The play time of a screen set; 0 for a set the loaded animations lack.
float GratholSetDuration(eAnim set);

// A shake of the camera around `at` and of each set around its base, from
// `start` to `end`; a fading one falls off as (1 - t) squared.
void PushGratholShakes(CCommandController& sequence, FloatPoint at, float amplitude,
                       std::initializer_list<std::pair<eAnim, FloatPoint>> sets, float start, float end, bool fade);

// The user's cell kept free of what is placed while the guard lives; a mark
// that was there before stays.
class GratholCellGuard {
 public:
  GratholCellGuard(CDungeonMap& floor, const CActor* user);
  ~GratholCellGuard();
  GratholCellGuard(const GratholCellGuard&) = delete;
  GratholCellGuard& operator=(const GratholCellGuard&) = delete;

 private:
  CCell* cell_;
  bool kept_ = false;
};

// The 14 cells below the boss that its ray sweeps, as (column, row) offsets
// from its cell, in sweep order.
inline constexpr std::array<Orrin::Primitive::QzPoint, 14> kApostropheFan = {{
    {-3, 0}, {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {3, 0}, {-2, 1}, {-1, 1}, {0, 1}, {1, 1}, {2, 1}, {-1, 2}, {0, 2}, {1, 2},
}};

// The living foes of the user on its fan, in fan order.
std::vector<CActor*> ApostropheFanFoes(const CActor& user);
// Whether the ray's rules count the other as the user's foe: a scapegoat or
// a berserker, or the other side.
bool IsGratholFoe(const CActor& user, const CActor& other);

// The basic attack: the ray over the fan, on every foe there.
class ApostropheRay final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  bool IsVisible() const override { return true; }
  void Execute() override;
};

// The same ray over the whole room, the schedule's while the fan is empty.
class ApostropheRayRoom : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  bool IsVisible() const override { return true; }
  void Execute() override;

 protected:
  // The user's own part while the ray's sets play from 0 to `end`: the hall
  // boss hands its body over to them.
  virtual void PushUserLook(CActor& user, float end);
};

// 30 % of every foe's HP (rounded up) as fixed damage, then fires about the
// floor.
class ProtonBeam : public CharSkill {
 public:
  static constexpr int kLeastFires = 10;
  static constexpr int kFireSpread = 11;  // draws below this add to the least
  using CharSkill::CharSkill;
  bool CanExecute() override;
  bool IsVisible() const override { return true; }
  void Execute() override;
  // The fires: 10 to 20 tries at free places, never on the boss's cell.
  void Burn();
  // The fixed share of `hp`, in 64 bits so no HP wraps.
  static int32_t ShareOf(int32_t hp);

 protected:
  // What plays before the sets: the hall boss's cut-in. When the sets start.
  virtual float PushOpening();
  // The user's own part while the sets play from `start`, the first until
  // `setEnd`, the beam until `end`: the hall boss hands its body over.
  virtual void PushUserLook(CActor& user, float start, float setEnd, float end);
};

// Blows on everything within two cells: the adjacent take the normal formula
// at 1.5 and are knocked away, the others the skill formula at 1.2.
class FistStrike final : public CharSkill {
 public:
  static constexpr float kNearPower = 1.5f;
  static constexpr float kFarPower = 1.2f;
  static constexpr int kKnockDistance = 100;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  bool IsVisible() const override { return true; }
  void Execute() override;
};

// Two or three afflictions on the adjacent target: slowness, poison, power
// loss, and for the player alone hunger and a lost piece of equipment.
class EvilGratholAentacle : public CharSkill {
 public:
  enum class Affliction : uint8_t { Slowness, Poison, PowerLoss, Hunger, Unequipping };
  static constexpr int kPowerLoss = 5;
  static constexpr int kSatietyLoss = 50;
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  bool IsVisible() const override { return true; }
  void Execute() override;
  // The afflictions laid on the target now.
  void Strike(CActor* target);
  // What the target could suffer, in the fixed order.
  static std::vector<Affliction> PossibleOn(const CActor& target);
  // The power left after the loss.
  static int PowerAfter(int power, int maxPower);
};

// Up to three monsters of the floor's table around the target, once the boss
// has been alone a while.
class EvilGratholInvader final : public CharSkill {
 public:
  static constexpr int kRadius = 3;
  static constexpr size_t kMostCalled = 3;
  static constexpr float kShowLag = 0.2f;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override;
  bool IsVisible() const override { return true; }
  void Execute() override;
  const std::vector<CCell*>& Cells() const { return cells_; }

 private:
  std::vector<CCell*> cells_;
};

// Five items and twenty revealed traps about the floor; twice in all.
class DreamMagic final : public CharSkill {
 public:
  static constexpr int kItems = 5;
  static constexpr int kTraps = 20;
  static constexpr int kItemRow = 0;
  static constexpr int kTrapRow = 4;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override { return true; }
  bool IsVisible() const override { return true; }
  void Execute() override;
  // The scattering, never on the boss's cell.
  void SpreadItems();
};

// The fall: the camera on the boss while it falls and explodes, then back to
// the player.
class EvilBossDeath final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override { return true; }
  bool IsVisible() const override { return true; }
  void Execute() override;
};
