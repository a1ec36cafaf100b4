#pragma once
// Condition kind tests' set-up: a small floor with one room, the object
// manager over it, actors of any category placed on cells, and the game
// generator seeded so that its next draws meet the test's conditions (the
// kinds draw from it: wake rolls, spreads, icon phases).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "game/actor/actor.h"
#include "game/actor/damagerecords.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/state/gamerandom.h"
#include "actor_fixture.h"
#include "condition_support.h"
#include "dungeon_floor.h"

namespace orrin::test {

// Seeds the game generator with the first seed whose next draws satisfy the
// predicates in order; fails the test when none of the first million does.
inline void SeedGameDraws(const std::vector<std::function<bool(uint32_t)>>& draws) {
  vx::Random& random = GameRandom::Instance();
  for (uint32_t seed = 1; seed < 1000000; ++seed) {
    random.setSeed(seed);
    bool all = true;
    for (const auto& wanted : draws) {
      if (!wanted(random.nextUInt32())) {
        all = false;
        break;
      }
    }
    if (all) {
      random.setSeed(seed);
      return;
    }
  }
  ADD_FAILURE() << "no seed gives the wanted draws";
}

// A draw that, taken modulo 100, is the value.
inline std::function<bool(uint32_t)> PercentDraw(uint32_t value) {
  return [value](uint32_t draw) { return draw % 100 == value; };
}

// A hit of the amount on the target: a first hit of a plain attack.
inline DamageResult PlainHit(CActor& target, int32_t damage) {
  DamageResult result = DamageResult::Initial(true, false, 0, 0.0f);
  result.target = &target;
  result.damage = damage;
  result.request.target = &target;
  result.request.stat = eDamageStat::Hp;
  result.request.damage = damage;
  result.request.singleHit = 1;
  return result;
}

// Floor rows: a 7 x 5 room in the west (columns 1..7, rows 1..5) and open
// ground beyond it.
class ConditionFloorTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    CGameObjManager::DestroyInstance();
    objects_ = CGameObjManager::GetInstance();
    BuildFloor(map_, {"..............", "..............", "..............", "..............",
                      "..............", "..............", ".............."});
    room_ = AddTestRoom(map_, 1, 1, 7, 5);
    objects_->Initialize(&map_);
    GameRandom::Instance().setSeed(59);
  }
  void TearDown() override {
    objects_->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
    ActorTest::TearDown();
  }

  // An actor of the category on (col, row) with the HP.
  CActor& Put(eActorCategory category, int col, int row, int32_t maxHp = 100) {
    CActor* actor = objects_->CreateActor(static_cast<int>(category), 1, 0, 1, 0);
    actor->SetPoints({col, row});
    map_.GetCell(col, row)->SetObj(eGameObjType::Actor, actor);
    actor->hp_ = actor->maxHp_ = actor->baseMaxHp_ = maxHp;
    return *actor;
  }
  static void Move(CDungeonMap& map, CActor& actor, int col, int row) { map.SetGameObjCell(col, row, &actor); }
  static constexpr int KindOf(eConditionType type) { return static_cast<int>(type); }
  static const ConditionSlot& SlotOf(const CActor& actor, eConditionType type) {
    return *actor.conditions_.GetSlot(KindOf(type));
  }
  // Ticks the actor's conditions until the kind has gone (the tick it went
  // on), at most the given number; 0 when it stays.
  static int TicksToEnd(CActor& actor, eConditionType type, int most) {
    for (int i = 1; i <= most; ++i) {
      actor.conditions_.Tick();
      if (!actor.HasCondition(type)) return i;
    }
    return 0;
  }
  static bool Incapacitated(const CActor& actor) {
    return (actor.conditions_.GetFlags() & ConditionSetFlag::Incapacitated) != 0;
  }

  CDungeonMap map_;
  CGameObjManager* objects_ = nullptr;
  int room_ = -1;
};

}  // namespace orrin::test
