#include "game/battle/battleservices.h"

#include <algorithm>

#include "game/services/gameservices.h"
#include "game/state/gamedata.h"

BattleServices& BattleServices::Get() {
  static BattleServices services;
  return services;
}

uint32_t BattleMoney() {
  const GameData* data = GameServices::Get().gameData;
  return data ? data->moneyCarried : 0u;
}

uint32_t SpendBattleMoney(uint32_t amount) {
  GameData* data = GameServices::Get().gameData;
  if (data == nullptr) return 0;
  const uint32_t spent = std::min(amount, data->moneyCarried);
  data->moneyCarried -= spent;
  return spent;
}

bool HasBattleRunFlag(int32_t bit) {
  const GameData* data = GameServices::Get().gameData;
  return data != nullptr && (data->run.runFlags & bit) != 0;
}
