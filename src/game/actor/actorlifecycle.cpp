// The actor's lifecycle: completing a new actor, changes of type and
// category, arrival on a floor, and the items an enemy carries and drops.
#include <algorithm>

#include "game/actor/actor.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorfactory.h"
#include "game/actor/actorimpl.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/dungeon/dungeonmap.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/item/sukimaimpl.h"
#include "game/resource/texturegroups.h"
#include "game/state/gamerandom.h"

namespace {

// The money bag a floor gives its enemies: category Power's types 2 and 3.
constexpr int kLupsyCategory = static_cast<int>(eItemCategory::Power);
constexpr int kSmallLupsy = 2;
constexpr int kLargeLupsy = 3;
constexpr int kItemsRow = 0;
constexpr int kPowerRow = 2;

// The shared shadow sheet: kept until the next purge, loaded at once when drawn.
constexpr uint8_t kSharedSheetFlags = 0x11;

// Gives 0 to 99, so "less than rate" is true in rate cases out of 100: never for 0, always for
// 100.
uint32_t Draw100() { return GameRandom::Instance().nextUInt32() % 100; }

// Null for a null entry or a missing service; Carry and Curse both accept that.
IItemImpl* CreateFromEntry(const ItemTableEntry* entry) {
  const auto& create = ActorServices::getInstance().createFromItemDesc;
  return entry && create ? create(*entry) : nullptr;
}

// Appends a new item; one the bag does not take goes back to the item manager.
IItemImpl* Carry(CInventory& bag, IItemImpl* item) {
  if (item == nullptr) return nullptr;
  if (bag.Append(item)) return item;
  if (const auto& discard = ItemServices::getInstance().deleteItem) discard(item);
  // Null tells the caller the item is gone, so a Curse that follows does not touch it.
  return nullptr;
}

void Curse(IItemImpl* item) {
  const auto& curse = ActorServices::getInstance().applyRandomCurse;
  if (item && curse) curse(item);
}

}  // namespace

void CActor::InitAfterSpawn() {
  conditions_.SetOwner(this);
  InitFromStatus(*this);
  RecalcStatus();
  // Filled after RecalcStatus, so that it starts from the settled maximum.
  hp_ = maxHp_;
  // Skipped if SetActorType or SetCategory has already bound this sheet.
  if (textureId_ > 0 && bodyTextures_.getSubgroup() != textureId_) SetTexture(textureId_);
  TextureEntry* shadow =
      textures_ ? textures_->getSubgroupTexture(TextureGroup::ActorTp, 0, 0, kSharedSheetFlags) : nullptr;
  shadowTexture_.Assign(shadow);
  if (shadow) textures_->releaseTexture(shadow);  // the handle holds the one reference
}

// Unlike InitAfterSpawn it runs on a used actor, so the old status is reset first. Hit points are
// refilled.
void CActor::RestartStatus() {
  Reset(*this);
  InitFromStatus(*this);
  RecalcStatus();
  hp_ = maxHp_;
}

void CActor::SetActorType(int type, bool force) {
  // Compared before actorType_ is overwritten below.
  const bool changed = type != actorType_;
  if (behaviour_ && !changed && !force) return;
  // The old behaviour is destroyed here, so pointers to it or to what it owns must not be kept
  // across this call.
  behaviour_.reset();
  // Fits the type into 16 bits: 70000 becomes 65535 and -5 becomes 0.
  actorType_ = static_cast<uint16_t>(std::clamp(type, 0, 0xFFFF));
  behaviour_ = CreateBehaviourFor(this, actorType_);
  // When only the behaviour was missing, status and sheet are kept as they are.
  if (changed || force) {
    ResetTerrainTable();
    // A hostile actor starts over with the new type's status and no conditions; others only have
    // their type switched by SetType.
    if (IsHostileSide()) {
      conditions_.RemoveAll();
      Reset(*this);
      InitFromStatus(*this);
      RecalcStatus();
    } else {
      SetType(*this, actorType_, category_, rank_);
    }
    SetTexture(textureId_);
  }
  voice_.Bind(this);
  RebuildLooksAndBehaviour();
  if (IsHostileSide()) hp_ = maxHp_;
}

void CActor::SetCategory(eActorCategory category) {
  if (controller_ && category == category_) return;
  // Built while category_ still holds the old value; the new one goes in as an argument.
  controller_ = CreateActorController(this, static_cast<int>(category));
  if (category != category_) {
    category_ = category;
    RestartStatus();
    SetTexture(textureId_);
  }
  // A category may be set before the type; the rebuild needs a behaviour and waits for
  // SetActorType then.
  if (behaviour_) RebuildLooksAndBehaviour();
}

// Needs behaviour_ to be set. The methods are cleared before Setup because SetCategory comes here
// with a behaviour that may have been set up already, and the controller is told only once Setup
// is done.
void CActor::RebuildLooksAndBehaviour() {
  weaponHand_ = 0;
  shieldHand_ = 0;
  BuildAnimationTable();
  behaviour_->ClearAttackMethods();
  behaviour_->Setup();
  if (controller_) controller_->OnBehaviourChanged(behaviour_.get());
  LoadBodyTextures();
  // Forgets the animation of the old table before the standing one is started.
  curAnim_ = -1;
  curAnimDef_ = nullptr;
  PlayStandAnim(facing_);
}

void CActor::ChangeLevel(int delta) {
  if (controller_) controller_->ChangeLevel(delta);
}

void CActor::Metamorphose(int rank, int level, int type) {
  rank = std::max(rank, 0);
  if (IsHostileSide()) {
    // With 3 ranks a rank of 5 becomes 2. A type without ranks gives -1, which the outer max lifts
    // to 0.
    rank = std::max(std::min(rank, ActorStatusTable::Instance().GetRankCount(type, category_) - 1), 0);
  }
  SetRank(rank);
  level_ = std::clamp(level, 0, kMaxActorLevel);
  // Forced, so even the same type is rebuilt; rank and level are set before it because the new
  // status is built from them.
  SetActorType(type, true);
  ClearActionPoints();
  // Emptied without the items' hooks: the bag's deletion takes them off.
  equipment_ = {};
  // Worked out again now that nothing is worn, before the items themselves are deleted.
  RecalcStatus();
  RecalcMaxBarrage();
  inventory_->DeleteAll();
  GenerateCarriedItems();
  if (floorMap_) floorMap_->AnnounceSpawn(GetHandle());
}

// The carried items first: a behaviour's placement hook may look at them.
void CActor::OnPlaced() {
  GenerateCarriedItems();
  if (behaviour_) behaviour_->OnDetach();
}

// The inner max keeps the upper bound from falling below 0, as clamp needs ordered bounds.
void CActor::SetHp(int32_t hp) { hp_ = std::clamp(hp, 0, std::max(maxHp_, 0)); }

void CActor::OnFloorChange(int oldFloor, int newFloor, int turn) {
  for (int slot = 0; slot < ObjectEventSlotCount; ++slot) ReleaseDelegate(slot);
  voice_.ResetHistory();
  ClearActionPoints();
  facing_ = 4;
  room_ = -1;
  PlayStandAnim(facing_);
  stateFlags_ &= static_cast<uint16_t>(~ActorState::Darkened);
  conditions_.RemoveRemovable();
  if (controller_) controller_->OnFloorChange();
  if (behaviour_) behaviour_->ResetAI();
  RecalcStatus();
  // What stands above is done even when the floor number stays the same; the bags and the healing
  // below need a real change.
  if (oldFloor == newFloor) return;
  if (inventory_) {
    for (IItemImpl* item : inventory_->Items()) {
      if (CSukimaImpl* bag = AsSukima(item)) bag->ApplyToContents(oldFloor, newFloor, turn);
    }
  }
  if (!IsAlive()) return;
  const uint32_t care = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::FullCare), this);
  if (care > 0) {
    // Worked out in 64 bits so the product cannot overflow. With 70 of 80 hit points and a rate of
    // 25, 70 + 20 = 90 is cut to 80.
    const int64_t healed = int64_t{hp_} + int64_t{care} * maxHp_ / 100;
    hp_ = static_cast<int32_t>(std::min<int64_t>(healed, maxHp_));
  }
  if (FindEquipOrb(static_cast<int>(eOrbType::Autopurification))) {
    power_ = static_cast<uint8_t>(std::min<int>(power_ + 1, maxPower_));
    RecalcPower();
  }
}

// Four separate draws, so an enemy may get nothing or up to four items. Without floor rules there
// is none, not even its own drop. Only the floor item and its own drop go through Curse.
void CActor::GenerateCarriedItems() {
  if (!IsHostileSide() || HasState(ActorState::Summoned)) return;
  const auto& drops = ActorServices::getInstance().floorDrops;
  const std::optional<FloorDropRules> rules = drops ? drops() : std::nullopt;
  if (!rules) return;
  auto pick = [&](int row) { return rules->pick ? rules->pick(row) : nullptr; };
  if (static_cast<int>(Draw100()) < rules->normalRate) {
    IItemImpl* item = Carry(*inventory_, CreateFromEntry(pick(kItemsRow)));
    Curse(item);
  }
  if (static_cast<int>(Draw100()) < rules->lupsyRate) {
    // Rolls 10 to 99 give the large bag: 90 in 100.
    const int type = Draw100() > 9 ? kLargeLupsy : kSmallLupsy;
    const auto& create = ItemServices::getInstance().createItem;
    if (create) Carry(*inventory_, create(kLupsyCategory, type));
  }
  if (static_cast<int>(Draw100()) < rules->powerRate) Carry(*inventory_, CreateFromEntry(pick(kPowerRow)));
  if (Draw100() < GetStatusRecord().uniqueDropRate) {
    const std::optional<ItemTableEntry> own = PickOwnDropEntry();
    IItemImpl* item = Carry(*inventory_, CreateFromEntry(own ? &*own : nullptr));
    Curse(item);
  }
}

IItemImpl* CActor::RollDropItem() {
  const uint32_t roll = Draw100();
  std::optional<ItemTableEntry> entry;
  // In 10 of 100 cases the actor's own drop is tried; if it has no entry, the floor's items are
  // used as for the other rolls.
  if (roll < 10) entry = PickOwnDropEntry();
  IItemImpl* item = nullptr;
  if (entry) {
    item = CreateFromEntry(&*entry);
  } else {
    const auto& drops = ActorServices::getInstance().floorDrops;
    const std::optional<FloorDropRules> rules = drops ? drops() : std::nullopt;
    if (rules && rules->pick) item = CreateFromEntry(rules->pick(kItemsRow));
  }
  Curse(item);
  // Not put in any bag: the caller takes it over, and it may be null.
  return item;
}
