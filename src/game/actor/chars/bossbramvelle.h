#pragma once
// BossBramvelle: the huge winged boss of the nest. Its body is a screen set
// kept over its cells (ScreenBodyBoss): it never steps, casts no shadow and
// takes half of skill hits. It throws fireballs, lays burning feathers,
// melts a patch of the room and swings its wings; now and then it calls
// Darkmatter casters to its side, and its fall unlocks a trophy with a long
// look at it. Main thread only.
//
// Its skills: the summons and the death here (bossbramvelle.cpp), the four
// attacks in bramvelleattacks.cpp.
#include <vector>

#include "game/actor/chars/charskill.h"
#include "game/actor/chars/screenbody.h"
#include "game/actor/skillids.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/gameobj.h"

class CCell;

class BossBramvelle final : public ScreenBodyBoss {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::BossBramvelle);
  static constexpr int kKafrizzIndex = 0;
  static constexpr int kCaloricFeatherIndex = 1;
  static constexpr int kMeltRayIndex = 2;
  static constexpr int kCreateDarkmatterIndex = 3;
  static constexpr int kWingSwingIndex = 4;
  static constexpr int kDeathIndex = 5;
  static constexpr int kTrophy = 5;
  // Percent of its turns it calls casters: none alive, some alive.
  static constexpr unsigned kSummonChanceAlone = 30;
  static constexpr unsigned kSummonChanceAttended = 5;

  explicit BossBramvelle(CActor* actor) : ScreenBodyBoss(actor, eAnim::BossBramvelleWait) {}
  void Setup() override;
  // Calls casters at random.
  void OnTurnAI() override;
  // Its death presentation and trophy; it dies.
  bool ConfirmDeath(const DeadInfo& info) override;

  // A live Darkmatter on the floor.
  bool HasDarkmatter() const;
};

// The live Darkmatter casters on the running floor (0 with no floor).
int LiveDarkmatterCount();

// Calls 1 to 3 Darkmatter to free cells within 6 of the target.
class CreateDarkmatter final : public CharSkill {
 public:
  static constexpr int kRadius = 6;
  static constexpr int kMostCalled = 3;
  using CharSkill::CharSkill;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  const std::vector<CCell*>& Cells() const { return cells_; }

 private:
  std::vector<CCell*> cells_;
};

// The fall: the camera on the boss for its death set, then back to the player.
class BossBramvelleDeath final : public CharSkill {
 public:
  static constexpr float kWatch = 5.8f;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj*) const override { return false; }
  bool CanExecute() override { return true; }
  bool IsVisible() const override { return true; }
  void Execute() override;
};

// The fireball along the line to the target.
class Kafrizz final : public CharSkill {
 public:
  static constexpr float kThrow = 0.833f;
  static constexpr float kFlightPerPixel = 0.0005f;
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
  void Execute() override;
  // When the ball arrives, thrown from `from` to `to` (screen offsets): the
  // throw alone when nothing on its way is seen.
  static float ArrivalTime(bool seen, FloatPoint from, FloatPoint to);
};

// Burning feathers on up to 8 cells: 3 near the target, 5 on room cells;
// each becomes a feather landform.
class CaloricFeather final : public CharSkill {
 public:
  static constexpr int kNearRadius = 3;
  static constexpr size_t kNearMost = 3;
  static constexpr int kRoomPicks = 5;
  // The feathers leave at 0.2 s from these points around the boss's cell.
  static constexpr float kFeatherLaunch = 0.2f;
  static constexpr FloatPoint kFeatherStarts[] = {{170.0f, 11.0f},   {267.0f, -53.0f},  {349.0f, -136.0f},
                                                  {419.0f, -206.0f}, {-170.0f, 11.0f},  {-267.0f, -53.0f},
                                                  {-349.0f, -136.0f}, {-419.0f, -206.0f}};
  using CharSkill::CharSkill;
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  const std::vector<CCell*>& Cells() const { return cells_; }
  // A feather's turn for its flight (dx, dy in pixels): its tip leads.
  static float FeatherRotation(float dx, float dy);

 private:
  std::vector<CCell*> cells_;
};

// The melting beam on everyone within 3 of the target: the boss's family
// is healed by what a foe would take, the others burnt and stripped of
// their good conditions, hit or miss.
class MeltRay final : public CharSkill {
 public:
  static constexpr int kRadius = 3;
  static constexpr int32_t kBase = 50;
  static constexpr int32_t kPerDarkmatter = 20;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  bool IsVisible() const override { return true; }
  void Execute() override;
  // Every good condition that is not innate goes, floor-persistent ones too.
  void DispelConditions(CActor* target);
  // Whether the beam burns the actor rather than heals it.
  static bool Burns(const CActor& user, const CActor& target);
};

// The wing sweep on every foe within 3 of the boss.
class WingSwing final : public CharSkill {
 public:
  static constexpr int kRadius = 3;
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool IsUntargeted() const override { return true; }
  bool CanExecute() override;
  bool IsVisible() const override { return true; }
  void Execute() override;
};

// The foes of the user around a cell within the diamond, in scan order
// (rows from the top, each from the left).
std::vector<CActor*> BramvelleFoesAround(const CActor& user, Orrin::Primitive::QzPoint centre, int radius);
