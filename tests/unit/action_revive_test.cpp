// The revive action: where the actor comes back, the unseen revival at once,
// the seen one through its bursts, what the revival restores, and the Dummy
// amulet's revival in the turn's death resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/demiseaction.h"
#include "game/action/reviveaction.h"
#include "game/dungeon/cell.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/sound/soundmanager.h"
#include "support/item_database_chunks.h"
#include "support/life_actions.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;

// The tests place actors with Place, drop them with Fall and then hand the fallen one to
// CReviveAction. Fall sets the HP directly and runs no damage or demise code, so nothing but the
// revival can change the actor afterwards.
class ReviveActionTest : public LifeActionTest {
 protected:
  // Kills the actor as the death check leaves it: HP 0, still on its cell.
  static void Fall(CActor& actor) { actor.hp_ = 0; }
};

// The action is built but not added to the manager here. FindReviveCell is asked directly, so the
// choice of cell is checked apart from the presentation.
TEST_F(ReviveActionTest, TheRevivalCell) {
  struct Case {
    const char* name;
    bool boxedIn;  // every neighbour of the killer taken
    QzPoint expected;
  };
  // The killer stands on (3,3) facing East: behind it is (2,3).
  const Case cases[] = {
      {"behind the killer", false, {2, 3}},
      {"a boxed-in killer: where it died", true, {4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh floor. The actors placed and the cell reserved by the case before
    // would otherwise still take up cells and change the answer. The first pass also replaces the
    // floor the test started with.
    TearDown();
    SetUp();
    Place(eActorCategory::Player, 0, 0);
    CActor& killer = Place(eActorCategory::Enemy, 3, 3);
    killer.facing_ = 2;
    CActor& victim = Place(eActorCategory::Friend, 4, 4);
    Fall(victim);
    if (c.boxedIn) {
      // Fills the ring around (3,3). The victim on (4,4) is itself one of the eight neighbours, so
      // the check below skips its cell and seven enemies are added. One of them lands on (2,3),
      // the cell behind the killer, which leaves only the victim's own cell to fall back on.
      for (int d = 0; d < 8; ++d) {
        const CCell* cell = map.GetCell(3, 3)->GetNeighbour(d);
        if (cell->GetObj(eGameObjType::Actor) != nullptr) continue;
        Place(eActorCategory::Enemy, cell->GetColumn(), cell->GetRow());
      }
    }
    CReviveAction action(&victim, &killer, true, false);
    CCell* cell = action.FindReviveCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetColumn(), c.expected.x);
    EXPECT_EQ(cell->GetRow(), c.expected.y);
    EXPECT_NE(cell->workFlags_ & WorkReserved, 0) << "reserved until the revival";
  }
}

// Open cells such as (2,0) are still free here, so the test also shows that a free cell outside a
// room is not taken as a substitute.
TEST_F(ReviveActionTest, WithNoCellAnywhereTheActorStaysDead) {
  map.ClearFloor();
  BuildFloor(map, {"...", ".#."});
  CActor& player = Place(eActorCategory::Player, 0, 0);
  CActor& victim = Place(eActorCategory::Enemy, 1, 0);
  Fall(victim);
  // Its cell walls up and the floor has no room to send it to.
  map.GetCell(1, 0)->SetCellType(eCellType::Wall);
  // AddAction returns false here and also for the unseen revival that succeeds in the next test.
  // The result alone does not tell the two apart, so the HP and the empty log are what prove that
  // nothing was revived.
  EXPECT_FALSE(
      CActionManager::GetInstance()->AddAction(std::make_unique<CReviveAction>(&victim, &player, false, false)));
  EXPECT_EQ(victim.hp_, 0);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(ReviveActionTest, AnUnseenEnemyIsBackAtOnceFacingSouth) {
  Place(eActorCategory::Player, 1, 1);
  CActor& enemy = Place(eActorCategory::Enemy, 9, 2);
  Fall(enemy);
  // Facing, alpha and gauge start at values other than the expected ones, so the checks below can
  // only pass if the revival resets them.
  enemy.facing_ = 1;
  enemy.alpha_ = 0;
  enemy.AddActionPoints(200);
  // The whole revival happens inside this call: no frames are run before the checks. The null
  // killer shows that a revival needs none when the actor comes back on its own cell.
  EXPECT_FALSE(
      CActionManager::GetInstance()->AddAction(std::make_unique<CReviveAction>(&enemy, nullptr, false, false)));
  EXPECT_EQ(enemy.hp_, enemy.maxHp_);
  EXPECT_EQ(enemy.facing_, 4);
  EXPECT_EQ(enemy.alpha_, 255);
  EXPECT_EQ(enemy.GetActionGauge(), 0);
  // The cell is reserved only while a revival is pending, so the flag must be gone once the actor
  // stands there again.
  EXPECT_EQ(map.GetCell(9, 2)->workFlags_ & WorkReserved, 0);
  EXPECT_EQ(LogLines(), std::vector<std::string>{enemy.GetLogName() + " came back"});
  EXPECT_FALSE(Played(CSoundManager::SoundEffect, 21)) << "no burst";
}

TEST_F(ReviveActionTest, ASeenRevivalRestoresAShareOfHpAndOnlyTheRevivalCondition) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& enemy = Place(eActorCategory::Enemy, 2, 1);
  // An odd maximum shows the rounding: half of 75 is 37.5, and the player must come back with 38.
  player.maxHp_ = 75;
  Fall(player);
  player.conditions_.Add(static_cast<int>(eConditionType::Revival), -1, false);
  player.conditions_.Add(static_cast<int>(eConditionType::Slow), 5, false);
  player.conditions_.Add(static_cast<int>(eConditionType::Confusion), 5, false);
  // A counter between the two is still waiting when the player falls. The revival must drop it, or
  // it would be played out with an actor whose state has since been restored.
  turns->GetRunner().QueueReaction({&enemy, &player, ReactionKind::Counter, 0, 0});
  // The manager takes ownership of the action with the move below, so the test reads the results
  // from the player and not from the action.
  auto owned = std::make_unique<CReviveAction>(&player, &enemy, false, 0.5f);
  ASSERT_TRUE(CActionManager::GetInstance()->AddAction(std::move(owned)));
  EXPECT_EQ(player.hp_, 0) << "restored when the presentation reaches it";
  ASSERT_TRUE(RunActions());
  EXPECT_EQ(player.hp_, 38);
  EXPECT_TRUE(player.HasCondition(eConditionType::Revival));
  EXPECT_FALSE(player.HasCondition(eConditionType::Slow));
  EXPECT_FALSE(player.HasCondition(eConditionType::Confusion));
  EXPECT_TRUE(turns->GetRunner().GetReactions().empty());
  EXPECT_EQ(play.FindCharacterPlayRecord(GameData::kMainCharacter)->revivals, 1);
  EXPECT_EQ(player.alpha_, 255);
  EXPECT_EQ(PlayCount(CSoundManager::SoundEffect, 21), 2) << "a burst out and a burst in";
  EXPECT_EQ(LogLines(), std::vector<std::string>{player.GetLogName() + " came back"});
}

// The turn's death resolution with the game's hooks: the Dummy amulet saves
// the player, whose death stays out of the demise; his revival empties the
// others' gauges; the enemy that fell with him gets its own demise.
class AmuletRevivalTest : public ReviveActionTest {
 protected:
  // The base SetUp comes first because the hooks are installed in the rules of the turns object it
  // provides. The Lua line gives rows 1 to 137 the same flags.
  void SetUp() override {
    ReviveActionTest::SetUp();
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    ASSERT_TRUE(database_.load(chunks));
    TurnRules& rules = turns->GetRules();
    // The hook answers true when the death is prevented, which is the opposite sense of TryDie: a
    // victim that does not die is a prevented death. An entry without a victim is never prevented.
    rules.preventDeath = [](const DeadInfo& info) { return info.victim != nullptr && !info.victim->TryDie(info); };
    rules.queueDemise = [](const std::vector<DeadInfo>& deaths) { CDemiseAction::QueueForPass(deaths); };
    DamageServices::getInstance().queueAmuletRevive = [](CActor& victim, CActor* killer) {
      CReviveAction::QueueAmuletRevive(victim, killer);
    };
  }
  int Resolve() {
    // The bound turns a resolution that never reports 2 into a result of -1 instead of a hanging
    // test.
    for (int i = 0; i < 20000; ++i) {
      if (turns->GetRunner().ResolveAll(kFrame) == 2) return turns->GetRunner().GetResult();
    }
    return -1;
  }

  LoadedItemDatabase database_;
  // The player's equipment slot holds a plain pointer to this item, so the fixture keeps it alive
  // for the whole test body.
  IItemImpl amulet_;
};

TEST_F(AmuletRevivalTest, TheAmuletSavesThePlayerAndTheOthersLoseTheirTurn) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& killer = Place(eActorCategory::Enemy, 2, 1);
  CActor& fallen = Place(eActorCategory::Enemy, 1, 2);
  ASSERT_TRUE(amulet_.Init(static_cast<int>(eItemCategory::Amulet), 0));
  amulet_.AppendOrb(CreateOrbData(static_cast<int32_t>(eOrbType::Dummy)));
  player.equipment_[static_cast<size_t>(eEquipSlot::Amulet)] = &amulet_;
  Start();
  killer.AddActionPoints(200);
  // Both deaths go into the same pass. That shows the amulet takes only the player out of it,
  // while the other victim goes on to its demise.
  turns->GetRunner().RegisterDeath({.victim = &player, .killer = &killer});
  turns->GetRunner().RegisterDeath({.victim = &fallen, .killer = &killer});
  EXPECT_EQ(Resolve(), TurnPhaseRunner::kCarryOn);
  EXPECT_TRUE(player.IsAlive());
  // The amulet is used up by the revival: its slot is empty afterwards.
  EXPECT_EQ(player.GetEquipment(eEquipSlot::Amulet), nullptr);
  EXPECT_EQ(killer.GetActionGauge(), 0);
  EXPECT_EQ(dungeon.GetOutcome() & eGameFlags::GameOver, 0u);
  EXPECT_EQ(play.FindCharacterPlayRecord(GameData::kMainCharacter)->deaths, 0);
  // Only the enemy was played out and taken off the floor.
  EXPECT_TRUE(fallen.IsReleased());
  EXPECT_EQ(map.GetCell(1, 2)->GetObj(eGameObjType::Actor), nullptr);
  const std::vector<std::string> lines = LogLines();
  // The search compares whole lines, so it looks for the text without an actor's name in front,
  // unlike the lines expected in the tests above.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "came back"), lines.end());
}

}  // namespace
}  // namespace orrin::test
