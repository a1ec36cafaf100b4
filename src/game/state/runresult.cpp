// Run results from the end of a visit: the snapshots of the party, the
// result's fields and its score.
#include <algorithm>
#include <array>
#include <memory>

#include "game/actor/actor.h"
#include "game/actor/experience.h"
#include "game/dungeon/floorflags.h"
#include "game/item/equipimpl.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/item/sukimaimpl.h"
#include "game/state/gamedata.h"
#include "game/state/rankingtable.h"
#include "vx/system/logging.h"

namespace {

namespace VisitOutcome {
#define VISIT_OUTCOME(name, value) inline constexpr uint32_t name = value;
#include "game/dungeon/visitoutcomes.def"
#undef VISIT_OUTCOME
}  // namespace VisitOutcome

// Floor rules under which a run scores nothing.
constexpr uint16_t kUnscoredFloorRules = FloorFlagHeartless | FloorFlagBossesHalved;
// Score steps of the time and turn quarters, fastest first.
constexpr std::array<uint32_t, 4> kQuarterBonus{1000000, 500000, 100000, 50000};
constexpr uint32_t kClearBase = 1000000;
constexpr uint32_t kFloorScore = 5000;
constexpr uint32_t kPlayerKillScore = 50;
constexpr uint32_t kPartnerKillScore = 100;
constexpr uint32_t kSecondsPerFloor = 120;
constexpr uint32_t kTurnsPerFloor = 400;

// The bonus of a value within floorReached × perFloor: its quarter of the limit.
uint32_t QuarterBonus(uint64_t value, uint32_t floorReached, uint32_t perFloor) {
  const uint32_t limit = floorReached * perFloor;
  if (value > limit) return 0;
  // value <= limit keeps the quotient at 3 or below.
  return kQuarterBonus[static_cast<size_t>(value / (limit / 4 + 1))];
}

uint32_t MoneyScore(uint32_t money) {
  if (money < 100000) return money;
  if (money < 1000000) return money / 10 + 100000;
  return money / 10000 + 200000;
}

// Buy prices of the bag: a gap bag counts a quarter of each content's price.
uint32_t BelongingsScore(const CActor& player) {
  if (player.inventory_ == nullptr) return 0;
  uint32_t sum = 0;
  for (const IItemImpl* item : player.inventory_->Items()) {
    if (item == nullptr) continue;
    if (item->IsCategory(eItemCategory::Sukima)) {
      if (const CSukimaImpl* bag = AsSukima(item)) {
        for (const IItemImpl* content : bag->Contents()) {
          if (content != nullptr) sum += static_cast<uint32_t>(content->GetBuyPrice() / 4);
        }
      }
    } else {
      sum += static_cast<uint32_t>(item->GetBuyPrice());
    }
  }
  return sum;
}

// A copy of a worn item for a snapshot, identified; null (logged) when the
// item's kind cannot be made or refuses the copy.
std::unique_ptr<IItemImpl> CopyWornItem(const IItemImpl& worn, int actorType, int slot) {
  std::unique_ptr<IItemImpl> copy = CreateItemImpl(worn.category_, worn.type_);
  if (copy && copy->Init(worn.category_, worn.type_) && copy->CopyFrom(worn)) {
    // Only the copy's flag: the run's identification tables stay as they are.
    copy->flags_ &= static_cast<uint16_t>(~(ItemStateFlags::Unidentified | ItemStateFlags::Forgotten));
    copy->Refresh();
    return copy;
  }
  VX_LOG_WARNING << "Run result: the item " << int{worn.category_} << "/" << worn.type_ << " worn in slot " << slot
                 << " by actor type " << actorType << " cannot be copied; the snapshot's slot stays empty";
  return nullptr;
}

int32_t NonNegativeTotal(float sum) { return sum > 0.0f ? static_cast<int32_t>(sum) : 0; }

}  // namespace

CharacterSnapshot::CharacterSnapshot() = default;
CharacterSnapshot::~CharacterSnapshot() = default;
CharacterSnapshot::CharacterSnapshot(CharacterSnapshot&&) noexcept = default;
CharacterSnapshot& CharacterSnapshot::operator=(CharacterSnapshot&&) noexcept = default;

void CharacterSnapshot::Reset() { *this = CharacterSnapshot{}; }

void CharacterSnapshot::Capture(const CActor& actor) {
  Reset();
  level = actor.level_;
  experience = actor.exp_;
  nextLevelExperience = static_cast<int64_t>(ExpForLevel(static_cast<uint32_t>(actor.level_) + 1));
  hp = actor.hp_;
  maxHp = actor.maxHp_;
  satiety = actor.satiety_;
  maxSatiety = actor.maxSatiety_;
  power = actor.power_;
  maxPower = actor.maxPower_;
  float attack = 0.0f;
  float defense = 0.0f;
  for (int slot = 0; slot < kSlots; ++slot) {
    const IItemImpl* worn = actor.equipment_[static_cast<size_t>(slot)];
    if (worn == nullptr) continue;
    if (const CEquipImpl* equip = AsEquipment(worn)) {
      attack += equip->GetAttackFactor();
      defense += equip->GetDefenseFactor();
    }
    items[static_cast<size_t>(slot)] = CopyWornItem(*worn, actor.actorType_, slot);
  }
  attackTotal = NonNegativeTotal(attack);
  defenseTotal = NonNegativeTotal(defense);
  if (actor.category_ == eActorCategory::Friend) behaviourOrder = actor.partnerTactics_;
  actorType = static_cast<int16_t>(actor.actorType_);
}

void RunResult::Reset() { *this = RunResult{}; }

void RunResult::Capture(const RunEndCause& cause, const RunSources& sources) {
  gameVersion = sources.gameVersion;
  if (const GameData* game = sources.game) {
    const DungeonRunRecord& run = game->run;
    playTime = run.playTime;
    floorReached = static_cast<uint32_t>(run.floor) + 1;
    turnsTaken = static_cast<uint32_t>(run.turns) + 1;
    moneyCarried = game->moneyCarried;
    dwimbleCarried = game->FuelCarried();
    loadCount = run.loadCount;
    barrageStock = game->BarrageStock();
    dungeon = run.dungeon;
  }
  maxBarrage = sources.player != nullptr
                   ? static_cast<uint16_t>(std::clamp(sources.player->GetMaxBarrage(), 0, 0xFFFF))
                   : kDefaultMaxBarrage;

  causeKind = cause.causeKind;
  causeValue = cause.causeValue;
  killerKind = cause.killerKind;
  killerRank = cause.killerRank;
  killerType = cause.killerType;
  killerLevel = cause.killerLevel;

  const uint32_t flags = sources.outcomeFlags;
  if ((flags & VisitOutcome::GameOver) != 0) {
    outcome = static_cast<int16_t>(RunOutcome::Defeated);
  } else if ((flags & VisitOutcome::GameClear) != 0) {
    outcome = static_cast<int16_t>(RunOutcome::Cleared);
    if (sources.game != nullptr) outcomeValue = sources.game->vars.GetVar(eGV::ending_type);
  } else if ((flags & VisitOutcome::GiveUp) != 0) {
    outcome = static_cast<int16_t>(RunOutcome::GaveUp);
  } else if ((flags & VisitOutcome::Return) != 0) {
    outcome = static_cast<int16_t>(RunOutcome::ReturnedHome);
  }

  score = ComputeScore(sources);

  if (sources.player != nullptr) player.Capture(*sources.player);
  partners.clear();
  partners.resize(sources.partners.size());
  for (size_t i = 0; i < sources.partners.size(); ++i) {
    if (sources.partners[i] != nullptr) partners[i].Capture(*sources.partners[i]);
  }
}

int32_t RunResult::ComputeScore(const RunSources& sources) const {
  const DungeonRunRecord* run = sources.game != nullptr ? &sources.game->run : nullptr;
  if (run != nullptr && (run->floorState.floorRuleFlags & kUnscoredFloorRules) != 0) return 0;
  // Unsigned 32-bit throughout: sums wrap as the saved score does.
  uint32_t a = 0;
  if (Outcome() == RunOutcome::Cleared && turnsTaken != 0) {
    a = kClearBase;
    a += QuarterBonus(static_cast<uint64_t>(playTime), floorReached, kSecondsPerFloor);
    a += QuarterBonus(turnsTaken, floorReached, kTurnsPerFloor);
    a += MoneyScore(moneyCarried);
    if (sources.player != nullptr) a += BelongingsScore(*sources.player);
  }
  if (floorReached != 0) a += floorReached * kFloorScore - kFloorScore;
  if (run != nullptr) {
    a += kPlayerKillScore * static_cast<uint32_t>(run->playerKills) +
         kPartnerKillScore * static_cast<uint32_t>(run->partnerKills);
  }
  return static_cast<int32_t>(a);
}
