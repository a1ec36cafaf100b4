// Food: the satiety step, the bake and spoil chains, prices, throwing, and the
// food kinds eaten through Use on the life tests' floor (the player at (1, 1),
// partners beside him). Every sequence a food queues is played out before the
// state and the log are read.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/commandcontroller.h"
#include "game/actor/actor.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/equipimpl.h"
#include "game/item/foodimpl.h"
#include "game/item/foodkinds.h"
#include "game/item/inventory.h"
#include "game/item/itemservices.h"
#include "game/item/itemthrow.h"
#include "game/item/orbdata.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "support/battle_fixture.h"
#include "support/condition_floor.h"
#include "support/condition_support.h"
#include "support/item_database_chunks.h"
#include "support/life_actions.h"

namespace {

using orrin::test::SetCondition;
using FoodKind = eFoodType;
using Cond = eConditionType;

// The item manager and the factory take the category as a plain int, so the cast is made once
// here.
constexpr int kFood = static_cast<int>(eItemCategory::Food);

// Tests create foods through CDungeonItemManager, let them queue steps on a CCommandController,
// play those steps to the end and then compare actor state and log lines. Several tests call
// TearDown and SetUp themselves between rows, so both must be able to run more than once on one
// fixture object.
class FoodTest : public orrin::test::LifeActionTest {
 protected:
  // The base SetUp comes first because the lines below use its map, texts and game. The player is
  // placed last, after the friends are cleared, so each test starts with him alone on the friendly
  // side.
  void SetUp() override {
    LifeActionTest::SetUp();
    std::vector<std::string> chunks = orrin::test::EmptyItemDescChunks();
    // Every orb counts when worn; food 1 (BigOhagi) has a priced description with an orb.
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    // The chunk index is the item category: 8 for orbs and 3 for food. Lua tables start at 1, so
    // Desc[2] describes food 1, and the loop to 137 above covers orb types 0 to 136.
    chunks[3] += "Desc[2] = { order = 7, buy = 101, sell = 41, orbs = { { eOrbType.SmallEater, rate = 90 } } }\n";
    // The flag outlives a TearDown and SetUp made inside a test, so the database is loaded once
    // per fixture object. A test that frees the database therefore can't count on another SetUp to
    // bring it back.
    if (!databaseLoaded_) {
      databaseLoaded_ = database_.load(chunks);
      ASSERT_TRUE(databaseLoaded_);
    }
    CDungeonItemManager::GetInstance()->Clear();
    CActionManager::GetInstance();  // the game's, there for the level changes foods queue
    ItemServices::getInstance().gameData = &game;
    // Each effect gets a short text of its own, so a test can tell from the log which branch ran
    // and, through {1}, with what amount. Changing a text here means changing the strings the
    // tests look for.
    ASSERT_NO_FATAL_FAILURE(texts_.set({
        {"const_g_pszHealMessage_0", "{0} healed {1}"},
        {"const_g_pszHealMessage_1", "vitality {1}"},
        {"const_g_pszHealMessage_2", "fills {1}"},
        {"const_g_pszHealMessage_3", "stomach grows {1}"},
        {"const_g_pszHealMessage_4", "havrel eats {1}"},
        {"const_g_pszHealMessage_5", "power grows {1}"},
        {"const_g_pszHealMessage_6", "power refilled"},
        {"const_g_pszFoodMessage_0", "full"},
        {"const_g_pszFoodMessage_1", "less hungry"},
        {"const_g_pszJunkWaffleMessage_0", "bad: power"},
        {"const_g_pszJunkWaffleMessage_1", "bad: level"},
        {"const_g_pszJunkWaffleMessage_2", "bad: hp"},
        {"const_g_pszJunkWaffleMessage_3", "junk: nothing"},
        {"const_g_pszMockWaffleMessage_0", "mild: power"},
        {"const_g_pszMockWaffleMessage_1", "mild: level"},
        {"const_g_pszMockWaffleMessage_2", "bad: trip"},
        {"const_g_pszMockWaffleMessage_3", "bad: confusion"},
        {"const_g_pszMockWaffleMessage_4", "bad: slow"},
        {"const_g_pszMockWaffleMessage_5", "mock: nothing"},
        {"const_g_pszDamageMessage_4", "power -{1}"},
        {"const_g_pszSpecialOhagiMessage_0", "hint one"},
        {"const_g_pszSpecialOhagiMessage_1", "hint two"},
        {"const_g_pszSpecialOhagiMessage_2", "sharpened"},
        {"const_g_pszSpecialOhagiMessage_3", "nothing left"},
        {"const_g_pszLevelUpMessage_0", "{0} at level {1}"},
        {"const_g_pszHealMessage_7", "{0} feels better"},
        {"const_g_pszBookOfLightMessage_0", "the floor lights up"},
        {"const_g_pszGoldenLeafSweetMessage_0", "golden leaf"},
        {"const_g_pszForgettingTrapMessage_0", "forgot"},
        {"const_g_pszForgettingTrapMessage_1", "remembered"},
    }));
    // A fixed seed gives tests that don't seed for themselves the same draws on each run.
    GameRandom::Instance().setSeed(11);
    map.GetFriends().clear();
    player = &Place(eActorCategory::Player, 1, 1);
  }
  // ItemServices lets go of the game before the base fixture is torn down, and the item manager is
  // emptied last. Item and actor pointers taken before this call must not be used after it.
  void TearDown() override {
    ItemServices::getInstance().gameData = nullptr;
    LifeActionTest::TearDown();
    CDungeonItemManager::GetInstance()->Clear();
  }

  // The item belongs to CDungeonItemManager, and callers only borrow it until the manager is
  // cleared. A failed cast records a failure but still returns null, so a caller that goes on must
  // check the pointer, as Eat does.
  CFoodImpl* Food(FoodKind type) {
    auto* food = dynamic_cast<CFoodImpl*>(CDungeonItemManager::GetInstance()->CreateItem(kFood, static_cast<int>(type)));
    EXPECT_NE(food, nullptr) << static_cast<int>(type);
    return food;
  }
  // The food eaten by the actor, its sequence played out (with the actions it queued).
  void Eat(FoodKind type, CActor& eater) {
    CFoodImpl* food = Food(type);
    ASSERT_NE(food, nullptr);
    CCommandController sequence;
    // Use only adds steps to the sequence. Most effects show up once Play has run them, so nothing
    // is read in between.
    food->Use(sequence, &eater, nullptr, 0.0f);
    Play(sequence);
  }
  // The cap of 2000 frames turns a sequence that never ends into a failure instead of a hang.
  // Actions queued by the steps run afterwards. The ASSERTs here leave only this function, which
  // is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
  static void Play(CCommandController& sequence) {
    sequence.Start();
    for (int frame = 0; frame < 2000 && !sequence.IsFinished(); ++frame) sequence.Update(kFrame);
    ASSERT_TRUE(sequence.IsFinished());
    ASSERT_TRUE(RunActions());
  }
  // A worn weapon (type 1) with an orb of the type; the orb is handed back.
  OrbData* Wear(CActor& actor, eOrbType orb) {
    IItemImpl* weapon = actor.inventory_->Append(CDungeonItemManager::GetInstance()->CreateItem(0, 1));
    EXPECT_NE(weapon, nullptr);
    // The orb is on the weapon before it is equipped, so Equip already sees it. The new orb is the
    // last in the list, which makes back() the right one even if the weapon came with orbs of its
    // own.
    weapon->AppendOrb(CreateOrbData(static_cast<int32_t>(orb)));
    actor.Equip(static_cast<int>(eEquipSlot::Weapon), weapon, true);
    return weapon->GetOrbs().back().get();
  }
  // Writes both fields directly, with no clamping, so a test can start from the exact pair it
  // names. The fields are eight bits wide, which is enough for the limit of 200 tested below.
  static void Satiety(CActor& actor, int cur, int max) {
    actor.maxSatiety_ = static_cast<uint8_t>(max);
    actor.satiety_ = static_cast<uint8_t>(cur);
  }
  // Compares whole lines, so "power -1" does not also count "power -10".
  static int Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
  // The log lines among the texts.
  static std::vector<std::string> LinesAmong(const std::set<std::string>& texts) {
    // Log order is kept, so comparing the result with a vector checks the sequence of messages as
    // well as their presence.
    std::vector<std::string> out;
    for (const std::string& line : LogLines()) {
      if (texts.count(line) != 0) out.push_back(line);
    }
    return out;
  }

  orrin::test::LoadedItemDatabase database_;
  bool databaseLoaded_ = false;
  // Set again by each SetUp. A test that rebuilds the floor must read it afresh and place its
  // other actors again.
  CActor* player = nullptr;
};

// ---- the satiety step ----

TEST_F(FoodTest, FeedSatietyFillsTheStomachAndRaisesItsMaximumByTheTable) {
  // Only these lines are compared. Other messages a meal may log are filtered out and don't
  // disturb the expected lists.
  const std::set<std::string> satietyLines = {"fills 50", "fills 60", "fills 25", "stomach grows 2",
                                              "stomach grows 5", "full", "less hungry"};
  // cur and max are the satiety before the meal, wantCur and wantMax the satiety after it. An
  // edacity of 0 means that no orb is worn, and fed is the value FeedSatiety must return.
  struct Case {
    const char* what;
    FoodKind type;
    int cur, max, edacity;
    int wantCur, wantMax;
    bool fed;
    std::vector<std::string> lines;
  };
  // The log names the gain before it is cut: from 60 of 100 an Ohagi logs "fills 50" although only
  // 40 fit. With an orb of 10 the same food gives 60, so 30 becomes 90. A JumboOhagi raises the
  // maximum from 100 to 105 and fills up to it, with or without the orb.
  const Case cases[] = {
      {"a full stomach grows", FoodKind::Ohagi, 100, 100, 0, 102, 102, true, {"stomach grows 2"}},
      {"a gain past the maximum is cut", FoodKind::Ohagi, 60, 100, 0, 100, 100, true, {"fills 50", "full"}},
      {"a gain below the maximum", FoodKind::Ohagi, 10, 100, 0, 60, 100, true, {"fills 50", "less hungry"}},
      {"fill-up food fills and grows", FoodKind::JumboOhagi, 30, 100, 0, 105, 105, true, {"stomach grows 5", "full"}},
      {"nothing past 200", FoodKind::Ohagi, 200, 200, 0, 200, 200, false, {}},
      {"no maximum gain at full", FoodKind::MockOhagi, 100, 100, 0, 100, 100, false, {}},
      {"the orb adds to a gain", FoodKind::Ohagi, 30, 100, 10, 90, 100, true, {"fills 60", "less hungry"}},
      {"the orb leaves fill-up food alone", FoodKind::JumboOhagi, 30, 100, 10, 105, 105, true, {"stomach grows 5", "full"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.edacity > 0) {
      auto* orb = dynamic_cast<ValueOrb*>(Wear(*player, eOrbType::Edacity));
      ASSERT_NE(orb, nullptr);
      // The value is set after the weapon was equipped, so the rows with an orb hold only if the
      // value is read when the food is eaten.
      orb->value = static_cast<uint32_t>(c.edacity);
    }
    Satiety(*player, c.cur, c.max);
    CFoodImpl* food = Food(c.type);
    CCommandController sequence;
    // The return value is known at once, but satiety and log are checked only after the queued
    // steps have played.
    EXPECT_EQ(food->FeedSatiety(sequence, player, 0.0f), c.fed);
    Play(sequence);
    EXPECT_EQ(player->satiety_, c.wantCur);
    EXPECT_EQ(player->maxSatiety_, c.wantMax);
    EXPECT_EQ(LinesAmong(satietyLines), c.lines);
  }
}

TEST_F(FoodTest, OnlyThePlayerHasSatiety) {
  for (eActorCategory category : {eActorCategory::Friend, eActorCategory::Enemy}) {
    // Both rounds share one floor, so the friend goes to (2, 1) and the enemy to (2, 2).
    CActor& eater = Place(category, 2, category == eActorCategory::Friend ? 1 : 2);
    Satiety(eater, 40, 100);
    CCommandController sequence;
    EXPECT_FALSE(Food(FoodKind::Ohagi)->FeedSatiety(sequence, &eater, 0.0f));
    // Besides returning false, the call must not queue a step; otherwise the satiety could still
    // change later, when the sequence plays.
    EXPECT_EQ(sequence.GetStepCount(), 0u);
    EXPECT_EQ(eater.satiety_, 40);
    EXPECT_EQ(eater.maxSatiety_, 100);
  }
}

// ---- the tables, prices and the factory ----

TEST_F(FoodTest, BakingAndSpoilingFollowTheChains) {
  // The numbers are food types, and -1 marks the end of a chain. Ohagi bakes to 10 and then to 12,
  // where baking stops; it spoils to 4 and then to 6, where spoiling stops. A baked food can't
  // spoil, but a burnt one spoils to 4.
  struct Case {
    FoodKind type;
    int baked, spoiled;
  };
  for (const Case& c : {Case{FoodKind::Ohagi, 10, 4}, Case{FoodKind::BakedOhagi, 12, -1}, Case{FoodKind::BurntOhagi, -1, 4},
                        Case{FoodKind::MockOhagi, 10, 6}, Case{FoodKind::JunkOhagi, 10, -1}, Case{FoodKind::Siroonoire, 61, 59}}) {
    CFoodImpl* food = Food(c.type);
    EXPECT_EQ(food->GetBakedType(), c.baked) << static_cast<int>(c.type);
    EXPECT_EQ(food->IsBakeable(), c.baked >= 0) << static_cast<int>(c.type);
    EXPECT_EQ(food->GetSpoiledType(), c.spoiled) << static_cast<int>(c.type);
  }

  // Through the bag: BakedOhagi burns, BurntOhagi stays; Ohagi spoils twice, then never.
  CInventory& bag = *player->inventory_;
  IItemImpl* baked = bag.Append(Food(FoodKind::BakedOhagi));
  ASSERT_TRUE(bag.BakeItem(baked));
  // Baking puts a new item into the slot, so the old pointer is dropped and the slot is read
  // again. Index 0 is right because the bag was empty before the append.
  IItemImpl* burnt = bag.GetAt(0);
  EXPECT_EQ(burnt->type_, static_cast<int>(FoodKind::BurntOhagi));
  EXPECT_NE(dynamic_cast<BurntFood*>(burnt), nullptr) << "the new food is of its own kind";
  EXPECT_FALSE(bag.BakeItem(burnt));

  IItemImpl* fresh = bag.Append(Food(FoodKind::Ohagi));
  ASSERT_TRUE(bag.SpoilFood(fresh));
  // The cast shows that spoiling makes an object of another class and doesn't merely change the
  // type number of the old one.
  EXPECT_NE(dynamic_cast<MockFood*>(bag.GetAt(1)), nullptr);
  ASSERT_TRUE(bag.SpoilFood(bag.GetAt(1)));
  IItemImpl* junk = bag.GetAt(1);
  EXPECT_EQ(junk->type_, static_cast<int>(FoodKind::JunkOhagi));
  EXPECT_FALSE(bag.SpoilFood(junk));
  // A refused change must leave the very same object in its slot, not an equal copy.
  EXPECT_EQ(bag.GetAt(1), junk);
}

TEST_F(FoodTest, PricesSortOrderAndOrbsComeFromTheDescription) {
  CFoodImpl* priced = Food(FoodKind::BigOhagi);
  EXPECT_EQ(priced->GetBuyPrice(), 101);
  EXPECT_EQ(priced->GetSellPrice(), 41);
  EXPECT_EQ(priced->GetSortOrder(), 7u);
  ASSERT_EQ(priced->GetOrbs().size(), 1u);
  EXPECT_EQ(priced->GetOrbs()[0]->GetType(), static_cast<int>(eOrbType::SmallEater));
  priced->flags_ |= ItemStateFlags::Cursed;
  EXPECT_EQ(priced->GetBuyPrice(), 50) << "halved, losing the odd half";
  EXPECT_EQ(priced->GetSellPrice(), 20);
  // Plain assignment drops the Cursed flag set above, so the price starts from the full 101 again
  // and the blessing adds 1000.
  priced->flags_ = ItemStateFlags::Blessed;
  EXPECT_EQ(priced->GetBuyPrice(), 1101);

  // Without a description (the database gone): prices and sort order 0.
  CFoodImpl* bare = Food(FoodKind::MockWaffle);
  // The food was made while the database still existed; its prices turn to 0 afterwards, so they
  // are looked up on each call and not stored in the item. LoadDesc still reports success and
  // leaves the orbs empty.
  FreeItemDatabase();
  EXPECT_EQ(bare->GetBuyPrice(), 0);
  EXPECT_EQ(bare->GetSellPrice(), 0);
  EXPECT_EQ(bare->GetSortOrder(), 0u);
  EXPECT_TRUE(bare->LoadDesc());
  EXPECT_TRUE(bare->GetOrbs().empty());

  EXPECT_EQ(GetFoodGroup(static_cast<int16_t>(FoodKind::MaitakeCookie)), CFoodImpl::kWaffles);
  // Food types run from 0 to 63, so 64 is the first without a group. GetRow is tried at both ends
  // in the same way, just below 0 and at kTypeCount.
  EXPECT_EQ(GetFoodGroup(64), -1);
  EXPECT_EQ(CFoodImpl::GetRow(-1), nullptr);
  EXPECT_EQ(CFoodImpl::GetRow(CFoodImpl::kTypeCount), nullptr);
}

// ---- throwing ----

TEST_F(FoodTest, ThrownFoodHitsByItsKind) {
  const int calvesse = ActorTypeNamed("Calvesse");
  const int gandrel = ActorTypeNamed("Gandrel");
  const int havrel = ActorTypeNamed("Havrel");
  ASSERT_GE(calvesse, 0);
  // damageApplies is what CalcThrowDamage must return. When it is false the food acts through
  // OnThrowHit instead, and dies and healed describe what that call does.
  struct Case {
    const char* what;
    FoodKind type;
    int targetType;  // -1: the floor's plain enemy
    bool undying, cursed;
    bool damageApplies, forced;
    bool dies, healed;
  };
  // The rows turn on three things: the kind of food, the type of the target and whether the target
  // can die. An Ohagi fells a Calvesse, but with InvalidDeath set the same throw falls back to
  // ordinary damage, and a Waffle does so against any Calvesse.
  const Case cases[] = {
      {"a rice cake fells a Calvesse", FoodKind::Ohagi, calvesse, false, false, false, true, true, false},
      {"an undying Calvesse takes the throw", FoodKind::Ohagi, calvesse, true, false, true, false, false, false},
      {"a waffle is no rice cake", FoodKind::Waffle, calvesse, false, false, true, false, false, false},
      {"a cursed food deals 1", FoodKind::Waffle, -1, false, true, true, false, false, false},
      {"the bun fells anything that can die", FoodKind::BlackWhiteBun, -1, false, false, false, true, true, false},
      {"but not the undying", FoodKind::BlackWhiteBun, -1, true, false, true, false, false, false},
      {"sushi is a rice cake that spares a Calvesse", FoodKind::KappaZushi, calvesse, false, false, false, true, false, false},
      {"sushi heals a Gandrel", FoodKind::KappaZushi, gandrel, false, false, false, true, false, true},
      {"a Havrel eats the dumpling", FoodKind::EarthDumpling, havrel, false, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    CActor& target = Place(eActorCategory::Enemy, 3, 1);
    if (c.targetType >= 0) target.actorType_ = static_cast<uint16_t>(c.targetType);
    // stableFlags_ holds one bit for each eStableState value, so the enum value is the shift and
    // not the mask.
    if (c.undying) target.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidDeath);
    // A low start makes a heal visible: the last check of the loop takes HP equal to the maximum
    // as healed.
    target.hp_ = 10;
    CFoodImpl* food = Food(c.type);
    if (c.cursed) food->flags_ |= ItemStateFlags::Cursed;
    orrin::test::ScriptedBattleRandom draws;
    // Low rolls hit: a later test shows 99 missing against 95. Zeros keep chance out of these
    // rows.
    draws.answers = {0, 0, 0, 0, 0, 0, 0, 0};
    ItemThrowHit hit;
    hit.thrower = player;
    hit.target = &target;
    hit.random = &draws;
    EXPECT_EQ(food->CalcThrowDamage(hit), c.damageApplies);
    EXPECT_TRUE(hit.hit);
    if (c.cursed) {
      EXPECT_EQ(hit.damage, 1);
    }
    if (!c.damageApplies) {
      EXPECT_EQ(hit.damage, 0);
      CCommandController sequence;
      food->OnThrowHit(sequence, player, &target, 0, 0.0f);
      sequence.Start();
      // The frames are stepped here and not through Play, so RunActions is not called before the
      // list of deaths is read.
      for (int frame = 0; frame < 600 && !sequence.IsFinished(); ++frame) sequence.Update(kFrame);
      const auto& deaths = turns->GetRunner().GetDeaths();
      ASSERT_EQ(deaths.size(), c.dies ? 1u : 0u);
      if (c.dies) {
        EXPECT_EQ(deaths[0].victim, &target);
        EXPECT_EQ(deaths[0].killer, player);
        EXPECT_EQ(deaths[0].attackType, static_cast<int>(eAttackType::Item));
        // Only two rows kill. The Ohagi must report skill 388 and the BlackWhiteBun 405, so the
        // death record tells which food did it.
        EXPECT_EQ(deaths[0].skillId, c.type == FoodKind::Ohagi ? 388 : 405);
      }
      EXPECT_EQ(target.hp_ == target.maxHp_, c.healed) << target.hp_;
    }
  }
}

// Without a turn to take the death the rice cake's victim stays as it was:
// no damage motion for a kill that never comes.
TEST_F(FoodTest, AThrownKillNeedsATurnToTakeIt) {
  const int calvesse = ActorTypeNamed("Calvesse");
  ASSERT_GE(calvesse, 0);
  CActor& target = Place(eActorCategory::Enemy, 3, 1);
  target.actorType_ = static_cast<uint16_t>(calvesse);
  TurnManager::DestroyInstance();
  // DestroyInstance leaves the fixture's own pointer behind, so it is cleared to keep later code
  // from following it.
  turns = nullptr;
  CCommandController sequence;
  Food(FoodKind::Ohagi)->OnThrowHit(sequence, player, &target, 0, 0.0f);
  EXPECT_EQ(sequence.GetStepCount(), 0u);
  EXPECT_TRUE(target.IsAlive());
}

// A Havrel eats the dumplings: healed through the heal path, its power up by
// what it gained (capped by its maximum), which the line reports.
TEST_F(FoodTest, AHavrelEatingDumplingsLogsThePowerGained) {
  const int havrel = ActorTypeNamed("Havrel");
  ASSERT_GE(havrel, 0);
  CActor& target = Place(eActorCategory::Enemy, 3, 1);
  target.actorType_ = static_cast<uint16_t>(havrel);
  target.hp_ = 1;
  target.maxPower_ = 4;
  // With power at 2 of 4 there is room for 2 only, so five dumplings must log a gain of 2 and not
  // 5.
  target.power_ = 2;
  // Called directly and without a sequence, so HP, power and log can be checked at once.
  EarthDumpling::EatDumplings(player, &target, 419, 5);
  EXPECT_EQ(target.hp_, target.maxHp_);
  EXPECT_EQ(target.power_, 4);
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(Count(lines, "havrel eats 2"), 1);
  // Five dumplings heal 100% of the maximum; the line names the HP restored.
  EXPECT_EQ(Count(lines, target.GetLogName() + " healed " + std::to_string(target.maxHp_ - 1)), 1);
}

TEST_F(FoodTest, TheBaseThrowLeavesDrugsAndTagsHarmlessUnlessCursed) {
  CActor& target = Place(eActorCategory::Enemy, 3, 1);
  for (eItemCategory category : {eItemCategory::Drug, eItemCategory::Tag}) {
    IItemImpl item;
    // A new item has no category until Init, and the result of the throw depends on that category.
    ASSERT_TRUE(item.Init(static_cast<int>(category), 1));
    orrin::test::ScriptedBattleRandom draws;
    ItemThrowHit hit;
    hit.thrower = player;
    hit.target = &target;
    hit.random = &draws;
    EXPECT_FALSE(item.CalcThrowDamage(hit));
    EXPECT_EQ(hit.damage, 0);
    // The same item and the same hit are used again, so the flag is the only thing that changes
    // the result from 0 to 1.
    item.flags_ |= ItemStateFlags::Cursed;
    EXPECT_TRUE(item.CalcThrowDamage(hit));
    EXPECT_EQ(hit.damage, 1);
  }
  // A miss is a miss: a roll of 99 against 95.
  IItemImpl plain;
  ASSERT_TRUE(plain.Init(static_cast<int>(eItemCategory::Other), 0));
  orrin::test::ScriptedBattleRandom draws;
  draws.answers = {99};
  ItemThrowHit hit;
  hit.thrower = player;
  hit.target = &target;
  hit.random = &draws;
  // The return value doesn't matter here; the miss is reported through hit.hit.
  plain.CalcThrowDamage(hit);
  EXPECT_FALSE(hit.hit);
}

// ---- the bad foods ----

TEST_F(FoodTest, BurntFoodAppliesUpToThreeDifferentBadEffects) {
  // The first three texts come from the junk table and the last three from the mock table, because
  // burnt food draws from both groups.
  const std::set<std::string> bad = {"bad: power", "bad: level", "bad: hp", "bad: trip", "bad: confusion", "bad: slow"};
  // No candidate: power 1, level 1, HP 1 and guarded.
  player->power_ = 1;
  player->level_ = 1;
  player->hp_ = 1;
  // The guard rules out tripping, confusion and slowness. Power, level and HP at 1 rule out the
  // three losses, so nothing is left to draw.
  SetCondition(*player, Cond::MightyGuard, true);
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::BurntOhagi, *player));
  EXPECT_TRUE(LinesAmong(bad).empty());
  EXPECT_EQ(player->hp_, 1);

  // One candidate: only the HP cut is left.
  MessageLog::getInstance().Clear();
  // Power, level and guard carry over from the meal before, so raising HP alone opens exactly one
  // candidate.
  player->hp_ = 50;
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::BurntOhagi, *player));
  EXPECT_EQ(LinesAmong(bad), std::vector<std::string>{"bad: hp"});
  EXPECT_EQ(player->hp_, 1);

  // Six candidates: three different ones, whatever the draws.
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    // A fresh player has no guard. With power 10, level 5 and HP 50 each of the six effects is
    // possible again.
    TearDown();
    SetUp();
    GameRandom::Instance().setSeed(seed);
    player->power_ = player->maxPower_ = 10;
    player->level_ = 5;
    player->hp_ = 50;
    ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::BurntOhagi, *player));
    const std::vector<std::string> lines = LinesAmong(bad);
    EXPECT_EQ(lines.size(), 3u) << seed;
    // Three lines alone could hold a repeat; a set of the same size shows that they all differ.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 3u) << seed;
  }
}

// Level 1 and HP 1 rule out the other two losses, so the power loss is certain without choosing a
// seed.
TEST_F(FoodTest, JunkFoodTakesItsToll) {
  // Power 4 drops to 1; power 9 loses 3.
  for (const auto& [power, left] : {std::pair{4, 1}, std::pair{9, 6}}) {
    TearDown();
    SetUp();
    player->power_ = player->maxPower_ = static_cast<uint8_t>(power);
    player->level_ = 1;
    player->hp_ = 1;
    ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::JunkOhagi, *player));
    EXPECT_EQ(player->power_, left);
    // Both rows lose 3, from 4 to 1 and from 9 to 6, and the log must name the amount taken, not
    // the power left.
    EXPECT_EQ(Count(LogLines(), "power -" + std::to_string(power - left)), 1);
  }
}

// One candidate left each time: the level loss (HP 1), or the HP cut, which
// leaves 1 HP even where HP - 1 is no exact float.
TEST_F(FoodTest, JunkFoodCutsLevelsOrHpDownToOne) {
  player->power_ = player->maxPower_ = 1;
  player->level_ = 5;
  player->hp_ = 1;
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::JunkOhagi, *player));
  // The junk loss is three levels, from 5 to 2, where the mild one of mock food takes a single
  // level.
  EXPECT_EQ(player->level_, 2);
  EXPECT_EQ(Count(LogLines(), "bad: level"), 1);

  // Near a billion, neighbouring floats are 64 apart. A cut of 999,999,998 would round to
  // 1,000,000,000, more than the HP there is, and kill the player.
  for (int32_t hp : {50, 999'999'999}) {
    SCOPED_TRACE(hp);
    TearDown();
    SetUp();
    player->power_ = player->maxPower_ = 1;
    player->level_ = 1;
    player->maxHp_ = player->hp_ = hp;
    ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::JunkOhagi, *player));
    EXPECT_EQ(Count(LogLines(), "bad: hp"), 1);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_GE(player->hp_, 1);
    // The bound allows for rounding: the next float below the exact cut is 999,999,936, which
    // would leave 63 HP.
    EXPECT_LT(player->hp_, 100);
  }
}

// The level loss waits for the eating to reach it, and never touches a boss
// or an actor whose level is locked.
TEST_F(FoodTest, TheLevelLossComesAsTheEatingPlaysAndSparesTheLockedLevels) {
  struct Case {
    const char* what;
    eActorCategory category;
    bool locked;
    int level;  // after eating
  };
  const Case cases[] = {
      {"the player", eActorCategory::Player, false, 2},
      {"a locked player", eActorCategory::Player, true, 5},
      {"a boss", eActorCategory::Boss, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Chosen after SetUp, because the player of the round before is gone by then.
    CActor& eater = c.category == eActorCategory::Player ? *player : Place(c.category, 3, 1);
    if (c.locked) eater.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidLevelChange);
    eater.power_ = eater.maxPower_ = 1;
    eater.level_ = 5;
    eater.hp_ = 1;  // only the level loss can be left
    CCommandController sequence;
    Food(FoodKind::JunkOhagi)->Use(sequence, &eater, nullptr, 0.0f);
    // Use may prepare steps but must not touch the action queue yet; the level may only change
    // once the steps play.
    EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u) << "nothing queued before the eating plays";
    ASSERT_NO_FATAL_FAILURE(Play(sequence));
    EXPECT_EQ(eater.level_, c.level);
    // Level 5 after the meal means that nothing was lost. The locked player and the boss then have
    // no candidate left and get "junk: nothing" instead.
    EXPECT_EQ(Count(LogLines(), "bad: level"), c.level == 5 ? 0 : 1);
    EXPECT_EQ(Count(LogLines(), "junk: nothing"), c.level == 5 ? 1 : 0);
  }
}

// Power 10, level 5 and HP 50 would leave all the losses open, so only the orb can be what keeps
// them away.
TEST_F(FoodTest, AnIronStomachOnlyTakesTheSatiety) {
  Wear(*player, eOrbType::IronStomach);
  player->power_ = player->maxPower_ = 10;
  player->level_ = 5;
  player->hp_ = 50;
  Satiety(*player, 20, 100);
  for (FoodKind type : {FoodKind::JunkOhagi, FoodKind::BurntOhagi}) ASSERT_NO_FATAL_FAILURE(Eat(type, *player));
  EXPECT_EQ(player->power_, 10);
  EXPECT_EQ(player->level_, 5);
  EXPECT_EQ(player->hp_, 50);
  // The two meals together add 50 to the starting 20, so the orb blocks the harm but not the
  // filling.
  EXPECT_EQ(player->satiety_, 70);
  // Both foods are eaten, yet the line appears once: the burnt food ends without a message of this
  // kind.
  EXPECT_EQ(Count(LogLines(), "junk: nothing"), 1);
}

TEST_F(FoodTest, MockFoodIsMild) {
  // Only the mild power loss is left: level 1, guarded.
  player->power_ = player->maxPower_ = 8;
  player->level_ = 1;
  // The guard stays on for the whole test and shuts out the conditions, so each meal below is
  // decided by power and level alone.
  SetCondition(*player, Cond::MightyGuard, true);
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::MockOhagi, *player));
  EXPECT_EQ(player->power_, 7);
  EXPECT_EQ(Count(LogLines(), "mild: power"), 1);
  EXPECT_EQ(Count(LogLines(), "power -1"), 1);
  // The mild level loss: power 1, level 5.
  MessageLog::getInstance().Clear();
  player->power_ = 1;
  player->level_ = 5;
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::MockOhagi, *player));
  // The mild loss is one level, from 5 to 4, and power at 1 keeps the power loss out of the draw.
  EXPECT_EQ(player->level_, 4);
  EXPECT_EQ(Count(LogLines(), "mild: level"), 1);
  player->level_ = 1;
  // Nothing left: power 1 too.
  player->power_ = 1;
  // Power 1, level 1 and the guard leave no candidate. A waffle is used this time, so the empty
  // case is checked on a second mock food.
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::MockWaffle, *player));
  EXPECT_EQ(Count(LogLines(), "mock: nothing"), 1);
}

// ---- the lucky pick ----

TEST_F(FoodTest, TheLuckyPicksOneTimeMessagesStaySpent) {
  // Full HP and guarded, no equipment: only the two messages can be drawn.
  SetCondition(*player, Cond::MightyGuard, true);
  // Two messages can each be drawn once, so six meals give two hints and four times "nothing
  // left", whatever the order of the draws.
  for (int i = 0; i < 6; ++i) ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::SpecialOhagi, *player));
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(Count(lines, "hint one"), 1);
  EXPECT_EQ(Count(lines, "hint two"), 1);
  EXPECT_EQ(Count(lines, "nothing left"), 4);
  // Masking with both bits and comparing with both makes the check fail if either hint was not
  // recorded.
  EXPECT_EQ(game.itemEventFlags & (GameData::kItemEventFirstHint | GameData::kItemEventSecondHint),
            GameData::kItemEventFirstHint | GameData::kItemEventSecondHint);

  // The marks belong to the game, not to the floor: another floor's parfait finds them spent.
  MessageLog::getInstance().Clear();
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::AutumnSisterParfait, *player));
  EXPECT_EQ(Count(LogLines(), "hint one"), 0);
}

TEST_F(FoodTest, TheLuckyPickRestoresOrSharpens) {
  // Hints spent, no guard: restoration or, with a weapon below its limit, sharpening.
  game.itemEventFlags |= GameData::kItemEventFirstHint | GameData::kItemEventSecondHint;
  player->hp_ = 30;
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::SpecialOhagi, *player));
  // Without a weapon the restoration is the only pick left. It fills HP and also grants
  // MightyGuard.
  EXPECT_EQ(player->hp_, player->maxHp_);
  EXPECT_TRUE(player->HasCondition(Cond::MightyGuard));

  SetCondition(*player, Cond::MightyGuard, true);
  auto* booster = dynamic_cast<ValueOrb*>(Wear(*player, eOrbType::LimitBooster));
  ASSERT_NE(booster, nullptr);
  booster->value = 5;
  auto* equip = dynamic_cast<CEquipImpl*>(player->GetEquipment(eEquipSlot::Weapon));
  ASSERT_NE(equip, nullptr);
  // Sharpening is offered only below the weapon's limit. The booster's 5 has to lift that limit
  // above 0, or the meal below would find nothing to do.
  ASSERT_GT(equip->GetMaxAug(), 0);
  player->hp_ = player->maxHp_;  // full and guarded: no restoration, only the sharpening
  // The value is read before eating, so the test asks for one step up and not for a fixed number.
  const int32_t aug = equip->aug_;
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::SpecialOhagi, *player));
  EXPECT_EQ(equip->aug_, aug + 1);
  EXPECT_EQ(Count(LogLines(), "sharpened"), 1);
}

// ---- partner foods ----

// The partners in reach: in the eater's room (widened by a cell), or next to him outside one.
TEST_F(FoodTest, ThePlayerSharesAPartnerFoodWithTheLivePartnersInReach) {
  CActor& beside = Place(eActorCategory::Friend, 2, 1);
  CActor& dead = Place(eActorCategory::Friend, 1, 2);
  CActor& hidden = Place(eActorCategory::Friend, 2, 2);
  CActor& far = Place(eActorCategory::Friend, 9, 3);  // outside the room
  // All start at 10 HP before dead is set to 0, so any heal shows as a change. The dead and the
  // hidden partner stand next to the player, which leaves their state as the only reason to pass
  // them over.
  for (CActor* actor : {player, &beside, &dead, &hidden, &far}) actor->hp_ = 10;
  dead.hp_ = 0;
  hidden.stateFlags_ |= ActorState::Hidden;

  // An eclair heals a quarter of the maximum, once each.
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::Eclair, *player));
  // A quarter of 100 on top of 10 gives 35; a second heal of the same actor would give 60.
  EXPECT_EQ(player->hp_, 35);
  EXPECT_EQ(beside.hp_, 35);
  EXPECT_EQ(dead.hp_, 0);
  EXPECT_EQ(hidden.hp_, 10);
  EXPECT_EQ(far.hp_, 10);

  // Eaten by a partner, only the partner gets it.
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::FieryWaffle, beside));
  EXPECT_TRUE(beside.HasCondition(Cond::Quick));
  EXPECT_FALSE(player->HasCondition(Cond::Quick));
}

// In a room the reach is the room; down a corridor only the neighbours.
TEST_F(FoodTest, APartnerFoodReachesAcrossTheRoomButNotDownACorridor) {
  // Three cells from the player but in the same room, so a test for neighbours alone would leave
  // this partner out.
  CActor& acrossTheRoom = Place(eActorCategory::Friend, 4, 1);
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::FieryWaffle, *player));
  EXPECT_TRUE(acrossTheRoom.HasCondition(Cond::Quick));

  TearDown();
  SetUp();
  ASSERT_TRUE(map.SetGameObjCell(8, 2, player));
  // Two cells away along the corridor, one more than a neighbour. The player must still get Quick
  // below, which shows that the food worked and only the reach fell short.
  CActor& downTheCorridor = Place(eActorCategory::Friend, 10, 2);
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::FieryWaffle, *player));
  EXPECT_TRUE(player->HasCondition(Cond::Quick));
  EXPECT_FALSE(downTheCorridor.HasCondition(Cond::Quick));
}

TEST_F(FoodTest, PartnerFoodsGiveTheirConditions) {
  struct Case {
    FoodKind type;
    std::vector<Cond> conditions;
  };
  for (const Case& c : {Case{FoodKind::BombOhagi, {Cond::Hardening}}, Case{FoodKind::KnifeChocolat, {Cond::Strengthening}},
                        Case{FoodKind::FestrelMochi, {Cond::Strong, Cond::Float}}, Case{FoodKind::FieryWaffle, {Cond::Quick}}}) {
    TearDown();
    SetUp();
    // Placed after SetUp, since each round starts on a new floor. Both actors must get each listed
    // condition, so FestrelMochi is checked four times.
    CActor& beside = Place(eActorCategory::Friend, 2, 1);
    ASSERT_NO_FATAL_FAILURE(Eat(c.type, *player));
    for (Cond condition : c.conditions) {
      EXPECT_TRUE(player->HasCondition(condition)) << static_cast<int>(c.type);
      EXPECT_TRUE(beside.HasCondition(condition)) << static_cast<int>(c.type);
    }
  }
}

TEST_F(FoodTest, HinomaruOhagiRefillsPowerAndCuresWeakness) {
  player->maxPower_ = 10;
  player->power_ = 3;
  // Both conditions are put on first, so finding them gone afterwards proves a cure and not a
  // clean start.
  SetCondition(*player, Cond::Debility, true);
  SetCondition(*player, Cond::Flaccid, true);
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::HinomaruOhagi, *player));
  EXPECT_EQ(player->power_, 10);
  EXPECT_FALSE(player->HasCondition(Cond::Debility));
  EXPECT_FALSE(player->HasCondition(Cond::Flaccid));
  EXPECT_EQ(Count(LogLines(), "power refilled"), 1);
}

TEST_F(FoodTest, MaitakeCookieHealsAPartnerThreeTimesAsMuch) {
  CActor& beside = Place(eActorCategory::Friend, 2, 1);
  player->hp_ = 1;
  beside.hp_ = 1;
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::MaitakeCookie, *player));
  // Starting from 1 HP, the player gains 15 and the partner 45.
  EXPECT_EQ(player->hp_, 16);
  EXPECT_EQ(beside.hp_, 46);
}

// ---- kinds with gains ----

TEST_F(FoodTest, SiroonoireFeedsOnlyThePlayer) {
  CActor& partner = Place(eActorCategory::Friend, 2, 1);
  Satiety(partner, 40, 100);
  GameRandom::Instance().setSeed(5);
  // Peeks at the first draw for seed 5 and then seeds again. If creating the food or using it drew
  // a number, the next draw below would differ from this one.
  const uint32_t next = GameRandom::Instance().nextUInt32();
  GameRandom::Instance().setSeed(5);
  CCommandController sequence;
  Food(FoodKind::Siroonoire)->Use(sequence, &partner, nullptr, 0.0f);
  EXPECT_EQ(sequence.GetStepCount(), 0u);
  EXPECT_EQ(GameRandom::Instance().nextUInt32(), next) << "nothing drawn for a partner";
  EXPECT_EQ(partner.satiety_, 40);
  EXPECT_FALSE(partner.HasCondition(Cond::Slow));

  // The player: one time in ten the maximum grows by 20 more and he slows down.
  struct Case {
    uint32_t draw;
    int max;
    bool slow;
  };
  // A full stomach of 100 grows by 5 in both rows. Draw 5 wins the extra 20 for 125 and brings
  // Slow; draw 10 is the first that doesn't win.
  for (const Case& c : {Case{5, 125, true}, Case{10, 105, false}}) {
    TearDown();
    SetUp();
    CFoodImpl* food = Food(FoodKind::Siroonoire);
    Satiety(*player, 100, 100);
    // Seeded after the food was made and the satiety set, so the scripted draw is still there when
    // the food is eaten.
    orrin::test::SeedGameDraws({orrin::test::PercentDraw(c.draw)});
    CCommandController steps;
    food->Use(steps, player, nullptr, 0.0f);
    ASSERT_NO_FATAL_FAILURE(Play(steps));
    EXPECT_EQ(player->maxSatiety_, c.max) << c.draw;
    EXPECT_EQ(player->satiety_, c.max) << c.draw;
    EXPECT_EQ(player->HasCondition(Cond::Slow), c.slow) << c.draw;
  }
}

TEST_F(FoodTest, SweetsRaiseVitalityHealAndRefillPower) {
  player->baseMaxHp_ = 100;
  // maxHp_ is worked out from baseMaxHp_, so it has to be recalculated before it is saved for the
  // comparison below.
  player->RecalcMaxHp();
  const int32_t maxHp = player->maxHp_;
  player->hp_ = 20;
  player->power_ = player->maxPower_ = 8;
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::WaffleMAXG, *player));
  EXPECT_EQ(player->baseMaxHp_, 105);
  EXPECT_GT(player->maxHp_, maxHp);
  // HP ends at the old maximum plus the 5 of vitality, unless the new maximum is lower. Writing it
  // as a minimum keeps the test independent of how the maximum follows from its base.
  EXPECT_EQ(player->hp_, std::min(maxHp + 5, player->maxHp_));
  EXPECT_EQ(player->maxPower_, 10);
  EXPECT_EQ(player->power_, 10);
  EXPECT_TRUE(player->HasCondition(Cond::Strong));
  EXPECT_TRUE(player->HasCondition(Cond::Strengthening));
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(Count(lines, "vitality 5"), 1);
  EXPECT_EQ(Count(lines, "power grows 2"), 1);

  // At the power limit the maximum stays.
  player->power_ = player->maxPower_ = 15;
  // Power 15 is already at the limit, so this sweet must not push the maximum past it.
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::MiracleWaffleDX, *player));
  EXPECT_EQ(player->maxPower_, 15);
}

TEST_F(FoodTest, BakedFoodHealsFifty) {
  player->hp_ = 10;
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::BakedWaffle, *player));
  // A flat heal: 10 plus 50, whatever the maximum.
  EXPECT_EQ(player->hp_, 60);
}

// ---- kinds of their own ----

// Each kind eaten by the player at 20 of 100 HP, draws seeded: its
// conditions, its vitality (base maximum HP), its heal.
TEST_F(FoodTest, EachKindGivesItsOwnEffects) {
  enum class Heal : uint8_t { None, Full, FifteenPercent };
  // vitality is the expected rise of baseMaxHp_, and 0 means that it must stay at 100. Only the
  // listed conditions are checked; a row doesn't rule out others.
  struct Case {
    FoodKind type;
    std::vector<Cond> conditions;
    int vitality;
    Heal heal;
  };
  const Case cases[] = {
      {FoodKind::EchigoShort, {Cond::Drunk}, 0, Heal::None},
      {FoodKind::ForbiddenFruit, {Cond::Strong, Cond::Strengthening, Cond::Berserk}, 0, Heal::None},
      {FoodKind::EarthCake, {}, 0, Heal::FifteenPercent},
      {FoodKind::Iwawarizakura, {Cond::Superhard}, 0, Heal::None},
      {FoodKind::SSJMushroom, {Cond::Giant, Cond::Slow}, 0, Heal::None},
      {FoodKind::MoonCake, {Cond::Sleep}, 3, Heal::None},
      {FoodKind::SoftCreamMadeinDWS, {Cond::Quick2, Cond::Berserk}, 6, Heal::Full},
      {FoodKind::MiraclePopcorn, {Cond::Strong, Cond::Strengthening, Cond::Hardening, Cond::Quick}, 6, Heal::Full},
      {FoodKind::DrustelleSunday, {Cond::Hardening, Cond::MightyGuard}, 10, Heal::Full},
      {FoodKind::BakedLamprey, {Cond::Good}, 0, Heal::None},
      {FoodKind::KuwanomiSweetDX, {Cond::Regenerate, Cond::Hardening}, 0, Heal::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TearDown();
    SetUp();
    // Each row starts from the same seed, so its result doesn't depend on its place in the table.
    GameRandom::Instance().setSeed(7);
    player->baseMaxHp_ = 100;
    player->RecalcMaxHp();
    const int32_t maxHp = player->maxHp_;
    player->hp_ = 20;
    ASSERT_NO_FATAL_FAILURE(Eat(c.type, *player));
    for (Cond condition : c.conditions) EXPECT_TRUE(player->HasCondition(condition)) << static_cast<int>(condition);
    EXPECT_EQ(player->baseMaxHp_, 100 + c.vitality);
    switch (c.heal) {
      // HP must stay at 20 even when vitality rises: a MoonCake adds 3 to the base and heals
      // nothing.
      case Heal::None: EXPECT_EQ(player->hp_, 20); break;
      case Heal::Full: EXPECT_EQ(player->hp_, std::min(maxHp + c.vitality, player->maxHp_)); break;
      // Integer division drops the fraction; a maximum of 100 gives 15, so HP ends at 35.
      case Heal::FifteenPercent: EXPECT_EQ(player->hp_, 20 + maxHp * 15 / 100); break;
    }
  }
}

TEST_F(FoodTest, BakedLampreyClearsBadConditions) {
  SetCondition(*player, Cond::Confusion, true);
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::BakedLamprey, *player));
  EXPECT_FALSE(player->HasCondition(Cond::Confusion));
  EXPECT_EQ(Count(LogLines(), player->GetLogName() + " feels better"), 1);
}

// The reveal is the player's alone, and without a floor status nothing of it happens.
TEST_F(FoodTest, KuwanomiSweetDXRevealsTheFloorForThePlayerOnly) {
  CActor& partner = Place(eActorCategory::Friend, 2, 1);
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::KuwanomiSweetDX, partner));
  // The two cases that must not light the floor come first, because the last one does light it and
  // would hide their result.
  EXPECT_TRUE(map.IsDark());
  EXPECT_TRUE(partner.HasCondition(Cond::Regenerate));
  EXPECT_EQ(Count(LogLines(), "the floor lights up"), 0);

  // GetFloorStatus finds its data through GameServices, so clearing this pointer takes the status
  // away. The pointer in ItemServices stays set, and this one is restored right after the meal.
  GameServices::getInstance().gameData = nullptr;
  ASSERT_EQ(GetFloorStatus(), nullptr);
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::KuwanomiSweetDX, *player));
  GameServices::getInstance().gameData = &game;
  EXPECT_TRUE(map.IsDark());
  EXPECT_EQ(Count(LogLines(), "the floor lights up"), 0);

  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::KuwanomiSweetDX, *player));
  EXPECT_FALSE(map.IsDark());
  ASSERT_NE(GetFloorStatus(), nullptr);
  // Both flags are masked and compared together, so the floor must be marked as revealed and as
  // lit.
  EXPECT_EQ(GetFloorStatus()->floorState.floorRuleFlags & (FloorFlagRevealed | FloorFlagLit),
            FloorFlagRevealed | FloorFlagLit);
  EXPECT_EQ(Count(LogLines(), "the floor lights up"), 1);
}

// The player forgets what he identified (unless a Recording orb keeps it) and
// the game marks the sweet; a partner only marks it.
TEST_F(FoodTest, GoldenLeafSweetMakesThePlayerForgetAndMarksTheGame) {
  CActor& partner = Place(eActorCategory::Friend, 2, 1);
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::GoldenLeafSweet, partner));
  // The partner's meal alone sets the mark, while the player's knowledge stays as it was.
  EXPECT_NE(game.itemEventFlags & GameData::kItemEventGoldenLeaf, 0);
  EXPECT_EQ(Count(LogLines(), "forgot"), 0);
  EXPECT_EQ(Count(LogLines(), "golden leaf"), 1);

  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::GoldenLeafSweet, *player));
  EXPECT_EQ(Count(LogLines(), "forgot"), 1);
  Wear(*player, eOrbType::Recording);
  ASSERT_NO_FATAL_FAILURE(Eat(FoodKind::GoldenLeafSweet, *player));
  EXPECT_EQ(Count(LogLines(), "remembered"), 1);
  // The log isn't cleared between the meals, so a count still at 1 shows that the meal with the
  // orb added no second "forgot".
  EXPECT_EQ(Count(LogLines(), "forgot"), 1);
}

}  // namespace
