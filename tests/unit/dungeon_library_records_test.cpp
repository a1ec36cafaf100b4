// The "Dungeon" library's progress, money and presentation functions, called
// from Lua in a visit of the sample dungeon 1: the saved variables, flags,
// records, barrage stock and recipes; money, dwimble, banks, storages and
// investments; and what the scripts show and play.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actorservices.h"
#include "game/battle/battleservices.h"
#include "game/dictionaries/craftingtables.h"
#include "game/dungeon/dungeon.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/messagelog.h"
#include "game/item/inventory.h"
#include "game/services/gameservices.h"
#include "game/sound/soundmanager.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/ui/hud/hudcontroller.h"
#include "support/command_steps.h"
#include "support/dungeon_library.h"
#include "support/log_capture.h"

namespace {

using DungeonRecordsLibraryTest = orrin::test::DungeonLibraryFixture;

TEST_F(DungeonRecordsLibraryTest, VariablesAndFlagsTakeExactlyTheirArguments) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  game_.vars.SetVar(3, 41);
  // The index must be the sole argument: variable 3 holds 41, yet a second argument makes the read
  // answer 0. Nil, a missing index and indices outside the store also answer 0 or false instead of
  // raising an error.
  const std::pair<const char*, const char*> reads[] = {
      {"Dungeon.get_global_value(3)", "41"},        {"Dungeon.get_global_value(3, 1)", "0"},
      {"Dungeon.get_global_value(nil)", "0"},       {"Dungeon.get_global_value()", "0"},
      {"Dungeon.get_global_value(128)", "0"},       {"Dungeon.get_global_value(-1)", "0"},
      {"Dungeon.get_global_flags(1280)", "false"},  {"Dungeon.get_global_flags(nil)", "false"},
  };
  for (const auto& [expr, value] : reads) EXPECT_EQ(Eval(expr), value) << expr;

  // Only the first call is complete. The second lacks a value and the third an index, so neither
  // writes; the -7 shows that variables keep their sign.
  Lua("Dungeon.set_global_value(5, -7); Dungeon.set_global_value(6); Dungeon.set_global_value(nil, 2)");
  EXPECT_EQ(game_.vars.GetVar(5), -7);
  EXPECT_EQ(game_.vars.GetVar(6), 0);
  Lua("Dungeon.set_global_value(128, 9); Dungeon.set_global_flags(1280, true)");
  EXPECT_EQ(game_.vars.GetVar(127), 0) << "nothing written past the store";
  Lua("Dungeon.set_global_flags(20)");
  EXPECT_FALSE(game_.vars.GetFlag(20)) << "one argument changes nothing";
  // Lua treats only nil and false as false, so the number 0 sets the flag.
  Lua("Dungeon.set_global_flags(20, 0)");
  EXPECT_TRUE(game_.vars.GetFlag(20)) << "0 is true";

  Lua("Dungeon.set_global_flags_range(10, 12, true)");
  // The range includes both ends: 10, 11 and 12 are set, while the neighbours 9 and 13 stay clear.
  for (int n = 9; n <= 13; ++n) EXPECT_EQ(game_.vars.GetFlag(n), n >= 10 && n <= 12) << n;
  Lua("Dungeon.set_global_flags_range(12, 10, false); Dungeon.set_global_flags_range(11, 11)");
  for (int n = 10; n <= 12; ++n) EXPECT_TRUE(game_.vars.GetFlag(n)) << "a backward range or two arguments: " << n;
  // A range far wider than the store is clipped to it and not refused, so the last flag is set.
  Lua("Dungeon.set_global_flags_range(-2147483648, 2147483647, true)");
  EXPECT_TRUE(game_.vars.GetFlag(GameVarStore::kFlagCount - 1));
}

TEST_F(DungeonRecordsLibraryTest, RecordsBeyondWhatWasReachedReadZero) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // Category 0, item 1 is the record that the weapon functions read as weapon 1.
  EquipmentProgress* sword = game_.GetItemRecord(0, 1);
  ASSERT_NE(sword, nullptr);
  sword->RaiseBestRank(2);
  sword->RaiseBestLevel(1, 7);
  // The second argument of the level functions is the rank. Ranks 40 and -1 and items 9999 and -1
  // have no progress behind them and read 0.
  const std::pair<const char*, const char*> cases[] = {
      {"Dungeon.get_weapon_maxrank(1)", "2"},    {"Dungeon.get_weapon_maxlevel(1, 1)", "7"},
      {"Dungeon.get_weapon_maxlevel(1, 40)", "0"}, {"Dungeon.get_weapon_maxlevel(1, -1)", "0"},
      {"Dungeon.get_weapon_maxrank(9999)", "0"}, {"Dungeon.get_shield_maxlevel(-1, 0)", "0"},
  };
  for (const auto& [expr, value] : cases) EXPECT_EQ(Eval(expr), value) << expr;

  // Play time is summed over the characters: 3153599000 + 5000 = 3153604000, which is held to
  // 3153599999. Both the sum and its limit are above 2147483647, so they do not fit a signed
  // 32-bit number on the way to Lua.
  record_.FindOrAddCharacterPlayRecord(GameData::kMainCharacter).playTime = 3153599000;
  record_.FindOrAddCharacterPlayRecord(3).playTime = 5000;
  EXPECT_EQ(Eval("Dungeon.get_playtime()"), "3153599999") << "the sum saturates";
  game_.moneyCarried = 12;
  EXPECT_EQ(Eval("Dungeon.get_game_data().money"), "12");
  game_.run.turns = 30;
  EXPECT_EQ(Eval("Dungeon.get_dungeon_data().turn_count"), "30");
}

TEST_F(DungeonRecordsLibraryTest, TheBarrageIsCappedAtThePlayersMaximumOnlyWhileTheVisitLasts) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // The maximum is read now because the map and its player are gone once the visit is reset below.
  const int most = dungeon_->GetMap()->GetViewer()->GetMaxBarrage();
  Lua("Dungeon.set_barrage(70000)");
  EXPECT_EQ(game_.BarrageStock(), most);
  EXPECT_EQ(Eval("Dungeon.get_barrage()"), std::to_string(most));
  // With the visit ended, the player's maximum no longer applies and only the limit of the stock
  // itself remains: 70000 is held to 65535 and does not wrap round to 4464.
  dungeon_.reset();
  game_.SetPower(70000);
  EXPECT_EQ(game_.BarrageStock(), 0xFFFF) << "outside a dungeon";
}

TEST_F(DungeonRecordsLibraryTest, EveryHitLandsOnPuzzleRoutesAndFloorsWithoutMisses) {
  struct Case {
    uint16_t dungeon;
    int32_t floor;
    bool everyHit;
  };
  // The Lantern Caves' first floor and their fourth (no misses), the Riddle Gallery.
  const Case cases[] = {{1, 0, false}, {1, 3, true}, {3, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dungeon) + ", floor index " + std::to_string(c.floor));
    // The dungeon and floor index have to be set before Open(), which starts the visit from them.
    game_.currentDungeon = c.dungeon;
    game_.run.floor = c.floor;
    ASSERT_NO_FATAL_FAILURE(Open());
    RunUntilPlay();  // the floor's description is read as the floor is set up
    // This refers to the hook itself and is no copy. It is checked to be set before it is called.
    const auto& everyHit = BattleServices::getInstance().everyHitLands;
    ASSERT_TRUE(everyHit);
    EXPECT_EQ(everyHit(), c.everyHit);
    // Ending the visit here also lets the next case start without a hook left by this one.
    dungeon_.reset();
    EXPECT_FALSE(BattleServices::getInstance().everyHitLands) << "the visit takes it away";
  }
}

TEST_F(DungeonRecordsLibraryTest, TheActorsReachTheVisitsHudOnlyWhileTheVisitLasts) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  ASSERT_NE(dungeon_->GetHud(), nullptr);
  const auto& changeHudActor = ActorServices::getInstance().changeHudActor;
  ASSERT_TRUE(changeHudActor) << "the visit installs it with its other run hooks";
  // The hook is called directly with the player's own type, and the visit then runs on until play
  // to show that the change can be worked off.
  changeHudActor(dungeon_->GetMap()->GetViewer()->actorType_);
  RunUntilPlay();
  dungeon_.reset();
  EXPECT_FALSE(ActorServices::getInstance().changeHudActor) << "the visit takes it away";
}

TEST_F(DungeonRecordsLibraryTest, RecipesOfARankUnlockByWhetherTheyMakeEquipment) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CraftingTables& crafting = CraftingTables::Instance();
  ASSERT_TRUE(crafting.LoadTables());
  // With no recipes the loops below would pass without checking anything.
  ASSERT_FALSE(crafting.Recipes().empty());
  for (const bool equipment : {false, true}) {
    for (const BlendingRecipe& chosen : crafting.Recipes()) {
      SCOPED_TRACE(std::to_string(chosen.rank) + (equipment ? " equipment" : " other"));
      // Flags unlocked in the round before must not count in this one. Several recipes may share a
      // rank, so a rank can be tried more than once.
      crafting.ResetAll();
      Lua("Dungeon.unlock_recipe_rank(" + std::to_string(chosen.rank) + ", " + (equipment ? "true" : "false") + ")");
      for (const BlendingRecipe& recipe : crafting.Recipes()) {
        // Product categories up to 2 count as equipment. With the chosen rank, a recipe of
        // category 2 unlocks only for true and one of category 3 only for false; recipes of other
        // ranks must stay locked in both rounds.
        const bool wanted = recipe.rank == chosen.rank && (recipe.productCategory <= 2) == equipment;
        EXPECT_EQ(crafting.IsRecipeFlagSet(recipe.id), wanted) << recipe.id;
        EXPECT_EQ(Eval("Dungeon.is_unlock_recipe(" + std::to_string(recipe.id) + ")"), wanted ? "true" : "false");
      }
    }
  }
  crafting.ResetAll();
  // Ids at both extremes only have to be survived, so nothing is compared afterwards.
  Lua("Dungeon.unlock_recipe(-1); Dungeon.unlock_recipe(2147483647)");
  // The tables are one shared instance, so they are emptied for the tests that follow.
  crafting.Clear();
}

TEST_F(DungeonRecordsLibraryTest, AmountsAreTakenAsUnsignedAndHeldToTheirLimits) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // Each case starts with the given carried money, runs the call, and compares what the read
  // expression answers.
  struct Case {
    const char* call;
    uint32_t money;
    const char* read;
    const char* value;
  };
  // A negative amount is taken as a large unsigned one: -1 becomes 4294967295. Paying it from 100
  // leaves 0, and storing it banks the whole 100, since no more than what is carried can move.
  const Case cases[] = {
      {"Dungeon.pay_money(500)", 100, "Dungeon.get_money()", "0"},
      {"Dungeon.pay_money(-1)", 100, "Dungeon.get_money()", "0"},
      {"Dungeon.pay_money(30)", 100, "Dungeon.get_money()", "70"},
      {"Dungeon.storage_money(-1)", 100, "Dungeon.get_deposit()", "100"},
      {"Dungeon.storage_money(40)", 100, "Dungeon.get_money()", "60"},
      {"Dungeon.set_deposit(2000000000)", 0, "Dungeon.get_deposit()", "999999999"},
      {"Dungeon.set_dwimble(123456)", 0, "Dungeon.get_dwimble()", "99999"},
      {"Dungeon.set_dwimble(50); Dungeon.storage_dwimble(-1)", 0, "Dungeon.get_dwimble()", "0"},
      {"Dungeon.add_buildup_investment(10); Dungeon.add_buildup_investment(-20)", 0,
       "Dungeon.get_buildup_investment()", "999999999"},
      {"Dungeon.add_remove_orb_investment(10); Dungeon.add_remove_orb_investment(-5)", 0,
       "Dungeon.get_remove_orb_investment()", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // All balances go back to their start for each case, or the 100 banked by one case would show
    // up in the next.
    game_.moneyCarried = c.money;
    game_.SetBankedMoney(0);
    game_.SetFuel(0);
    // Both investments start at 0. 10 and then -20 gives 10 + 4294967276 = 4294967286, which fits
    // 32 bits and is held to 999999999. 10 and then -5 gives 10 + 4294967291, which wraps round
    // past 4294967296 to 5.
    game_.buildupInvestment = game_.removeOrbInvestment = 0;
    Lua(c.call);
    EXPECT_EQ(Eval(c.read), c.value);
  }
  // The loop resets the carried dwimble but not its bank, so the 50 stored by an earlier case is
  // still there.
  EXPECT_EQ(game_.FuelBank(game_.StorageIndex()), 50u) << "the dwimble went to the bank";
}

TEST_F(DungeonRecordsLibraryTest, StorageIndicesOutsideTheSetsAndAMergeIntoItselfAreRefused) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // Each call has one index outside 0 to 5. In the merge it is the source that is wrong, and the
  // valid target 2 does not save the call.
  for (const char* call : {"Dungeon.set_current_storage(6)", "Dungeon.set_current_storage(-1)",
                           "Dungeon.set_current_zkr(6)", "Dungeon.integrate_storage(2, 6)"}) {
    orrin::test::LogCapture log;
    Lua(call);
    // Both indices are checked after every call, so a refused change of one cannot slip into the
    // other.
    EXPECT_EQ(game_.StorageIndex(), 0) << call;
    EXPECT_EQ(game_.WorkshopIndex(), 0) << call;
    EXPECT_EQ(log.count(" is outside 0..5; ignored"), 1) << call << "\n" << log.text();
  }
  // Deposits go to the current set: set 2 gets 70, then set 1 gets 30 and stays current.
  Lua("Dungeon.set_current_storage(2); Dungeon.set_deposit(70); Dungeon.set_current_storage(1)");
  Lua("Dungeon.set_deposit(30); Dungeon.set_dwimble(9)");
  {
    orrin::test::LogCapture log;
    // The target comes first and the source second. Merging a set into itself must neither double
    // its 30 nor empty it.
    Lua("Dungeon.integrate_storage(1, 1)");
    EXPECT_EQ(game_.MoneyBank(1), 30u);
    EXPECT_EQ(log.count("Dungeon.integrate_storage: storage 1 is both target and source"), 1) << log.text();
  }
  // Set 1 ends with 30 + 70 = 100 and the source is left empty.
  Lua("Dungeon.integrate_storage(1, 2)");
  EXPECT_EQ(game_.MoneyBank(1), 100u);
  EXPECT_EQ(game_.MoneyBank(2), 0u);
  EXPECT_EQ(game_.StorageIndex(), 1) << "the current set stays";
}

TEST_F(DungeonRecordsLibraryTest, ItemsAndMaterialsAreCountedAndRemovedOneByDefault) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  const std::string player = std::to_string(dungeon_->GetMap()->GetViewer()->GetHandle());
  // The first floor's kit holds a loaf already: two more make three.
  const std::string loaves = "eItemCategory.Food, eFoodType.Ohagi";
  // The starting count is measured, and the later numbers are worked out from it.
  const int kit = Number("Dungeon.get_inventory_item_count(" + loaves + ")");
  Lua("Actor.add_item(" + player + ", " + loaves + "); Actor.add_item(" + player + ", " + loaves + ")");
  EXPECT_EQ(Number("Dungeon.get_inventory_item_count(" + loaves + ")"), kit + 2);
  // The answer is the number really removed. From kit + 2 the first call takes one, the request
  // for 50 takes the kit + 1 that are left, and the last finds none.
  EXPECT_EQ(Eval("Dungeon.remove_inventory_item(" + loaves + ")"), "1") << "one without a count";
  EXPECT_EQ(Number("Dungeon.remove_inventory_item(" + loaves + ", 50)"), kit + 1);
  EXPECT_EQ(Eval("Dungeon.remove_inventory_item(" + loaves + ")"), "0");
  EXPECT_EQ(Eval("Dungeon.get_item_name(99, 0)"), "");

  // Without an amount each call stores one, so 2 are stored and 3 carried; get_material_count adds
  // both up to 5.
  Lua("Dungeon.storage_material(eMaterialType.Herb); Dungeon.storage_material(eMaterialType.Herb)");
  game_.carriedMaterials.Add(static_cast<uint32_t>(Number("eMaterialType.Herb")), 3);
  EXPECT_EQ(Eval("Dungeon.get_material_count(eMaterialType.Herb)"), "5");
  EXPECT_EQ(Eval("Dungeon.get_material_rarity(163)"), "0");
  // Storing moves the 3 carried ones across, so the total stays 5 while the carried materials
  // become empty.
  Lua("Dungeon.storage_all_materials()");
  EXPECT_TRUE(game_.carriedMaterials.Empty());
  EXPECT_EQ(Eval("Dungeon.get_material_count(eMaterialType.Herb)"), "5");
}

TEST_F(DungeonRecordsLibraryTest, VoicesAreNumberedFromOneAndZeroStopsThemAll) {
  orrin::test::RecordedSound sound;
  // The services are given the sound manager before the visit opens. The pointer is cleared at the
  // end because the services are shared beyond this test.
  GameServices::getInstance().sounds = CSoundManager::getInstance();
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // Starts voices 1 to 6 and steps the sound on by one frame before anything is checked.
  const auto playSix = [&] {
    for (int voice = 1; voice <= 6; ++voice) Lua("Dungeon.play_voice(" + std::to_string(voice) + ")");
    sound.NextFrame();
  };
  playSix();
  // Voice n has the id n - 1, and the range includes both ends: voices 3 to 5 are the ids 2 to 4,
  // so 0, 1 and 5 play on.
  Lua("Dungeon.stop_voice_range(3, 5)");
  for (int id = 0; id < 6; ++id) {
    EXPECT_EQ(CSoundManager::getInstance()->isVoicePlaying(id), id < 2 || id > 4) << "voice id " << id;
  }
  Lua("Dungeon.stop_voice(0)");
  for (int id = 0; id < 6; ++id) EXPECT_FALSE(CSoundManager::getInstance()->isVoicePlaying(id)) << id;
  // The voices are started again because stop_voice(0) silenced them; otherwise the check after
  // stop_voice(-4) could not tell a refusal from a stop.
  playSix();
  {
    orrin::test::LogCapture log;
    Lua("Dungeon.stop_voice(-4); Dungeon.play_se(-1)");
    EXPECT_EQ(log.count("; ignored"), 2) << log.text();
  }
  EXPECT_TRUE(CSoundManager::getInstance()->isVoicePlaying(0)) << "a voice below 0 stops none";
  GameServices::getInstance().sounds = nullptr;
}

TEST_F(DungeonRecordsLibraryTest, MusicStaysWhenTheFloorIsLeftForAnotherDungeon) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // Drops whatever music was recorded while the floor opened.
  music_.clear();
  Lua("Dungeon.play_bgm(7)");
  EXPECT_EQ(music_, std::vector<int32_t>{7});
  // Once the script has asked for another dungeon, a later play_bgm in the same chunk has no
  // effect, so 8 is never recorded.
  Lua("Dungeon.goto_dungeon(2); Dungeon.play_bgm(8)");
  EXPECT_EQ(music_, std::vector<int32_t>{7});
}

TEST_F(DungeonRecordsLibraryTest, PresentationsStartQueueOrAreRefused) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  CActionManager* actions = CActionManager::GetInstance();
  actions->Clear();
  // Expected queue size and number of concurrent actions after the call. A null line leaves the
  // log unchecked.
  struct Case {
    const char* call;
    size_t queued;
    size_t concurrent;
    const char* line;  // a log line part, or null
  };
  // A plain screen animation runs as a concurrent action, while focus, matching and cut-in wait in
  // the queue. Nil and an empty table are refused alike as lists of ids. Focusing on a handle that
  // no actor has queues nothing.
  const Case cases[] = {
      {"Dungeon.play_animation(498)", 0, 0, "screen animation 498 ignored"},
      {"Dungeon.play_animation(497, true)", 0, 0, nullptr},
      {"Dungeon.play_animation(497)", 0, 1, nullptr},
      {"Dungeon.play_gacha_animation(nil)", 0, 0, "an empty list of ids refused"},
      {"Dungeon.play_gacha_animation({})", 0, 0, "an empty list of ids refused"},
      {"Dungeon.play_focus_object(2147483647)", 0, 0, nullptr},
      {"Dungeon.play_focus_object(Dungeon.get_player_handle())", 1, 0, nullptr},
      {"Dungeon.play_focus_location(100, 200)", 1, 0, nullptr},
      {"Dungeon.play_battle_matching(1)", 1, 0, nullptr},
      {"Dungeon.play_cutin(95)", 0, 0, "cut-in 95 is beyond the last"},
      {"Dungeon.play_cutin(3, true)", 1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // The action manager is a single shared instance, so each case begins with it empty and counts
    // only its own actions.
    actions->Clear();
    orrin::test::LogCapture log;
    Lua(c.call);
    EXPECT_EQ(actions->GetQueueSize(), c.queued);
    // A concurrent action may still be pending or already running, so both counts are added.
    EXPECT_EQ(actions->GetPendingConcurrentCount() + actions->GetConcurrentCount(), c.concurrent);
    if (c.line) {
      EXPECT_EQ(log.count(c.line), 1) << log.text();
    }
  }
  actions->Clear();
}

TEST_F(DungeonRecordsLibraryTest, TheHudAndMinimapShowWithoutAnArgumentAndLogLinesNeedText) {
  ASSERT_NO_FATAL_FAILURE(OpenPlaying());
  // One call governs both the HUD and the minimap, and a missing argument counts as true.
  Lua("Dungeon.set_hud_visible(false)");
  EXPECT_TRUE(dungeon_->GetHud()->IsHidden());
  EXPECT_FALSE(dungeon_->GetMap()->IsMiniMapVisible());
  Lua("Dungeon.set_hud_visible()");
  EXPECT_FALSE(dungeon_->GetHud()->IsHidden());
  EXPECT_TRUE(dungeon_->GetMap()->IsMiniMapVisible());

  // Opening the floor may already have posted lines, so only the growth is compared.
  const size_t lines = MessageLog::getInstance().GetLines().size();
  Lua("Dungeon.post_log('Banked: ' .. 5)");
  ASSERT_EQ(MessageLog::getInstance().GetLines().size(), lines + 1);
  orrin::test::LogCapture log;
  // A missing argument and a table are both refused without adding a line to the message log. One
  // capture covers both calls, hence the count of 2.
  Lua("Dungeon.post_log(); Dungeon.post_log({})");
  EXPECT_EQ(MessageLog::getInstance().GetLines().size(), lines + 1);
  EXPECT_EQ(log.count("Dungeon.post_log: argument 1 is no text"), 2) << log.text();
  EXPECT_EQ(Eval("Dungeon.game_speed()"), "1");
}

}  // namespace
