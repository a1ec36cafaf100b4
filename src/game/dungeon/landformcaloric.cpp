/*
 * Runs two landforms that share a turn counter and a burst. The base class counts turns, picks the
 * targets and deals the damage; each kind decides through Hurts whom it harms and through AfterHit
 * what follows a hit. A burst that is seen queues its damage and reactions as steps, while an
 * unseen one applies them during the call to Burst. In both cases the landform's removal is the
 * last step queued.
 */
#include "game/dungeon/landformcaloric.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/command/cmdactor.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/actor/actor.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/effecttable.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/landformkinds.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemservices.h"
#include "game/item/tagimpl.h"
#include "game/item/tagkinds.h"
#include "game/sound/soundenums.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

using CaloricBurst = CCmdAction<CCaloricImpl>;

constexpr char kNailGuardMessage[] = "const_g_pszItemguardTagMessage_0";
constexpr char kNailBlessingLostMessage[] = "const_g_pszItemCurseMessage_2";
constexpr char kNailJunkMessage[] = "const_g_pszDestructionWaveMessage_1";
constexpr int kFlameEffect = static_cast<int>(eEffectType::enjou);
constexpr float kFlameScale = 4.0f;
constexpr FloatPoint kFlameOffset{50.0f, -64.0f};
constexpr int32_t kFlameLayer = 3;
constexpr float kCaloricStandAgain = 0.3f;
// The junk a burnt item turns into (eOtherType Junk).
constexpr int kNailJunkType = 0;
// Layer 0 of the two kinds: drawn size and offset.
constexpr int16_t kCaloricOffsetX = 50;
constexpr int16_t kCaloricOffsetY = 10;

bool IsSparedByFeather(const CActor& actor) {
  return actor.actorType_ == ActorTypeOf(eActorType::BossBramvelle) ||
         actor.actorType_ == ActorTypeOf(eActorType::Darkmatter) ||
         actor.actorType_ == ActorTypeOf(eActorType::Worbisk);
}

void StandCaloric(CLandform& landform, int16_t width, int16_t height) {
  LandformLayer& layer = landform.GetLayer(0);
  layer.width = width;
  layer.height = height;
  layer.offsetX = kCaloricOffsetX;
  layer.offsetY = kCaloricOffsetY;
  landform.SetFrameOffset(0);
}

// Does nothing for an amount of 0 or when no debt service is installed.
void ChargeNailDebt(uint32_t amount) {
  const ItemServices& services = ItemServices::getInstance();
  if (amount > 0 && services.addShopDebt) services.addShopDebt(amount);
}

}  // namespace

// The turn counter restarts as well, so calling this on a standing landform puts its burst off.
void CCaloricImpl::Reset(int16_t hitPoints) {
  counter_ = 0;
  hitPoints_ = hitPoints;
}

bool CCaloricImpl::UpdateTurn(CCommandController&, IGameObj*) {
  ++counter_;
  // The burst's removal comes later in its steps: a turn end between them bursts nothing more.
  if (counter_ != kBurstTurn) return false;
  if (CActionManager* actions = CActionManager::FindInstance()) {
    actions->AddConcurrentAction(std::make_unique<CaloricBurst>(
        nullptr, this, [](CCaloricImpl* kind, CCommandController& commands, void*) { return kind->Burst(commands); }));
  }
  // The burst queues its steps on its own action's controller, so this turn end reports none.
  return false;
}

// An attack costs one hit point whatever its strength: with 2 left, the first returns false and
// the second queues the removal. Destroyed this way, the landform goes without a burst.
bool CCaloricImpl::OnAttacked(CCommandController& commands, IGameObj*) {
  --hitPoints_;
  if (hitPoints_ > 0) return false;
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&DestroyLandform, GetOwner()), 0.0f);
  return true;
}

// Looks at the landform's own cell and its direct neighbours. The list is empty when there is no
// map or the landform lies outside it.
std::vector<CActor*> CCaloricImpl::Targets() const {
  std::vector<CActor*> targets;
  const CLandform* landform = GetOwner();
  const CDungeonMap* map = landform->GetMap();
  const CCell* cell = map != nullptr ? map->GetCellAt(landform->GetPoints()) : nullptr;
  if (cell == nullptr) return targets;
  // Accepts a null cell, as a neighbour may be missing. An actor under Scapegoat is taken even if
  // Hurts would spare it.
  const auto take = [&](const CCell* at) {
    CActor* actor = at != nullptr ? AsActor(at->GetObj(eGameObjType::Actor)) : nullptr;
    if (actor != nullptr && !actor->IsReleased() && actor->IsAlive() &&
        (actor->HasCondition(eConditionType::Scapegoat) || Hurts(*actor))) {
      targets.push_back(actor);
    }
  };
  take(cell);
  for (int d = 0; d < DirectionCount; ++d) take(cell->GetNeighbour(d));
  return targets;
}

bool CCaloricImpl::Burst(CCommandController& commands) {
  CLandform* landform = GetOwner();
  // Chosen once, so the visibility test and the damage below work on the same actors.
  const std::vector<CActor*> targets = Targets();
  bool seen = LandformCellVisible(*landform);
  // One visible target is enough to have the whole burst shown, including the hits on targets out
  // of sight.
  for (const CActor* target : targets) seen = seen || ActorCellVisible(*landform, *target);

  if (seen) {
    CGameObjManager* objects = CGameObjManager::FindInstance();
    if (CEffect* flame = objects != nullptr ? objects->CreateEffect(kFlameEffect) : nullptr) {
      flame->scaling_ = {kFlameScale, kFlameScale};
      flame->pixelOffset_ = kFlameOffset;
      flame->drawLayer_ = kFlameLayer;
      flame->SetPoints(landform->GetPoints());
      flame->SetFollowed(landform);
      // Played out once: a held step would keep the burst waiting on a looping flame.
      commands.Emplace<CCmdPlayOneShotEffect>(flame, 0.0f);
    }
    commands.Emplace<CCmdPlaySE>(CCaloricImpl::kBurstSound, 0.0f);
  }
  for (CActor* target : targets) {
    // Multiplied in 64 bits so that a large maximum HP cannot overflow; the integer division drops
    // the fraction.
    const float base = static_cast<float>(int64_t{target->maxHp_} * kDamagePercent / 100);
    int32_t dealt = 0;
    if (seen) {
      commands.PushComputedDamage(nullptr, target, eAttackType::Landform, SkillId(), base, 0.0f, false, &dealt);
    } else {
      // With nothing to show, the damage is applied here and now, before the next target is
      // handled.
      ApplyComputedDamageNow(nullptr, target, eAttackType::Landform, SkillId(), base, false, &dealt);
    }
    // Comes after the damage, so the condition or the loss of items follows the hit in either
    // branch.
    AfterHit(commands, *target, seen);
  }
  if (seen) {
    if (TurnManager* turns = TurnManager::FindInstance()) {
      if (const CActor* viewer = landform->GetMap() != nullptr ? landform->GetMap()->GetViewer() : nullptr) {
        turns->GetMessages().Post(eFloorMessage::Stop, viewer->GetHandle());
      }
    }
  }
  // Queued behind the steps of all targets, because the flame follows the landform and the kind's
  // own code runs until here.
  commands.Emplace<CCmdCallFunction>(MakeDelegator(&DestroyLandform, landform), 0.0f);
  return true;
}

namespace {

// The reactions of a target the shown burst hit.
void PushCaloricHurt(CCommandController& commands, CActor& target) {
  // The stand animation is set while the steps are being built; the damage animation and the
  // return to idle come later from the queue.
  target.PlayStandAnim(target.facing_);
  commands.Emplace<CCmdDamageAnim>(&target, false, 0.0f);
  commands.Emplace<CCmdSystemVoice>(&target, eVoiceGroup::Damage, 0.0f, false, false);
  commands.Emplace<CCmdIdleAnim>(&target, kCaloricStandAgain, true);
}

}  // namespace

CCaloricFeatherImpl::CCaloricFeatherImpl(CLandform* owner) : CCaloricImpl(owner) { Reset(3); }

void CCaloricFeatherImpl::Setup() {
  StandCaloric(*GetOwner(), 140, 140);
  Reset(2);
}

bool CCaloricFeatherImpl::Hurts(const CActor& actor) const { return !IsSparedByFeather(actor); }

void CCaloricFeatherImpl::AfterHit(CCommandController& commands, CActor& target, bool seen) {
  // One draw per target: an even number gives Confusion, an odd one Bind.
  const eConditionType condition =
      GameRandom::Instance().nextUInt32() % 2 == 0 ? eConditionType::Confusion : eConditionType::Bind;
  if (seen) {
    // Queued before the hurt reaction, so the condition's steps stand ahead of the damage
    // animation.
    commands.PushApplyCondition(nullptr, &target, eAttackType::Landform, kSkillId, static_cast<int>(condition), -1,
                                0.0f, false, false, false, false);
    PushCaloricHurt(commands, target);
  } else {
    ApplyConditionNow(nullptr, &target, eAttackType::Landform, kSkillId, static_cast<int>(condition), -1, false, false,
                      false, false);
    target.PlayStandAnim(target.facing_);
  }
}

CCaloricNailImpl::CCaloricNailImpl(CLandform* owner) : CCaloricImpl(owner) { Reset(1); }

void CCaloricNailImpl::Setup() {
  StandCaloric(*GetOwner(), 64, 128);
  Reset(1);
  empowered_ = 0;
}

// Spares everyone outside the player's side, apart from the Scapegoat case in Targets.
bool CCaloricNailImpl::Hurts(const CActor& actor) const { return actor.IsPlayerSide(); }

void CCaloricNailImpl::AfterHit(CCommandController& commands, CActor& target, bool seen) {
  // Narrower than Hurts: others on the player's side take the damage but lose no items, and a nail
  // that is not empowered burns nothing.
  const bool burns = empowered_ != 0 && target.category_ == eActorCategory::Player;
  if (seen) {
    PushCaloricHurt(commands, target);
    // Queued after the hurt steps so that the item messages follow the damage; the unseen branch
    // burns at once.
    if (burns) commands.Emplace<CCmdCallFunction>(MakeDelegator(&CCaloricNailImpl::BurnItems, &target), 0.0f);
  } else {
    target.PlayStandAnim(target.facing_);
    if (burns) BurnItems(&target);
  }
}

// Picks the items that can burn, lets an item guard absorb what it can, then turns randomly chosen
// ones into junk. An actor without an inventory is left alone.
void CCaloricNailImpl::BurnItems(CActor* actor) {
  if (actor == nullptr || actor->inventory_ == nullptr) return;
  std::vector<IItemImpl*> candidates;
  for (IItemImpl* item : actor->inventory_->Items()) {
    const CTagImpl* tag = AsTag(item);
    const bool guardTag = tag != nullptr && tag->GetTagType() == eTagType::ItemguardTag;
    // A guard tag is a candidate even while equipped. Other items drop out when equipped, flagged
    // Rescue or of category Other, which also keeps junk from burning again.
    if (guardTag || !(item->HasFlags(ItemStateFlags::Equipped | ItemStateFlags::Rescue) ||
                      item->IsCategory(eItemCategory::Other))) {
      candidates.push_back(item);
    }
  }
  if (candidates.empty()) return;
  CTagImpl* guard = CItemguardTag::FindItemGuard(candidates);
  int count = 1 + GameRandom::Range(0, 2);
  MessageLog& log = MessageLog::getInstance();
  CDungeonItemManager* items = CDungeonItemManager::FindInstance();
  if (guard != nullptr) {
    log.AddMessage(FormatConstText(kNailGuardMessage, {guard->GetLogName()}));
    // One use stands for one item. With a count of 2 and a guard with 1 use, 1 is spent, the guard
    // is used up and one item still burns.
    const int spent = std::min<int>(count, guard->GetUses());
    const bool unpaid = guard->IsShopItem();
    // The shop state and the price per use are read before the uses are consumed and the guard
    // possibly deleted.
    const int price = CTagImpl::GetTagUsePrice(*guard);
    const uint8_t left = guard->ConsumeUses(spent);
    if (unpaid) ChargeNailDebt(static_cast<uint32_t>(spent * price));
    if (left == 0) {
      // Taken off the list before its deletion, or the shuffle below could pick a deleted item.
      candidates.erase(std::find(candidates.begin(), candidates.end(), guard));
      if (items != nullptr) items->DeleteItem(guard, false);
    }
    count -= spent;
    if (count <= 0) return;
  }
  const size_t n = candidates.size();
  // Shuffles by swapping each place with itself or a later one: with n = 4 and i = 1, j falls
  // between 1 and 3. Writing i + 1 < n instead of i < n - 1 keeps an emptied list from wrapping
  // the unsigned size.
  for (size_t i = 0; i + 1 < n; ++i) {
    const size_t j = i + GameRandom::Instance().nextUInt32() % (n - i);
    std::swap(candidates[i], candidates[j]);
  }
  // Caps the count at the number of candidates, which may be 0 once the guard is gone.
  const size_t burnt = std::min(static_cast<size_t>(count), n);
  for (size_t i = 0; i < burnt; ++i) {
    IItemImpl* item = candidates[i];
    // A blessed item loses its blessing instead of burning, yet uses up one of the count.
    if (item->HasFlags(ItemStateFlags::Blessed)) {
      item->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Blessed);
      log.AddMessage(FormatConstText(kNailBlessingLostMessage, {item->GetLogName()}));
      continue;
    }
    IItemImpl* junk = items != nullptr ? items->CreateItem(static_cast<int>(eItemCategory::Other), kNailJunkType) : nullptr;
    // Also taken without an item manager, so the deletion below always has one. The item is still
    // untouched at this point.
    if (junk == nullptr) return;
    log.AddMessage(FormatConstText(kNailJunkMessage, {item->GetLogName()}));
    SwapItems(item, junk);
    // A negative price is raised to 0 before the cast, since -1 would become a debt of 4294967295.
    // The price is read while the item still exists.
    if (item->IsShopItem()) ChargeNailDebt(static_cast<uint32_t>(std::max(item->GetBuyPrice(), 0)));
    items->DeleteItem(item, false);
  }
}
