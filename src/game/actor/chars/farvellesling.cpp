// Farvelle's sling: what it settles before the throw (the hit, a bag that
// catches the item, gear forced on) and how the throw plays, seen or at once.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/collectitemaction.h"
#include "game/action/damagesequences.h"
#include "game/action/dropitemaction.h"
#include "game/action/hitpresentation.h"
#include "game/action/itemflight.h"
#include "game/action/itemsequences.h"
#include "game/action/screenactions.h"
#include "game/action/throwaction.h"
#include "game/action/cmdaction.h"
#include "game/actor/actor.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/actor/chars/farvelle.h"
#include "game/attack/skillattack.h"
#include "game/battle/battlecontext.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemthrow.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"
#include "game/item/sukimaimpl.h"
#include "game/item/trapimpl.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr const char* kSlingKey = "const_g_pszSlingItemMessage_0";
constexpr const char* kHitKey = "const_g_pszSlingItemMessage_2";
constexpr const char* kIntoBagKey = "const_g_pszSlingItemMessage_3";
constexpr const char* kPutOnKey = "const_g_pszSlingItemMessage_4";
constexpr const char* kCursedOnKey = "const_g_pszSlingItemMessage_5";
constexpr const char* kTooHeavyKey = "const_g_pszSlingItemMessage_6";

// The flight the target's behaviour is told of, in cells.
constexpr int kCatchRange = 10;
// The jingle of cursed gear forced on.
constexpr int kCursedJingle = 6;
constexpr float kStandDelay = 0.4f;

// The draw is reduced to 0..99 and compared with less-than, so 25 passes on 0 to 24, 0 never
// passes, and 100 or more passes each time.
bool Roll(uint32_t percent) { return GameRandom::Instance().nextUInt32() % 100 < percent; }

// The holder is read as a CItem only while the item's location is the floor; anywhere else the
// holder is another kind of thing and the cast would be wrong. Callers must therefore cope with
// null.
CItem* ObjectOf(const IItemImpl& item) {
  return item.location_ == eItemLocation::Floor ? static_cast<CItem*>(item.holder_) : nullptr;
}

bool IsCursed(const IItemImpl* item) { return item != nullptr && item->HasFlags(ItemStateFlags::Cursed); }

bool IsTwoHanded(const IItemImpl* item) { return HasWeaponFlag(item, static_cast<uint8_t>(eWeaponFlags::TWOHANDED)); }

// A bag of the player's that takes items in and has room.
std::vector<IItemImpl*> OpenBagsOf(const CActor& player) {
  std::vector<IItemImpl*> bags;
  if (player.inventory_ == nullptr) return bags;
  for (IItemImpl* item : player.inventory_->Items()) {
    const CSukimaImpl* bag = AsSukima(item);
    // A bag has to pass both tests here, because PlanCatchOrGear draws from this list without
    // looking at the bags again.
    if (bag != nullptr && bag->HasSukimaFlags(static_cast<uint32_t>(eSukimaFlags::INSERT)) && !bag->IsFull()) {
      bags.push_back(item);
    }
  }
  return bags;
}

// Gear with a live orb or ability shows its gleam over the wearer.
bool HasLiveOrb(const IItemImpl& item) {
  // One generic test serves both lists, since orbs and abilities alike answer IsEnabled. Abilities
  // are looked at only when the item turns out to be equipment.
  const auto live = [](const auto& entry) { return entry->IsEnabled(); };
  if (std::any_of(item.GetOrbs().begin(), item.GetOrbs().end(), live)) return true;
  const CEquipImpl* equip = AsEquipment(&item);
  return equip != nullptr && std::any_of(equip->GetAbilities().begin(), equip->GetAbilities().end(), live);
}

// Deferred: the object comes off the ground layer into the flight, shown.
void LiftIntoFlight(CItem* object) {
  // The call runs later than it was queued, so the object may have been released in between;
  // SettleOnCell makes the same check for the same reason.
  if (object == nullptr || object->IsReleased()) return;
  ItemFlight::TakeOff(*object);
  object->visible_ = 1;
}

// Deferred: a trap that springs on the target settles back onto its cell.
void SettleOnCell(CItem* object) {
  if (object == nullptr || object->IsReleased()) return;
  // The flying mark and the layer are put right before the object is handed back to the map, so
  // that it is already a ground object when it is registered on its cell.
  ItemFlight::ClearFlying(object);
  ItemFlight::SetGroundLayer(object);
  if (CDungeonMap* map = object->GetMap()) map->PutGameObj(object->GetPoints().x, object->GetPoints().y, object);
}

void InsertInto(IItemImpl* bag, IItemImpl* item) {
  if (CSukimaImpl* sukima = AsSukima(bag); sukima != nullptr && item != nullptr) sukima->Insert(item);
}

// The trap is sprung by an action of its own and not by a step of the throw's sequence, so the
// shown and the unseen throw can share this. It is marked detected first, and only once a trap, a
// target and an action manager are all known to exist.
void QueueTrap(CActor* target, IItemImpl* item) {
  CTrapImpl* trap = AsTrap(item);
  CActionManager* actions = CActionManager::FindInstance();
  if (trap == nullptr || target == nullptr || actions == nullptr) return;
  trap->SetDetected(true);
  actions->AddAction(std::make_unique<CCmdAction<CTrapImpl, CActor>>(
      target, trap, [](CTrapImpl* owner, CCommandController& steps, CActor* on) { return owner->Trigger(&steps, on); }));
}

}  // namespace

// --- the shared ends ---

namespace sling {

// Ends a missed throw, and also puts down what a full bag gives up for forced gear. Only the miss
// can pass returnsToShop as true, and that value comes from SettleShopClaim, which has by then
// taken the shop flag off.
void DropAt(CActor* target, IItemImpl* item, bool returnsToShop) {
  CActionManager* actions = CActionManager::FindInstance();
  if (target == nullptr || item == nullptr || actions == nullptr) return;
  actions->AddConcurrentAction(std::make_unique<CDropItemAction>(target->GetPoints(), item, 0.0f));
  // The flag goes back on only if the item is a floor object and that object's own cell lies
  // inside a shop. An item that ends up outside one stays free of the claim.
  if (!returnsToShop || item->location_ != eItemLocation::Floor || item->holder_ == nullptr) return;
  const CItem* object = static_cast<const CItem*>(item->holder_);
  const CDungeonMap* map = object->GetMap();
  if (map != nullptr && !ItemFlight::IsOutsideShop(*map, object->GetPoints().x, object->GetPoints().y)) {
    item->SetShopFlag();
  }
}

void Catch(CActor* target, IItemImpl* item) {
  if (target == nullptr || item == nullptr) return;
  // A player collects the item through an action, at her own cell. For any other target the item
  // is simply deleted from the floor's item manager, so the pointer must not be used after this
  // call.
  if (target->category_ == eActorCategory::Player) {
    if (CActionManager* actions = CActionManager::FindInstance()) {
      actions->AddConcurrentAction(std::make_unique<CCollectItemAction>(target, item, target->GetPoints()));
    }
    return;
  }
  if (CDungeonItemManager* items = ItemFlight::ItemsOf(target->floorMap_)) items->DeleteItem(item, false);
}

// Carries out what PlanForcedGear decided. The plan was made before the flight, so the append can
// still fail here; Equip, the message and the shoplifting check depend on its success.
void EquipOn(CActor* target, IItemImpl* item) {
  if (target == nullptr || item == nullptr) return;
  const bool appended = target->inventory_ != nullptr && target->inventory_->Append(item) != nullptr;
  if (appended) {
    item->Equip();
    if (item->IsCategory(eItemCategory::Weapon) || item->IsCategory(eItemCategory::Shield)) item->Identify();
    const std::string name = item->GetLogName();
    // The cursed text takes the item's name twice, the plain one once. The name is read after
    // Identify, so a weapon or shield is logged under the name it has once identified.
    MessageLog::getInstance().AddMessage(IsCursed(item) ? FormatConstText(kCursedOnKey, {target->GetLogName(), name, name})
                                                        : FormatConstText(kPutOnKey, {target->GetLogName(), name}));
    ItemFlight::CheckShoplifting();
    if (item->IsEquipment() && HasLiveOrb(*item)) PlayScreenAnimationOver(CSlingItem::kGearSet, target);
    return;
  }
  // Reached when the bag did not take the item. If it is still a floor object it is dropped at the
  // target's cell, so that it is not left hanging where the flight ended.
  if (item->location_ == eItemLocation::Floor) {
    if (CActionManager* actions = CActionManager::FindInstance()) {
      actions->AddAction(std::make_unique<CDropItemAction>(target->GetPoints(), item, 0.0f));
    }
  }
}

}  // namespace sling

// --- CSlingItem: the throw settled ---

bool CSlingItem::CanExecute() {
  // Every field of the plan is reset first, because the same object may be asked more than once
  // and a container, a drop or a flag from an earlier throw would steer Execute down the wrong
  // branch.
  container_ = nullptr;
  toDrop_ = nullptr;
  damages_ = false;
  equips_ = false;
  tooHeavy_ = false;
  result_ = DamageResult{};
  thrown_ = ItemUnderUser();
  CActor* user = AsActor(user_);
  if (user == nullptr) return false;
  const bool player = user->category_ == eActorCategory::Player;
  if (!CanSlingItem(*user, thrown_)) {
    thrown_ = nullptr;
    // A player's throw goes ahead even with nothing to sling: thrown_ is null, and ExecuteShown
    // then plays the gesture and stops. For anyone else the skill is refused.
    return player;
  }
  IItemImpl& item = *thrown_;
  // Bosses and users with the Strong condition skip the weight test altogether. For the rest, a
  // floor with the gravity flag, a Heavy orb or a Heavy ability is enough. thrown_ stays set,
  // since the refusal message needs the item's name.
  if (user->category_ != eActorCategory::Boss && !user->HasCondition(eConditionType::Strong)) {
    const int heavy = OrbId(eOrbType::Heavy);
    tooHeavy_ = (GetFloorFlags() & FloorFlagGravity) != 0 || item.FindOrb(heavy) != nullptr ||
                (item.IsEquipment() && item.FindAbility(heavy) != nullptr);
    if (tooHeavy_) return true;
  }
  CActor* target = AsActor(target_);
  if (target == nullptr) return player;

  DamageRequest request;
  request.attacker = user;
  request.target = target;
  request.attackType = eAttackType::Throw;
  request.formula = eDamageFormula::Item;
  request.stat = eDamageStat::Hp;
  request.singleHit = 1;
  result_ = DamageResult::Initial(false, false, GetSkillId(), 0.0f);
  result_.attacker = user;
  result_.target = target;
  result_.targetVisible = IsSeenCell(target) ? 1 : 0;
  ItemThrowHit hit;
  hit.thrower = user;
  hit.target = target;
  // The item works out its damage, healing and own verdict on the hit first. The verdict is only a
  // starting value for the rules below, while damages_ later chooses between ApplyDamage and the
  // item's OnThrowHit.
  damages_ = item.CalcThrowDamage(hit);
  request.damage = hit.damage;
  request.heal = hit.heal;
  bool hits = hit.hit;
  // The thrower's side overrides the item's verdict. A player hits, and a friend never hits
  // someone on the player's side. Otherwise rank decides: ranks up to 1 and rank 2 replace the
  // verdict with a roll of their own and always miss with money, while rank 3 and above keep what
  // the item said.
  if (player) {
    hits = true;
  } else if (user->category_ == eActorCategory::Friend && target->IsPlayerSide()) {
    hits = false;
  } else {
    if (user->rank_ <= 1) hits = Roll(kLowRankHitPercent);
    if (user->rank_ == 2) hits = Roll(kRankTwoHitPercent);
    if (user->rank_ <= 2 && IsMoneyItem(item)) hits = false;
  }
  // The Catch orb is rolled only for a throw that would otherwise hit, and never against a shop
  // item. It can undo a player's hit as well.
  if (hits && !item.IsShopItem() && target->RollOrbRate(OrbId(eOrbType::Catch))) hits = false;
  result_.hit = hits ? 1 : 0;
  target->OnAttacked(result_, request);
  // The plan goes by the hit stored in result_ after OnAttacked has run, not by the local value,
  // so both read the same outcome that Execute will use.
  if (result_.hit != 0) PlanCatchOrGear(*target);
  return true;
}

// Decides what a hit turns into. At most one of container_ and equips_ comes out set, since a
// chosen bag returns before gear is considered; with neither, the hit goes on to the target's
// behaviour or to the item's own effect.
void CSlingItem::PlanCatchOrGear(CActor& target) {
  const IItemImpl& item = *thrown_;
  const bool bagKind = item.IsCategory(eItemCategory::Sukima) || item.IsCategory(eItemCategory::Material) ||
                       item.IsCategory(eItemCategory::Trap) || item.IsCategory(eItemCategory::Power);
  // The kind and the target are tested before the roll, so no random number is drawn for a throw
  // that could not end in a bag. If the roll passes but no bag is open, the throw may still become
  // forced gear.
  if (!bagKind && target.category_ == eActorCategory::Player && Roll(kBagPercent)) {
    const std::vector<IItemImpl*> bags = OpenBagsOf(target);
    if (!bags.empty()) container_ = bags[GameRandom::Instance().nextUInt32() % bags.size()];
  }
  // A frozen item can be caught by a bag but is never put on.
  if (container_ != nullptr || item.HasFlags(ItemStateFlags::Frozen)) return;
  if (target.RollOrbRate(OrbId(eOrbType::StrippingRes)) || !Roll(kForcedPercent)) return;
  PlanForcedGear(target);
}

void CSlingItem::PlanForcedGear(CActor& target) {
  const IItemImpl& item = *thrown_;
  IItemImpl* replaced = nullptr;
  IItemImpl* weapon = target.GetEquipment(eEquipSlot::Weapon);
  if (item.IsCategory(eItemCategory::Weapon)) {
    // A two-handed weapon needs the shield hand as well, and a cursed shield cannot be made to
    // leave it, so the plan is given up.
    if (IsTwoHanded(&item) && IsCursed(target.GetEquipment(eEquipSlot::Shield))) return;
    replaced = weapon;
  } else if (item.IsCategory(eItemCategory::Shield)) {
    // Someone holding a two-handed weapon has no free hand for a shield, so the weapon is what has
    // to yield, and its curse is the one that counts below.
    replaced = IsTwoHanded(weapon) ? weapon : target.GetEquipment(eEquipSlot::Shield);
  } else if (item.IsCategory(eItemCategory::Amulet)) {
    replaced = target.GetEquipment(eEquipSlot::Amulet);
  } else {
    return;
  }
  // Cursed gear blocks the swap. An empty slot gives null, which IsCursed answers with false, so
  // it does not stand in the way.
  if (IsCursed(replaced)) return;
  const int capacity = CInventory::GetCapacity();
  const int count = target.inventory_ != nullptr ? target.inventory_->Size() : 0;
  // With a capacity of 20, 19 items leave room and nothing is dropped, exactly 20 make the target
  // give something up, and 21 refuse the gear outright.
  if (count > capacity) return;
  equips_ = true;
  if (count < capacity) return;
  // A full bag gives up the replaced gear or one loose item for it.
  std::vector<IItemImpl*> choices{replaced};
  for (IItemImpl* carried : target.inventory_->Items()) {
    // Worn gear other than the replaced piece is never a candidate, so being forced into a sword
    // cannot cost the target an amulet.
    if (!carried->HasFlags(ItemStateFlags::Equipped)) choices.push_back(carried);
  }
  toDrop_ = choices[GameRandom::Instance().nextUInt32() % choices.size()];
}

// --- CSlingItem: the throw played ---

bool CSlingItem::SettleShopClaim(IItemImpl& item) {
  bool returnsToShop = false;
  if (item.IsShopItem()) {
    const CDungeonMap* floor = charsteps::FloorOf(user_, map_);
    const CActor* player = floor != nullptr ? floor->GetViewer() : nullptr;
    // What counts is where the floor's viewer stands, not the thrower or the item. Without a floor
    // or a viewer this is false, and the item is treated as carried off.
    const bool inShop =
        player != nullptr && !ItemFlight::IsOutsideShop(*floor, player->GetPoints().x, player->GetPoints().y);
    if (!inShop) {
      // Outside the shop the claim always ends. On a hit a bag also loses its contents; on a miss
      // the caller is told to let DropAt renew the claim if the item lands in a shop.
      if (CSukimaImpl* bag = AsSukima(&item); bag != nullptr && Hits()) bag->DeleteContents();
      item.ClearShopFlag();
      returnsToShop = !Hits();
    } else if (Hits() && container_ == nullptr && !equips_) {
      ItemFlight::AddDebtFor(item);
      item.ClearShopFlag();
    }
  }
  // This applies to any trap thrown, shop item or not, and whether it hits or misses.
  if (CTrapImpl* trap = AsTrap(&item)) trap->SetDetected(true);
  return returnsToShop;
}

// Plays what CanExecute settled, and makes no new decision on hit, bag or gear. The shop's claim
// is handled once, before the choice between the shown and the unseen throw, so both leave the
// same debt and flags.
void CSlingItem::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr) return;
  CActor* target = AsActor(target_);
  // Only an item that flies leaves the shop's claim.
  const bool returnsToShop = thrown_ != nullptr && !tooHeavy_ && target != nullptr && SettleShopClaim(*thrown_);
  if (shown_ && sequence_ != nullptr) {
    ExecuteShown(*user, target, returnsToShop);
    return;
  }
  // Unseen, a throw that cannot go says nothing.
  if (thrown_ == nullptr || tooHeavy_ || target == nullptr) return;
  ExecuteUnseen(*user, *target, returnsToShop);
}

// Queues steps and does not act itself: g is the moment the item leaves and w the moment it
// arrives. The branches after the flight are in order of precedence and match those of
// ExecuteUnseen; a change to one needs the same change in the other.
void CSlingItem::ExecuteShown(CActor& user, CActor* target, bool returnsToShop) {
  CCommandController& seq = *sequence_;
  if (target != nullptr) TurnToward(&user, target);
  seq.Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Spell, 0.0f);
  float g = 0.0f;
  if (IsSeenCell(&user)) {
    const int32_t opening = EffectTypeOf(eEffectType::hatsudoY);
    PlaySkillSeAndEffect(&user, seq, opening, 0.0f);
    const float h = CEffect::GetDuration(opening);
    const int pose = user.category_ == eActorCategory::Player ? Farvelle::kPlayerSlingAnim : Farvelle::kSlingAnim;
    seq.Emplace<CCmdPlayAnim>(&user, pose, false, h);
    seq.Emplace<CCmdIdleAnim>(&user, h + 0.6f, true);
    for (float puff : {0.0f, 0.15f, 0.3f}) {
      charsteps::PushEffectPlayedOnce(seq, charsteps::EffectOnCell(eEffectType::Houkisouji, user, 1.0f, {65.0f, 35.0f}),
                                      h + puff);
    }
    // The release comes shortly after the opening effect: if that lasts 1.0, g is 1.1, and the
    // puffs start at 1.0, 1.15 and 1.3. When the user's cell is not seen none of this plays, and g
    // stays 0 so nobody waits for it.
    g = h + 0.1f;
  }
  if (thrown_ == nullptr) return;
  IItemImpl* item = thrown_;
  if (tooHeavy_) {
    seq.Emplace<CCmdLogMessage>(FormatConstText(kTooHeavyKey, {item->GetLogName()}), 0.0f, 0);
    return;
  }
  if (target == nullptr) return;
  PushNotifyPlayerStruck(target, 0.0f);
  seq.Emplace<CCmdLogMessage>(FormatConstText(kSlingKey, {user.GetLogName(), item->GetLogName()}), 0.0f, 0);
  CItem* object = ObjectOf(*item);
  const float w = g + kFlightTime;
  if (object != nullptr) {
    PushCall(MakeDelegator(&LiftIntoFlight, object), g);
    seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0319), g);
    FloatPoint to;
    object->CellToPixel(to, target->GetPoints());
    seq.Emplace<CCmdParabolicMove>(object, object->pixelPos_, to, kArcHeight, g, w);
  }
  IGameObj* hurt = target;
  if (!Hits()) {
    // ApplyDamage is queued for a miss too, with the hit in result_ at 0, so the target is still
    // told of the throw.
    PushCall(MakeDelegator(hurt, &IGameObj::ApplyDamage, result_), w);
    PushCall(MakeDelegator(&sling::DropAt, target, item, returnsToShop), w);
    return;
  }
  if (container_ != nullptr) {
    // The insertion is queued ahead of the steps the bag adds for itself at the same moment, as
    // those are about an item it already holds.
    PushCall(MakeDelegator(&InsertInto, container_, item), w);
    if (CSukimaImpl* bag = AsSukima(container_)) bag->OnInsert(seq, target, item, w);
    seq.Emplace<CCmdLogMessage>(FormatConstText(kIntoBagKey, {item->GetLogName(), container_->GetLogName()}), w, 0);
    PushCall(MakeDelegator(&ItemFlight::CheckShoplifting), w);
    return;
  }
  if (equips_) {
    // The item given up is queued ahead of EquipOn, which needs a free place for its Append.
    if (toDrop_ != nullptr) PushCall(MakeDelegator(&sling::DropAt, target, toDrop_, false), w);
    PushCall(MakeDelegator(&sling::EquipOn, target, item), w);
    if (IsCursed(item)) seq.Emplace<CCmdPlayJingle>(kCursedJingle, w);
    return;
  }
  IActorImpl* behaviour = target->GetBehaviour();
  // The target's behaviour gets its say only after bag and gear. Returning true means it has dealt
  // with the item, so nothing further is queued here.
  if (behaviour != nullptr && behaviour->OnItemHit(seq, item, kCatchRange, w)) return;
  if (item->IsCategory(eItemCategory::Trap)) {
    PushCall(MakeDelegator(&SettleOnCell, object), w);
    QueueTrap(target, item);
    return;
  }
  if (ItemFlight::IsTakenAtOnce(*item)) {
    PushCall(MakeDelegator(&sling::Catch, target, item), w);
    return;
  }
  if (!damages_) {
    // OnThrowHit comes first and the removal second, both at w, so the item's own steps are not
    // left with an object already taken away.
    item->OnThrowHit(seq, &user, target, user.facing_, w);
    PushCall(MakeDelegator(&CThrowAction::RemoveThrownObject, object), w);
    return;
  }
  PushCall(MakeDelegator(hurt, &IGameObj::ApplyDamage, result_), w);
  if (IsSeenCell(target)) PushHitPresentation(seq, target, result_.damage, w, kStandDelay, true);
  // A hit for 0 still reaches ApplyDamage and shows its presentation, but writes no hit line and
  // asks for no death check. That check is queued behind the damage, since it judges its result.
  if (result_.damage > 0) {
    seq.Emplace<CCmdLogMessage>(FormatConstText(kHitKey, {user.GetLogName(), item->GetLogName(), target->GetLogName(),
                                                          std::to_string(result_.damage)}),
                                w, 0);
    PushCall(MakeDelegator(&CheckDeathAfterDamage, target, &user, static_cast<int>(eAttackType::Skill), GetSkillId()),
             w);
  }
  CSukimaImpl* bag = AsSukima(item);
  CDungeonMap* floor = charsteps::FloorOf(&user, map_);
  // A bag that strikes breaks open on the target's cell. This needs its floor object and a floor;
  // lacking either, it is removed like any other item that has struck.
  if (bag != nullptr && object != nullptr && floor != nullptr) {
    bag->OnShatter(seq, &user, target->GetPoints(), w);
    ItemSequences::PushStorageBreak(seq, *floor, &user, object, target->GetPoints(), w);
    return;
  }
  PushCall(MakeDelegator(&CThrowAction::RemoveThrownObject, object), w);
}

// Execute has already ruled out a null item, a null target and a throw that is too heavy. Damage,
// drops and messages happen directly; what items and behaviours want to queue is gathered in a
// local controller with all times at 0.
void CSlingItem::ExecuteUnseen(CActor& user, CActor& target, bool returnsToShop) {
  IItemImpl* item = thrown_;
  MessageLog& log = MessageLog::getInstance();
  log.AddMessage(FormatConstText(kSlingKey, {user.GetLogName(), item->GetLogName()}), 0);
  CItem* object = ObjectOf(*item);
  CCommandController steps;
  if (!Hits()) {
    target.ApplyDamage(result_);
    sling::DropAt(&target, item, returnsToShop);
  } else if (container_ != nullptr) {
    InsertInto(container_, item);
    if (CSukimaImpl* bag = AsSukima(container_)) bag->OnInsert(steps, &target, item, 0.0f);
    log.AddMessage(FormatConstText(kIntoBagKey, {item->GetLogName(), container_->GetLogName()}), 0);
    ItemFlight::CheckShoplifting();
  } else if (equips_) {
    if (toDrop_ != nullptr) sling::DropAt(&target, toDrop_, false);
    sling::EquipOn(&target, item);
  } else if (IActorImpl* behaviour = target.GetBehaviour();
             behaviour != nullptr && behaviour->OnItemHit(steps, item, kCatchRange, 0.0f)) {
    // The target's own rule took the item.
  } else if (item->IsCategory(eItemCategory::Trap)) {
    QueueTrap(&target, item);
  } else if (ItemFlight::IsTakenAtOnce(*item)) {
    sling::Catch(&target, item);
  } else if (!damages_) {
    // The item goes once its own steps have run.
    item->OnThrowHit(steps, &user, &target, user.facing_, 0.0f);
    steps.Emplace<CCmdCallFunction>(MakeDelegator(&CThrowAction::RemoveThrownObject, object), 0.0f);
  } else {
    target.ApplyDamage(result_);
    if (result_.damage > 0) {
      log.AddMessage(FormatConstText(kHitKey, {user.GetLogName(), item->GetLogName(), target.GetLogName(),
                                               std::to_string(result_.damage)}),
                     0);
    }
    // Here death is looked up directly, since the damage has already been applied, where the shown
    // throw queues a check instead.
    if (!target.IsAlive()) {
      RegisterDeathRecord(&target, &user, false, static_cast<int>(eAttackType::Skill), GetSkillId());
    }
    CSukimaImpl* bag = AsSukima(item);
    CDungeonMap* floor = charsteps::FloorOf(&user, map_);
    if (bag != nullptr && object != nullptr && floor != nullptr) {
      bag->OnShatter(steps, &user, target.GetPoints(), 0.0f);
      ItemSequences::PushStorageBreak(steps, *floor, &user, object, target.GetPoints(), 0.0f);
    } else {
      CThrowAction::RemoveThrownObject(object);
    }
  }
  // Each branch ends here. Without this call the steps gathered from OnInsert, OnItemHit,
  // OnThrowHit or a breaking bag would be lost with the local controller.
  charsteps::RunStepsNow(steps, "Farvelle");
}
