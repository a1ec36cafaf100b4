// A party member's growth carried between dungeon visits, applied to its actor.
#include <algorithm>
#include <cstdint>

#include "game/actor/actor.h"
#include "game/state/gamedata.h"

// Record values are clamped before they reach the actor, so a level below 0 becomes 0 and a base
// HP of 0 becomes 1. The maximum power is set ahead of the current power, which is filled to it.
void GrowthRecord::Apply(CActor& actor) const {
  actor.level_ = std::clamp(level, 0, kMaxActorLevel);
  actor.exp_ = experience > 0 ? static_cast<uint64_t>(experience) : 0;
  actor.baseMaxHp_ = std::clamp(baseMaxHp, 1, kMaxActorHp);
  actor.SetMaxSatiety(maxSatiety);
  const int power = std::clamp<int>(maxPower, 1, kMaxActorPower);
  actor.SetMaxPower(power);
  actor.SetPower(power);
  actor.RecalcStatus();
  // Must follow RecalcStatus, so that HP is filled to the recalculated maximum and not to the one
  // from before the growth.
  actor.hp_ = std::max(actor.maxHp_, 0);
  if (actor.category_ == eActorCategory::Player) actor.satiety_ = actor.maxSatiety_;
}

namespace {

// The counterpart of Apply. Current HP, power and satiety are not recorded, since Apply refills HP
// and power, and satiety for the player.
GrowthRecord captureResumeGrowth(const CActor& actor) {
  GrowthRecord growth;
  growth.level = actor.level_;
  // The unsigned experience is capped first, as a larger value would turn negative in the signed
  // field and Apply would read it as 0.
  growth.experience = static_cast<int64_t>(std::min<uint64_t>(actor.exp_, INT64_MAX));
  growth.baseMaxHp = actor.baseMaxHp_;
  growth.maxSatiety = actor.maxSatiety_;
  growth.maxPower = actor.maxPower_;
  growth.actorType = static_cast<int16_t>(actor.actorType_);
  return growth;
}

}  // namespace

void GameData::StoreResume(CActor* player, std::span<CActor* const> partners) {
  const auto dungeon = static_cast<int16_t>(currentDungeon);
  auto found = std::find_if(resumes_.begin(), resumes_.end(),
                            [&](const DungeonResumeRecord& r) { return r.dungeon == dungeon; });
  // The pointer stays valid because nothing more is added to resumes_ in this function.
  DungeonResumeRecord* record = found != resumes_.end() ? &*found : &resumes_.emplace_back();
  record->dungeon = dungeon;
  record->barrageStock = barrageStock_;
  // Keeps the best floor: after a visit to floor 12, a later one ending on floor 5 leaves 12.
  record->deepestFloor = std::max(record->deepestFloor, run.floor);
  if (player) record->player = captureResumeGrowth(*player);
  for (CActor* partner : partners) {
    if (!partner) continue;
    GrowthRecord growth = captureResumeGrowth(*partner);
    // Partners are merged by actor type. One stored earlier but absent now keeps its old growth,
    // and two present with the same type share one entry, the later overwriting the earlier.
    auto same = std::find_if(record->partners.begin(), record->partners.end(),
                             [&](const GrowthRecord& g) { return g.actorType == growth.actorType; });
    if (same != record->partners.end()) {
      *same = growth;
    } else {
      record->partners.push_back(growth);
    }
  }
}

void GameData::RestoreResume(CActor* player, std::span<CActor* const> partners) {
  const auto dungeon = static_cast<int16_t>(currentDungeon);
  auto found = std::find_if(resumes_.begin(), resumes_.end(),
                            [&](const DungeonResumeRecord& r) { return r.dungeon == dungeon; });
  if (found == resumes_.end()) return;
  const DungeonResumeRecord& record = *found;
  uint32_t stock = record.barrageStock;
  if (player) {
    record.player.Apply(*player);
    // Read after the growth is applied. A stock of 30 against a maximum of 20 becomes 20; a
    // negative maximum sets no cap.
    const int most = player->GetMaxBarrage();
    if (most >= 0 && stock >= static_cast<uint32_t>(most)) stock = static_cast<uint32_t>(most);
  }
  for (CActor* partner : partners) {
    if (!partner) continue;
    auto growth = std::find_if(record.partners.begin(), record.partners.end(), [&](const GrowthRecord& g) {
      return g.actorType == static_cast<int16_t>(partner->actorType_);
    });
    if (growth != record.partners.end()) growth->Apply(*partner);
  }
  // Capped before the narrowing to 16 bits, with or without a player.
  barrageStock_ = static_cast<uint16_t>(std::min(stock, kBarrageStockLimit));
}
