// Equipment growth: experience, level, rank, augment, the derived stats under
// the rarity caps, orb slots and prices.
#include "game/item/equipimpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/item/itemdatabase.h"
#include "game/item/itemgrowth.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/state/gamedata.h"

namespace {

// Turns an item's stored experience into a level and rank, then derives its stats, orb slots,
// augment limit and prices from the database tables. Experience is the source: AddLevel and
// SetRank rewrite exp_ and let UpdateLevel work out the rest. UpdateLevel settles level and rank
// first, then rebuilds the derived state, refreshes the wearer and notes the progress, in that
// order, since each step reads what the one before it wrote. The rarity caps come from the current
// rank's entry, so a change of rank can move every cap.
constexpr uint32_t kLevelCap = EquipmentProgress::kLevelLimit;  // levels saturate here
constexpr uint32_t kNoStatCap = 999999999;     // attack and defence without a rarity cap
constexpr uint32_t kNoAugCap = 9999;           // the augment of reborn items and without tables
constexpr uint32_t kCurveLevels = 99;          // the augment curve's last level; beyond it the square term
constexpr int64_t kBlessedPrice = 1000;

// The test subtracts from the maximum instead of adding first, because the unsigned sum would wrap
// to a small number before it could be compared.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
  return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

// The rarity cap of a list, or `none` for an empty one.
uint32_t Cap(const std::vector<uint8_t>& list, uint32_t rarity, uint32_t none) {
  const std::optional<uint8_t> cap = RarityLimit(list, rarity);
  return cap ? *cap : none;
}

uint32_t NonNegative(int32_t value) { return value < 0 ? 0u : static_cast<uint32_t>(value); }

}  // namespace

CEquipImpl::CEquipImpl() = default;
// Defined here, after orbdata.h, because destroying a unique_ptr to OrbData needs the complete
// type.
CEquipImpl::~CEquipImpl() = default;

const std::vector<EquipRankDesc>* CEquipImpl::GetRankTable() const { return GetEquipRankTable(category_, type_); }
const EquipRankDesc* CEquipImpl::GetRankDesc() const { return GetEquipRankDesc(category_, type_, rank_); }

uint32_t CEquipImpl::CurrentExpMag() const {
  const EquipRankDesc* desc = GetRankDesc();
  return desc ? desc->exp_mag : 100;
}

// Both pointers are written even when the result is false, so after a false either of them may be
// null.
bool CEquipImpl::RarityRow(const ItemGlobalDesc*& global, const EquipRankDesc*& desc) const {
  global = GetItemGlobalDesc();
  desc = GetRankDesc();
  return global != nullptr && desc != nullptr;
}

void CEquipImpl::AddExp(uint64_t amount) {
  exp_ = SaturatingAdd(exp_, amount);
  // totalExp_ runs on its own: trimming at the level cap, AddLevel, SetRank and ClearExp change
  // exp_ and leave the total as it is.
  totalExp_ = SaturatingAdd(totalExp_, amount);
}

void CEquipImpl::AddKillCount(uint32_t n) {
  // The sum is taken in 64 bits, so a large n meets the limit instead of overflowing the signed
  // counter.
  kills_ = static_cast<int32_t>(std::min<int64_t>(int64_t{kills_} + n, kCounterLimit));
}

// Returns 0 without the constants or the rank entry; SettleLevel reads that 0 as no cap, not as a
// cap of zero.
uint32_t CEquipImpl::GetMaxLevel() const {
  const ItemGlobalDesc* global = nullptr;
  const EquipRankDesc* desc = nullptr;
  if (!RarityRow(global, desc)) return 0;
  const uint64_t base = Cap(global->RarityMaxLevel, desc->rarity, kLevelCap);
  if (reincarnations_ <= 0) return static_cast<uint32_t>(base);
  // Adding 1 and clearing the lowest bit rounds an odd sum up to even. With a base of 99, one
  // reincarnation and a stride of 10, 109 becomes 110; a sum of 110 stays 110.
  const uint64_t raised = (base + uint64_t{NonNegative(reincarnations_)} * global->ReincarnationMaxLevelStride + 1) &
                          ~uint64_t{1};
  return static_cast<uint32_t>(std::min<uint64_t>(raised, global->ReincarnationLimitLevel));
}

// The limit is the smaller of the level's curve and the rarity cap, plus the LimitBooster orbs.
// The orbs are added after the cap, so they can lift the limit past it.
int32_t CEquipImpl::GetMaxAug() const {
  const EquipRankDesc* desc = GetRankDesc();
  const uint32_t level = NonNegative(level_);
  uint64_t curve = desc ? ItemGrowthValue(std::min(level, kCurveLevels), desc->max_aug, desc->max_aug_stride,
                                          static_cast<eItemGrowth>(desc->max_aug_growth))
                        : 0;
  // The table curve stands still from level 99 on, and this term grows in its place: level 549
  // gives t = 0.5 and adds 2499, level 999 gives t = 1 and adds 9999.
  if (level >= 100) {
    const float t = static_cast<float>(level - kCurveLevels) / 900.0f;
    curve += static_cast<uint64_t>(t * t * 9999.0f);
  }
  uint64_t cap = kNoAugCap;
  const ItemGlobalDesc* global = GetItemGlobalDesc();
  if (reincarnations_ <= 0 && global && desc) cap = Cap(global->RarityMaxAug, desc->rarity, kNoAugCap);
  const uint64_t limit = std::min(curve, cap) + GetItemOrbValue(static_cast<int32_t>(eOrbType::LimitBooster), this);
  return static_cast<int32_t>(std::min<uint64_t>(limit, std::numeric_limits<int32_t>::max()));
}

bool CEquipImpl::SetAug(int32_t value) {
  const int32_t limit = GetMaxAug();
  // The limit holds on both sides of zero, so a negative augment is bounded by the same amount as
  // a positive one.
  value = std::clamp(value, -limit, limit);
  if (value == aug_) return false;
  aug_ = value;
  Refresh();
  return true;
}

void CEquipImpl::ClampAug() {
  const int32_t limit = GetMaxAug();
  const int32_t clamped = std::clamp(aug_, -limit, limit);
  if (clamped == aug_) return;
  aug_ = clamped;
  Refresh();
}

// Losing a LimitBooster orb lowers GetMaxAug, so the stored augment may now lie outside its limit.
void CEquipImpl::OnOrbsChanged() { ClampAug(); }

uint32_t CEquipImpl::GetRarityMaxAttack() const {
  const ItemGlobalDesc* global = nullptr;
  const EquipRankDesc* desc = nullptr;
  // A reborn item reports no cap here, although RecomputeStats still holds the table part of its
  // stats to the rarity cap and adds the rebirth part on top.
  if (reincarnations_ > 0 || !RarityRow(global, desc)) return kNoStatCap;
  return Cap(global->RarityMaxAttack, desc->rarity, kNoStatCap);
}

uint32_t CEquipImpl::GetRarityMaxDefense() const {
  const ItemGlobalDesc* global = nullptr;
  const EquipRankDesc* desc = nullptr;
  if (reincarnations_ > 0 || !RarityRow(global, desc)) return kNoStatCap;
  return Cap(global->RarityMaxDefense, desc->rarity, kNoStatCap);
}

uint32_t CEquipImpl::GetRarityMaxAug() const {
  const ItemGlobalDesc* global = nullptr;
  const EquipRankDesc* desc = nullptr;
  if (reincarnations_ > 0 || !RarityRow(global, desc)) return kNoAugCap;
  return Cap(global->RarityMaxAug, desc->rarity, kNoAugCap);
}

void CEquipImpl::RecomputeStats() {
  const ItemGlobalDesc* global = nullptr;
  const EquipRankDesc* desc = nullptr;
  if (!RarityRow(global, desc)) {
    attack_ = 0;
    defense_ = 0;
    return;
  }
  const uint32_t level = NonNegative(level_);
  // Levels past the rarity's maximum add nothing to the table curve. They count only for a reborn
  // item, through RebirthGrowth below.
  const uint32_t capLevel = std::min(level, Cap(global->RarityMaxLevel, desc->rarity, kLevelCap));
  uint64_t attack = std::min(ItemGrowthValue(capLevel, desc->attack, desc->attack_stride,
                                             static_cast<eItemGrowth>(desc->attack_growth)),
                             Cap(global->RarityMaxAttack, desc->rarity, kNoStatCap));
  uint64_t defense = std::min(ItemGrowthValue(capLevel, desc->defense, desc->defense_stride,
                                              static_cast<eItemGrowth>(desc->defense_growth)),
                              Cap(global->RarityMaxDefense, desc->rarity, kNoStatCap));
  if (reincarnations_ > 0 && !IsAmulet()) {
    // The difference cannot wrap, as capLevel is never above level. At level 150 with a rarity
    // maximum of 99, the table curve gets 99 levels and the rebirth growth the other 51.
    const uint64_t reborn =
        uint64_t{RebirthGrowth(level - capLevel, desc->rarity, desc->exp_mag)} + NonNegative(inheritedBonus_);
    // The whole rebirth bonus goes to one stat: attack for a weapon, defence otherwise. Amulets
    // were left out above.
    uint64_t& stat = IsCategory(eItemCategory::Weapon) ? attack : defense;
    stat = std::min<uint64_t>(stat + reborn, kCounterLimit);
  }
  attack_ = static_cast<int32_t>(attack);
  defense_ = static_cast<int32_t>(defense);
}

void CEquipImpl::RecomputeOrbSlots() {
  const ItemGlobalDesc* global = nullptr;
  const EquipRankDesc* desc = nullptr;
  if (!RarityRow(global, desc)) {
    orbSlots_ = extraOrbSlots_;
  } else {
    uint64_t slots = ItemGrowthValue(NonNegative(level_), desc->orb_slot, desc->orb_slot_stride,
                                     static_cast<eItemGrowth>(desc->orb_slot_growth));
    // Reincarnation lifts the rarity's slot cap except for amulets. The extra slots join after
    // this cap, so they can exceed it, but MaxOrbSlot bounds the total for every item.
    if (reincarnations_ <= 0 || IsAmulet()) slots = std::min<uint64_t>(slots, Cap(global->RarityMaxOrbSlot, desc->rarity, 255));
    orbSlots_ = static_cast<uint8_t>(std::min<uint64_t>(slots + extraOrbSlots_, global->MaxOrbSlot));
  }
  const size_t held = GetOrbs().size();
  if (held <= orbSlots_) return;
  // Orbs go from the back, so the indexes still to be removed stay valid and the earliest orbs are
  // kept.
  for (size_t i = held; i > orbSlots_; --i) RemoveOrbAt(static_cast<int>(i - 1));
  OnOrbsChanged();
}

// Fixed abilities survive, and sealed ones are not touched. Callers must rebuild afterwards, or
// the item is left without the abilities of its new rank.
void CEquipImpl::DropRankAbilities() {
  std::erase_if(abilities_, [](const std::unique_ptr<OrbData>& a) { return (a->GetFlags() & OrbData::kFixed) == 0; });
  resonances_.clear();
}

// Expects level_ and rank_ to be final. Refresh comes last so that it sees the finished stats,
// slots and abilities.
void CEquipImpl::RebuildFromRank() {
  RecomputeStats();
  RecomputeOrbSlots();
  RefreshRankAbilities();
  Refresh();
}

bool CEquipImpl::UpdateLevel() {
  if (!SettleLevel()) return false;
  RebuildFromRank();
  // The appearance is refreshed only when the rank moved; a plain level gain leaves the looks
  // alone.
  RefreshWearer(rankChangedInSettle_);
  NoteProgress();
  return true;
}

bool CEquipImpl::SettleLevel() {
  rankChangedInSettle_ = false;
  const std::vector<EquipRankDesc>* table = GetRankTable();
  if (!table || table->empty()) return false;
  const size_t size = table->size();
  uint32_t mag = rank_ < size ? (*table)[rank_].exp_mag : 100;
  uint32_t level = GetLevelForExp(exp_, mag);
  if (int64_t{level} == level_) {
    const uint32_t maxLevel = GetMaxLevel();
    // At the maximum level, surplus experience is cut back to that level's threshold, so it does
    // not pile up for a later, higher cap.
    if (maxLevel > 0 && level >= maxLevel) exp_ = std::min(exp_, GetExpForLevel(level, mag));
    return false;
  }
  size_t index = rank_;
  // The walk below only climbs, so a fallen level starts again from rank 0 and its curve to find
  // the rank it still reaches.
  if (int64_t{level} < level_ && rank_ != 0) {
    mag = (*table)[0].exp_mag;
    level = GetLevelForExp(exp_, mag);
    index = 0;
  }
  size_t next = index + 1;
  // Experience stays fixed while each rank entered re-reads the level on its own curve. With rank
  // levels 1, 10 and 20, level 12 enters rank 1; if it then reads as 11, the walk stops before 20
  // and next - 1 gives rank 1.
  for (; next < size && level >= (*table)[next].level; ++next) {
    mag = (*table)[next].exp_mag;
    level = GetLevelForExp(exp_, mag);
  }
  const auto newRank = static_cast<uint8_t>(next - 1);
  const bool rankChanged = newRank != rank_;
  if (rankChanged) {
    rank_ = newRank;
    DropRankAbilities();
  }
  // Asked only after rank_ is updated, because the cap depends on the rarity of the new rank.
  const uint32_t maxLevel = GetMaxLevel();
  // Without the item constants there is no cap to hold the level to.
  if (maxLevel > 0 && maxLevel < level) {
    exp_ = std::min(exp_, GetExpForLevel(maxLevel, mag));
    // Held at the level it already had, with the same rank, the item has nothing to rebuild,
    // though its experience has been trimmed.
    if (int64_t{maxLevel} == level_ && !rankChanged) return false;
    level = maxLevel;
  }
  level_ = static_cast<int32_t>(level);
  rankChangedInSettle_ = rankChanged;
  return true;
}

void CEquipImpl::AddLevel(int32_t delta) {
  const std::vector<EquipRankDesc>* table = GetRankTable();
  if (delta == 0 || !table || table->empty()) return;
  int64_t level = level_;
  if (delta < 0) {
    // Written as a comparison so the result never falls below 1: level 5 with delta -10 meets 5 <
    // 11 and becomes 1, while delta -2 gives 3.
    level = level < 1 - int64_t{delta} ? 1 : level + delta;
  } else {
    level = delta > int64_t{kLevelCap} - 1 || level > int64_t{kLevelCap} - delta ? kLevelCap : level + delta;
  }
  if (level == level_) return;
  // Only the experience is set, on the current rank's curve. UpdateLevel then finds level and
  // rank, so a rank change on the way can make the final level differ from the one asked for.
  exp_ = GetExpForLevel(static_cast<uint32_t>(level), CurrentExpMag());
  UpdateLevel();
}

bool CEquipImpl::SetRank(uint32_t rank) {
  const std::vector<EquipRankDesc>* table = GetRankTable();
  if (!table || table->empty()) return false;
  // A rank past the table's end becomes the last one. The result is false only when there is no
  // table.
  rank = std::min<uint32_t>(rank, static_cast<uint32_t>(table->size() - 1));
  if (rank == rank_) return true;
  uint32_t target = 0;
  uint32_t mag = 0;
  if (rank < rank_) {
    const uint32_t next = (*table)[rank + 1].level;
    // Going down lands on the highest level that stays short of the next rank: if that rank starts
    // at 20, the target is 19. The floor is level 1.
    target = next <= 2 ? 1 : next - 1;
    mag = (*table)[rank].exp_mag;
  } else {
    target = (*table)[rank].level;
    // The threshold is measured on the curve of the rank before, the one SettleLevel uses when it
    // tests whether to enter this rank.
    mag = (*table)[rank - 1].exp_mag;
  }
  exp_ = GetExpForLevel(target, mag);
  // The rank's own abilities go with the old rank, as on a walk.
  rank_ = static_cast<uint8_t>(rank);
  DropRankAbilities();
  // UpdateLevel returns false when the level number comes out unchanged, yet the rank was already
  // switched here, so the rebuild and the wearer's refresh still have to run.
  if (!UpdateLevel()) {
    RebuildFromRank();
    RefreshWearer(true);
  }
  return true;
}

// Resets level, experience and rank directly, then rebuilds. The augment, total experience,
// reincarnations and fixed abilities are not reset.
void CEquipImpl::ClearExp() {
  level_ = 1;
  exp_ = 0;
  rank_ = 0;
  DropRankAbilities();
  RebuildFromRank();
  RefreshWearer(true);
}

uint64_t CEquipImpl::GetNecessaryExp(uint32_t level) const { return GetExpForLevel(level, CurrentExpMag()); }

uint32_t CEquipImpl::GetLevelProgressPercent() const {
  const uint32_t level = level_ > 0 ? static_cast<uint32_t>(level_) : 0;
  const uint64_t low = GetNecessaryExp(level);
  const uint64_t high = GetNecessaryExp(level + 1);
  // Both comparisons are strict, which also guarantees a span above zero for the division. With
  // thresholds 100 and 300, experience 150 gives 50 * 100 / 200 = 25.
  if (!(low < exp_ && exp_ < high)) return 0;
  // Whole numbers, truncated; below 100 since exp < high. Experience near the
  // 64-bit limit takes the wide product.
  const uint64_t done = exp_ - low;
  const uint64_t span = high - low;
  if (done <= std::numeric_limits<uint64_t>::max() / 100) return static_cast<uint32_t>(done * 100 / span);
  return static_cast<uint32_t>(static_cast<unsigned __int128>(done) * 100 / span);
}

uint32_t CEquipImpl::GetMaxRank() const {
  const std::vector<EquipRankDesc>* table = GetRankTable();
  return table && !table->empty() ? static_cast<uint32_t>(table->size() - 1) : 0;
}

// Without a rank table GetMaxRank is 0, so this holds for any rank.
bool CEquipImpl::IsMaxRank() const { return rank_ >= GetMaxRank(); }

bool CEquipImpl::HasWeaponFlag(uint8_t mask) const {
  return IsCategory(eItemCategory::Weapon) && WeaponRankHasFlags(type_, rank_, mask);
}

CEquipImpl* AsEquipment(IItemImpl* item) { return dynamic_cast<CEquipImpl*>(item); }
const CEquipImpl* AsEquipment(const IItemImpl* item) { return dynamic_cast<const CEquipImpl*>(item); }

bool HasWeaponFlag(const IItemImpl* item, uint8_t mask) {
  const CEquipImpl* equip = AsEquipment(item);
  return equip != nullptr && equip->HasWeaponFlag(mask);
}

float CEquipImpl::GetAttackFactor() const {
  float factor = static_cast<float>(attack_) +
                 static_cast<float>(GetItemRateValueOrbRate(static_cast<int32_t>(eOrbType::AttackBooster), this));
  // Half of the augment counts, and only for weapons; a negative one lowers the factor. Attack 40
  // with augment 5 gives 42.5 before the orbs' share.
  if (IsCategory(eItemCategory::Weapon)) factor += static_cast<float>(aug_) * 0.5f;
  return factor;
}

float CEquipImpl::GetDefenseFactor() const {
  float factor = static_cast<float>(defense_) +
                 static_cast<float>(GetItemRateValueOrbRate(static_cast<int32_t>(eOrbType::DefenseBooster), this));
  // Shields are the counterpart of weapons here: the augment goes into defence for them alone, so
  // an amulet's augment enters neither factor.
  if (IsCategory(eItemCategory::Shield)) factor += static_cast<float>(aug_) * 0.5f;
  return factor;
}

namespace {

// The blessing and curse rule of every equipment price.
int FinishPrice(int64_t price, uint16_t flags) {
  if ((flags & ItemStateFlags::Blessed) != 0) price += kBlessedPrice;
  // Halving follows the blessing, so the bonus is halved as well: 200, blessed and cursed, gives
  // (200 + 1000) / 2 = 600.
  if ((flags & ItemStateFlags::Cursed) != 0) price /= 2;
  // Curses and negative augments can push the sum to zero or below; the floor of 1 keeps such an
  // item apart from the 0 that the callers return for one without a price.
  if (price < 2) return 1;
  return static_cast<int>(std::min<int64_t>(price, std::numeric_limits<int>::max()));
}

}  // namespace

int CEquipImpl::GetBuyPrice() const {
  const ItemGlobalDesc* global = nullptr;
  const EquipRankDesc* desc = nullptr;
  if (reincarnations_ > 0 || !RarityRow(global, desc)) return 0;
  int64_t price = desc->buy;
  // Level 1 is included in the base price, so level 5 pays for four strides.
  if (level_ > 1) price += int64_t{level_ - 1} * global->LevelPriceStride;
  // A negative augment takes money off.
  price += int64_t{global->AugPriceStride} * aug_;
  for (const auto& orb : GetOrbs()) price += orb->GetBuyPrice();
  return FinishPrice(price, flags_);
}

int CEquipImpl::GetSellPrice() const {
  const ItemGlobalDesc* global = nullptr;
  const EquipRankDesc* desc = nullptr;
  if (reincarnations_ > 0 || !RarityRow(global, desc)) return 0;
  int64_t price = desc->sell;
  // The product is formed before halving, so only the final half is lost: level 4 with a stride of
  // 5 adds 15 / 2 = 7.
  if (level_ > 1) price += int64_t{level_ - 1} * global->LevelPriceStride / 2;
  price += int64_t{global->AugPriceStride} * aug_ / 2;
  for (const auto& orb : GetOrbs()) price += orb->GetSellPrice();
  return FinishPrice(price, flags_);
}

unsigned CEquipImpl::GetSortOrder() const {
  const EquipRankDesc* desc = GetRankDesc();
  return desc ? desc->order : 0;
}

void CEquipImpl::NoteProgress() const {
  GameData* game = ItemServices::getInstance().gameData;
  if (game == nullptr) return;
  bool counts = false;
  // What holder_ points to depends on location_: an actor in an inventory, an item in a container.
  // The location must be checked before each cast.
  if (location_ == eItemLocation::Inventory && holder_) {
    const auto category = static_cast<const CActor*>(holder_)->category_;
    counts = category == eActorCategory::Player || category == eActorCategory::Friend;
  } else if (location_ == eItemLocation::Container && holder_) {
    const auto* container = static_cast<const IItemImpl*>(holder_);
    // An item inside a container counts only when the container itself lies in a player's
    // inventory. A friend's container does not count, nor does one nested in another container.
    counts = container->location_ == eItemLocation::Inventory && container->holder_ &&
             static_cast<const CActor*>(container->holder_)->category_ == eActorCategory::Player;
  }
  if (!counts) return;
  // The progress lists run Weapon, Shield, Amulet: the category is the list.
  if (EquipmentProgress* record = game->GetItemRecord(category_, type_)) {
    record->RaiseBestRank(rank_);
    // The level is passed together with the rank it was reached at, and a negative level is noted
    // as 0.
    record->RaiseBestLevel(rank_, NonNegative(level_));
  }
}
