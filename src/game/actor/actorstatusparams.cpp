// The status block filled from the status data, and the actor's own record.
#include <algorithm>
#include <limits>

#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/actor/actorstatus.h"
#include "game/item/item.h"
#include "game/state/gamerandom.h"

namespace {

// Fills an actor's status block from the status table and answers what the actor asks of its own
// record, such as a drop of its own. InitFromStatus evaluates the growth curves for the type,
// category, rank and level already in the block, so these must be set before it. SetType changes
// identity, looks and name but leaves the curve numbers as they were. Curve values are unsigned
// 32-bit and are limited before they go into the narrower fields.
int32_t ToInt32(uint32_t value) {
  return static_cast<int32_t>(std::min<uint32_t>(value, std::numeric_limits<int32_t>::max()));
}

// Clamped before narrowing, since 300 would wrap to 44 in a byte; a curve value of 0 still gives a
// power of 1.
uint8_t ToPower(uint32_t value) { return static_cast<uint8_t>(std::clamp<uint32_t>(value, 1, kMaxActorPower)); }

void TakeLooks(ActorParams& params, CActor& actor, const ActorStatusData& record) {
  params.textureId_ = record.textureId;
  params.stableFlags_ = record.stableFlags;
  params.raceBits_ = record.raceFlags;
  actor.scaling_ = {record.scaling, record.scaling};
  // The mask comes before the hovering test, so it cannot remove the flag the new record sets.
  params.stateFlags_ &= ActorState::KeptByStatus;
  if ((record.flags & ActorStatusData::kHovering) != 0) params.stateFlags_ |= ActorState::Hovering;
}

}  // namespace

void ActorParams::InitFromStatus(CActor& actor) {
  const ActorStatusData& record = ActorStatusTable::Instance().GetStatus(actorType_, category_, rank_);
  TakeLooks(*this, actor, record);
  // Actors not on the hostile side keep the experience they have.
  if (IsHostileSide()) exp_ = record.exp.Evaluate(level_);
  // Only base values are written from here on; maxHp_, attack_ and defense_ are not touched.
  baseMaxHp_ = ToInt32(record.hp.Evaluate(level_));
  maxPower_ = ToPower(record.pow.Evaluate(level_));
  power_ = maxPower_;
  baseAttack_ = ToInt32(record.atk.Evaluate(level_));
  baseDefense_ = ToInt32(record.def.Evaluate(level_));
  baseAddAttack_ = ToInt32(record.addAtk.Evaluate(level_));
  baseAddDefense_ = ToInt32(record.addDef.Evaluate(level_));
  baseSpeedType_ = static_cast<eSpeedType>(record.speedType);
  RebuildName();
}

void ActorParams::SetType(CActor& actor, int type, eActorCategory category, int rank) {
  actorType_ = static_cast<uint16_t>(type);
  category_ = category;
  // A plain cast would wrap rank 256 to 0.
  rank_ = static_cast<uint8_t>(std::clamp(rank, 0, 255));
  TakeLooks(*this, actor, ActorStatusTable::Instance().GetStatus(actorType_, category_, rank_));
  RebuildName();
}

// Type, category, rank, level and name stay as they are.
void ActorParams::Reset(CActor&) {
  satiety_ = maxSatiety_ = 100;
  effPower_ = effMaxPower_ = power_ = maxPower_ = 8;
  stableFlags_ = raceBits_ = 0;
  exp_ = 0;
  maxHp_ = baseMaxHp_ = 0;
  attack_ = defense_ = baseAttack_ = baseDefense_ = 0;
  addAttack_ = addDefense_ = baseAddAttack_ = baseAddDefense_ = 0;
  speedType_ = baseSpeedType_ = eSpeedType::Normal;
  dozingRate_ = kDefaultDozingRate;
  stateFlags_ &= ActorState::KeptByStatus;
}

void ActorParams::RebuildName() { SetNameFor(actorType_, category_, rank_, level_); }

void ActorParams::SetNameFor(int type, eActorCategory category, int rank, int level) {
  ActorStatusTable::Instance().GetName(name_, type, category, rank, level);
}

// Looked up anew on each call, so it follows a change of type or rank. The reference points into
// the table and must not be kept across a Clear.
const ActorStatusData& CActor::GetStatusRecord() const {
  return ActorStatusTable::Instance().GetStatus(actorType_, category_, rank_);
}

int CActor::GetStatusRankCount() const { return ActorStatusTable::Instance().GetRankCount(actorType_, category_); }

const std::string& CActor::GetTalkScript() const { return GetStatusRecord().talkScript; }

std::optional<ItemTableEntry> CActor::PickOwnDropEntry() const {
  const ActorStatusData& record = GetStatusRecord();
  if (record.uniqueDropRate == 0 || record.dropTable.empty()) return std::nullopt;
  const auto& floorIndex = ActorServices::getInstance().floorIndex;
  // The index starts at 0 and the entries are tested with floors from 1; without the hook this is
  // floor 1.
  const int floor = (floorIndex ? floorIndex() : 0) + 1;
  std::vector<uint32_t> weights;
  weights.reserve(record.dropTable.size());
  uint32_t total = 0;
  for (const ItemTableEntry& entry : record.dropTable) {
    const bool counts = entry.Covers(floor) && !IsItemBlacklisted(entry.category, entry.type);
    // Excluded entries keep a place with weight 0, so that weights and dropTable share their
    // indices.
    weights.push_back(counts ? entry.weight : 0u);
    total += weights.back();
  }
  // Also keeps the modulo below from dividing by zero.
  if (total == 0) return std::nullopt;
  uint32_t pick = GameRandom::Instance().nextUInt32() % total;
  for (size_t i = 0; i < weights.size(); ++i) {
    // With weights 10, 0, 30 and a pick of 25, the first entry leaves 15, the second cannot match,
    // and the third is taken.
    if (pick < weights[i]) return record.dropTable[i];
    pick -= weights[i];
  }
  return std::nullopt;
}
