#pragma once
// Bendrel: the star witch, in every category (types 30 and 113). The player
// fires star barrages, a meteor shower and the master spark; the partner
// rains meteors on foes beside the player, shakes items out of enemies,
// drains enemies around her into the party's power and fires the final
// spark. Enemies and bosses are thieves: from their second rank they take
// the player's money or an item, fly up, warp away and flee for the rest of
// the floor; once armed (a theft, or the start from the fifth rank) they
// charge a beam, hold it for fewer turns the higher their rank, and fire it
// across the floor, tearing down walls and items for a share of their HP.
//
// None of her state is saved: a loaded thief starts as Setup leaves it.
// The class and its hooks here; the beams and the charge in
// bendrelbeams.cpp; the thefts and the absorber in bendreltheft.cpp; the
// strike and the barrages in bendrelstars.cpp. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/attack/strikeattack.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/qzpoint.h"

class CActor;
class CItem;
struct DamageRequest;
struct DamageResult;

class Bendrel final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Bendrel);
  static constexpr int kSmabbitType = ActorTypeOf(eActorType::SmabbitYellow);
  // State bits.
  static constexpr uint8_t kFleeing = 0x1;
  static constexpr uint8_t kCharged = 0x2;
  static constexpr uint8_t kArmed = 0x4;
  // The player's idle fidget and beam poses (52 + facing); the partner's
  // fidget and beam poses (41 + facing).
  static constexpr int kPlayerFidgetAnim = 50;
  static constexpr int kPlayerBeamAnim = 52;
  static constexpr int kPartnerFidgetAnim = 29;
  static constexpr int kPartnerBeamAnim = 41;
  // Method indices of the hostile list and the others' beams.
  static constexpr int kBorrowIndex = 1;
  static constexpr int kSnatchIndex = 2;
  static constexpr int kChargeIndex = 3;
  static constexpr int kBeamIndex = 4;
  static constexpr int kPlayerStardustIndex = 1;
  static constexpr int kPlayerSpreadIndex = 2;
  static constexpr int kPlayerShowerIndex = 3;
  static constexpr int kPartnerShowerIndex = 1;
  static constexpr int kStealFingerIndex = 2;
  static constexpr int kAbsorberIndex = 3;
  // Hostile ranks: the thefts from the second, armed and in the air from the
  // fifth, Quick with the flight from the fourth.
  static constexpr uint8_t kThiefRank = 1;
  static constexpr uint8_t kQuickRank = 3;
  static constexpr uint8_t kArmedRank = 4;
  static constexpr uint8_t kAbsorberCooldown = 30;

  explicit Bendrel(CActor* actor) : IActorImpl(actor) {}

  void Setup() override;
  // A charged actor never walks in place; the player's and partner's fidget.
  void OnUpdate(float dt) override;
  // The charge clock and the absorber's cooldown.
  void OnTurnAI() override;
  // Always attacks while charged.
  int DecideAttack() override;
  // While charged: faces the target and holds until the hold limit.
  bool PerformAttack() override;
  // A thief in flight heads for the room's exit, then away from the others.
  bool MoveStep() override;
  // A floor change ends the flight and the charge (Float and Quick stay).
  void ResetAI() override;
  // A disabling condition drops a held charge.
  void FilterIncomingDamage(DamageResult& result, DamageRequest& request) override;
  void RefreshEquipAnimations() override;
  bool IsStandingAnim() const override;

  // The flying walk (type 30), Float and, from the fourth rank, Quick for good.
  void TakeFlight();
  // The charge held: charged, hold 1, standing in the facing.
  void CompleteCharge();
  // A theft succeeded: fleeing and armed.
  void MarkThief() { state_ |= kFleeing | kArmed; }
  // The charge fired: counters 0, charged and armed cleared.
  void SpendCharge();

  // The turns a completed charge is held before it fires: 6 - rank.
  int HoldLimit() const;
  bool Has(uint8_t bits) const { return (state_ & bits) != 0; }

  float idleTimer_ = 0.0f;
  uint8_t state_ = 0;
  uint8_t chargeTurns_ = 0;
  uint8_t hold_ = 0;
  uint8_t absorberCooldown_ = 0;

 private:
  void SetFlightWalk(bool flying);
};

// The behaviour of a Bendrel user; null for anybody else.
Bendrel* BendrelOf(IGameObj* user);
const Bendrel* BendrelOf(const IGameObj* user);
// Whether the user's Bendrel state has none of the bits (true for no Bendrel).
bool BendrelLacks(const IGameObj* user, uint8_t bits);

// ---- strike and barrages (bendrelstars.cpp) ----

// The hostile forms' strike: never while fleeing or charged.
class BendrelAttack final : public CStrikeAttack {
 public:
  bool CanUse(IGameObj* user) const override;
};

// A star along the facing, 10 cells (more with CannonShot, through walls).
class Stardust final : public CharSkill {
 public:
  static constexpr int kRange = 10;
  using CharSkill::CharSkill;
  bool IsDirectional() const override { return true; }
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
};

// Stars in all eight directions, 3 cells (more with CannonShot).
class SpreadStar final : public CharSkill {
 public:
  static constexpr int kRange = 3;
  using CharSkill::CharSkill;
  bool IsDirectional() const override { return true; }
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  // The end cell of each direction's star (last use), north first.
  const std::array<Orrin::Primitive::QzPoint, 8>& Ends() const { return ends_; }

 private:
  std::array<Orrin::Primitive::QzPoint, 8> ends_{};
};

// Ten meteors (more with CannonShot) spread over every foe in the diamond.
class MeteornikShower final : public CharSkill {
 public:
  static constexpr int kMeteors = 10;
  using CharSkill::CharSkill;
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  // The targets of the last use's meteors, in falling order.
  const std::vector<IGameObj*>& Shots() const { return shots_; }

 private:
  std::vector<IGameObj*> shots_;
};

// The partner's burst of meteors on one foe beside the player.
class MeteornikShowerPartner final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
  void Execute() override;
  // 2 below level 10, then level / 10 + 1, 10 from level 100.
  static int MeteorCount(int level);
};

// ---- beams and the charge (bendrelbeams.cpp) ----

// The beams' shared use: a ray from beside the user to the floor's edge,
// one, three or five lines wide, hitting every actor on it; the hostile
// forms pay in HP and tear down walls and items.
class BendrelSkill : public CharSkill {
 public:
  BendrelSkill(const SkillRow& row, const char* messageKey, int width);
  bool CanUse(IGameObj* user) const override;
  bool IsDirectional() const override { return true; }
  // Collects the actors and (hostile forms) the items on the lines.
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  // The HP the user pays for the shot.
  virtual int32_t GetHpCost() const = 0;
  // The fixed damage on the target, from the HP the user paid.
  virtual int32_t GetBeamDamage(IGameObj* target, int32_t paid) = 0;

  int Width() const { return width_; }
  const std::vector<CItem*>& Items() const { return items_; }
  bool critical_ = false;

  // The walls along the user's facing (a Normal floor, hostile forms only).
  void BreakWallsOnPath();
  // The items the lines met.
  void DestroyItemsOnPath();

 protected:
  virtual void PushBeamEffects(float at) = 0;
  // Walks the lines toward the direction; `cell` sees every cell.
  template <class Visit>
  void WalkLines(int direction, Visit&& visit) const;
  int BeamDirection() const;

  const char* messageKey_;
  int width_;
  std::vector<CItem*> items_;
};

class ZizazoDiverMethod final : public BendrelSkill {
 public:
  explicit ZizazoDiverMethod(const SkillRow& row);
  int32_t GetHpCost() const override;
  int32_t GetBeamDamage(IGameObj* target, int32_t paid) override;

 protected:
  void PushBeamEffects(float at) override;
};

class FinalSparkMethod final : public BendrelSkill {
 public:
  static constexpr int kCriticalRate = 5;
  explicit FinalSparkMethod(const SkillRow& row);
  int32_t GetHpCost() const override;
  int32_t GetBeamDamage(IGameObj* target, int32_t paid) override;

 protected:
  void PushBeamEffects(float at) override;
};

class FinalZizazoDiverMethod final : public BendrelSkill {
 public:
  explicit FinalZizazoDiverMethod(const SkillRow& row);
  int32_t GetHpCost() const override;
  int32_t GetBeamDamage(IGameObj* target, int32_t paid) override;

 protected:
  void PushBeamEffects(float at) override;
};

// The charge of the hostile forms' beam: only armed and not yet charged.
class ZudizCharge final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
  void Execute() override;
};

// ---- thefts and the absorber (bendreltheft.cpp) ----

// The thefts' shared use: always executed, seen where the thief or its
// target stands in sight.
class BendrelTheft : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanExecute() override { return true; }
  bool IsVisible() const override;
};

// A share of the party's money into bags in the thief's bag; then the flight.
class BorrowMoney final : public BendrelTheft {
 public:
  static constexpr uint32_t kBag = 6000;
  static constexpr int32_t kBagSpread = 2000;
  static constexpr uint32_t kCap = 50000;
  using BendrelTheft::BendrelTheft;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  void Execute() override;
  void TakeMoney(CActor* target);
  // The money taken from `money` at the rank, with the amount drawn.
  static uint32_t AmountTaken(uint32_t money, int rank, int actorType);
};

// One of the player's loose items (from the fifth rank, the GuardSteal orb
// out of the shield); then the flight.
class Snatch final : public BendrelTheft {
 public:
  static constexpr uint8_t kBlowRank = 3;
  static constexpr uint8_t kOrbRank = 4;
  using BendrelTheft::BendrelTheft;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  void Execute() override;
  void TakeItem(CActor* target);
};

// The partner shakes an item out of an enemy, once per floor.
class GoldStealFinger final : public BendrelTheft {
 public:
  using BendrelTheft::BendrelTheft;
  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  void Execute() override;
  void TakeItem(CActor* target);
};

// Weakens every foe around, strengthens the user and, with the player in
// reach, feeds the party's power.
class MagicAbsorber final : public CharSkill {
 public:
  using CharSkill::CharSkill;
  bool CanUse(IGameObj* user) const override;
  bool CanExecute() override;
  bool IsVisible() const override;
  void Execute() override;
  void AbsorbPower();
};
