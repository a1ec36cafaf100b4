// The gap-bag kinds' effects: insertion, floor change, use, throw and break.
#include "game/item/sukimakinds.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/action/collectitemaction.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/detonateaction.h"
#include "game/action/dropitemaction.h"
#include "game/action/itemflight.h"
#include "game/action/levelupaction.h"
#include "game/command/runningfloor.h"
#include "game/actor/actor.h"
#include "game/actor/chars/characters.h"
#include "game/condition/condition.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/cursewards.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/itemeffects.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/itemtext.h"
#include "game/item/itemthrow.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"
#include "game/item/orbimpl.h"
#include "game/item/storageitemmanager.h"
#include "game/item/tagimpl.h"
#include "game/item/trapimpl.h"
#include "game/sound/soundmanager.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

// The attack kind and skill the bags' own effects on an actor are booked under.
constexpr auto kSukimaAttackKind = static_cast<eAttackType>(11);
constexpr int16_t kSukimaSkillId = 612;
// Passed as the duration wherever these kinds add or apply a condition; no effect here picks a
// turn count of its own.
constexpr int16_t kDefaultDuration = -1;
constexpr int kFoodCategory = static_cast<int>(eItemCategory::Food);

// Drug type a blends (two of a) into drug type b.
struct DrugBlend {
  // Both drugs must be of this one type; a pair of different types has no blend.
  int16_t from;
  int16_t to;
};
// Each source type has one row, so the order of rows does not matter. Results can be sources
// again: two of type 5 give 24, two of 24 give 12, two of 12 give 34, and 34 has no row, which
// ends that chain.
constexpr std::array<DrugBlend, 44> kDrugBlends = {{
    {14, 37}, {16, 39}, {18, 65}, {30, 31}, {4, 28},  {7, 28},  {2, 40},  {11, 47}, {67, 46}, {6, 53},  {54, 52},
    {15, 38}, {38, 45}, {13, 36}, {48, 36}, {17, 50}, {33, 50}, {50, 55}, {5, 24},  {24, 12}, {12, 34}, {0, 26},
    {1, 26},  {26, 32}, {3, 27},  {27, 23}, {25, 22}, {22, 61}, {9, 29},  {29, 51}, {19, 35}, {35, 43}, {43, 49},
    {20, 44}, {21, 44}, {44, 42}, {42, 66}, {66, 58}, {8, 60},  {60, 58}, {10, 57}, {57, 56}, {56, 58}, {58, 59},
}};

// The rice cakes of the rice-cake bag: a roll below each bound gives the food.
struct OhagiChance {
  // Exclusive upper bound on a roll of 0 to 99, cumulative over the rows before it.
  uint32_t below;
  int foodType;
};
// The bounds must rise, because the first one above the roll wins. Rolls 0-1 give food 3 (2%), 2-4
// give 2 (3%), 5-24 give 4 (20%), 25-49 give 1 (25%), and 50-99 match no row and leave the plain
// cake (50%).
constexpr std::array<OhagiChance, 4> kOhagiChances = {{{2, 3}, {5, 2}, {25, 4}, {50, 1}}};
constexpr int kPlainOhagi = 0;

// The healing bags' effect on the one who fills them.
constexpr itemfx::HeldEffect kHealingGlow{50, 2.0f, 50.0f, 30.0f};
constexpr int kLamplightEffect = 140;
constexpr float kLamplightScale = 2.0f;
constexpr float kLamplightOffsetY = -10.0f;
constexpr int kLamplightSe = 159;

// The explosion of a breaking blast bag.
constexpr int kBlastEffect = 7;
// Multiplied by the blast power, so the drawn explosion grows with what the bag held: power 6 is
// drawn at scale 24.
constexpr float kBlastScalePerPower = 4.0f;
constexpr int16_t kBlastSkillId = 615;
constexpr int kBlastPercent = 70;
constexpr int kDetonatingPowder = 17;
constexpr int kSteamExplosion = 50;
// A blasting drug adds this to the blast power in place of the 1 that other contents add.
constexpr int kBlastingDrugWeight = 3;

// What an exchange bag gives for each content when the floor's table is empty.
constexpr int32_t kExchangeMoneyMin = 100;
constexpr int32_t kExchangeMoneyMax = 300;

// Call this while the item still exists and still has its shop flag: both the test and the price
// are read from the item. It leaves the flag set, so an item that stays in the bag needs
// ClearShopFlag afterwards or it can be billed again.
void ChargeIfUnpaid(const IItemImpl& item) {
  if (item.IsShopItem()) ChargeSukimaDebt(static_cast<uint32_t>(item.GetBuyPrice()));
}

// A free function so that a deferred call can bind it; the manager is looked up when the call
// plays, and without one nothing is deleted.
void DeleteSukimaContent(IItemImpl* item) {
  if (CDungeonItemManager* manager = CDungeonItemManager::FindInstance()) manager->DeleteItem(item, false);
}

void LogSukimaLine(const char* key, const std::string& name) {
  MessageLog::getInstance().AddMessage(FormatConstText(key, {name}));
}

void RevealMimicLater(IItemImpl* item) { RevealMimic(item); }

// The current floor's description, for its stock and enemy tables.
const DungeonDescSet* RunningFloorDesc() {
  const CDungeonMap* map = RunningFloorMap();
  return map ? map->GetPopulation().desc : nullptr;
}

// Null when no floor is running, the floor has no description or the table yields nothing. Callers
// must handle that: the metamorphose bag then does nothing, the exchange bag falls back to money.
const ItemTableEntry* PickFloorStock(eStockRow row) {
  const DungeonDescSet* desc = RunningFloorDesc();
  return desc ? desc->PickCategoryItem(static_cast<int>(row)) : nullptr;
}

// Takes the category and type as plain numbers, so the call needs nothing from the item by the
// time it plays.
void UnidentifyTypeLater(int category, int type) {
  if (CDungeonItemManager* manager = CDungeonItemManager::FindInstance()) manager->UnidentifyType(category, type);
}

// Moves the augment of a weapon or shield by the given amount and ignores everything else. The
// result of SetAug is dropped on purpose: a change it does not make is no error here.
void ShiftAugment(IItemImpl* item, int by) {
  const bool equipment = item->IsCategory(eItemCategory::Weapon) || item->IsCategory(eItemCategory::Shield);
  auto* weapon = dynamic_cast<CEquipImpl*>(item);
  if (equipment && weapon) static_cast<void>(weapon->SetAug(weapon->aug_ + by));
}

}  // namespace

// The debt service is an optional callback. With none installed, or for an amount of zero, nothing
// is booked.
void ChargeSukimaDebt(uint32_t amount) {
  const auto& addShopDebt = ItemServices::getInstance().addShopDebt;
  if (addShopDebt && amount > 0) addShopDebt(amount);
}

// Answers the blended type, or -1 for a null, a non-drug, two different types or a type without a
// row. Callers must test for a negative value and not for zero, since 0 is itself a drug type (two
// of type 0 give 26).
int16_t GetBlendedDrugType(const IItemImpl* a, const IItemImpl* b) {
  if (!a || !b || !a->IsCategory(eItemCategory::Drug) || !b->IsCategory(eItemCategory::Drug) || a->type_ != b->type_) {
    return -1;
  }
  for (const DrugBlend& blend : kDrugBlends) {
    if (blend.from == a->type_) return blend.to;
  }
  return -1;
}

// ---- Floor change ----

void StrengthenSukima::ApplyToContents(int /*oldFloor*/, int /*newFloor*/, int /*turn*/) {
  // Neither step adds or removes contents, which is what lets this loop walk the live list
  // directly.
  for (IItemImpl* content : Contents()) {
    ShiftAugment(content, 1);
    if (CTagImpl* tag = AsTag(content)) tag->AddUses(1);
  }
}

void WeakenSukima::ApplyToContents(int /*oldFloor*/, int /*newFloor*/, int /*turn*/) {
  // The index moves on only when the content stays. After a removal the same index already names
  // the next content, so a plain counting loop would skip it.
  for (int i = 0; i < GetCount();) {
    IItemImpl* content = GetAt(i);
    ShiftAugment(content, -1);
    CTagImpl* tag = AsTag(content);
    // Contents that are not tags stop at the first test and only had their augment lowered. For a
    // tag, the use is spent by this very condition, so it must be evaluated once per floor change.
    if (!tag || tag->ConsumeUses(1) > 0) {
      ++i;
      continue;
    }
    // A spent tag goes; the next content moves into its place.
    RemoveAt(i);
    DeleteSukimaContent(tag);
    // The slot goes with the tag: a bag with 3 of 3 filled ends at 2 of 2. This has to follow the
    // removal, because ConsumeSlot takes a free slot and a full bag has none.
    ConsumeSlot();
  }
}

// ---- What goes in ----

void GoogleSukima::OnInsert(CCommandController& sequence, CActor* /*actor*/, IItemImpl* item, float delay) {
  if (!item) return;
  // A disguised item is unmasked instead of identified. Which of the two happens is settled when
  // the insertion is queued, not when the call plays.
  if (item->IsDisguised()) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&RevealMimicLater, item), delay);
  } else {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(item, &IItemImpl::Identify), delay);
  }
}

void CurseSukima::OnInsert(CCommandController& sequence, CActor* /*actor*/, IItemImpl* item, float delay) {
  // Blessed items and those that cannot be cursed are left out at queue time; SetItemCursed is
  // then bound without a further test.
  if (!item || item->HasFlags(ItemStateFlags::Blessed) || !item->IsCurseable()) return;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SetItemCursed, item), delay);
}

void OharaiSukima::OnInsert(CCommandController& sequence, CActor* /*actor*/, IItemImpl* item, float delay) {
  if (!item || !item->HasFlags(ItemStateFlags::Cursed)) return;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ClearItemCursed, item), delay);
}

void UnidentifiedSukima::OnInsert(CCommandController& sequence, CActor* /*actor*/, IItemImpl* item, float delay) {
  if (!item) return;
  // The type is forgotten before the single item is, both at the same delay. Category and type are
  // copied out now as ints.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&UnidentifyTypeLater, int{item->category_}, int{item->type_}),
                                     delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(item, &IItemImpl::MakeUnidentified), delay);
}

// Swaps what goes in for a rice cake. The food is rolled and created at once, while the charge,
// the swap and the deletion are queued; a Rescue item is left as it is, and if no food can be made
// nothing is queued and the item stays.
void OhagiSukima::OnInsert(CCommandController& sequence, CActor* /*actor*/, IItemImpl* item, float delay) {
  if (!item || item->HasFlags(ItemStateFlags::Rescue)) return;
  const uint32_t roll = GameRandom::Instance().nextUInt32() % 100;
  int foodType = kPlainOhagi;
  for (const OhagiChance& chance : kOhagiChances) {
    if (roll < chance.below) {
      foodType = chance.foodType;
      break;
    }
  }
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  IItemImpl* food = manager ? manager->CreateItem(kFoodCategory, foodType) : nullptr;
  if (!food) return;
  if (item->IsShopItem()) {
    // The price is worked out now and bound as a number, so the charge does not depend on the
    // item's state when it plays.
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ChargeSukimaDebt, static_cast<uint32_t>(item->GetBuyPrice())),
                                       delay);
  }
  // The order of these two calls matters: the swap needs the old item to hold its place for the
  // new one, and deleting it first would leave the swap with a dead pointer.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SwapItems, item, food), delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&DeleteSukimaContent, item), delay);
}

// Works like the rice-cake bag, but the replacement is drawn from the floor's own item stock.
// Without a floor table or an item manager the inserted item stays unchanged.
void MetamorphoseSukima::OnInsert(CCommandController& sequence, CActor* /*actor*/, IItemImpl* item, float delay) {
  if (!item || item->HasFlags(ItemStateFlags::Rescue)) return;
  const ItemTableEntry* entry = PickFloorStock(eStockRow::Items);
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  if (!entry || !manager) return;
  // Made before the charge: a creation that fails changes and bills nothing.
  IItemImpl* made = ResolveCopyDesignatedCard(manager->CreateFromItemDesc(*entry));
  if (!made) return;
  if (item->IsShopItem()) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ChargeSukimaDebt, static_cast<uint32_t>(item->GetBuyPrice())),
                                       delay);
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SwapItems, item, made), delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&DeleteSukimaContent, item), delay);
}

// The glow is queued for any actor, even with a null item; the healing itself is decided later in
// Heal, which checks the item again.
void HealingSukima::OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) {
  if (!actor) return;
  itemfx::QueueHeldEffect(sequence, *actor, kHealingGlow, delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &HealingSukima::Heal, actor, item), delay);
}

void HealingSukima::Heal(CActor* actor, IItemImpl* item) {
  // Runs when the queued call plays, so the bag may have changed since. If the item is no longer
  // the last one in the bag, the actor is not healed and OnFilled is not reached.
  if (!actor || !item || GetLastItem() != item) return;
  const std::string name = actor->GetLogName();
  LogSukimaLine("const_g_pszHealingSukimaMessage_0", name);
  // The loop only finds out whether a curable bad condition is active. The first hit clears them
  // through one call and logs one line, and the break keeps that line from repeating for each
  // condition.
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (!Condition::IsCurableBadType(type) || !actor->conditions_.IsActive(type)) continue;
    actor->ClearBadConditions();
    LogSukimaLine("const_g_pszHealMessage_7", name);
    break;
  }
  // Heals exactly what is missing, so 12 of 40 HP gives a heal of 28. At full HP no heal is booked
  // at all.
  if (actor->hp_ < actor->maxHp_) {
    ApplyFixedHealNow(actor, actor, kSukimaAttackKind, kSukimaSkillId, actor->maxHp_ - actor->hp_, false);
  }
  if (actor->power_ < actor->maxPower_) {
    itemfx::SetPowerAndRecalc(actor, actor->maxPower_);
    LogSukimaLine("const_g_pszHealMessage_6", name);
  }
  // Must stay last: OnFilled puts a condition on the actor, and running it before the cure above
  // could wipe that condition in the same call. The actor is known to be non-null here, which
  // OnFilled relies on.
  if (IsFull()) OnFilled(actor);
}

// The price of the last slot: whoever fills the bag is healed first and then put to sleep.
void HealingSukima::OnFilled(CActor* actor) {
  ApplyConditionNow(actor, actor, kSukimaAttackKind, kSukimaSkillId, static_cast<int>(eConditionType::Sleep),
                    kDefaultDuration, false, false, false, false);
}

void LamplightSukima::OnFilled(CActor* actor) {
  CGameObjManager* objects = CGameObjManager::FindInstance();
  // The picture is optional. Without an object manager or an effect, the sound and the condition
  // below still follow.
  if (CEffect* effect = objects ? objects->CreateEffect(kLamplightEffect) : nullptr) {
    effect->scaling_ = {kLamplightScale, kLamplightScale};
    effect->pixelOffset_ = {50.0f, kLamplightOffsetY};
    effect->SetPoints(actor->GetPoints());
    effect->SetFollowed(actor);
    effect->SetAnim(0);
  }
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(kLamplightSe);
  ApplyConditionNow(actor, actor, kSukimaAttackKind, kSukimaSkillId, static_cast<int>(eConditionType::Curse),
                    kDefaultDuration, false, false, false, false);
}

void CombineSukima::OnInsert(CCommandController& sequence, CActor* /*actor*/, IItemImpl* item, float delay) {
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &CombineSukima::CombineWithPrevious, item), delay);
}

// Merges the new item into the one directly before it. An index of 0 or less ends here, which
// covers an item that has left the bag as well as the first item, which has no neighbour to merge
// with.
void CombineSukima::CombineWithPrevious(IItemImpl* item) {
  const int index = IndexOf(item);
  if (index <= 0) return;
  IItemImpl* previous = GetAt(index - 1);
  if (previous->CanCombine(item)) {
    // The previous item survives the merge, so it is billed once and its shop flag cleared. The
    // new item is billed too but needs no clearing, as it is deleted right after.
    if (previous->IsShopItem()) {
      ChargeIfUnpaid(*previous);
      previous->ClearShopFlag();
    }
    ChargeIfUnpaid(*item);
    previous->Combine(item);
    DeleteSukimaContent(item);
    // The merged item's slot is used up with it: 3 items in 5 slots become 2 in 4.
    ConsumeSlot();
    // While the bag counts as shop goods, the lost slot is billed as well, at the slot price.
    if (IsShopItem()) ChargeSukimaDebt(GetSlotBuyPrice());
  } else if (item->IsDisguised()) {
    // Reached only when the two do not combine: a disguised newcomer is then unmasked instead of
    // staying hidden in the bag.
    RevealMimic(item);
  }
}

void BlendingSukima::OnInsert(CCommandController& sequence, CActor* /*actor*/, IItemImpl* item, float delay) {
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &BlendingSukima::Blend, item), delay);
}

// Turns the new drug and the one directly before it into a single blended drug. Two drugs of type
// 5 in a bag showing 2 of 4 become one of type 24, and the bag 1 of 3. The result is not compared
// with its own neighbour here, so one insertion makes at most one blend.
void BlendingSukima::Blend(IItemImpl* item) {
  const int index = IndexOf(item);
  // Disguised items on either side are refused before the types are compared, so a disguise is
  // never consumed as the drug it poses as.
  if (index <= 0 || item->IsDisguised()) return;
  IItemImpl* previous = GetAt(index - 1);
  if (previous->IsDisguised()) return;
  const int16_t blended = GetBlendedDrugType(previous, item);
  if (blended < 0) return;
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  if (!manager) return;
  IItemImpl* drug = manager->CreateItem(static_cast<int>(eItemCategory::Drug), blended);
  // Nothing has been charged or moved up to here, so a failed creation leaves both drugs and the
  // debt as they were.
  if (!drug) return;
  ChargeIfUnpaid(*previous);
  ChargeIfUnpaid(*item);
  // The blend takes the earlier drug's place. Both old drugs are billed before this and deleted
  // after it, since the charge and the swap still read them.
  SwapItems(previous, drug);
  manager->DeleteItem(previous, false);
  manager->DeleteItem(item, false);
  ConsumeSlot();
  if (IsShopItem()) ChargeSukimaDebt(GetSlotBuyPrice());
}

void StorageSukima::OnInsert(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) {
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(this, &StorageSukima::SendToStorage, actor, item), delay);
}

// Ends in one of three ways: the item is destroyed as shop goods, moved to storage, or dropped at
// the actor's feet. The first two use up a slot of the bag, the drop does not.
void StorageSukima::SendToStorage(CActor* actor, IItemImpl* item) {
  if (!item || IndexOf(item) < 0) return;
  // Shop goods do not go to storage. An unpaid item is billed and destroyed, and a paid item put
  // into an unpaid bag is destroyed as well, without a charge of its own.
  if (IsShopItem() || item->IsShopItem()) {
    ChargeIfUnpaid(*item);
    DeleteSukimaContent(item);
    ConsumeSlot();
    if (IsShopItem()) ChargeSukimaDebt(GetSlotBuyPrice());
    return;
  }
  StorageItemManager* storage = StorageItemManager::GetCurrent();
  // A storage that refuses the item (full, or not its to take) leaves it to
  // the floor below, as a full one does.
  if (storage && !storage->IsFull() && storage->Store(item)) {
    ConsumeSlot();
    return;
  }
  MessageLog::getInstance().AddMessage(FormatConstText("const_g_pszStorageSukimaMessage_0", {item->GetLogName()}));
  // With no actor there is no place to drop the item, so it stays in the bag after the message.
  if (!actor) return;
  CActionManager::GetInstance()->AddAction(std::make_unique<CDropItemAction>(actor->GetPoints(), item, 0.0f));
}

// ---- Used, thrown and broken ----

namespace {

// Kept as an int because the condition calls here take the type as a number.
constexpr int kSheltered = static_cast<int>(eConditionType::Sheltered);

void AddSheltered(CActor* actor) {
  if (actor) actor->conditions_.Add(kSheltered, kDefaultDuration, false);
}

// The line of the Sheltered condition, or the refusal, about the object.
void QueueShelterLine(CCommandController& sequence, std::string_view pattern, const IGameObj& about, float delay) {
  const std::string name = about.GetLogName();
  sequence.Emplace<CCmdLogMessage>(FormatItemText(pattern, {name}), delay);
}

}  // namespace

void ShelterSukima::EndTurnIfSheltered(CActor* actor) {
  // Asks whether the condition is really active instead of assuming it, because adding it may not
  // have worked. It must therefore be queued after AddSheltered; both callers do so with the same
  // delay.
  if (actor && actor->conditions_.IsActive(kSheltered)) actor->ClearActionPoints();
}

void ShelterSukima::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float delay) {
  if (!user) return;
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&AddSheltered, user), delay);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ShelterSukima::EndTurnIfSheltered, user), delay);
  QueueShelterLine(sequence, Condition::GetCaptionText(kSheltered), *user, delay);
}

bool ShelterSukima::CalcThrowDamage(ItemThrowHit& hit) { return CursedOnlyThrowDamage(*this, hit); }

void ShelterSukima::OnThrowHit(CCommandController& sequence, CActor* /*thrower*/, IGameObj* target,
                               uint8_t /*throwFlags*/, float delay) {
  if (!target) return;
  CActor* actor = AsActor(target);
  int type = kSheltered;
  int duration = kDefaultDuration;
  // A true answer from CheckImmunity is taken as leave to apply the condition. Bosses, actors that
  // fail the check and targets that are no actors all fall through to the refusal line below.
  if (actor && actor->category_ != eActorCategory::Boss && actor->conditions_.CheckImmunity(type, duration)) {
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&AddSheltered, actor), delay);
    sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ShelterSukima::EndTurnIfSheltered, actor), delay);
    QueueShelterLine(sequence, Condition::GetCaptionText(kSheltered), *actor, delay);
    return;
  }
  QueueShelterLine(sequence, GetConstText("const_g_szInactiveShelterMessage_0"), *target, delay);
}

// Starts at 1, so an empty bag still explodes. Each content adds 1, or 3 for a drug of the two
// blasting types: three contents with one such drug give 1 + 3 + 1 + 1 = 6, and nine such drugs
// give 28.
int ExplosionSukima::GetBlastPower() const {
  int power = 1;
  for (const IItemImpl* content : Contents()) {
    const bool blasting = content->IsCategory(eItemCategory::Drug) &&
                          (content->type_ == kDetonatingPowder || content->type_ == kSteamExplosion);
    power += blasting ? kBlastingDrugWeight : 1;
  }
  return power;
}

bool ExplosionSukima::CalcThrowDamage(ItemThrowHit& hit) {
  RollThrowHit(*this, hit);
  // A cursed bag does a fixed 1 damage in place of the rolled amount. The roll comes first, as it
  // fills in the same hit record and would overwrite the value.
  if (HasFlags(ItemStateFlags::Cursed)) hit.damage = 1;
  return true;
}

void ExplosionSukima::OnShatter(CCommandController& sequence, CActor* thrower, Orrin::Primitive::QzPoint cell,
                                float delay) {
  // A cursed bag does not explode, and its contents are left in it to spill as from an ordinary
  // bag.
  if (HasFlags(ItemStateFlags::Cursed)) return;
  // Must be read before the contents are deleted below; afterwards it would be 1 for every bag.
  const int power = GetBlastPower();
  // Everything inside goes up with the bag: nothing is left to spill.
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  // Empties the bag from the back, so no remaining content has to move up.
  while (GetCount() > 0) {
    IItemImpl* content = RemoveAt(GetCount() - 1);
    if (manager) manager->DeleteItem(content, true);
  }
  CDungeonMap* map = RunningFloorMap();
  CCell* centre = map ? map->GetCellAt(cell) : nullptr;
  // The contents are already gone at this point: a bag breaking outside the map loses them without
  // an explosion.
  if (!centre) return;
  CGameObjManager* objects = CGameObjManager::FindInstance();
  CEffect* effect = objects ? objects->CreateEffect(kBlastEffect) : nullptr;
  if (effect) {
    const float scale = kBlastScalePerPower * static_cast<float>(power);
    effect->scaling_ = {scale, scale};
    effect->pixelOffset_ = {50.0f, 30.0f};
    effect->SetPoints(cell);
  }
  // Binds the cell, the power and the effect by themselves and not the bag, so the blast does not
  // need the broken bag to exist when it plays. The effect may be null.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ExplosionSukima::Detonate, thrower, centre, power, effect), delay);
}

void ExplosionSukima::Detonate(CActor* thrower, CCell* centre, int power, CEffect* effect) {
  CActionManager::GetInstance()->AddAction(std::make_unique<CDetonateAction>(
      thrower, centre, power, kBlastSkillId, eItemCategory::Sukima, effect, kBlastPercent));
}

// Builds the new contents in one list and marks the old ones for removal in another, then rebuilds
// the bag from the first. Ordinary items are reduced to their orbs, disguises become mimics, and
// Rescue items pass through unchanged. Nothing is removed while the lists are being built.
void DigestionSukima::OnShatter(CCommandController& /*sequence*/, CActor* /*thrower*/,
                                Orrin::Primitive::QzPoint /*cell*/, float /*delay*/) {
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  if (!manager) return;
  std::vector<IItemImpl*> kept;
  std::vector<IItemImpl*> digested;
  // Mimics and rescued items always come out; orbs fill the slots left.
  size_t orbRoom = CSukimaImpl::kMaxCapacity;
  for (const IItemImpl* content : Contents()) {
    // Reserves a slot for each content that will come out whole, before any orb is counted. Two
    // such contents leave room for 7 orbs, wherever they sit in the bag.
    if (content->IsDisguised() || content->HasFlags(ItemStateFlags::Rescue)) --orbRoom;
  }
  const std::vector<IItemImpl*> contents = Contents();
  for (IItemImpl* content : contents) {
    if (content->IsDisguised()) {
      IItemImpl* mimic = manager->CreateItem(static_cast<int>(eItemCategory::Other), kMimicItemType);
      if (mimic) {
        // The new mimic takes over the kind and parameter of the disguised item, which is itself
        // deleted further down.
        mimic->SetMimicInfo(content->mimicKind_, content->mimicParam_);
        kept.push_back(mimic);
      }
      digested.push_back(content);
    } else if (content->HasFlags(ItemStateFlags::Rescue)) {
      kept.push_back(content);
    } else {
      for (const auto& orb : content->GetOrbs()) {
        // A bag has nine slots at most: orbs past them are not made.
        if (orbRoom == 0) break;
        // Counted before the creation, so an orb that cannot be made still uses up its room.
        --orbRoom;
        IItemImpl* made = manager->CreateItem(static_cast<int>(eItemCategory::Orb), orb->GetType());
        auto* orbItem = dynamic_cast<COrbImpl*>(made);
        if (!orbItem) {
          manager->DeleteItem(made, false);
          continue;
        }
        // Reads the orb data from the content, which is why the digested items are deleted only
        // after this loop.
        orbItem->SetOrbData(orb.get());
        kept.push_back(orbItem);
      }
      ChargeIfUnpaid(*content);
      digested.push_back(content);
    }
  }
  // The digested items and the disguises go; the new contents take their
  // places in the order built.
  for (IItemImpl* content : digested) {
    RemoveAt(IndexOf(content));
    manager->DeleteItem(content, false);
  }
  for (IItemImpl* item : kept) {
    // Rescue items are still in the bag and must be taken out, so that the insertion below can put
    // them back in the built order. New items are not in it yet and are skipped.
    if (IndexOf(item) >= 0) RemoveAt(IndexOf(item));
  }
  // Belongs between emptying and filling: the capacity cannot go below the current contents, and
  // Insert refuses a full bag. One Rescue item and three orbs end as 4 of 4; a bag that yields
  // nothing ends as 0 of 0.
  SetCapacity(static_cast<int>(kept.size()));
  for (IItemImpl* item : kept) Insert(item);
}

void ExchangeSukima::OnShatter(CCommandController& /*sequence*/, CActor* /*thrower*/,
                               Orrin::Primitive::QzPoint /*cell*/, float /*delay*/) {
  CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
  if (!manager) return;
  // One draw for all contents; each gets its own new item of it.
  const ItemTableEntry* entry = PickFloorStock(eStockRow::Money);
  // A copy, because the swaps below change the bag's own list while the loop runs.
  const std::vector<IItemImpl*> contents = Contents();
  for (IItemImpl* content : contents) {
    if (content->HasFlags(ItemStateFlags::Rescue)) continue;
    IItemImpl* replacement = nullptr;
    // With a table entry every content becomes the same kind of item; without one, each gets money
    // with an amount rolled for itself.
    if (entry) {
      replacement = manager->CreateFromItemDesc(*entry);
    } else if (auto* money = dynamic_cast<Money*>(
                   manager->CreateItem(static_cast<int>(eItemCategory::Other), Money::kType))) {
      money->SetAmount(static_cast<uint32_t>(GameRandom::Range(kExchangeMoneyMin, kExchangeMoneyMax)));
      replacement = money;
    }
    // A content whose replacement could not be made stays in the bag as it was.
    if (!replacement) continue;
    SwapItems(content, replacement);
    manager->DeleteItem(content, false);
  }
}

// ---- Curses and forgetting thrown ----

namespace {

constexpr int kMaxTwelkLevel = 99999999;
constexpr int kTwelkRankSteps = 3;
constexpr int kTwelkLevelsPerSlot = 10;
constexpr int16_t kExorcismSkillId = 622;

// The Sealed condition switches the trait off, so a sealed actor is treated like any other by the
// curse and exorcism bags.
bool IsUnsealedTwelk(const CActor& actor) {
  return HasTrait(actor, Trait::ThrivesOnCurses) && !actor.HasCondition(eConditionType::Sealed);
}

void QueueSukimaLine(CCommandController& sequence, const char* key, std::initializer_list<TextArg> args, float delay) {
  sequence.Emplace<CCmdLogMessage>(FormatConstText(key, args), delay);
}

void ForgetEverything() {
  if (CDungeonItemManager* manager = CDungeonItemManager::FindInstance()) manager->ForgetAll();
}

// The turned amulet put in place when the throw's hit plays.
void PutTurnedAmuletLater(CActor* wearer, IItemImpl* amulet, IItemImpl* turned) {
  if (CDungeonItemManager* manager = CDungeonItemManager::FindInstance()) {
    PutTurnedAmulet(*wearer, *amulet, *turned, *manager);
  }
}

}  // namespace

// For the player and for unsealed actors with the trait, the hit is still rolled but the answer is
// false; their effect comes from OnThrowHit. All other targets take the base bag's throw damage.
bool CurseSukima::CalcThrowDamage(ItemThrowHit& hit) {
  if (!hit.target) return false;
  if (hit.target->category_ != eActorCategory::Player && !IsUnsealedTwelk(*hit.target)) {
    return CSukimaImpl::CalcThrowDamage(hit);
  }
  RollThrowHit(*this, hit);
  return false;
}

void CurseSukima::OnThrowHit(CCommandController& sequence, CActor* /*thrower*/, IGameObj* target,
                             uint8_t /*throwFlags*/, float delay) {
  CActor* actor = AsActor(target);
  if (!actor) return;
  if (actor->category_ == eActorCategory::Player) {
    // A ward stops the effect completely, before the amulet is even considered.
    if (WardedFromCurses(*actor)) return;
    // An amulet that takes the curse shields the whole inventory: each path through this block
    // returns before any item is picked. The amulet may also turn into another item, which happens
    // only if the draw succeeds and the new item can be made.
    if (IItemImpl* amulet = AmuletTakingCurse(*actor)) {
      QueueSukimaLine(sequence, "const_g_pszItemCurseMessage_3", {amulet->GetLogName()}, delay);
      if (!DrawAmuletTurns()) return;
      CDungeonItemManager* manager = CDungeonItemManager::FindInstance();
      IItemImpl* talisman = MakeTurnedAmulet(manager);
      if (!talisman) return;
      QueueSukimaLine(sequence, "const_g_pszItemCurseMessage_4", {amulet->GetLogName(), talisman->GetLogName()},
                      delay);
      sequence.Emplace<CCmdCallFunction>(MakeDelegator(&PutTurnedAmuletLater, actor, amulet, talisman), delay);
      return;
    }
    std::vector<IItemImpl*> candidates;
    for (IItemImpl* item : actor->inventory_ ? actor->inventory_->Items() : std::vector<IItemImpl*>{}) {
      if (item->HasFlags(ItemStateFlags::Blessed) || !CurseMayTake(*item)) continue;
      candidates.push_back(item);
    }
    // Shuffling and then taking the front of the list picks random items without choosing one
    // twice.
    ShuffleArray(candidates.data(), static_cast<int>(candidates.size()));
    // The bag's capacity sets how many items are cursed, not its contents: a bag of 5 slots
    // against 3 eligible items curses those 3.
    const size_t cursed = std::min(candidates.size(), static_cast<size_t>(GetCapacity()));
    for (size_t i = 0; i < cursed; ++i) {
      sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SetItemCursed, candidates[i]), delay);
    }
    return;
  }
  if (actor->category_ == eActorCategory::Friend || actor->category_ == eActorCategory::Boss ||
      !IsUnsealedTwelk(*actor)) {
    return;
  }
  int steps = 0;
  // Actors below level 1 advance by rank, a fixed 3 steps, unless they already stand at the last
  // rank. Others gain 10 levels per slot of capacity, so a bag of 4 slots gives 40; the cap is
  // tested on the level before the gain.
  if (actor->level_ < 1) {
    if (actor->rank_ + 1 >= actor->GetStatusRankCount()) return;
    steps = kTwelkRankSteps;
  } else {
    if (actor->level_ >= kMaxTwelkLevel) return;
    steps = GetCapacity() * kTwelkLevelsPerSlot;
  }
  // The level-up goes straight to the action manager and not onto the sequence, so the delay of
  // the throw does not apply to it. The target also loses its remaining action points.
  CActionManager::GetInstance()->AddAction(std::make_unique<CLevelUpAction>(actor, steps));
  actor->ClearActionPoints();
}

bool UnidentifiedSukima::CalcThrowDamage(ItemThrowHit& hit) {
  if (!hit.target) return false;
  if (hit.target->category_ != eActorCategory::Player) return CSukimaImpl::CalcThrowDamage(hit);
  RollThrowHit(*this, hit);
  return false;
}

void UnidentifiedSukima::OnThrowHit(CCommandController& sequence, CActor* /*thrower*/, IGameObj* target,
                                    uint8_t /*throwFlags*/, float delay) {
  CActor* actor = AsActor(target);
  if (!actor || actor->category_ != eActorCategory::Player) return;
  // An equipped Recording orb prevents the forgetting; only the message about it is shown.
  if (actor->FindEquipOrb(static_cast<int>(eOrbType::Recording))) {
    QueueSukimaLine(sequence, "const_g_pszForgettingTrapMessage_1", {actor->GetLogName()}, delay);
    return;
  }
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&ForgetEverything), delay);
  QueueSukimaLine(sequence, "const_g_pszForgettingTrapMessage_0", {actor->GetLogName()}, delay);
}

bool OharaiSukima::CalcThrowDamage(ItemThrowHit& hit) {
  if (!hit.target) return false;
  // Only unsealed actors with the trait go without the base throw damage; OnThrowHit decides what
  // happens to them.
  if (!IsUnsealedTwelk(*hit.target)) return CSukimaImpl::CalcThrowDamage(hit);
  RollThrowHit(*this, hit);
  return false;
}

void OharaiSukima::OnThrowHit(CCommandController& sequence, CActor* thrower, IGameObj* target, uint8_t /*throwFlags*/,
                              float delay) {
  CActor* actor = AsActor(target);
  // The player, friends and bosses are spared even when they have the trait, so the exorcism kills
  // ordinary enemies only.
  if (!actor || actor->category_ == eActorCategory::Player || actor->category_ == eActorCategory::Friend ||
      actor->category_ == eActorCategory::Boss || !IsUnsealedTwelk(*actor)) {
    return;
  }
  // Exorcised: out of sight the death is booked at once, in sight after its
  // hurt motion.
  const int attackKind = static_cast<int>(kSukimaAttackKind);
  if (!IsSeenCell(actor)) {
    RegisterDeathRecord(actor, thrower, false, attackKind, kExorcismSkillId);
    return;
  }
  // The motion is queued ahead of the death record at the same delay, so the actor is still there
  // to play it.
  sequence.Emplace<CCmdDamageAnim>(actor, false, delay);
  sequence.Emplace<CCmdCallFunction>(
      MakeDelegator(&RegisterDeathRecord, actor, thrower, true, attackKind, kExorcismSkillId, true, 0.0f), delay);
}
