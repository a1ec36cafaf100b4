#pragma once
// Farvelle: the far walker with the sling, in every category. CSlingItem
// picks up nothing: it slings the item lying under her at a target, where it
// strikes (damage, a trap springing, a drug's effect, a breaking bag), lands
// at the target's feet, drops into one of the player's bags, or is forced on
// the target as gear. Her AI walks onto the nearest item she may sling and
// slings rather than steps while she stands on one; a partner slings traps
// at foes and everything else only at the player, and never hurts him.
// Main thread only.
#include <array>
#include <cstdint>
#include <optional>

#include "game/actor/actorimpl.h"
#include "game/actor/chars/charskill.h"
#include "game/actor/damagerecords.h"
#include "game/dictionaries/actortypes.h"

class CActor;
class CSukimaImpl;
class IItemImpl;

class Farvelle final : public IActorImpl {
 public:
  static constexpr int kActorType = ActorTypeOf(eActorType::Farvelle);
  // The pose of the sling: the player's, everyone else's.
  static constexpr int kPlayerSlingAnim = 50;
  static constexpr int kSlingAnim = 25;
  // The sling's place in the list: the player's, everyone else's.
  static constexpr int kPlayerSlingIndex = 4;
  static constexpr int kSlingIndex = 1;

  explicit Farvelle(CActor* actor) : IActorImpl(actor) {}
  void Setup() override;
  // Attacks while she stands on an item she may sling.
  int DecideAttack() override;
  // Slings at a Scapegoat beside her first, else at the nearest target in
  // reach; without one, the base attack.
  bool PerformAttack() override;
  // The nearest item beside her that she may sling (one she cannot stand on
  // counts a step farther); else the base destination.
  std::optional<Orrin::Primitive::QzPoint> GetMoveDestination() override;

 private:
  // The sling of her list while she is free to act and stands on an item
  // she may sling; null otherwise (and for a list without one).
  class CSlingItem* ReadySling() const;
};

// Whether `actor` may sling `item`: never a stair or a warp trap; a
// partner's traps and other goods only outside the shop's claim (other goods
// only while the player's bag has room); someone else's traps only when
// known or the floor is revealed; goods of the shop only from rank 2 on.
bool CanSlingItem(const CActor& actor, const IItemImpl* item);

class CSlingItem final : public CharSkill {
 public:
  // Range by rank byte for all but the player; a higher rank keeps the last.
  static constexpr std::array<int8_t, 6> kRangeByRank = {0, 5, 10, 15, 20, 20};
  static constexpr int8_t kPlayerRange = 20;
  // Hit chances of the low ranks: rank 0 and 1, rank 2.
  static constexpr uint32_t kLowRankHitPercent = 10;
  static constexpr uint32_t kRankTwoHitPercent = 75;
  // The chances of a bag catching the item and of gear being forced on.
  static constexpr uint32_t kBagPercent = 50;
  static constexpr uint32_t kForcedPercent = 50;
  // The screen set over a wearer whose forced gear carries a live orb.
  static constexpr int kGearSet = 5;
  // The height of the sling's arc, pixels, and its flight time.
  static constexpr float kArcHeight = 220.0f;
  static constexpr float kFlightTime = 0.3f;

  using CharSkill::CharSkill;
  static int8_t RangeFor(const CActor& user);

  bool CanUse(IGameObj* user) const override;
  bool CanTarget(IGameObj* user, IGameObj* target) const override;
  bool CanExecute() override;
  void Execute() override;
  bool IsVisible() const override;

  // What CanExecute settled, for Execute (and the tests).
  IItemImpl* Thrown() const { return thrown_; }
  bool Hits() const { return result_.hit != 0; }
  bool TooHeavy() const { return tooHeavy_; }
  bool Equips() const { return equips_; }
  IItemImpl* Container() const { return container_; }
  IItemImpl* ToDrop() const { return toDrop_; }

 private:
  // The item on the user's cell, null for none.
  IItemImpl* ItemUnderUser() const;
  // The draws after the hit roll: a bag of the player's that catches it, or
  // gear forced on the target (with what the full bag gives up for it).
  void PlanCatchOrGear(CActor& target);
  void PlanForcedGear(CActor& target);
  // The shop's claim on the item as it leaves; whether it goes back to the
  // shop where it lands again.
  bool SettleShopClaim(IItemImpl& item);
  void ExecuteShown(CActor& user, CActor* target, bool returnsToShop);
  void ExecuteUnseen(CActor& user, CActor& target, bool returnsToShop);

  IItemImpl* thrown_ = nullptr;
  DamageResult result_;
  IItemImpl* container_ = nullptr;
  IItemImpl* toDrop_ = nullptr;
  bool damages_ = false;
  bool equips_ = false;
  bool tooHeavy_ = false;
};

// The steps of a slung item's end that both forms share, as deferred calls
// or at once: the item put at the target's feet (back into the shop's claim
// when it lands in the shop again), caught by the target, or forced on it.
namespace sling {
void DropAt(CActor* target, IItemImpl* item, bool returnsToShop);
void Catch(CActor* target, IItemImpl* item);
void EquipOn(CActor* target, IItemImpl* item);
}  // namespace sling
