/*
 * Carries out what the goods of category Other do when used or thrown, and works out their prices.
 * Use and OnThrowHit add steps to a command sequence at the given delay, and most refusals end in
 * the shared no-effect line. The experience pieces change the experience at once, while the
 * sequence is being built; surprise balls, orb-slot goods and fuel make their change in a deferred
 * call when the step plays. Experience given to equipment then passes through SettleEquipmentExp,
 * which must run after AddExp. The mimic item keeps a cached name that Refresh rebuilds from its
 * kind and level.
 */
#include "game/item/otherimpl.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "game/action/actionmanager.h"
#include "game/command/cmdeffect.h"
#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/action/damagesequences.h"
#include "game/command/deferredcall.h"
#include "game/action/levelupaction.h"
#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorstatus.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/dungeon/messagelog.h"
#include "game/item/equipimpl.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemdescqueries.h"
#include "game/item/itemeffects.h"
#include "game/item/itemservices.h"
#include "game/item/itemthrow.h"
#include "game/files/binaryio.h"
#include "game/state/consttext.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/textformat.h"

namespace {

constexpr int kActorExpEffect = 533;
constexpr int kEquipExpEffect = 534;
constexpr int kExpSound = 36;
constexpr int kExpEffectLayer = 3;

// The experience effect on the actor, with its sound, from the delay.
void QueueExpPresentation(CCommandController& sequence, const CActor& actor, int effectType, float scale,
                          float delay) {
  itemfx::QueueHeldEffect(sequence, actor, {effectType, scale, 50.0f, 0.0f, kExpEffectLayer}, delay);
  sequence.Emplace<CCmdPlaySE>(kExpSound, delay);
}

bool IsEquipmentItem(const IItemImpl* item) { return item != nullptr && item->IsEquipment(); }

void QueueLevelCheck(CActor* actor) {
  // Without an action manager no check is queued; the experience already given stays.
  if (CActionManager* actions = CActionManager::GetInstance()) {
    actions->AddAction(std::make_unique<CLevelUpAction>(actor, 0));
  }
}

// The mimic's price rows by kind: base and per level.
constexpr std::array<std::array<uint32_t, 2>, 5> kMimicPrices = {{{500, 35}, {1000, 71}, {2000, 106}, {4000, 212},
                                                                   {8000, 425}}};

}  // namespace

// ---- COtherImpl ----

int COtherImpl::AdjustPrice(uint32_t price) const { return AdjustItemPrice(*this, price); }

int COtherImpl::Price(bool buy) const { return AdjustPrice(OtherDescPrice(type_, buy)); }

void COtherImpl::QueueNoEffect(CCommandController& sequence, float delay) {
  sequence.Emplace<CCmdLogMessage>(GetConstText("const_g_pszNoEffectMessage_0"), delay);
}

void COtherImpl::SettleEquipmentExp(CEquipImpl& equipment) {
  // A worn item does not get UpdateLevel here: its level is left to the holder's queued level
  // check. The cast to CActor is unchecked and relies on an equipped item in an inventory being
  // held by an actor.
  if (equipment.HasFlags(ItemStateFlags::Equipped) && equipment.location_ == eItemLocation::Inventory) {
    auto* holder = static_cast<CActor*>(equipment.holder_);
    if (holder == nullptr) return;
    const ItemServices& services = ItemServices::getInstance();
    if (holder->IsPlayerSide() && services.refreshEquipmentFrames) {
      // Index 0 is the player, 1 any other actor on the player's side.
      services.refreshEquipmentFrames(holder->category_ == eActorCategory::Player ? 0 : 1);
    }
    QueueLevelCheck(holder);
    return;
  }
  // The level line is logged only when UpdateLevel reports a change, so a gain that stays within
  // the level adds no line here.
  if (equipment.UpdateLevel()) {
    MessageLog::getInstance().AddMessage(
        FormatConstText("const_g_pszLevelUpMessage_0", {equipment.GetLogName(), equipment.level_}));
  }
}

// ---- experience pieces ----

void ExpPiece::Save(BinaryWriter& writer) const { writer.WriteU64(value_); }

void ExpPiece::Load(BinaryReader& reader) { value_ = reader.ReadU64(); }

bool ExpPiece::CopyFrom(const IItemImpl& other) {
  if (!IItemImpl::CopyFrom(other)) return false;
  // An item of another class leaves value_ as it was, and the copy still counts as done.
  if (const auto* piece = dynamic_cast<const ExpPiece*>(&other)) value_ = piece->value_;
  return true;
}

// Pieces are the same only with equal values, so one worth 100 and one worth 200 stay different
// items.
bool ExpPiece::IsSameItem(const IItemImpl& other) const {
  const auto* piece = dynamic_cast<const ExpPiece*>(&other);
  return IItemImpl::IsSameItem(other) && piece != nullptr && piece->value_ == value_;
}

bool ExpPiece::CalcThrowDamage(ItemThrowHit& hit) { return CursedOnlyThrowDamage(*this, hit); }

void DreamPiece::Use(CCommandController& sequence, CActor* user, IItemImpl* /*chosenItem*/, float delay) {
  Give(sequence, user, delay);
}

void DreamPiece::OnThrowHit(CCommandController& sequence, CActor* /*thrower*/, IGameObj* target,
                            uint8_t /*throwFlags*/, float delay) {
  // A target that is not an actor gets nothing, not even the no-effect line.
  if (CActor* actor = AsActor(target)) Give(sequence, actor, delay);
}

void DreamPiece::Give(CCommandController& sequence, CActor* actor, float delay) {
  if (actor == nullptr) return;
  if (value_ == 0 || !actor->IsPlayerSide()) {
    QueueNoEffect(sequence, delay);
    return;
  }
  // The sum is held at the top of uint64_t instead of wrapping to a small number: with 10 left
  // before the maximum, a piece worth 50 adds 10.
  const uint64_t room = std::numeric_limits<uint64_t>::max() - actor->exp_;
  actor->exp_ += std::min(value_, room);
  // The number shown stops at INT32_MAX because it is passed as an int; the experience itself has
  // no such limit.
  std::string text = FormatConstText("const_g_pszDreamPieceMessage_0",
                                     {actor->GetLogName(), actor->GetColoredNumberText(static_cast<int>(
                                                               std::min<uint64_t>(value_, INT32_MAX)))});
  // An actor out of sight gets the experience and the level check all the same; only the effect
  // and its sound are skipped.
  const bool seen = IsSeenCell(actor);
  itemfx::PushLine(seen ? &sequence : nullptr, std::move(text), delay);
  if (seen) QueueExpPresentation(sequence, *actor, kActorExpEffect, 1.75f, delay);
  QueueLevelCheck(actor);
}

void DesirePiece::Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) {
  if (!IsEquipmentItem(chosenItem) || value_ == 0) {
    QueueNoEffect(sequence, delay);
    return;
  }
  Give(sequence, user, chosenItem, delay);
}

void DesirePiece::OnThrowHit(CCommandController& sequence, CActor* /*thrower*/, IGameObj* target,
                             uint8_t /*throwFlags*/, float delay) {
  CActor* actor = AsActor(target);
  if (actor == nullptr) return;
  if (value_ == 0 || !actor->IsPlayerSide()) {
    QueueNoEffect(sequence, delay);
    return;
  }
  // Empty slots are left out, so each worn item has its place in the draw. The empty check below
  // also keeps the modulo from dividing by zero, and the generator is not advanced when nothing is
  // worn.
  std::vector<IItemImpl*> worn;
  for (int slot = 0; slot < EquipSlotCount; ++slot) {
    if (IItemImpl* item = actor->GetEquipment(static_cast<eEquipSlot>(slot))) worn.push_back(item);
  }
  if (worn.empty()) {
    QueueNoEffect(sequence, delay);
    return;
  }
  Give(sequence, actor, worn[GameRandom::Instance().nextUInt32() % worn.size()], delay);
}

// Shared by use and throw. The actor only decides whether the effect is shown and may be null; the
// experience goes to the item either way. The class is checked again here because IsEquipment
// alone does not prove a CEquipImpl.
void DesirePiece::Give(CCommandController& sequence, CActor* actor, IItemImpl* item, float delay) {
  auto* equipment = dynamic_cast<CEquipImpl*>(item);
  if (equipment == nullptr) {
    QueueNoEffect(sequence, delay);
    return;
  }
  equipment->AddExp(value_);
  std::string text = FormatConstText("const_g_pszDesirePieceMessage_0", {equipment->GetLogName(), value_});
  const bool seen = actor != nullptr && IsSeenCell(actor);
  itemfx::PushLine(seen ? &sequence : nullptr, std::move(text), delay);
  if (seen) QueueExpPresentation(sequence, *actor, kEquipExpEffect, 1.5f, delay);
  SettleEquipmentExp(*equipment);
}

// ---- MimicItem ----

MimicItem::MimicItem() {
  auto& random = GameRandom::Instance();
  mimicKind_ = static_cast<int16_t>(random.nextUInt32() % 5);
  mimicParam_ = static_cast<int16_t>(random.nextUInt32() % 100);
}

bool MimicItem::CopyFrom(const IItemImpl& other) {
  if (!IItemImpl::CopyFrom(other)) return false;
  // name_ is derived from the kind and level, so it is rebuilt after the base copy rather than
  // copied.
  Refresh();
  return true;
}

void MimicItem::Refresh() {
  // A negative kind or level means there is no disguise: the item goes by its real name, and both
  // price getters fall back to the description.
  if (mimicKind_ < 0 || mimicParam_ < 0) {
    name_ = GetRealName();
    return;
  }
  name_ = ActorStatusTable::Instance().GetStatus(ActorTypeOf(eActorType::Grob), eActorCategory::Enemy, mimicKind_).name;
  // The level follows the name without a space, and level 0 adds nothing.
  if (mimicParam_ >= 1) name_ += std::to_string(mimicParam_);
}

void MimicItem::SetMimicInfo(int16_t kind, int16_t param) {
  IItemImpl::SetMimicInfo(kind, param);
  Refresh();
}

// Kind and level must not be negative, since the kind indexes the table and the level is cast to
// unsigned; both price getters check this first. Kinds above 4 use the last row. Kind 2 at level
// 10 costs 2000 + 106 * 10 = 3060. The sum is made in 64 bits, then held at kMaxPrice.
uint32_t MimicItem::DisguisePrice() const {
  const auto& row = kMimicPrices[static_cast<size_t>(std::min<int>(mimicKind_, 4))];
  return static_cast<uint32_t>(std::min<uint64_t>(row[0] + uint64_t{row[1]} * static_cast<uint32_t>(mimicParam_),
                                                  kMaxPrice));
}

int MimicItem::GetBuyPrice() const {
  if (mimicKind_ < 0 || mimicParam_ < 0) return COtherImpl::GetBuyPrice();
  return AdjustPrice(DisguisePrice());
}

int MimicItem::GetSellPrice() const {
  if (mimicKind_ < 0 || mimicParam_ < 0) return COtherImpl::GetSellPrice();
  // Halved before the adjustment, so the blessed surcharge counts in full. Kind 0 at level 1 is
  // 535, which sells at 267 before the adjustment.
  return AdjustPrice(DisguisePrice() / 2);
}

// ---- SurpriseBall ----

uint32_t SurpriseBall::GrantFor(int16_t type, const CEquipImpl& equipment) {
  const auto level = static_cast<uint32_t>(std::max(equipment.level_, 0));
  const uint64_t need = equipment.GetNecessaryExp(level);
  const uint64_t next = equipment.GetNecessaryExp(level + 1);
  uint64_t amount = 0;
  switch (type) {
    case 8: amount = 500; break;
    case 9: amount = next > need ? (next - need) / 4 : 0; break;
    default: amount = next > equipment.exp_ ? next - equipment.exp_ : 0; break;
  }
  // Never past the maximum level's need; nothing once it is reached.
  const uint64_t top = equipment.GetNecessaryExp(equipment.GetMaxLevel());
  if (equipment.exp_ >= top) return 0;
  amount = std::min(amount, top - equipment.exp_);
  return static_cast<uint32_t>(std::min<uint64_t>(amount, UINT32_MAX));
}

// Runs as a deferred call, so the amount is worked out from the experience the equipment has when
// the step plays, not when the ball was used.
void SurpriseBall::Grant(int16_t type, IItemImpl* item) {
  auto* equipment = dynamic_cast<CEquipImpl*>(item);
  if (equipment == nullptr) return;
  const uint32_t amount = GrantFor(type, *equipment);
  MessageLog& log = MessageLog::getInstance();
  if (amount == 0) {
    log.AddMessage(GetConstText("const_g_pszNoEffectMessage_0"));
    return;
  }
  equipment->AddExp(amount);
  log.AddMessage(FormatConstText("const_g_pszSurpriseBallMessage_0", {equipment->GetLogName(), amount}));
  SettleEquipmentExp(*equipment);
}

void SurpriseBall::Use(CCommandController& sequence, CActor* user, IItemImpl* chosenItem, float delay) {
  if (!IsEquipmentItem(chosenItem)) {
    QueueNoEffect(sequence, delay);
    return;
  }
  if (user != nullptr) QueueExpPresentation(sequence, *user, kEquipExpEffect, 1.5f, delay);
  // Grant is static and is given the type, so the call does not go back to the ball. The chosen
  // item must still exist when the step plays.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(&SurpriseBall::Grant, type_, chosenItem), delay);
}

// ---- orb slots ----

bool OrbSlotGoods::Fits(const IItemImpl* item) const {
  // The class check here is what makes the plain static_cast in Use valid.
  if (item == nullptr || dynamic_cast<const CEquipImpl*>(item) == nullptr) return false;
  constexpr int16_t kThousandGruidae = 94;
  const bool rightKind = type_ == kThousandGruidae
                             ? item->IsCategory(eItemCategory::Amulet)
                             : item->IsCategory(eItemCategory::Weapon) || item->IsCategory(eItemCategory::Shield);
  const ItemGlobalDesc* global = GetItemGlobalDesc();
  // Without the global description its default limit applies. The comparison is strict: with a
  // limit of 5, an item with 4 slots fits and one with 5 does not.
  const int most = global != nullptr ? global->MaxOrbSlot : ItemGlobalDesc{}.MaxOrbSlot;
  return rightKind && item->GetMaxOrbSlot() < most;
}

void OrbSlotGoods::Use(CCommandController& sequence, CActor* /*user*/, IItemImpl* chosenItem, float delay) {
  if (!Fits(chosenItem)) {
    QueueNoEffect(sequence, delay);
    return;
  }
  auto* equipment = static_cast<CEquipImpl*>(chosenItem);
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(equipment, &CEquipImpl::ExpandOrbSlot, 1u), delay);
  sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszShirikodamaMessage_0", {chosenItem->GetLogName()}),
                                   delay);
}

// ---- fuel ----

uint32_t QUIBFuel::AmountFor(int16_t type, uint32_t carried) {
  int low = 50;
  int high = 100;
  if (type == 92) {
    low = 300;
    high = 600;
  } else if (type == 93) {
    low = 800;
    high = 1200;
  }
  // The draw is cut to the room left: with a limit of 99999, 99950 carried and 80 drawn, the
  // amount is 49. Adding in 64 bits keeps a very large carried count from wrapping past the test.
  auto amount = static_cast<uint32_t>(GameRandom::Range(low, high));
  constexpr uint32_t kCeiling = GameData::kFuelCarriedLimit;
  if (uint64_t{amount} + carried > kCeiling) amount = carried >= kCeiling ? 0 : kCeiling - carried;
  return amount;
}

void QUIBFuel::Use(CCommandController& sequence, CActor* /*user*/, IItemImpl* /*chosenItem*/, float delay) {
  GameData* game = ItemServices::getInstance().gameData;
  const uint32_t carried = game != nullptr ? game->FuelCarried() : 0;
  const uint32_t amount = AmountFor(type_, carried);
  if (amount == 0 || game == nullptr) {
    sequence.Emplace<CCmdLogMessage>(GetConstText("const_g_pszQUIBFuelMessage_1"), delay);
    return;
  }
  // SetFuel gets the new total, not the gain, so the total rests on the fuel carried when the item
  // was used.
  sequence.Emplace<CCmdCallFunction>(MakeDelegator(game, &GameData::SetFuel, carried + amount), delay);
  sequence.Emplace<CCmdLogMessage>(FormatConstText("const_g_pszQUIBFuelMessage_0", {amount}), delay);
}
