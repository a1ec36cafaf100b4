#pragma once
// Computer-controlled actors' tests: a floor of two rooms joined by a
// corridor, actors on the object manager's list with a probe behaviour
// (the base rules, an optional own attack decision), attack methods by
// reach shape and weight, and every AI draw scripted through the battle
// rules' random source.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "game/actor/actor.h"
#include "game/actor/actorimpl.h"
#include "game/dungeon/gameobjmanager.h"
#include "damage_fixture.h"
#include "dungeon_floor.h"

namespace orrin::test {

// A behaviour with the base rules; optionally sees hostile-side actors as
// allies and answers its own attack decision.
class AiProbeBehaviour : public IActorImpl {
 public:
  using IActorImpl::IActorImpl;
  // Counts its set-ups; each adds one fresh basic method.
  void Setup() override {
    ++setups;
    AddAttackMethod(new PlainTestMethod());
  }
  int DecideAttack() override { return ownDecision; }
  bool ClassifyTargetAsHostileSide(uint8_t& relation, int& bucket, CActor* target) override {
    ++hostileSideAsks;
    if (alliesAmongEnemies && target->category_ == eActorCategory::Enemy) {
      relation = 1;
      bucket = 2;
      return true;
    }
    return IActorImpl::ClassifyTargetAsHostileSide(relation, bucket, target);
  }
  int ownDecision = -1;
  bool alliesAmongEnemies = false;
  int setups = 0;
  int hostileSideAsks = 0;  // classifications that reached the hostile-side rule
};

// A method whose use the attack action refuses or accepts.
class AiVetoMethod : public PlainTestMethod {
 public:
  bool CanExecute() override { return accepts; }
  bool accepts = true;
};

class AiFloorTest : public DamageTest {
 protected:
  void SetUp() override {
    DamageTest::SetUp();
    CGameObjManager::DestroyInstance();
    objects_ = CGameObjManager::GetInstance();
    // Room 0 (1,1)-(6,5) with a pillar at (3,3) and its entrance (7,3); the
    // corridor (8,3)-(9,3); room 1 (11,1)-(14,5) entered at (10,3).
    BuildFloor(map_, {
                         "################",
                         "#......####....#",
                         "#......####....#",
                         "#..#...E..E....#",
                         "#......####....#",
                         "#......####....#",
                         "################",
                     });
    AddTestRoom(map_, 1, 1, 6, 5);
    AddTestRoom(map_, 11, 1, 14, 5);
    map_.GetRoom(0).entrances = {{7, 3}};
    map_.GetRoom(1).entrances = {{10, 3}, {15, 3}};
    map_.SetCellTypeAt(8, 3, eCellType::Corridor);
    map_.SetCellTypeAt(9, 3, eCellType::Corridor);
    map_.SetDark(false);
  }
  void TearDown() override {
    objects_->ReleaseAll(false);
    CGameObjManager::DestroyInstance();
    DamageTest::TearDown();
  }

  // An actor on the object manager's list at the cell, with a probe behaviour.
  CActor& aiActor(eActorCategory category, int x, int y) {
    auto* a = new CActor();
    a->category_ = category;
    a->hp_ = a->maxHp_ = 100;
    a->level_ = 1;
    a->floorMap_ = &map_;
    objects_->Append(a);
    map_.SetGameObjCell(x, y, a);
    a->SetCellPoints({x, y});  // the previous cell is the current one
    a->SetBehaviour(std::make_unique<AiProbeBehaviour>(a));
    return *a;
  }
  static AiProbeBehaviour& probe(CActor& a) { return static_cast<AiProbeBehaviour&>(*a.GetBehaviour()); }
  // A method of the shape and weight added to the actor's behaviour.
  PlainTestMethod& method(CActor& a, eReachShape shape, int weight, int range = 1) {
    auto* m = new PlainTestMethod();
    m->reachShape_ = shape;
    m->weight_ = static_cast<int8_t>(weight);
    m->range_ = static_cast<int8_t>(range);
    m->map_ = &map_;
    a.GetBehaviour()->AddAttackMethod(m);
    return *m;
  }
  void script(std::initializer_list<double> values) { draws_.answers = values; }

  CGameObjManager* objects_ = nullptr;
};

}  // namespace orrin::test
