// Grathol's money skills: one of the player's goods sold on the spot, and a
// golden ball forced on the player for its money. Both play their whole
// presentation, seen or not: unseen, the steps run to their end at once.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vx/system/logging.h"
#include "game/action/actionmanager.h"
#include "game/action/damagesequences.h"
#include "game/action/dropitemaction.h"
#include "game/action/itemflight.h"
#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/grathol.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdscreen.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dictionaries/itemcategory.h"
#include "game/dictionaries/itemenums.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/effecttypes.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/itemdatabase.h"
#include "game/item/orbdata.h"
#include "game/item/sukimaimpl.h"
#include "game/sound/setypes.h"
#include "game/sound/soundenums.h"
#include "game/sound/soundmanager.h"
#include "game/sound/voiceids.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr int kMoneyCutIn = 42;
constexpr int kGuardStealOrb = static_cast<int>(eOrbType::GuardSteal);
// Equal to GoldenBallBridge::kBigBallCost, so a purse that may roll for the big ball can pay for
// it in full. Keep the two in step.
constexpr uint32_t kBigBallFloor = 100000;
constexpr uint32_t kBigBallChance = 10;  // in 100, from kBigBallFloor on
constexpr const char* kNoEffectKey = "const_g_pszNoEffectMessage_0";
constexpr const char* kRealizeKey = "const_g_pszPlorvikMessage_6";
constexpr const char* kSoldKey = "const_g_pszPlorvikMessage_7";
constexpr const char* kOrbSoldKey = "const_g_pszPlorvikMessage_8";
constexpr const char* kBridgeKey = "const_g_pszPlorvikMessage_9";
constexpr const char* kBoughtKey = "const_g_pszPlorvikMessage_10";
constexpr const char* kPennilessKey = "const_g_pszPlorvikMessage_11";
// The places searched for the GuardSteal orb when the sale has to take the orb instead of an item.
constexpr eEquipSlot kSoldSlots[] = {eEquipSlot::Weapon, eEquipSlot::Shield, eEquipSlot::Amulet};

bool IsPlayerTarget(IGameObj* user, IGameObj* target) {
  const CActor* other = AsActor(target);
  return AsActor(user) != nullptr && other != nullptr && other->category_ == eActorCategory::Player;
}

// Seen when the user's or else the target's cell is.
bool SeenUserOrTarget(IGameObj* user, IGameObj* target) {
  if (user != nullptr && IsSeenCell(user)) return true;
  return target != nullptr && IsSeenCell(target);
}

// May be null, so callers check it before touching the money.
GameData* Purse() { return ActorServices::getInstance().gameData; }

void PlayMoneySound() {
  if (CSoundManager* sounds = CSoundManager::getInstance()) sounds->playSe(SETypeOf(eSEType::SE0127));
}

// Money paid in for a sale; a shop's own goods owe the shop that much.
void PaySale(const IItemImpl& item, uint32_t price) {
  // The money is credited in full even for a shop's goods, and the debt is added beside it: an
  // unpaid item sold for 500 brings 500 in and leaves 500 owed. A price of 0 adds no debt.
  if (GameData* game = Purse()) game->CreditMoney(price);
  if (item.IsShopItem()) {
    if (const auto& addDebt = ItemServices::getInstance().addShopDebt; addDebt && price > 0) addDebt(price);
  }
}

// The count must not be 0, since it divides; callers return early on an empty list. One number is
// drawn from the game generator even for a single candidate, so adding or dropping a call shifts
// the later rolls.
size_t RandomIndex(size_t count) { return GameRandom::Instance().nextUInt32() % count; }

}  // namespace

// ---- PlorvikRealization ----

bool PlorvikRealization::CanTarget(IGameObj* user, IGameObj* target) const {
  // Every player is a target, even with nothing to sell: the sale then says so.
  return IsPlayerTarget(user, target);
}

bool PlorvikRealization::IsVisible() const { return SeenUserOrTarget(user_, target_); }

// The sale itself is the deferred Liquidate at 0.4; the rest is presentation. Without a target the
// user still poses and speaks, and nothing is sold.
void PlorvikRealization::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || sequence_ == nullptr) return;
  user->PlayStandAnim(user->facing_);
  if (ShouldPlayCutIn(kMoneyCutIn)) sequence_->Emplace<CCmdPlayCutIn>(kMoneyCutIn, 0.0f, true);
  PushLogMessage(FormatConstText(kRealizeKey, {user->GetLogName()}), 0, 0.0f);
  constexpr int kPose = 27;
  const float x = user->GetAnimDuration(kPose);
  sequence_->Emplace<CCmdPlayAnim>(user, kPose, false, 0.0f);
  sequence_->Emplace<CCmdIdleAnim>(user, x, true);
  sequence_->Emplace<CCmdSystemVoice>(user, eVoiceGroup::Spell, 0.0f);
  if (target != nullptr) {
    constexpr float kSale = 0.4f;
    PushCall(MakeDelegator(this, &PlorvikRealization::Liquidate, target), kSale);
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0127), kSale);
    sequence_->Emplace<CCmdDamageAnim>(target, false, kSale);
    sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, kSale);
    sequence_->Emplace<CCmdIdleAnim>(target, x, true);
  }
  // The sale sits in the queue as a step, so an unseen use has to run the queue at once for it to
  // take place.
  if (!shown_) charsteps::RunStepsNow(*sequence_, "Grathol");
}

// The GuardSteal orb decides the path first. If it is found on the equipment, the orb is the only
// thing that can be lost and the bag is left alone, whether or not an orb is then sold.
void PlorvikRealization::Liquidate(CActor* target) {
  if (target == nullptr) return;
  MessageLog& log = MessageLog::getInstance();
  if (target->FindEquipOrb(kGuardStealOrb)) {
    std::vector<IItemImpl*> guarded;
    for (eEquipSlot slot : kSoldSlots) {
      IItemImpl* item = target->GetEquipment(slot);
      if (item != nullptr && item->FindOrb(kGuardStealOrb) != nullptr) guarded.push_back(item);
    }
    // FindEquipOrb answers for the equipment as a whole, while this list holds only items in the
    // three slots that carry the orb themselves. When the two disagree, nothing is sold.
    if (guarded.empty()) {
      log.AddMessage(FormatConstText(kNoEffectKey, {}));
      return;
    }
    IItemImpl* item = guarded[RandomIndex(guarded.size())];
    item->RemoveOrbByType(kGuardStealOrb);
    const OrbDesc* desc = GetOrbDesc(kGuardStealOrb);
    // The orb is paid at its buy price, or 0 without a description. The item that carried it is
    // passed along, so a debt arises if that item is a shop's.
    PaySale(*item, desc != nullptr ? desc->buy : 0);
    const ItemTextRecord* name = GetItemText(static_cast<int32_t>(eItemCategory::Orb), kGuardStealOrb, 0);
    log.AddMessage(FormatConstText(kOrbSoldKey, {name != nullptr ? name->name : std::string()}));
    return;
  }
  std::vector<IItemImpl*> goods;
  if (target->inventory_ != nullptr) {
    for (IItemImpl* item : target->inventory_->Items()) {
      // Both flags must be clear: an item that is only worn or only blessed is kept out of the
      // sale.
      if ((item->flags_ & (ItemStateFlags::Equipped | ItemStateFlags::Blessed)) == 0) goods.push_back(item);
    }
  }
  if (goods.empty()) {
    log.AddMessage(FormatConstText(kNoEffectKey, {}));
    return;
  }
  IItemImpl* item = goods[RandomIndex(goods.size())];
  // The name, the price and the shop mark are all read from the item, so its deletion has to stay
  // the last step.
  log.AddMessage(FormatConstText(kSoldKey, {item->GetLogName()}));
  // A Sukima bag is priced through GetSellPriceTotal and anything else through GetSellPrice.
  const auto* bag = dynamic_cast<const CSukimaImpl*>(item);
  const int sell = bag != nullptr ? static_cast<int>(bag->GetSellPriceTotal()) : item->GetSellPrice();
  // Clamped before the cast, as a price of -1 would otherwise become 4294967295 as an unsigned
  // number.
  PaySale(*item, static_cast<uint32_t>(std::max(sell, 0)));
  target->inventory_->DeleteItem(item);
}

// ---- GoldenBallBridge ----

bool GoldenBallBridge::CanUse(IGameObj* user) const {
  const Grathol* boss = GratholOf(user);
  if (boss == nullptr) return false;
  // Below rank 3 there is no limit; from rank 3 on, this skill object works once. A use made at
  // rank 2 already counts after the rise, because used_ is set at every rank.
  return boss->GetActor()->rank_ < 3 || !used_;
}

bool GoldenBallBridge::CanTarget(IGameObj* user, IGameObj* target) const {
  const GameData* game = Purse();
  // An empty purse rules the player out here. Exchange looks again, because the money is read anew
  // when the ball arrives.
  return IsPlayerTarget(user, target) && game != nullptr && game->moneyCarried > 0;
}

bool GoldenBallBridge::CanExecute() {
  // Asking is enough to mark the skill as used, so this should be called only when it is about to
  // run; CanUse is the question without a side effect.
  used_ = true;
  return true;
}

bool GoldenBallBridge::IsVisible() const { return SeenUserOrTarget(user_, target_); }

void GoldenBallBridge::Execute() {
  CActor* user = AsActor(user_);
  CActor* target = AsActor(target_);
  if (user == nullptr || sequence_ == nullptr) return;
  user->PlayStandAnim(user->facing_);
  if (ShouldPlayCutIn(kMoneyCutIn)) sequence_->Emplace<CCmdPlayCutIn>(kMoneyCutIn, 0.0f, true);
  PushLogMessage(FormatConstText(kBridgeKey, {user->GetLogName()}), 0, 0.0f);
  constexpr int kPose = 28;
  // One time serves as the end of the pose, the ball's landing and the moment of the exchange.
  // With a pose of 2.0 it is 2.3, so the ball thrown at 1.0 flies for 1.3.
  const float x = user->GetAnimDuration(kPose) + 0.3f;
  sequence_->Emplace<CCmdPlayAnim>(user, kPose, false, 0.0f);
  sequence_->Emplace<CCmdIdleAnim>(user, x, true);
  PushCall(MakeDelegator(user, &CActor::PlayVoice, voiceid::Fenna_voice_Scapegoat_001), 0.0f);
  if (target != nullptr) {
    constexpr float kStruck = 0.8f;
    sequence_->Emplace<CCmdDamageAnim>(target, false, kStruck);
    sequence_->Emplace<CCmdSystemVoice>(target, eVoiceGroup::Damage, kStruck);
    sequence_->Emplace<CCmdIdleAnim>(target, x, true);
    constexpr float kThrow = 1.0f;
    CGameObjManager* objects = CGameObjManager::FindInstance();
    // The effect is only for show: if it can't be made, the throw is skipped and the exchange
    // below still happens at x.
    if (CEffect* ball = objects != nullptr ? objects->CreateEffect(EffectTypeOf(eEffectType::GoldenBall)) : nullptr) {
      ball->pixelOffset_ = {20.0f, -70.0f};
      ball->SetPoints(user->GetPoints());
      ball->drawLayer_ = 2;
      sequence_->Emplace<CCmdPlayEffect>(ball, false, kThrow, x);
      constexpr float kArc = 220.0f;
      // The arc starts from the ball's pixel position, so the ball has to be placed on the user's
      // cell first.
      sequence_->Emplace<CCmdParabolicMove>(ball, ball->pixelPos_,
                                            FloatPoint{target->pixelPos_.x, target->pixelPos_.y - 50.0f}, kArc,
                                            kThrow, x);
    }
    sequence_->Emplace<CCmdPlaySE>(SETypeOf(eSEType::SE0319), kThrow);
    PushCall(MakeDelegator(this, &GoldenBallBridge::Exchange, target), x);
  }
  if (!shown_) charsteps::RunStepsNow(*sequence_, "Grathol");
}

// Finds the price, then a place for the ball, and takes the money last. Every early return leaves
// the purse as it was.
void GoldenBallBridge::Exchange(CActor* target) {
  GameData* game = Purse();
  if (target == nullptr || game == nullptr || target->inventory_ == nullptr) return;
  MessageLog& log = MessageLog::getInstance();
  const uint32_t money = game->moneyCarried;
  if (money == 0) {
    log.AddMessage(FormatConstText(kPennilessKey, {}));
    return;
  }
  // Looked up by name on the first exchange and kept for the rest of the run.
  static const int kBall = ItemTypeNamed(static_cast<int32_t>(eItemCategory::Other), "GoldenBall");
  static const int kBigBall = ItemTypeNamed(static_cast<int32_t>(eItemCategory::Other), "BigGoldenBall");
  int type = kBall;
  // A poor player pays all there is: 3200 carried buys the ball for 3200, while 8000 carried pays
  // 5000.
  uint32_t cost = std::min(money, kBallCost);
  if (money >= kBigBallFloor) {
    cost = kBallCost;
    // Rolled only from 100000 on: results 0 to 9 of 100 give the big ball for 100000, the other 90
    // the plain one for 5000. A smaller purse draws no number here.
    if (GameRandom::Instance().nextUInt32() % 100 < kBigBallChance) {
      type = kBigBall;
      cost = kBigBallCost;
    }
  }
  const int category = static_cast<int>(eItemCategory::Other);
  CInventory& bag = *target->inventory_;
  IItemImpl* ball = nullptr;
  if (!bag.IsFull()) {
    ball = bag.CreateAndAppend(category, type);
  } else {
    // The bag is full, so a Sukima bag inside it with room left is tried next, picked at random,
    // before anything is thrown out.
    std::vector<CSukimaImpl*> roomy;
    for (IItemImpl* item : bag.Items()) {
      auto* container = dynamic_cast<CSukimaImpl*>(item);
      if (container != nullptr && container->IsCategory(eItemCategory::Sukima) && !container->IsFull()) {
        roomy.push_back(container);
      }
    }
    if (!roomy.empty()) {
      ball = roomy[RandomIndex(roomy.size())]->CreateAndInsert(category, type);
    } else {
      std::vector<IItemImpl*> loose;
      for (IItemImpl* item : bag.Items()) {
        // Only worn gear is spared. Unlike in the sale, a blessed item can be the one that has to
        // go.
        if ((item->flags_ & ItemStateFlags::Equipped) == 0) loose.push_back(item);
      }
      if (loose.empty()) {
        VX_LOG_INFO << "Golden ball bridge: the bag is full of worn gear and has no room, so no ball is bought";
        return;
      }
      // The item leaves the bag before the ball is made, which frees the slot that CreateAndAppend
      // needs. It then falls at the target's cell through a concurrent action.
      IItemImpl* dropped = bag.Remove(loose[RandomIndex(loose.size())]);
      if (CActionManager* actions = CActionManager::GetInstance()) {
        actions->AddConcurrentAction(std::make_unique<CDropItemAction>(target->GetPoints(), dropped, 0.0f));
      }
      ball = bag.CreateAndAppend(category, type);
    }
  }
  // Checked before any payment, so a ball that could not be made costs nothing.
  if (ball == nullptr) {
    VX_LOG_WARNING << "Golden ball bridge: the ball (item category " << static_cast<int>(category) << ", type " << type
                   << ") could not be made, so none is bought";
    return;
  }
  log.AddMessage(FormatConstText(kBoughtKey, {ball->GetLogName()}));
  // The cost is capped by what is carried, as the unsigned purse would wrap round to a huge sum if
  // it went below 0.
  game->moneyCarried -= std::min(cost, game->moneyCarried);
  PlayMoneySound();
}
