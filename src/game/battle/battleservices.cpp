/*
 * Answers the battle's questions about money, run flags and thefts from the state GameServices
 * points to, looked up afresh on each call. A missing game or record reads as zero, so callers
 * need no check of their own. The hooks live in one shared instance created on first use.
 */
#include "game/battle/battleservices.h"

#include <algorithm>

#include "game/actor/actor.h"
#include "game/services/gameservices.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"

BattleServices& BattleServices::getInstance() {
  static BattleServices services;
  return services;
}

int RaceKillerRaceOf(const CActor& actor) { return actor.raceKillerRace_; }

TheftTotals RecordedTheftTotals() {
  constexpr uint64_t kTheftLimit = 999999999;
  TheftTotals totals;
  if (PlayRecord* play = GameServices::getInstance().playRecord) {
    uint64_t ever = 0;
    for (size_t i = 0; i < play->CharacterPlayRecordCount(); ++i) {
      const CharacterPlayRecord* record = play->GetCharacterPlayRecord(i);
      // Negative records count as 0, and the 64-bit sum is capped only after the loop, before it
      // is narrowed.
      if (record != nullptr) ever += static_cast<uint64_t>(std::max(record->moneyRobbed, 0));
    }
    totals.ever = static_cast<uint32_t>(std::min(ever, kTheftLimit));
  }
  if (const GameData* data = GameServices::getInstance().gameData) {
    totals.run = static_cast<uint32_t>(std::max(data->run.robberyValue, 0));
  }
  return totals;
}

uint32_t BattleMoney() {
  const GameData* data = GameServices::getInstance().gameData;
  return data ? data->moneyCarried : 0u;
}

uint32_t SpendBattleMoney(uint32_t amount) {
  GameData* data = GameServices::getInstance().gameData;
  if (data == nullptr) return 0;
  // Taking the smaller amount keeps the unsigned balance from wrapping: asking 500 of 300 takes
  // 300 and leaves 0.
  const uint32_t spent = std::min(amount, data->moneyCarried);
  data->moneyCarried -= spent;
  return spent;
}

bool HasBattleRunFlag(int32_t bit) {
  const GameData* data = GameServices::getInstance().gameData;
  return data != nullptr && (data->run.runFlags & bit) != 0;
}
