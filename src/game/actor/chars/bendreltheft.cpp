// Bendrel's thefts and the absorber. A thief touches the player and takes a
// share of the party's money in bags, or one loose item (from the fifth rank
// the GuardSteal orb out of the shield); a success sends it up and away,
// fleeing for the rest of the floor. The partner shakes an item out of an
// enemy, and drains the foes around her into her strength and the party's
// power. An unseen use plays its steps at once.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/damagesequences.h"
#include "game/action/dropitemaction.h"
#include "game/action/warpaction.h"
#include "game/actor/actor.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/bendrel.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/charsummons.h"
#include "game/attack/skillattack.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemcategory.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/dungeontypes.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/messagelog.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/moneyimpl.h"
#include "game/item/orbdata.h"
#include "game/item/orbeffects.h"
#include "game/item/orbimpl.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"
#include "vx/system/logging.h"

namespace {

// Used both to look the orb up on a wearer or shield and as the type of the item made when it is
// stolen.
constexpr int kGuardStealOrb = static_cast<int>(eOrbType::GuardSteal);
constexpr const char* kItemTakenKey = "const_g_pszSnatchMessage_0";
constexpr const char* kOrbTakenKey = "const_g_pszSnatchMessage_1";
constexpr const char* kMoneyTakenKey = "const_g_pszSnatchMessage_2";
constexpr const char* kFailedKey = "const_g_pszSnatchMessage_3";
// Fly indexes this with the two lowest bits of a draw, so the array must keep four entries.
constexpr std::array<const char*, 4> kFlightKeys = {"const_g_pszSnatchMessage_4", "const_g_pszSnatchMessage_5",
                                                    "const_g_pszSnatchMessage_6", "const_g_pszSnatchMessage_7"};
constexpr const char* kStealFingerKey = "const_g_pszGoldStealFingerMessage";
constexpr const char* kAbsorberKey = "const_g_pszMagicAbsorberMessage";

// BorrowMoney by the thief's rank byte: the least taken and the share in percent.
struct Take {
  uint32_t least;
  uint32_t share;
};
// Ranks 0 and 1 share a row, as do ranks 4 and 5. The share sets the upper end of the draw in
// AmountTaken and the least its lower end.
constexpr std::array<Take, 6> kTakes = {{{100, 20}, {100, 20}, {1000, 30}, {5000, 40}, {10000, 50}, {10000, 50}}};
// Compared with share x money before the division by 100. Below it the upper end comes to at most
// 49999; from it on, kCap is used.
constexpr uint64_t kCapFrom = 5000000;  // share x money from which the cap holds

// The absorber's conditions by one raw draw modulo 3, with their turns.
struct Drain {
  eConditionType type;
  int16_t turns;
};
// The draw is taken modulo the array's size, so the three are about equally likely.
constexpr std::array<Drain, 3> kDrains = {{{eConditionType::Weaken, 4}, {eConditionType::Slow, 2},
                                           {eConditionType::Freeze, 2}}};

// May be null; the callers test it before touching the money or the power.
GameData* Purse() { return ActorServices::getInstance().gameData; }
void Log(const std::string& line) { MessageLog::getInstance().AddMessage(line); }
void LogFailure() { Log(FormatConstText(kFailedKey, {})); }

bool IsPlayer(const IGameObj* obj) {
  const CActor* actor = AsActor(obj);
  return actor != nullptr && actor->category_ == eActorCategory::Player;
}
bool NeitherFleeingNorCharged(IGameObj* user) {
  // The null test stands here so that the CanUse methods calling this first can use the actor
  // afterwards without a test of their own.
  return AsActor(user) != nullptr && BendrelLacks(user, Bendrel::kFleeing | Bendrel::kCharged);
}

// Items a thief may take: neither worn nor marked for rescue into storage.
std::vector<IItemImpl*> LooseItems(const CActor& target) {
  std::vector<IItemImpl*> out;
  if (target.inventory_ == nullptr) return out;
  for (IItemImpl* item : target.inventory_->Items()) {
    // Either flag alone is enough to keep an item out of reach.
    if ((item->flags_ & (ItemStateFlags::Equipped | ItemStateFlags::Rescue)) == 0) out.push_back(item);
  }
  return out;
}

// The thief's success: fleeing and armed, up in the air, a flight line, and
// a warp to the cell given (none: chosen when the warp runs).
void Fly(CActor& thief, const Orrin::Primitive::QzPoint* to) {
  Bendrel* own = BendrelOf(&thief);
  if (own != nullptr) {
    // Marking applies to any Bendrel who succeeds, but just one on the hostile side takes flight.
    own->MarkThief();
    if (thief.IsHostileSide()) own->TakeFlight();
  }
  Log(FormatConstText(kFlightKeys[GameRandom::Instance().nextUInt32() & 3], {}));
  // The marks above are already set, so without an action manager she is still a thief and merely
  // stays where she is.
  if (CActionManager* actions = CActionManager::GetInstance()) {
    actions->AddAction(std::make_unique<CWarpAction>(&thief, to));
  }
}

// The touch of both thefts: the cue, the lunge and the struck target; from
// with `blow` a blow halfway. The theft runs at the end.
template <class Skill>
void PushTouch(Skill& skill, CActor& user, CActor* target, bool blow, void (Skill::*theft)(CActor*)) {
  CCommandController& seq = *skill.sequence_;
  PlaySkillSeAndEffect(&user, seq, EffectTypeOf(eEffectType::hatsudoY), 0.0f);
  skill.PushNotifyPlayerStruck(target, 0.0f);
  const float c = CEffect::GetDuration(EffectTypeOf(eEffectType::hatsudoY));
  const float a = user.GetAnimDuration(AnimIndex::Attack);
  // The times follow one another: with a cue of 0.5 and a lunge of 0.4, the lunge starts at 0.5,
  // the blow lands at 0.7 and the theft runs at 0.9.
  const float d = c + a;
  seq.template Emplace<CCmdCallFunction>(MakeDelegator(&user, &CActor::SetEquipmentShown, false), c);
  seq.template Emplace<CCmdCallFunction>(MakeDelegator(&user, &CActor::SetEquipmentShown, true), d);
  seq.template Emplace<CCmdRushMove>(&user, c);
  seq.template Emplace<CCmdAttackAnim>(&user, AnimIndex::Attack, false, c);
  seq.template Emplace<CCmdIdleAnim>(&user, d, true);
  seq.template Emplace<CCmdSystemVoice>(&user, eVoiceGroup::Spell, c);
  seq.template Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), c);
  // Without a target the lunge still plays, but no theft is queued, so nothing is taken and no
  // failure is logged.
  if (target == nullptr) return;
  skill.PushTurnToward(target, &user, c);
  seq.template Emplace<CCmdDamageAnim>(target, false, c);
  seq.template Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, c);
  seq.template Emplace<CCmdIdleAnim>(target, d, true);
  if (blow) {
    const float t = c + a * 0.5f;
    // The result is not looked at: the theft follows even when the blow does nothing.
    seq.PushMethodDamage(&user, target, &skill, t, false, true);
    if (CEffect* spark = charsteps::EffectOnCell(eEffectType::hit_strike, *target, 1.5f, {50.0f, 30.0f})) {
      spark->animSpeed_ = 1.5f;
      charsteps::PushEffectPlayedOnce(seq, spark, t);
    }
    seq.template Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0100), t);
  }
  // The theft is a call at the end of the sequence, not a step done while it is built. Things can
  // change until then, so the theft methods check their conditions again.
  seq.template Emplace<CCmdCallFunction>(MakeDelegator(&skill, theft, target), d);
}

}  // namespace

// Seeing either of the two is enough.
bool BendrelTheft::IsVisible() const { return IsSeenCell(user_) || (target_ != nullptr && IsSeenCell(target_)); }

// ---- BorrowMoney ----

bool BorrowMoney::CanUse(IGameObj* user) const {
  const GameData* game = Purse();
  const CActor* actor = AsActor(user);
  // The order of the tests matters: the first proves that the actor exists, and the inventory is
  // tested before it is asked whether it is full. A thief with a full bag could not carry the
  // money.
  return NeitherFleeingNorCharged(user) && game != nullptr && game->moneyCarried != 0 && actor->inventory_ != nullptr &&
         !actor->inventory_->IsFull();
}

bool BorrowMoney::CanTarget(IGameObj* user, IGameObj* target) const {
  // The GuardSteal orb rules the player out as a target here, and TakeMoney checks it once more
  // when the touch lands.
  return AsActor(user) != nullptr && IsPlayer(target) && !AsActor(target)->FindEquipOrb(kGuardStealOrb);
}

uint32_t BorrowMoney::AmountTaken(uint32_t money, int rank, int actorType) {
  const Take& take = charsteps::RankEntry(kTakes, rank, "BorrowMoney", actorType);
  // The product is made in 64 bits because 50 x money would overflow 32 bits from about 86 million
  // on.
  const uint64_t shares = static_cast<uint64_t>(take.share) * money;
  const auto upper = static_cast<int32_t>(shares >= kCapFrom ? kCap : shares / 100);
  // For rank 1 and 1000 money the share is 20 x 1000 / 100 = 200, so the draw runs from 100 to
  // 200.
  const auto drawn = static_cast<uint32_t>(GameRandom::Range(static_cast<int32_t>(take.least), upper));
  // A draw of 0 takes everything. The limit to money keeps the subtraction in TakeMoney from
  // wrapping below zero, for instance when the purse holds less than the row's least amount.
  return drawn == 0 ? money : std::min(drawn, money);
}

void BorrowMoney::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || sequence_ == nullptr) return;
  if (target != nullptr) TurnToward(user, target);
  PushTouch(*this, *user, target, false, &BorrowMoney::TakeMoney);
  if (!shown_) charsteps::RunStepsNow(*sequence_, "Bendrel");
}

void BorrowMoney::TakeMoney(CActor* target) {
  CActor* thief = AsActor(user_);
  GameData* game = Purse();
  // By now the purse may be empty or the orb equipped; either way the theft ends with the failure
  // line and without a flight.
  if (thief == nullptr || game == nullptr || !IsPlayer(target) || game->moneyCarried == 0 ||
      target->FindEquipOrb(kGuardStealOrb)) {
    LogFailure();
    return;
  }
  const uint32_t money = game->moneyCarried;
  uint32_t taken = AmountTaken(money, thief->rank_, thief->actorType_);
  Log(FormatConstText(kMoneyTakenKey, {thief->GetLogName(), std::to_string(taken)}));
  // The full amount leaves the purse before any bag is made, so whatever finds no room in the
  // thief's inventory is gone and is not paid back.
  game->moneyCarried = money - taken;
  CDungeonItemManager* items = CDungeonItemManager::GetInstance();
  // A bag into the thief's bag; false when it does not fit (its money is lost).
  const auto stow = [&](uint32_t amount) {
    IItemImpl* bag = items != nullptr ? items->CreateItem(static_cast<int>(eItemCategory::Other), EndowedMoney::kType)
                                      : nullptr;
    // The lambda counts taken down as bags are stored, so the amount in this warning is what had
    // not been stored yet.
    if (bag == nullptr) {
      VX_LOG_WARNING << "BorrowMoney: no money bag (Other " << EndowedMoney::kType << ") could be made for type "
                     << thief->actorType_ << "; the " << taken << " money left are lost";
      return false;
    }
    if (auto* coins = dynamic_cast<Money*>(bag)) coins->SetAmount(amount);
    // A bag that the inventory refuses belongs to nobody and has to be deleted here. items cannot
    // be null at this point, since it made the bag.
    if (thief->inventory_ == nullptr || thief->inventory_->Append(bag) == nullptr) {
      items->DeleteItem(bag, false);
      return false;
    }
    taken -= amount;
    return true;
  };
  int32_t previous = 0;
  bool room = true;
  // Bags are cut while at least kBag is left, and the first one that cannot be stored ends the
  // loop.
  while (room && taken >= kBag) {
    const int32_t spread = GameRandom::Range(-kBagSpread, kBagSpread);
    // A bag's size is kBag plus this draw plus the draw of the bag before, so it can differ from
    // kBag by up to twice kBagSpread. With draws of 5 and then -3, the first bag holds kBag + 5
    // and the second kBag + 2. The limit to taken keeps the last cut from exceeding what is left.
    room = stow(std::min<uint32_t>(static_cast<uint32_t>(static_cast<int32_t>(kBag) + spread + previous), taken));
    previous = spread;
  }
  // The remainder below kBag goes into one last bag, which is skipped once a bag has failed.
  if (room && taken >= 1) stow(taken);
  // She flies even if some or all of the bags were lost, because the purse has already been
  // emptied of that amount.
  Fly(*thief, nullptr);
}

// ---- Snatch ----

bool Snatch::CanUse(IGameObj* user) const {
  const CActor* actor = AsActor(user);
  return NeitherFleeingNorCharged(user) && actor->inventory_ != nullptr && !actor->inventory_->IsFull();
}

bool Snatch::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* actor = AsActor(user);
  const CActor* other = AsActor(target);
  if (actor == nullptr || other == nullptr) return false;
  // Users outside the hostile side may aim at any actor. A hostile thief needs a player with a
  // loose item; the GuardSteal orb does not rule the player out here, because TakeItem handles it.
  if (!actor->IsHostileSide()) return true;
  return IsPlayer(other) && !LooseItems(*other).empty();
}

void Snatch::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || sequence_ == nullptr) return;
  if (target != nullptr) TurnToward(user, target);
  // From kBlowRank on, the touch also strikes halfway through the lunge.
  PushTouch(*this, *user, target, user->rank_ >= kBlowRank, &Snatch::TakeItem);
  if (!shown_) charsteps::RunStepsNow(*sequence_, "Bendrel");
}

void Snatch::TakeItem(CActor* target) {
  CActor* thief = AsActor(user_);
  if (thief == nullptr || target == nullptr) return;
  // A hostile thief puts the loot in her own bag; on the other side she does not.
  const bool keeps = thief->IsHostileSide();
  // A target with the orb can lose that orb alone; the loose items are reached just in the other
  // branch.
  if (target->FindEquipOrb(kGuardStealOrb)) {
    const uint32_t saved = GetEquippedOrbRate(static_cast<int32_t>(eOrbType::SignStealGuard), target);
    IItemImpl* shield = target->GetEquipment(eEquipSlot::Shield);
    const OrbData* orb = shield != nullptr && shield->IsCategory(eItemCategory::Shield) ? shield->FindOrb(kGuardStealOrb)
                                                                                       : nullptr;
    // The SignStealGuard rate is a percentage: a rate of 30 stops the draws 0 to 29. The theft
    // also fails below kOrbRank, or when the orb does not sit in an equipped shield.
    if (GameRandom::Instance().nextUInt32() % 100 < saved || thief->rank_ < kOrbRank || orb == nullptr) {
      LogFailure();
      return;
    }
    CDungeonItemManager* items = CDungeonItemManager::GetInstance();
    IItemImpl* made = items != nullptr ? items->CreateItem(static_cast<int>(eItemCategory::Orb), kGuardStealOrb) : nullptr;
    auto* copy = dynamic_cast<COrbImpl*>(made);
    // The new item is filled from the shield's own orb data, so this must come before RemoveOrb.
    // If it fails, the shield is untouched and the half-made item is deleted.
    if (copy == nullptr || !copy->SetOrbData(orb)) {
      if (made != nullptr) items->DeleteItem(made, false);
      LogFailure();
      return;
    }
    Log(FormatConstText(kOrbTakenKey, {thief->GetLogName(), made->GetLogName()}));
    shield->RemoveOrb(orb);
    if (shield->IsShopItem()) {
      if (const auto& addDebt = ItemServices::getInstance().addShopDebt; addDebt) {
        // Taking the orb out of a shield that still belongs to the shop adds the orb's price to
        // the debt. A negative price is raised to 0, as it would turn into a huge number when cast
        // to unsigned.
        addDebt(static_cast<uint32_t>(std::max(made->GetBuyPrice(), 0)));
      }
    }
    // An orb that nobody keeps is deleted. This comes last because the log line and the price
    // above still read the item.
    if (!keeps || thief->inventory_ == nullptr || thief->inventory_->Append(made) == nullptr) {
      items->DeleteItem(made, false);
    }
  } else {
    // A target that is neither the player nor a wearer of the orb loses nothing: there is no
    // message and no flight.
    if (!IsPlayer(target)) return;
    const std::vector<IItemImpl*> loose = LooseItems(*target);
    if (loose.empty()) {
      LogFailure();
      return;
    }
    // The empty check above is needed for this modulo, which would otherwise divide by zero.
    IItemImpl* item = loose[GameRandom::Instance().nextUInt32() % loose.size()];
    Log(FormatConstText(kItemTakenKey, {thief->GetLogName(), item->GetLogName()}));
    if (keeps && thief->inventory_ != nullptr) thief->inventory_->Append(item);
  }
  CDungeonMap* floor = charsteps::FloorOf(thief, map_);
  Orrin::Primitive::QzPoint cell;
  const bool found = floor != nullptr && floor->FindRandomRoomCell(cell, thief, PlaceNoBuriedTreasure);
  // The cell is passed on just when one was found; otherwise it was never filled in, and null
  // leaves the choice to the warp.
  Fly(*thief, found ? &cell : nullptr);
}

// ---- GoldStealFinger ----

bool GoldStealFinger::CanUse(IGameObj* user) const { return NeitherFleeingNorCharged(user); }

bool GoldStealFinger::CanTarget(IGameObj* user, IGameObj* target) const {
  const CActor* other = AsActor(target);
  return AsActor(user) != nullptr && other != nullptr && other->IsHostileSide() &&
         !other->HasState(ActorState::DroppedItem);
}

void GoldStealFinger::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  if (target != nullptr) TurnToward(user, target);
  seq.Emplace<CCmdLogMessage>(FormatConstText(kStealFingerKey, {user->GetLogName()}), 0.0f);
  PushNotifyPlayerStruck(target, 0.0f);
  const float x = user->GetAnimDuration(AnimIndex::Attack);
  seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, false), 0.0f);
  seq.Emplace<CCmdCallFunction>(MakeDelegator(user, &CActor::SetEquipmentShown, true), x);
  seq.Emplace<CCmdRushMove>(user, 0.0f);
  seq.Emplace<CCmdAttackAnim>(user, AnimIndex::Attack, false, 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, x, true);
  // A friend says her own fixed line, while others use the common spell voice.
  if (user->category_ == eActorCategory::Friend) {
    PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Dalla_voice_Scapegoat_003), 0.0f);
  } else {
    seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0103), 0.0f);
  if (target != nullptr) {
    PushTurnToward(target, user, 0.0f);
    seq.Emplace<CCmdDamageAnim>(target, false, 0.0f);
    seq.Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, 0.0f);
    seq.Emplace<CCmdIdleAnim>(target, x, true);
    // Queued for the end of the lunge, and just when there is a target to shake.
    PushCall(MakeDelegator(this, &GoldStealFinger::TakeItem, target), x);
  }
  if (!shown_) charsteps::RunStepsNow(seq, "Bendrel");
}

void GoldStealFinger::TakeItem(CActor* target) {
  CActor* user = AsActor(user_);
  CDungeonMap* floor = charsteps::FloorOf(user, map_);
  if (user == nullptr || target == nullptr || floor == nullptr) return;
  std::optional<ItemTableEntry> entry;
  // Half of the tries ask the enemy's own drops. When that half misses, or the enemy has nothing
  // to give, the floor's item table is asked instead.
  if (GameRandom::Instance().chance(0.5f)) entry = target->PickOwnDropEntry();
  if (!entry) {
    const DungeonDescSet* desc = floor->GetPopulation().desc;
    if (const ItemTableEntry* row = desc != nullptr ? desc->PickCategoryItem(0) : nullptr) entry = *row;
  }
  // With no entry from either source the enemy stays unmarked and can be tried again.
  if (!entry) return;
  CDungeonItemManager* items = CDungeonItemManager::GetInstance();
  IItemImpl* item = items != nullptr ? items->CreateFromItemDesc(*entry) : nullptr;
  if (item != nullptr) floor->ApplyRandomCurse(item);
  // The mark is set before the item is checked, so an enemy whose entry yields no item is used up
  // all the same.
  target->stateFlags_ |= ActorState::DroppedItem;
  if (item == nullptr) return;
  Log(FormatConstText(kItemTakenKey, {user->GetLogName(), item->GetLogName()}));
  // She is marked as a thief but, unlike after the other thefts, neither takes flight nor warps.
  if (Bendrel* own = BendrelOf(user)) own->MarkThief();
  if (CActionManager* actions = CActionManager::GetInstance()) {
    // The item is dropped at the user's position and not put into a bag.
    actions->AddConcurrentAction(std::make_unique<CDropItemAction>(user->GetPoints(), item, 0.2f));
  }
}

// ---- MagicAbsorber ----

bool MagicAbsorber::CanUse(IGameObj* user) const {
  const Bendrel* own = BendrelOf(user);
  // The cooldown is kept by Bendrel herself, so a user of another type has none and may always use
  // it.
  return AsActor(user) != nullptr && (own == nullptr || own->absorberCooldown_ == 0);
}

bool MagicAbsorber::CanExecute() {
  charsteps::CollectLiveInReach(*this, true);
  // The cooldown starts here, before Execute, and does so even when no foe was in reach.
  if (Bendrel* own = BendrelOf(user_)) own->absorberCooldown_ = Bendrel::kAbsorberCooldown;
  return true;
}

bool MagicAbsorber::IsVisible() const { return CharSkill::IsVisible(); }

void MagicAbsorber::Execute() {
  CActor* user = AsActor(user_);
  if (user == nullptr || sequence_ == nullptr) return;
  CCommandController& seq = *sequence_;
  const int16_t id = GetSkillId();
  seq.Emplace<CCmdLogMessage>(FormatConstText(kAbsorberKey, {user->GetLogName()}), 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack, false, 0.0f);
  seq.Emplace<CCmdPlayAnim>(user, AnimIndex::SkillAttack + 1, false, user->GetAnimDuration(AnimIndex::SkillAttack));
  seq.Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  if (CEffect* out = charsteps::EffectOnCell(eEffectType::Qout, *user, 1.5f, {50.0f, 30.0f})) {
    charsteps::PushEffectPlayedOnce(seq, out, 0.3f);
  }
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0162), 0.3f);
  seq.Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0163), 0.0f);
  seq.Emplace<CCmdIdleAnim>(user, 0.9f, true);
  constexpr float kLands = 0.9f;
  // The user is strengthened at the moment the foes are drained, even if targets_ is empty.
  seq.PushApplyCondition(user, user, eAttackType::Skill, id, static_cast<int>(eConditionType::Strengthening), -1, kLands,
                         false, false, false, false);
  for (IGameObj* obj : targets_) {
    PushNotifyPlayerStruck(obj, 0.0f);
    if (CEffect* in = charsteps::EffectOnCell(eEffectType::Qin, *obj, 1.5f, {50.0f, 30.0f})) {
      charsteps::PushEffectPlayedOnce(seq, in, 0.0f);
    }
    seq.Emplace<CCmdDamageAnim>(obj, false, 0.0f);
    if (CActor* struck = AsActor(obj)) seq.Emplace<CCmdSystemVoice>(struck, eVoiceGroup::Damage, 0.0f);
    seq.Emplace<CCmdIdleAnim>(obj, kLands, true);
    // Each foe draws for itself: a raw draw of 7 gives 7 mod 3 = 1, Slow for 2 turns.
    const Drain& drain = kDrains[GameRandom::Instance().nextUInt32() % kDrains.size()];
    seq.PushApplyCondition(user, obj, eAttackType::Skill, id, static_cast<int>(drain.type), drain.turns, kLands, false,
                           false, false, false);
  }
  // The power is gained in a call at the same time as the conditions land, not while the steps are
  // being built.
  PushCall(MakeDelegator(this, &MagicAbsorber::AbsorbPower), kLands);
  if (!shown_) charsteps::RunStepsNow(seq, "Bendrel");
}

void MagicAbsorber::AbsorbPower() {
  CActor* user = AsActor(user_);
  const CDungeonMap* floor = charsteps::FloorOf(user, map_);
  CActor* player = floor != nullptr ? floor->GetViewer() : nullptr;
  GameData* game = Purse();
  // Nothing is gained without foes, when the player is out of the skill's reach, or while
  // PIrreversible is on the player.
  if (user == nullptr || player == nullptr || game == nullptr || targets_.empty() || !IsInReach(user, player) ||
      player->HasCondition(eConditionType::PIrreversible)) {
    return;
  }
  // The gain per foe follows the level: 1 below level 50, 2 from 50, 3 from 75 and 4 from 100.
  const int each = std::clamp(user->level_ / 25, 1, 4);
  // The foes gathered in CanExecute are counted, whether or not their condition took hold. At
  // level 60 with three foes the gain is 2 x 3 = 6.
  const int gain = each * static_cast<int>(targets_.size());
  game->SetPower(game->BarrageStock() + static_cast<uint32_t>(gain));
  player->ShowDamagePopup(3, gain, 0.0f);
}
