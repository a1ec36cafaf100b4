// The level-up action: level steps of one actor (seen and unseen, clamped to
// the dungeon's limit and the actor's ranks, with their jingles) and the
// settlement of the party's experience.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/command/cmdpresent.h"
#include "game/action/eventaction.h"
#include "game/action/levelupaction.h"
#include "game/actor/actorflags.h"
#include "game/actor/experience.h"
#include "game/app/gamemanager.h"
#include "game/dungeon/events.h"
#include "game/item/equipimpl.h"
#include "game/item/itemdatabase.h"
#include "game/item/itemfactory.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamerandom.h"
#include "support/build_paths.h"
#include "support/files.h"
#include "support/life_actions.h"

namespace orrin::test {
namespace {

// The LifeActionTest fixture plus a way to count an action's presentation steps. The tests queue a
// CLevelUpAction through the CActionManager singleton. AddAction's answer tells whether the change
// is presented or was settled, or refused, on the spot.
class LevelUpActionTest : public LifeActionTest {
 protected:
  // Looks through the steps queued at the time of the call and plays none of them, so it has to be
  // read before RunActions.
  static int StepsOf(CCommandController& sequence, eCommandType type) {
    int n = 0;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) n += sequence.GetStep(i)->GetType() == type ? 1 : 0;
    return n;
  }
};

TEST_F(LevelUpActionTest, LevelStepsOfOneActor) {
  // One row is one action on one actor. The sign of count gives the direction; the tests further
  // down pass 0 instead, which settles the level from experience.
  struct Case {
    const char* name;
    eActorCategory category;
    int x;
    int level;
    int rank;
    int count;
    bool invalidChange;
    bool shown;    // Start's answer
    int effects;   // one-shot effects pushed
    bool changed;  // a level line was logged once the action ran
    int jingle;    // the jingle played, -1 none
  };
  // Shown and changed are independent. The enemy at x 9 answers false yet logs its level line,
  // while the rank-grown enemy at rank 1 answers true with no effect, line or jingle. Jingle 0
  // goes with the player's rise and 5 with the partner's; falls and enemy changes share 1.
  const Case cases[] = {
      {"a seen rise", eActorCategory::Player, 2, 5, 0, 2, false, true, 1, true, 0},
      {"a rise at the level limit", eActorCategory::Player, 2, 99, 0, 1, false, false, 0, false, -1},
      {"a seen fall shows no effect", eActorCategory::Player, 2, 5, 0, -1, false, true, 0, true, 1},
      {"a partner's rise", eActorCategory::Friend, 3, 5, 0, 1, false, true, 1, true, 5},
      {"an unseen enemy at once", eActorCategory::Enemy, 9, 3, 0, 1, false, false, 0, true, 1},
      {"a seen enemy's rise", eActorCategory::Enemy, 3, 3, 0, 1, false, true, 1, true, 1},
      {"a rank-grown enemy below its top", eActorCategory::Enemy, 3, 0, 0, 1, false, true, 1, true, 1},
      {"a rank-grown enemy at its top", eActorCategory::Enemy, 3, 0, 1, 1, false, true, 0, false, -1},
      {"an actor refusing level changes", eActorCategory::Enemy, 3, 3, 0, 1, true, false, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp before the first row and runs TearDown after the last, so this
    // order keeps the calls paired. Rebuilding the fixture keeps one row's log lines and jingles
    // from counting in the next.
    TearDown();
    SetUp();
    Place(eActorCategory::Player, 1, 1);
    // A Player row acts on the viewer placed above, so its x is not used; other actors stand at
    // (x, 2).
    CActor& actor = c.category == eActorCategory::Player ? *map.GetViewer() : Place(c.category, c.x, 2);
    actor.level_ = c.level;
    actor.SetRank(c.rank);
    // The enum value is a bit position, not a mask, hence the shift.
    if (c.invalidChange) actor.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidLevelChange);
    auto owned = std::make_unique<CLevelUpAction>(&actor, c.count);
    // The move below hands ownership to the manager, so the reference is taken first. It is read
    // only when AddAction answered true, and before the actions run.
    CLevelUpAction& action = *owned;
    const bool shown = CActionManager::GetInstance()->AddAction(std::move(owned));
    EXPECT_EQ(shown, c.shown);
    if (shown) {
      EXPECT_EQ(StepsOf(action.GetSequence(), eCommandType::PlayOneShotEffect), c.effects);
      EXPECT_TRUE(LogLines().empty()) << "a seen change waits for its deferred call";
    }
    ASSERT_TRUE(RunActions());
    // Counted after the run so that both routes are covered: an unseen change has logged already,
    // a seen one logs during the run.
    EXPECT_EQ(LogLines().size(), c.changed ? 1u : 0u);
    // Checking all three jingles also catches a wrong one played beside the right one; -1 matches
    // none, so a silent row expects all three unplayed.
    for (int jingle : {0, 1, 5}) EXPECT_EQ(Played(CSoundManager::Jingle, jingle), jingle == c.jingle) << jingle;
  }
}

TEST_F(LevelUpActionTest, ASettlementPinsExperiencePastTheLimitAndNeverShowsAFall) {
  route.levelLimit = 10;
  CActor& player = Place(eActorCategory::Player, 1, 1);
  // With the limit at 10, experience worth level 15 is cut to the threshold of level 11, one level
  // past the limit. The cut is already visible when AddAction returns.
  player.exp_ = ExpForLevel(15);
  auto rise = std::make_unique<CLevelUpAction>(&player, 0);
  CLevelUpAction& action = *rise;
  EXPECT_TRUE(CActionManager::GetInstance()->AddAction(std::move(rise)));
  EXPECT_EQ(player.exp_, ExpForLevel(11));
  EXPECT_EQ(LevelUpActionTest::StepsOf(action.GetSequence(), eCommandType::PlayOneShotEffect), 1);
  ASSERT_TRUE(RunActions());
  EXPECT_TRUE(Played(CSoundManager::Jingle, 0));

  // Experience below the current level: the fall happens at once, unshown.
  MessageLog::getInstance().Clear();
  // Level 8 is below the limit of 10, so the fall comes from the experience alone. No RunActions
  // follows: the line and the jingle must be there as soon as AddAction has answered false.
  player.level_ = 8;
  player.exp_ = ExpForLevel(3);
  EXPECT_FALSE(CActionManager::GetInstance()->AddAction(std::make_unique<CLevelUpAction>(&player, 0)));
  EXPECT_EQ(LogLines().size(), 1u);
  EXPECT_TRUE(Played(CSoundManager::Jingle, 1));
}

TEST_F(LevelUpActionTest, ASettlementAsksOnlyThePlayerSideAndTheLiving) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& enemy = Place(eActorCategory::Enemy, 2, 1);
  // Both actors are given experience before asking, so that the refusal comes from the side or
  // from the zero HP and not from having nothing to settle.
  enemy.exp_ = ExpForLevel(20);
  EXPECT_FALSE(CActionManager::GetInstance()->AddAction(std::make_unique<CLevelUpAction>(&enemy, 0)));
  player.exp_ = ExpForLevel(4);
  player.hp_ = 0;
  EXPECT_FALSE(CActionManager::GetInstance()->AddAction(std::make_unique<CLevelUpAction>(&player, 0)));
  EXPECT_TRUE(LogLines().empty());
}

// Equipment over the sample item data: items that reach a new level show
// their icons over the wearer.
class EquipLevelUpTest : public LevelUpActionTest {
 protected:
  // The libraries and the game's exported data go into the Lua state before the item chunks are
  // loaded into it, so that the chunks can use them.
  void SetUp() override {
    LevelUpActionTest::SetUp();
    ASSERT_TRUE(itemScripts_.Initialize());
    itemScripts_.OpenLibraries(ScriptManager::LibTable);
    for (const CGameManager::GameDataExport& e : CGameManager::gameDataExports()) e.publish(itemScripts_.GetState());
    // The loader receives bare texts without file names, so the order of this list has to be kept.
    std::vector<std::string> chunks;
    for (const char* file : {"weapon.lua", "shield.lua", "amulet.lua", "food.lua", "drug.lua", "card.lua", "tag.lua",
                             "sukima.lua", "orb.lua", "other.lua", "material.lua", "globals.lua", "captions.lua"}) {
      chunks.push_back(readText(std::string(ORRIN_SOURCE_DIR) + "/content/lua/item/" + file));
    }
    ASSERT_TRUE(LoadItemDatabaseChunks(itemScripts_, chunks, 1));
  }
  // Undoes SetUp in reverse. Items from GrownItem are locals of the test body and are gone before
  // the database is freed.
  void TearDown() override {
    FreeItemDatabase();
    LevelUpActionTest::TearDown();
  }
  // A worn item of the category's first type, with the experience of its level 2.
  std::unique_ptr<CEquipImpl> GrownItem(CActor& wearer, eItemCategory category, eEquipSlot slot) {
    std::unique_ptr<IItemImpl> made = CreateItemImpl(static_cast<int>(category), 1);
    auto* equip = dynamic_cast<CEquipImpl*>(made.get());
    EXPECT_NE(equip, nullptr);
    // EXPECT_NE does not leave the function, so this return is needed. The item is still owned by
    // made here and is freed with it; release comes only after the cast has succeeded.
    if (equip == nullptr) return nullptr;
    made.release();
    EXPECT_TRUE(equip->Init(static_cast<int>(category), 1));
    equip->AddExp(equip->GetNecessaryExp(2));
    // The slot holds a plain pointer while the returned unique_ptr owns the item. A test must
    // therefore empty equipment_ before its pointers go out of scope.
    wearer.equipment_[static_cast<size_t>(slot)] = equip;
    return std::unique_ptr<CEquipImpl>(equip);
  }

  ScriptManager itemScripts_;
};

TEST_F(EquipLevelUpTest, TwoItemsThatGrowTogetherShowTwoIconsWithASoundEach) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  std::unique_ptr<CEquipImpl> weapon = GrownItem(player, eItemCategory::Weapon, eEquipSlot::Weapon);
  std::unique_ptr<CEquipImpl> shield = GrownItem(player, eItemCategory::Shield, eEquipSlot::Shield);
  ASSERT_TRUE(weapon && shield);
  auto owned = std::make_unique<CLevelUpAction>(&player, 0);
  CLevelUpAction& action = *owned;
  EXPECT_TRUE(CActionManager::GetInstance()->AddAction(std::move(owned)));
  // The items' levels have moved once AddAction returns; only the icons and sounds are left to
  // play.
  EXPECT_EQ(weapon->level_, 2);
  EXPECT_EQ(shield->level_, 2);
  // Two effects in total means one per item and none for the player's own level.
  EXPECT_EQ(StepsOf(action.GetSequence(), eCommandType::PlayOneShotEffect), 2);
  int sounds = 0;
  for (size_t i = 0; i < action.GetSequence().GetStepCount(); ++i) {
    const auto* sound = dynamic_cast<const CCmdPlaySE*>(action.GetSequence().GetStep(i));
    sounds += sound != nullptr && sound->GetId() == 59 ? 1 : 0;
  }
  EXPECT_EQ(sounds, 2);
  ASSERT_TRUE(RunActions());
  player.equipment_ = {};
}

// The player's equipment event hears of each grown item, its category and
// type written first; a partner's items tell no event.
TEST_F(EquipLevelUpTest, ThePlayersGrownItemQueuesHisEquipmentEvent) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& partner = Place(eActorCategory::Friend, 1, 2);
  std::unique_ptr<CEquipImpl> weapon = GrownItem(player, eItemCategory::Weapon, eEquipSlot::Weapon);
  std::unique_ptr<CEquipImpl> shield = GrownItem(partner, eItemCategory::Shield, eEquipSlot::Shield);
  ASSERT_TRUE(weapon && shield);
  // The partner gets an event too, so its absence from the queue shows that his item was passed
  // over, not that he had nothing to call.
  for (CActor* who : {&player, &partner}) {
    auto* event = new EventInfo();
    event->type = static_cast<int32_t>(eEventType::CallScript);
    who->SetEvent(static_cast<int>(ObjectEventMode::EquipLevelUp), event);
  }
  EXPECT_TRUE(CActionManager::GetInstance()->AddAction(std::make_unique<CLevelUpAction>(&player, 0)));
  std::vector<const CEventAction*> events;
  const CActionManager* actions = CActionManager::GetInstance();
  // The queue is searched before RunActions, while the event action is still waiting in it.
  for (size_t i = 0; i < actions->GetQueueSize(); ++i) {
    if (const auto* run = dynamic_cast<const CEventAction*>(actions->GetQueued(i))) events.push_back(run);
  }
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]->GetActor(), &player);
  // Only the event's type was set above, so the category and item type found here were written by
  // the settlement; 1 is the type GrownItem creates.
  EXPECT_EQ(events[0]->GetEvent()->GetInfo().itemCategory, static_cast<int32_t>(eItemCategory::Weapon));
  EXPECT_EQ(events[0]->GetEvent()->GetInfo().itemType, 1);
  ASSERT_TRUE(RunActions());
  player.equipment_ = {};
  partner.equipment_ = {};
}

// The player's own level setter: base max HP moves by the record's HP bonus
// per level (HP follows a gain), experience is kept inside the new level.
TEST_F(LevelUpActionTest, ThePlayersLevelSetterMovesHitPointsByTheBonusAndKeepsExperienceInTheLevel) {
  std::vector<std::string> chunks(ActorTypeCount, "Status = nil");
  // Index 2 matches the type passed to Place below. The bonus pair is the lowest and highest gain
  // per level, and hp is the base at level 1.
  chunks[2] = "Status = { fullname = 'Wren', player = { { name = 'Wren', hp = 30, hp_bonus = { 2, 4 } } } }";
  ActorStatusTable::Instance().Clear();
  ASSERT_TRUE(LoadActorStatusChunks(*scripts_, chunks));
  CActor& player = Place(eActorCategory::Player, 2, 2, 2);
  struct Case {
    const char* name;
    int from;
    int to;
    int level;            // the level kept
    int64_t baseLow;      // base max HP after, lowest and highest
    int64_t baseHigh;
    bool hpFollows;       // HP grew by the base's gain
    uint64_t exp;         // experience after
  };
  // Three levels at 2 to 4 each move a base of 100 by 6 to 12, giving 106 to 112 going up and 88
  // to 94 going down. Experience starts at 0: a rise lifts it to the new level's threshold, a fall
  // sets it to the last point before the next level, and an unchanged level leaves it at 0.
  const Case cases[] = {
      {"three levels up", 5, 8, 8, 106, 112, true, ExpForLevel(8)},
      {"three levels down", 8, 5, 5, 88, 94, false, ExpForLevel(6) - 1},
      {"the same level", 5, 5, 5, 100, 100, false, 0},
      {"down to level 1: the curve's value", 5, 1, 1, 30, 30, false, ExpForLevel(2) - 1},
      {"past the top", 5, 200000000, 99999999, 101, 999999999, true, ExpForLevel(99999999)},
  };
  // The bonus is rolled, so each row checks a range under several seeds. Seeding again per row
  // keeps its rolls independent of the rows before.
  for (uint32_t seed : {1u, 2u, 3u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      GameRandom::Instance().setSeed(seed);
      // All rows share one player, so every value the setter touches is put back first; maxHp_ is
      // recalculated from the base before HP is set.
      player.level_ = c.from;
      player.exp_ = 0;
      player.baseMaxHp_ = 100;
      player.RecalcMaxHp();
      player.hp_ = 50;
      player.GetController()->SetLevel(c.to);
      EXPECT_EQ(player.level_, c.level);
      EXPECT_GE(player.baseMaxHp_, c.baseLow);
      EXPECT_LE(player.baseMaxHp_, c.baseHigh);
      // A gain to 106 takes HP from 50 to 56. A fall leaves it at 50 unless the new maximum is
      // lower, as can happen at level 1 with a base of 30.
      const int64_t hp = c.hpFollows ? 50 + player.baseMaxHp_ - 100 : 50;
      EXPECT_EQ(player.hp_, std::min<int64_t>(hp, player.maxHp_));
      EXPECT_EQ(player.exp_, c.exp);
    }
  }
}

}  // namespace
}  // namespace orrin::test
