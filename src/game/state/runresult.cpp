// Run results from the end of a visit: the snapshots of the party, the
// result's fields and its score.
#include <algorithm>
#include <array>
#include <memory>

#include "game/item/item.h"
#include "game/state/floorruleflags.h"
#include "game/state/gamedata.h"
#include "game/state/rankingtable.h"
#include "game/state/visitoutcome.h"

namespace {

// Floor rules under which a run scores nothing.
constexpr uint16_t kUnscoredFloorRules = FloorFlagHeartless | FloorFlagBossesHalved;
// Score steps of the time and turn quarters, fastest first.
constexpr std::array<uint32_t, 4> kQuarterBonus{1000000, 500000, 100000, 50000};
// Only a cleared run earns this base, the time and turn bonuses and the money and belongings
// scores; floors and kills count for other outcomes too.
constexpr uint32_t kClearBase = 1000000;
constexpr uint32_t kFloorScore = 5000;
constexpr uint32_t kPlayerKillScore = 50;
constexpr uint32_t kPartnerKillScore = 100;
constexpr uint32_t kSecondsPerFloor = 120;
constexpr uint32_t kTurnsPerFloor = 400;

// The bonus of a value within floorReached × perFloor: its quarter of the limit.
uint32_t QuarterBonus(uint64_t value, uint32_t floorReached, uint32_t perFloor) {
  // With 10 floors at 120 seconds the limit is 1200 and the divisor below 301, so 0 to 300 earns
  // 1000000, 301 to 601 earns 500000, 602 to 902 earns 100000 and 903 to 1200 earns 50000. The
  // added 1 also keeps the divisor above zero when the limit is 0.
  const uint32_t limit = floorReached * perFloor;
  if (value > limit) return 0;
  // value <= limit keeps the quotient at 3 or below.
  return kQuarterBonus[static_cast<size_t>(value / (limit / 4 + 1))];
}

// Each band starts above the end of the one before, so more money never scores less: 99999 gives
// 99999, 100000 gives 110000, 999999 gives 199999 and 1000000 gives 200100.
uint32_t MoneyScore(uint32_t money) {
  if (money < 100000) return money;
  if (money < 1000000) return money / 10 + 100000;
  return money / 10000 + 200000;
}

}  // namespace

// Defined here because the header only forward-declares IItemImpl, and deleting the items through
// unique_ptr needs the complete type.
CharacterSnapshot::CharacterSnapshot() = default;
CharacterSnapshot::~CharacterSnapshot() = default;
CharacterSnapshot::CharacterSnapshot(CharacterSnapshot&&) noexcept = default;
CharacterSnapshot& CharacterSnapshot::operator=(CharacterSnapshot&&) noexcept = default;

void CharacterSnapshot::Reset() { *this = CharacterSnapshot{}; }

void RunResult::Reset() { *this = RunResult{}; }

void RunResult::Capture(const RunEndCause& cause, const RunSources& sources) {
  gameVersion = sources.gameVersion;
  if (const GameData* game = sources.game) {
    const DungeonRunRecord& run = game->run;
    playTime = run.playTime;
    // The record's floor 0 is stored as 1. Without a game the field stays 0, which ComputeScore
    // tests before it subtracts the first floor.
    floorReached = static_cast<uint32_t>(run.floor) + 1;
    turnsTaken = static_cast<uint32_t>(run.turns) + 1;
    moneyCarried = game->moneyCarried;
    dwimbleCarried = game->FuelCarried();
    loadCount = run.loadCount;
    barrageStock = game->BarrageStock();
    dungeon = run.dungeon;
  }
  // Clamped before narrowing, so that 70000 becomes 65535 and not 4464.
  maxBarrage = sources.player ? static_cast<uint16_t>(std::clamp(sources.player->maxBarrage, 0, 0xFFFF))
                              : kDefaultMaxBarrage;

  causeKind = cause.causeKind;
  causeValue = cause.causeValue;
  killerKind = cause.killerKind;
  killerRank = cause.killerRank;
  killerType = cause.killerType;
  killerLevel = cause.killerLevel;

  const uint32_t flags = sources.outcomeFlags;
  // The first match wins when several bits are set, so a game over outranks a clear. With none of
  // the four, a reset result keeps None.
  if ((flags & eGameFlags::GameOver) != 0) {
    outcome = static_cast<int16_t>(RunOutcome::Defeated);
  } else if ((flags & eGameFlags::GameClear) != 0) {
    outcome = static_cast<int16_t>(RunOutcome::Cleared);
    if (sources.game != nullptr) outcomeValue = sources.game->vars.GetVar(eGV::ending_type);
  } else if ((flags & eGameFlags::GiveUp) != 0) {
    outcome = static_cast<int16_t>(RunOutcome::GaveUp);
  } else if ((flags & eGameFlags::Return) != 0) {
    outcome = static_cast<int16_t>(RunOutcome::ReturnedHome);
  }

  // Must follow the outcome and the run fields, which the score reads from this result; the
  // snapshots below play no part in it.
  score = ComputeScore(sources);

  if (sources.capturePlayer) sources.capturePlayer(player);
  partners.clear();
  // Sized by slot, so partners keep their slot index: an empty middle slot of three leaves a reset
  // snapshot at index 1.
  partners.resize(sources.capturePartners.size());
  for (size_t i = 0; i < sources.capturePartners.size(); ++i) {
    if (sources.capturePartners[i]) sources.capturePartners[i](partners[i]);
  }
}

int32_t RunResult::ComputeScore(const RunSources& sources) const {
  const DungeonRunRecord* run = sources.game != nullptr ? &sources.game->run : nullptr;
  if (run != nullptr && (run->floorState.floorRuleFlags & kUnscoredFloorRules) != 0) return 0;
  // Unsigned 32-bit throughout: sums wrap as the saved score does.
  uint32_t a = 0;
  // Capture adds 1 to the record's turns, so 0 here normally means that no run record was given.
  if (Outcome() == RunOutcome::Cleared && turnsTaken != 0) {
    a = kClearBase;
    // A negative time turns into a huge unsigned value, exceeds the limit and earns nothing.
    a += QuarterBonus(static_cast<uint64_t>(playTime), floorReached, kSecondsPerFloor);
    a += QuarterBonus(turnsTaken, floorReached, kTurnsPerFloor);
    a += MoneyScore(moneyCarried);
    if (sources.player) a += sources.player->belongingsPrice;
  }
  // The first floor is free: floor 10 adds 45000.
  if (floorReached != 0) a += floorReached * kFloorScore - kFloorScore;
  if (run != nullptr) {
    a += kPlayerKillScore * static_cast<uint32_t>(run->playerKills) +
         kPartnerKillScore * static_cast<uint32_t>(run->partnerKills);
  }
  return static_cast<int32_t>(a);
}
