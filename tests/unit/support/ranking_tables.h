#pragma once
// Ranking tables as a long game leaves them, for tests, fuzz seeds and
// benches: results with full snapshots (the player and partners, each
// wearing a weapon, a shield and an amulet made by the item factory), ranked
// as the game ranks them. Equipment needs no item data to be made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/item/item.h"
#include "game/item/itemfactory.h"
#include "game/state/rankingtable.h"

namespace orrin::test {

// The item of the identity as the factory makes and sets it up; null when it cannot.
inline std::unique_ptr<IItemImpl> MakeSnapshotItem(eItemCategory category, int type) {
  std::unique_ptr<IItemImpl> item = CreateItemImpl(static_cast<int>(category), type);
  if (item && !item->Init(static_cast<int>(category), type)) item.reset();
  return item;
}

// A snapshot with every field set from `seed`; `armed` puts an item in each slot.
inline void FillSnapshot(CharacterSnapshot& s, int16_t actorType, int32_t seed, bool armed = true) {
  s.Reset();
  s.level = 10 + seed % 90;
  s.experience = static_cast<uint64_t>(seed) * 1000 + 7;
  s.nextLevelExperience = static_cast<int64_t>(seed) * 1200 + 9;
  s.hp = 40 + seed % 50;
  s.maxHp = 100 + seed % 50;
  s.satiety = static_cast<uint8_t>(60 + seed % 40);
  s.maxSatiety = 100;
  s.power = static_cast<uint8_t>(seed % 8);
  s.maxPower = 8;
  s.attackTotal = 12 + seed % 5;
  s.defenseTotal = 9 + seed % 4;
  s.behaviourOrder = static_cast<int16_t>(seed % 3);
  s.actorType = actorType;
  if (!armed) return;
  s.items[0] = MakeSnapshotItem(eItemCategory::Weapon, 1 + seed % 3);
  s.items[1] = MakeSnapshotItem(eItemCategory::Shield, 2);
  s.items[2] = MakeSnapshotItem(eItemCategory::Amulet, 1);
  if (s.items[0]) s.items[0]->flags_ |= ItemStateFlags::Cursed;
}

// A result of the dungeon with every field set; its partners wear equipment too.
inline std::unique_ptr<RunResult> MakeRankedResult(uint16_t dungeon, int32_t score, RunOutcome outcome, int64_t playTime,
                                                   size_t partners, bool armed = true) {
  auto r = std::make_unique<RunResult>();
  r->gameVersion = 0x00010002;
  r->score = score;
  r->playTime = playTime;
  r->floorReached = 5 + static_cast<uint32_t>(score % 20);
  r->turnsTaken = 300 + static_cast<uint32_t>(score % 1000);
  r->moneyCarried = static_cast<uint32_t>(score % 100000);
  r->dwimbleCarried = 42;
  r->loadCount = 2;
  r->barrageStock = 7;
  r->maxBarrage = 30;
  r->outcome = static_cast<int16_t>(outcome);
  r->outcomeValue = outcome == RunOutcome::Cleared ? 3 : -1;
  r->dungeon = dungeon;
  r->causeKind = outcome == RunOutcome::Defeated ? 1 : -1;
  r->causeValue = outcome == RunOutcome::Defeated ? 17 : -1;
  r->killerKind = 3;
  r->killerRank = 2;
  r->killerType = outcome == RunOutcome::Defeated ? 120 : -1;
  r->killerLevel = 31;
  FillSnapshot(r->player, 45, score, armed);
  r->partners.resize(partners);
  for (size_t i = 0; i < partners; ++i) FillSnapshot(r->partners[i], static_cast<int16_t>(30 + i), score + static_cast<int32_t>(i), armed);
  return r;
}

// `perDungeon` results for each dungeon, ranked; no pending result stays.
inline void FillRankingTable(RankingTable& table, const std::vector<uint16_t>& dungeons, size_t perDungeon,
                             size_t partners, bool armed = true) {
  for (const uint16_t dungeon : dungeons) {
    for (size_t i = 0; i < perDungeon; ++i) {
      const int32_t score = 10000 + static_cast<int32_t>(dungeon) * 100 + static_cast<int32_t>(i * 37 % perDungeon);
      const RunOutcome outcome = i % 3 == 0 ? RunOutcome::Cleared : RunOutcome::Defeated;
      table.Rank(MakeRankedResult(dungeon, score, outcome, 600 + static_cast<int64_t>(i), partners, armed), true);
    }
  }
  table.ResetPending();
}

}  // namespace orrin::test
