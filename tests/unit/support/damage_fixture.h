#pragma once
// Damage request and sequence tests' set-up, over the battle fixture: every
// battle draw (rolls, orb rolls, ranged draws) comes from the scripted
// source, the hooks of the later rules are cleared, a turn manager holds the
// queued reactions and registered deaths, and a small dark floor decides
// what the viewer sees: the room (0,0)-(5,5) and its edge (6,2) are seen,
// the corridor cell (9,2) is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/damagerecords.h"
#include "game/actor/damageservices.h"
#include "game/attack/attackmethod.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "battle_fixture.h"
#include "const_texts.h"
#include "dungeon_floor.h"

namespace orrin::test {

// An attack method with the base's parameter block and a skill id of the
// test's: it may always be used and executes nothing of its own.
class PlainTestMethod : public CAttackMethod {
 public:
  explicit PlainTestMethod(int16_t skill = 0) : skillId(skill) {}
  int16_t GetSkillId() const override { return skillId; }
  bool CanExecute() override { return true; }
  void Execute() override {}
  int16_t skillId;
};

class DamageTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    previous_ = ReplaceBattleRandom(&draws_);
    DamageServices::getInstance() = DamageServices{};
    TurnManager::DestroyInstance();
    turns_ = TurnManager::getInstance();
    BuildFloor(map_, {"......####", "......####", "..........", "......####", "......####", "......####"});
    AddTestRoom(map_, 0, 0, 5, 5);
    map_.SetDark(true);
    MessageLog::getInstance().Clear();
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszAttackActionMessage_0", "hit {0} {1} {2}"},
        {"const_g_pszAttackDamageMessage_0", "hurt {0} {1}"},
        {"const_g_pszHealMessage_0", "heal {0} {1}"},
        {"const_g_szCounterCurseMessage_0", "curse turned"},
        {"const_g_pszConditionMessages_4", "slow {0}"},
        {"const_g_pszConditionMessages_7", "sleep {0}"},
        {"const_g_pszConditionMessages_11", "strong {0}"},
        {"const_g_pszConditionMessages_43", "curse {0}"},
        {"const_g_pszItemBreakMessage_1", "broke {0}"},
    }));
  }
  void TearDown() override {
    ReplaceBattleRandom(previous_);
    DamageServices::getInstance() = DamageServices{};
    TurnManager::DestroyInstance();
    MessageLog::getInstance().Clear();
    BattleTest::TearDown();
  }

  // An actor of the battle fixture standing on the floor at the cell.
  CActor& placed(eActorCategory category, int x, int y) {
    CActor& a = actor(category);
    a.floorMap_ = &map_;
    a.SetPoints({x, y});
    return a;
  }
  // The viewer: a player in the room.
  CActor& viewer() {
    CActor& p = placed(eActorCategory::Player, 1, 1);
    map_.SetViewer(&p);
    return p;
  }

  static DamageRequest hpRequest(CActor* attacker, IGameObj* target, int32_t damage, int32_t heal = 0) {
    DamageRequest request;
    request.attacker = attacker;
    request.target = target;
    request.formula = eDamageFormula::Fixed;
    request.stat = eDamageStat::Hp;
    request.singleHit = 1;
    request.damage = damage;
    request.heal = heal;
    return request;
  }
  static DamageRequest conditionRequest(CActor* attacker, IGameObj* target, eConditionType type,
                                        uint16_t flags = 0, int16_t duration = 5) {
    DamageRequest request;
    request.attacker = attacker;
    request.target = target;
    request.formula = eDamageFormula::ConditionOnly;
    request.stat = eDamageStat::ConditionOnly;
    request.singleHit = 1;
    request.condition = static_cast<int>(type);
    request.conditionFlags = flags;
    request.duration = duration;
    return request;
  }
  // The target's result for a request whose roll connected.
  static DamageResult attacked(CActor& target, const DamageRequest& request, bool hit = true) {
    DamageResult result = DamageResult::Initial(hit, false, 0, 0.0f);
    target.OnAttacked(result, request);
    return result;
  }

  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    for (const auto& line : MessageLog::getInstance().GetLines()) out.push_back(line.text);
    return out;
  }
  const std::deque<ReactionRecord>& reactions() { return turns_->GetRunner().GetReactions(); }
  const std::vector<DeadInfo>& deaths() { return turns_->GetRunner().GetDeaths(); }

  CDungeonMap map_;
  TurnManager* turns_ = nullptr;
  ScopedConstTexts texts_;
  IBattleRandom* previous_ = nullptr;
};

}  // namespace orrin::test
