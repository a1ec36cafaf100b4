// Traps: the activation roll's rule order, who sets traps off, the common
// shape of an activation, the break roll, the detected byte in the record,
// and the kinds built so far (conditions, hunger, poison, falling things,
// taboo, blast, warp, wonder, the land mine and the explosion), with a
// seen and an unseen activation ending in the same state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/cmdaction.h"
#include "game/action/detonateaction.h"
#include "game/action/warpaction.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dictionaries/routedesc.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/floorstatus.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/dungeonitemmanager.h"
#include "game/item/inventory.h"
#include "game/item/itemfactory.h"
#include "game/item/itemservices.h"
#include "game/item/trapkinds.h"
#include "game/files/binaryio.h"
#include "game/script/scriptmanager.h"
#include "game/state/dungeonrunrecord.h"
#include "support/condition_support.h"
#include "support/drug_floor.h"
#include "support/log_capture.h"
#include "support/trap_floor.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;
using TrapT = eTrapType;
using A = eActorCategory;

// The shared trap floor under the name these tests have always used.
class TrapTest : public TrapFloorTest {};

// ---- the activation roll ----

TEST(TrapRoll, RulesDecideInTheirOrder) {
  // Several cases set two facts at once, and the result shows which rule is asked first: stopped
  // time, then a puzzle dungeon or fixed map, then the player of type 24, then TrapEvasion, then
  // trap_available. The roll by detection is what remains when none of them applies.
  struct Case {
    const char* name;
    TrapRollFacts facts;
    TrapRollRule::Kind kind;
    uint32_t chance;
  };
  // Builds the facts from a default with full satiety and lets the case change what it is about.
  // Satiety matters because TrapEvasion works out its chance from it.
  auto facts = [](auto change) {
    TrapRollFacts f;
    f.satiety = 100;
    f.maxSatiety = 100;
    change(f);
    return f;
  };
  // TrapEvasion rolls at half the share of satiety left: 100 of 100 gives 50, and 51 of 100 gives
  // 25, the half being cut to a whole number. A maximum of 0 leaves no share to work out and means
  // Never.
  const Case cases[] = {
      {"undetected", facts([](auto&) {}), TrapRollRule::Roll, 75},
      {"detected or revealed", facts([](auto& f) { f.detectedOrRevealed = true; }), TrapRollRule::Roll, 50},
      {"warp", facts([](auto& f) { f.type = 17; }), TrapRollRule::Roll, 100},
      {"time stopped beats the puzzle dungeon",
       facts([](auto& f) { f.timeStopped = f.puzzleDungeon = true; }), TrapRollRule::Never, 0},
      {"puzzle dungeon beats type 24 and TrapEvasion",
       facts([](auto& f) { f.puzzleDungeon = f.playerSeesTraps = f.trapEvasion = true; }), TrapRollRule::Always, 100},
      {"fixed map", facts([](auto& f) { f.fixedMap = f.playerSeesTraps = true; }), TrapRollRule::Always, 100},
      {"type 24 sets none off", facts([](auto& f) { f.playerSeesTraps = f.trapAvailable = true; }),
       TrapRollRule::Never, 0},
      {"TrapEvasion at full satiety", facts([](auto& f) { f.trapEvasion = f.trapAvailable = true; }),
       TrapRollRule::Roll, 50},
      {"TrapEvasion at half satiety", facts([](auto& f) { f.trapEvasion = true, f.satiety = 51; }), TrapRollRule::Roll,
       25},
      {"TrapEvasion without maximum satiety", facts([](auto& f) { f.trapEvasion = true, f.maxSatiety = 0; }),
       TrapRollRule::Never, 0},
      {"trap_available", facts([](auto& f) { f.trapAvailable = true; }), TrapRollRule::Always, 100},
  };
  for (const Case& c : cases) {
    const TrapRollRule rule = CTrapImpl::DecideActivation(c.facts);
    EXPECT_EQ(rule.kind, c.kind) << c.name;
    // The chance has a meaning for Roll alone, so the 100 and 0 beside Always and Never are not
    // compared.
    if (rule.kind == TrapRollRule::Roll) {
      EXPECT_EQ(rule.chance, c.chance) << c.name;
    }
  }
}

TEST_F(TrapTest, TheRollGathersFloorDungeonAndActor) {
  CTrapImpl& trap = lay(TrapT::Slow, 3, 3);
  CActor& player = *player_;
  struct Case {
    const char* name;
    std::function<void()> set;
    TrapRollRule::Kind kind;
    uint32_t chance;
  };
  // A reference into the live floor status: the cases write their flags through it, where
  // GatherRollFacts has to find them.
  uint16_t& floorFlags = GetFloorStatus()->floorState.floorRuleFlags;
  // The rules are those of the test above, but here each fact is set where the game keeps it:
  // floor flags, route, map type, the player's type and equipment, the trap's own mark. A fact
  // gathered from the wrong place would give another rule or chance.
  const Case cases[] = {
      {"plain", [] {}, TrapRollRule::Roll, 75},
      {"revealed floor", [&] { floorFlags |= FloorFlagRevealed; }, TrapRollRule::Roll, 50},
      {"detected", [&] { trap.SetDetected(true); }, TrapRollRule::Roll, 50},
      {"time stopped", [&] { floorFlags |= FloorFlagTimeStopped; route_.puzzle = true; }, TrapRollRule::Never, 0},
      {"puzzle", [&] { route_.puzzle = true; player.actorType_ = CTrapImpl::kTrapSeeingActorType; },
       TrapRollRule::Always, 100},
      {"fixed map", [&] { map_.mapType_ = eMapType::FixedMap; }, TrapRollRule::Always, 100},
      {"type 24", [&] { player.actorType_ = CTrapImpl::kTrapSeeingActorType; }, TrapRollRule::Never, 0},
      {"TrapEvasion", [&] { orb(wear(player, eEquipSlot::Amulet), eOrbType::TrapEvasion); route_.trapAvailable = true; },
       TrapRollRule::Roll, 50},
  };
  for (const Case& c : cases) {
    // The cases share one floor, trap and player, so what a case may have changed is put back
    // before the next one is set up. A new case that touches another field needs a line here as
    // well.
    floorFlags = 0;
    route_ = RouteDesc{};
    map_.mapType_ = eMapType::ProceduralMap;
    player.actorType_ = 1;
    player.equipment_ = {};
    trap.SetDetected(false);
    c.set();
    const TrapRollRule rule = CTrapImpl::DecideActivation(trap.GatherRollFacts(&player));
    EXPECT_EQ(rule.kind, c.kind) << c.name;
    if (rule.kind == TrapRollRule::Roll) {
      EXPECT_EQ(rule.chance, c.chance) << c.name;
    }
  }
}

TEST_F(TrapTest, TheTrapSeeingPlayerSeesEveryTrap) {
  CTrapImpl& trap = lay(TrapT::Slow, 3, 3);
  EXPECT_FALSE(trap.IsDetected());
  // Nothing is done to the trap itself between the two checks, so IsDetected has to look at the
  // player's type besides the stored mark.
  player_->actorType_ = CTrapImpl::kTrapSeeingActorType;
  EXPECT_TRUE(trap.IsDetected());
}

TEST_F(TrapTest, ARevealShowsASeenTrapAfterItsEffectAndAnUnseenOneAtOnce) {
  CTrapImpl& seen = lay(TrapT::Slow, 3, 3);
  auto* seenItem = static_cast<CItem*>(seen.holder_);
  CCommandController steps;
  // True means that steps were added for the caller to play, false that the reveal was done on the
  // spot. The trap on (12, 3) is out of view and takes the second way.
  EXPECT_TRUE(seen.PlayReveal(&steps, seenItem));
  EXPECT_FALSE(seen.IsDetected()) << "not before its effect";
  // The this-> is needed because the local sequence has the same name as the fixture's function.
  const auto kinds = this->steps(steps);
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "sound 21"), kinds.end());
  play(steps);
  EXPECT_TRUE(seen.IsDetected());

  CTrapImpl& unseen = lay(TrapT::Slow, 12, 3);
  CCommandController none;
  EXPECT_FALSE(unseen.PlayReveal(&none, static_cast<CItem*>(unseen.holder_)));
  EXPECT_TRUE(unseen.IsDetected());

  // A known trap is not revealed again; a hidden one is, beside the queue.
  CTrapImpl& hidden = lay(TrapT::Slow, 4, 3);
  // The played steps have already marked this trap, so the count must stay at 0; the hidden one
  // then raises it to 1.
  seen.Reveal();
  EXPECT_EQ(CActionManager::GetInstance()->GetPendingConcurrentCount(), 0u);
  hidden.Reveal();
  EXPECT_EQ(CActionManager::GetInstance()->GetPendingConcurrentCount(), 1u);
}

// ---- who sets traps off, with the real kinds ----

TEST_F(TrapTest, StepsFollowWhoMaySetTrapsOff) {
  struct Case {
    bool trapAvailable;
    A who;
    bool forced;
    bool queued;
  };
  // Without trap_available the player sets traps off, and a partner needs a forced step to do so.
  // With it the roles turn round: enemies and bosses set them off, while the player and partners
  // do not.
  const Case cases[] = {
      {false, A::Player, false, true},  {false, A::Friend, false, false}, {false, A::Enemy, false, false},
      {false, A::Friend, true, true},   {true, A::Player, false, false},  {true, A::Enemy, false, true},
      {true, A::Boss, false, true},     {true, A::Friend, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "trap_available " << c.trapAvailable << " kind " << static_cast<int>(c.who)
                                    << " forced " << c.forced);
    route_.trapAvailable = c.trapAvailable;
    CTrapImpl& trap = lay(TrapT::Slow, 9, 3);
    CActor& actor = Put(c.who, 9, 3);
    auto* object = static_cast<CItem*>(trap.holder_);
    EXPECT_EQ(object->OnStep(&actor, c.forced), c.queued);
    EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), c.queued ? 1u : 0u);
    // With trap_available the mark is expected whether or not the step counts: the player's step
    // there queues nothing, yet the trap reads as detected.
    EXPECT_EQ(trap.detected_ != 0, c.queued || c.trapAvailable) << "a step that counts marks the trap detected";
    // Queue, trap and actor are all taken away, since the next case uses the same cell and
    // compares the queue's size with 0 or 1.
    CActionManager::GetInstance()->Clear();
    map_.RemoveItem(object);
    objects_->Release(&actor);
    map_.GetCell(9, 3)->SetObj(eGameObjType::Actor, nullptr);
  }
}

// ---- the common shape ----

TEST_F(TrapTest, ATrapThatDoesNotFireLogsNothingHappenedAndStays) {
  CTrapImpl& trap = lay(TrapT::Slow, 3, 3);
  CCommandController steps;
  EXPECT_TRUE(trap.ActivateNoEffect(&steps, player_));
  // The whole list is compared, so a trap that does not fire may add no sound, harm or removal to
  // its two lines.
  EXPECT_EQ(this->steps(steps), (std::vector<std::string>{"log " + player_->GetLogName() + " trap " + trap.GetLogName(),
                                                          "log nothing"}));
  play(steps);
  EXPECT_TRUE(lies(trap));
}

TEST_F(TrapTest, ASeenActivationOpensWithTheMessageAndEndsWithTheBreak) {
  CTrapImpl& trap = lay(TrapT::Confusion, 2, 2);
  // A forced step makes the break certain, as the break roll test shows, so the removal can be
  // expected as the last step without seeding a draw.
  trap.forced_ = 1;
  CCommandController steps;
  ASSERT_TRUE(trap.Activate(&steps, player_, 0.0f));
  const std::vector<std::string> kinds = this->steps(steps);
  // Asserted, because the checks below index the list from its end.
  ASSERT_GE(kinds.size(), 4u);
  EXPECT_EQ(kinds.front().rfind("log ", 0), 0u) << "the trap message comes first";
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "sound 40"), kinds.end());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "hurt"), kinds.end());
  EXPECT_EQ(kinds[kinds.size() - 2], "other") << "a blocking wait";
  EXPECT_EQ(kinds.back(), "call") << "the removal";
  // The removal is itself a step, so the trap has to stay on the floor until play reaches it.
  EXPECT_TRUE(lies(trap)) << "nothing goes before the presentation has played";
  play(steps);
  EXPECT_FALSE(lies(trap));
  // Trip is what a Confusion trap gives the player; an enemy gets Confusion from the same trap.
  EXPECT_TRUE(player_->HasCondition(eConditionType::Trip));
}

TEST_F(TrapTest, AnUnseenActivationQueuesNoPresentation) {
  hideEverything();
  CTrapImpl& trap = lay(TrapT::Drunken, 2, 2);
  CCommandController steps;
  // Still true out of view, because the condition request leaves steps to play. The sleep trap
  // below leaves none and returns false.
  ASSERT_TRUE(trap.Activate(&steps, player_, 0.0f));
  // The condition request's own motions stay; the trap's sounds and effects go.
  for (const std::string& kind : this->steps(steps)) {
    // Calling rfind with position 0 tests for a prefix, so a sound is caught whatever number
    // follows it.
    EXPECT_TRUE(kind.rfind("sound", 0) != 0 && kind != "effect") << kind;
  }
}

TEST_F(TrapTest, AnUnseenSleepTrapActsAtOnceBreaksAndIsDiscarded) {
  hideEverything();
  CTrapImpl& trap = lay(TrapT::Sleep, 2, 2);
  CCommandController steps;
  // False with an empty sequence means that everything is already done. The condition and the
  // removal are therefore checked without a call of play.
  EXPECT_FALSE(trap.Activate(&steps, player_, 0.0f));
  EXPECT_EQ(steps.GetStepCount(), 0u);
  EXPECT_TRUE(player_->HasCondition(eConditionType::Sleep));
  EXPECT_FALSE(lies(trap)) << "used up at once (100 %)";
  ASSERT_FALSE(lines().empty());
  // The position of " trap " equals the length of the player's name, so the line begins with a
  // name of that length and nothing stands before it.
  EXPECT_EQ(lines().front().find(" trap "), player_->GetLogName().size());
}

// ---- the break roll ----

// A Warp trap makes no break roll at all (item_trapkinds_b_test).
TEST_F(TrapTest, TheBreakRollFollowsThrownForcedPuzzleAndTheTypesChance) {
  struct Case {
    const char* name;
    TrapT type;
    bool thrown, forced, puzzle;
    uint32_t draw;  // the next draw modulo 100
    bool breaks;
  };
  // The first three rows fix the order of the rules: thrown beats forced, forced beats puzzle, and
  // puzzle beats the type's own chance. The others test that chance as draw below chance: Hunger
  // breaks at 19 and not at 20, the land mine even at 99, and a falling trap not even at 0.
  const Case cases[] = {
      {"thrown never", TrapT::LandMine, true, true, false, 0, false},
      {"forced always", TrapT::Drunken, false, true, true, 99, true},
      {"puzzle never", TrapT::LandMine, false, false, true, 0, false},
      {"falling never", TrapT::Falling, false, false, false, 0, false},
      {"land mine always", TrapT::LandMine, false, false, false, 99, true},
      {"hunger under 20", TrapT::Hunger, false, false, false, 19, true},
      {"hunger at 20", TrapT::Hunger, false, false, false, 20, false},
      {"wonder under 75", TrapT::Wonder, false, false, false, 74, true},
  };
  int column = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a cell of its own in row 4, from x = 1 to x = 8.
    CTrapImpl& trap = lay(c.type, 1 + column++, 4);
    trap.thrown_ = c.thrown;
    trap.forced_ = c.forced;
    route_.puzzle = c.puzzle;
    // Where a rule decides, the draw is set against it: 0 would break a land mine by its own
    // chance, yet the thrown one and the one in a puzzle dungeon stay.
    SeedGameDraws({PercentDraw(c.draw)});
    EXPECT_EQ(trap.RollBreak(), c.breaks) << c.name;
    map_.RemoveItem(static_cast<CItem*>(trap.holder_));
  }
}

// ---- the record ----

TEST_F(TrapTest, OnlyTheDetectedByteIsKept) {
  struct Case {
    std::vector<uint8_t> bytes;
    uint8_t detected;
  };
  // An empty record loads as not detected instead of failing, and a byte of 7 becomes 1, so
  // detected_ holds 0 or 1 after a load.
  const Case cases[] = {{{1}, 1}, {{0}, 0}, {{}, 0}, {{7}, 1}};
  for (const Case& c : cases) {
    std::unique_ptr<IItemImpl> made = CreateInitializedItem(static_cast<int>(eItemCategory::Trap), 3);
    auto* trap = AsTrap(made.get());
    ASSERT_NE(trap, nullptr);
    // These three are set beforehand to show that Load resets them: a trap read from a record is
    // neither forced, placed nor thrown.
    trap->forced_ = trap->placed_ = trap->thrown_ = 1;
    BinaryReader reader(c.bytes, 0);
    trap->Load(reader);
    EXPECT_EQ(trap->detected_, c.detected);
    EXPECT_EQ(trap->forced_ + trap->placed_ + trap->thrown_, 0);
    EXPECT_EQ(reader.Remaining(), 0u);
  }
  std::unique_ptr<IItemImpl> made = CreateInitializedItem(static_cast<int>(eItemCategory::Trap), 5);
  auto* trap = AsTrap(made.get());
  trap->SetDetected(true);
  // placed_ is set on the first trap and is gone after loading, so equal bytes from the two saves
  // show that it is not written.
  trap->placed_ = 1;
  BinaryWriter first;
  trap->Save(first);
  BinaryReader reader(first.Data(), 0);
  std::unique_ptr<IItemImpl> again = CreateInitializedItem(static_cast<int>(eItemCategory::Trap), 5);
  again->Load(reader);
  BinaryWriter second;
  again->Save(second);
  EXPECT_EQ(first.Data(), second.Data());
  EXPECT_TRUE(AsTrap(again.get())->IsDetected());
  // The two agree in type and in the detected mark and are still not the same item.
  EXPECT_FALSE(again->IsSameItem(*made));
}

TEST(TrapFactory, TheBuiltKindsAreMadeAndOtherTypesGiveNothing) {
  // The loop asks only that each number gives some CTrapImpl; the casts after it check that
  // particular numbers lead to the right class.
  const int built[] = {0, 1, 2, 3, 4, 5, 12, 13, 17, 19, 20, 21, 22, 23, 24, 26, 29, 30};
  for (int type : built) {
    std::unique_ptr<IItemImpl> item = CreateItemImpl(static_cast<int>(eItemCategory::Trap), type);
    EXPECT_NE(dynamic_cast<CTrapImpl*>(item.get()), nullptr) << "type " << type;
  }
  // 11 is the number of the trap category, and types 29 and 30 share one class.
  EXPECT_NE(dynamic_cast<CFallingTrap*>(CreateItemImpl(11, 29).get()), nullptr);
  EXPECT_NE(dynamic_cast<CFallingTrap*>(CreateItemImpl(11, 30).get()), nullptr);
  EXPECT_NE(dynamic_cast<CLandMineTrap*>(CreateItemImpl(11, 26).get()), nullptr);
  EXPECT_NE(dynamic_cast<CBlastTrap*>(CreateItemImpl(11, 17).get()), nullptr);
  // 31 and -1 lie just outside the known types at either end and give a null pointer instead of a
  // trap.
  EXPECT_EQ(CreateItemImpl(11, 31), nullptr);
  EXPECT_EQ(CreateItemImpl(11, -1), nullptr);
}

TEST(TrapTable, ARowOfAnUnknownTrapTypePlacesNothingWithOneLine) {
  // 65547 is 65536 + 11. Cut to 16 bits before the check, it would read as 11 and pass a check of
  // the range. The log line must also name the number as it was written.
  for (const char* bad : {"31", "-1", "65547"}) {
    SCOPED_TRACE(bad);
    ScriptManager scripts;
    ASSERT_TRUE(scripts.Initialize());
    scripts.OpenLibraries(ScriptManager::LibTable);
    DungeonDescSet set;
    set.Init(28, 3, &scripts);
    // The bad row is the first of three, so the two rows after it show that reading goes on past
    // it.
    const std::string dungeon = std::string("DropRangeTable = { traps = {{{1, 0}, {1, 1}}} } TrapTable = { {11, ") +
                                bad + ", 10}, {11, 3, 5}, {11, 30, 5} }";
    // The capture has to exist before the chunk is loaded, since the line is written during
    // loading.
    LogCapture log;
    // A bad row does not make the load fail: it is left out with its one line, and the table keeps
    // the other two.
    ASSERT_TRUE(set.LoadDungeonChunk(dungeon.data(), dungeon.size(), "d028/dungeon.lua"));
    EXPECT_EQ(log.count(std::string("d028/dungeon.lua: TrapTable: row 1 names trap type ") + bad), 1) << log.text();
    EXPECT_EQ(log.count("TrapTable"), 1) << log.text();
    EXPECT_EQ(set.GetItemTable(static_cast<int>(eStockRow::Traps)).size(), 2u);
  }
}

// ---- the kinds ----

TEST_F(TrapTest, ConditionKindsGiveTheirCondition) {
  struct Case {
    TrapT type;
    A who;
    eConditionType condition;
  };
  // The same trap can give different conditions depending on who sets it off: Confusion trips the
  // player but confuses an enemy. The player's case also checks that no confusion comes with the
  // trip.
  const Case cases[] = {
      {TrapT::Confusion, A::Player, eConditionType::Trip},      {TrapT::Confusion, A::Enemy, eConditionType::Confusion},
      {TrapT::Drunken, A::Enemy, eConditionType::Drunk},        {TrapT::Slow, A::Player, eConditionType::Slow},
      {TrapT::LegHold, A::Player, eConditionType::Bind},        {TrapT::Sleep, A::Enemy, eConditionType::Sleep},
      {TrapT::Hunger, A::Enemy, eConditionType::Debility},      {TrapT::Wonder, A::Enemy, eConditionType::Unhinged},
  };
  for (const Case& c : cases) {
    // Activate is handed the actor, so nobody has to stand on the trap's cell (4, 4).
    CActor& actor = c.who == A::Player ? *player_ : Put(c.who, 4, 2);
    // A condition left over from the case before could make the check below pass without the trap
    // having done anything.
    actor.conditions_.RemoveAll();
    CTrapImpl& trap = lay(c.type, 4, 4);
    CCommandController steps;
    EXPECT_TRUE(trap.Activate(&steps, &actor, 0.0f));
    play(steps);
    EXPECT_TRUE(actor.HasCondition(c.condition)) << "type " << static_cast<int>(c.type);
    if (c.type == TrapT::Confusion && c.who == A::Player) {
      EXPECT_FALSE(actor.HasCondition(eConditionType::Confusion));
    }
    if (c.type == TrapT::LegHold) {
      EXPECT_EQ(SlotOf(actor, eConditionType::Bind).duration, CLegHoldTrap::kBindTurns);
    }
    actor.conditions_.RemoveAll();
    // The player belongs to the fixture and is needed by later cases; only an actor placed in this
    // loop is released.
    if (&actor != player_) {
      map_.GetCell(4, 2)->SetObj(eGameObjType::Actor, nullptr);
      objects_->Release(&actor);
    }
  }
}

TEST_F(TrapTest, CurseWeakensOthersWithLinesOnlyInTheBacklog) {
  struct Case {
    A who;
    bool sealed;
  };
  // The enemy is sealed as well and the partner is not. As the seal takes the three weaker
  // conditions away again, the enemy ends with Sealed alone and the partner with the other three.
  for (const Case& c : {Case{A::Enemy, true}, Case{A::Friend, false}}) {
    SCOPED_TRACE(static_cast<int>(c.who));
    MessageLog::getInstance().Clear();
    CActor& actor = Put(c.who, 4, 2);
    CTrapImpl& trap = lay(TrapT::Curse, 4, 4);
    CCommandController steps;
    EXPECT_TRUE(trap.Activate(&steps, &actor, 0.0f));
    play(steps);
    // Sealed comes last and clears what the seal does not keep.
    for (eConditionType condition : {eConditionType::Soften, eConditionType::Weaken, eConditionType::Slow}) {
      EXPECT_EQ(actor.HasCondition(condition), !c.sealed) << static_cast<int>(condition);
    }
    EXPECT_EQ(actor.HasCondition(eConditionType::Sealed), c.sealed);
    int shown = 0;
    for (const std::string& line : lines()) {
      // These words are searched for anywhere in the line, because a line kept for the backlog has
      // a '~' in front. The curse line is looked for at position 0 instead, so it counts only
      // without that mark.
      if (line.find("soft ") != std::string::npos || line.find("weak ") != std::string::npos ||
          line.find("slow ") != std::string::npos || line.find("sealed ") != std::string::npos) {
        EXPECT_EQ(line.front(), '~') << line;
      }
      if (line.rfind("cursed ", 0) == 0) ++shown;
    }
    EXPECT_EQ(shown, 1) << "the curse line itself is shown";
    actor.conditions_.RemoveAll();
    map_.GetCell(4, 2)->SetObj(eGameObjType::Actor, nullptr);
    objects_->Release(&actor);
  }
}

TEST_F(TrapTest, CurseTakesOneOfThePlayersItemsUnlessBlessedOrGuarded) {
  CInventory& bag = *player_->inventory_;
  // No item: nothing changes and no item line is written.
  CTrapImpl& empty = lay(TrapT::Curse, 4, 4);
  CCommandController none;
  // An empty bag does not stop the trap: it still activates and returns true.
  EXPECT_TRUE(empty.Activate(&none, player_, 0.0f));
  play(none);
  for (const std::string& line : lines()) EXPECT_EQ(line.find("itemcursed"), std::string::npos) << line;

  struct Case {
    bool blessed;
    bool resistCurseWorn;
    bool cursed;
    const char* line;
  };
  // Each row pairs the protection with the start of the line it should leave. A blessed item and a
  // worn ResistCurse both keep the curse off but are reported differently.
  const Case cases[] = {
      {false, false, true, "itemcursed "},
      {true, false, false, "shrugged "},
      {false, true, false, "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MessageLog::getInstance().Clear();
    player_->equipment_ = {};
    // It is the only item in the bag, so the one the trap picks is known without seeding a draw.
    IItemImpl* food = CDungeonItemManager::GetInstance()->CreateItem(3, 0);
    ASSERT_NE(food, nullptr);
    if (c.blessed) food->flags_ |= ItemStateFlags::Blessed;
    bag.Append(food);
    if (c.resistCurseWorn) orb(wear(*player_, eEquipSlot::Weapon), eOrbType::ResistCurse);
    CTrapImpl& trap = lay(TrapT::Curse, 4, 4);
    CCommandController steps;
    EXPECT_TRUE(trap.Activate(&steps, player_, 0.0f));
    play(steps);
    EXPECT_EQ(food->HasFlags(ItemStateFlags::Cursed), c.cursed);
    bool found = false;
    for (const std::string& line : lines()) found = found || line.rfind(c.line, 0) == 0;
    EXPECT_TRUE(found);
    // Taken out of the bag before it is deleted, so that the bag does not keep a pointer to a
    // deleted item.
    bag.Remove(food);
    CDungeonItemManager::GetInstance()->DeleteItem(food, false);
  }
}

TEST_F(TrapTest, AnApotropaicAmuletShakesAndKeepsTheCurseFromTheBag) {
  IItemImpl* food = CDungeonItemManager::GetInstance()->CreateItem(3, 0);
  ASSERT_NE(food, nullptr);
  player_->inventory_->Append(food);
  IItemImpl& amulet = wear(*player_, eEquipSlot::Amulet);
  orb(amulet, eOrbType::Apotropaic);
  // The turn roll misses (20 or more): the amulet stays as it was.
  SeedGameDraws({PercentDraw(20)});
  // CurseItem is called directly, past the activation around it, so that the seeded draw goes to
  // the amulet's roll.
  static_cast<CCurseTrap&>(lay(TrapT::Curse, 4, 4)).CurseItem(player_);
  EXPECT_FALSE(food->HasFlags(ItemStateFlags::Cursed));
  EXPECT_FALSE(amulet.HasFlags(ItemStateFlags::Cursed));
  EXPECT_EQ(player_->GetEquipment(eEquipSlot::Amulet), &amulet);
  // Exactly one line is allowed: the shaking takes the place of the line about a cursed item.
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_EQ(lines().front().rfind("shakes ", 0), 0u);
}

TEST_F(TrapTest, AnUnseenCurseTrapActsAtOnceBreaksAndIsDiscarded) {
  hideEverything();
  IItemImpl* food = CDungeonItemManager::GetInstance()->CreateItem(3, 0);
  ASSERT_NE(food, nullptr);
  player_->inventory_->Append(food);
  CTrapImpl& trap = lay(TrapT::Curse, 2, 2);
  CCommandController steps;
  // Out of view the curse is applied inside Activate, so the flag on the food is checked without
  // playing anything.
  EXPECT_FALSE(trap.Activate(&steps, player_, 0.0f));
  EXPECT_EQ(steps.GetStepCount(), 0u);
  EXPECT_TRUE(food->HasFlags(ItemStateFlags::Cursed));
  EXPECT_FALSE(lies(trap)) << "used up at once (100 %)";
}

TEST_F(TrapTest, FreezeTakesAtMostThreeUnfrozenItemsUnlessKeptWarm) {
  struct Case {
    const char* name;
    int items;
    int alreadyFrozen;
    bool sunBathing;
    bool coldProof;
    int frozenAfter;  // items frozen at the end, the earlier ones included
    const char* line;
  };
  // How many items freeze is drawn, so five unfrozen ones may end with one to three frozen, which
  // the -1 stands for. With three items of which two are frozen already there is just one left to
  // take, and the total is exactly 3.
  const Case cases[] = {
      {"five items: at most three more", 5, 0, false, false, -1, "frozen "},
      {"one left unfrozen", 3, 2, false, false, 3, "frozen "},
      {"all frozen already", 2, 2, false, false, 2, "nothing"},
      {"SunBathing", 3, 0, true, false, 0, "warm "},
      {"the cold-proof player", 3, 0, false, true, 0, "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageLog::getInstance().Clear();
    player_->equipment_ = {};
    // Set in each pass, so that the cold-proof type of one case cannot protect the bag in another.
    player_->actorType_ = c.coldProof ? CFreezeTrap::kColdProofActorType : 1;
    CInventory& bag = *player_->inventory_;
    std::vector<IItemImpl*> made;
    for (int i = 0; i < c.items; ++i) {
      IItemImpl* food = CDungeonItemManager::GetInstance()->CreateItem(3, 0);
      ASSERT_NE(food, nullptr);
      // The first items are frozen before the trap acts, and they are counted again in the total
      // at the end.
      if (i < c.alreadyFrozen) food->flags_ |= ItemStateFlags::Frozen;
      bag.Append(food);
      made.push_back(food);
    }
    if (c.sunBathing) orb(wear(*player_, eEquipSlot::Amulet), eOrbType::SunBathing);
    CTrapImpl& trap = lay(TrapT::Freeze, 4, 4);
    CCommandController steps;
    EXPECT_TRUE(trap.Activate(&steps, player_, 0.0f));
    play(steps);
    int frozen = 0;
    for (IItemImpl* item : made) frozen += item->HasFlags(ItemStateFlags::Frozen) ? 1 : 0;
    if (c.frozenAfter < 0) {
      EXPECT_GE(frozen, 1);
      EXPECT_LE(frozen, 3);
    } else {
      EXPECT_EQ(frozen, c.frozenAfter);
    }
    // The line may stand anywhere in the log, but its start has to match the case's text.
    bool found = false;
    for (const std::string& line : lines()) found = found || line.rfind(c.line, 0) == 0;
    EXPECT_TRUE(found);
    for (IItemImpl* item : made) {
      bag.Remove(item);
      CDungeonItemManager::GetInstance()->DeleteItem(item, false);
    }
  }
  player_->actorType_ = 1;
}

TEST_F(TrapTest, FreezeGivesOthersSlowAndFreezeUnlessKeptWarm) {
  for (bool sunBathing : {false, true}) {
    SCOPED_TRACE(sunBathing);
    // An actor other than the player gets two conditions instead of frozen items. SunBathing keeps
    // both away, so they are expected together or not at all.
    CActor& enemy = Put(A::Enemy, 4, 2);
    if (sunBathing) orb(wear(enemy, eEquipSlot::Amulet), eOrbType::SunBathing);
    CTrapImpl& trap = lay(TrapT::Freeze, 4, 4);
    CCommandController steps;
    EXPECT_TRUE(trap.Activate(&steps, &enemy, 0.0f));
    play(steps);
    EXPECT_EQ(enemy.HasCondition(eConditionType::Slow), !sunBathing);
    EXPECT_EQ(enemy.HasCondition(eConditionType::Freeze), !sunBathing);
    enemy.conditions_.RemoveAll();
    enemy.equipment_ = {};
    map_.GetCell(4, 2)->SetObj(eGameObjType::Actor, nullptr);
    objects_->Release(&enemy);
  }
}

TEST_F(TrapTest, AnUnseenFreezeTrapActsAtOnceBreaksAndIsDiscarded) {
  hideEverything();
  IItemImpl* food = CDungeonItemManager::GetInstance()->CreateItem(3, 0);
  ASSERT_NE(food, nullptr);
  player_->inventory_->Append(food);
  CTrapImpl& trap = lay(TrapT::Freeze, 2, 2);
  // Forcing the step takes the chance out of the break roll. The unseen sleep and curse tests need
  // no such line, because those traps break at 100 %.
  trap.forced_ = 1;
  CCommandController steps;
  EXPECT_FALSE(trap.Activate(&steps, player_, 0.0f));
  EXPECT_EQ(steps.GetStepCount(), 0u);
  EXPECT_TRUE(food->HasFlags(ItemStateFlags::Frozen));
  EXPECT_FALSE(lies(trap)) << "a forced step uses it up at once";
}

TEST_F(TrapTest, HungerTakesSatietyByTheFloorsDepth) {
  struct Case {
    int32_t floor;
    int satiety;
    int after;
  };
  // The loss grows with depth in steps of 10: 10 on floors 0 and 18, 20 on 19, 30 on 40, 40 on 79
  // and 50 on 200. Floors 18 and 19 lie on the two sides of a step.
  const Case cases[] = {{0, 100, 90}, {18, 100, 90}, {19, 100, 80}, {40, 100, 70}, {79, 100, 60}, {200, 100, 50},
                        {19, 5, 0}};
  for (const Case& c : cases) {
    GetFloorStatus()->floor = c.floor;
    player_->satiety_ = static_cast<uint8_t>(c.satiety);
    CTrapImpl& trap = lay(TrapT::Hunger, 4, 4);
    CCommandController steps;
    trap.Activate(&steps, player_, 0.0f);
    play(steps);
    // satiety_ is 8 bits wide, so the last case must stop at 0: 5 - 20 stored unchecked would wrap
    // round to 241.
    EXPECT_EQ(player_->satiety_, c.after) << "floor " << c.floor;
  }
}

TEST_F(TrapTest, PoisonTakesPowerUnlessGuardedAndFeedsThePoisonLoving) {
  struct Case {
    const char* name;
    std::function<void(CActor&)> set;
    int power;
    size_t levelUps;
  };
  // Poison takes one power, 8 to 7, but leaves an actor its last one. Antibody keeps the 8. The
  // two poison-loving types keep it too and have a level change queued, unless they are sealed or
  // a boss: then they lose power like the others.
  const Case cases[] = {
      {"power down", [](CActor&) {}, 7, 0},
      {"power 1 stays", [](CActor& a) { a.power_ = 1; }, 1, 0},
      {"antibody", [this](CActor& a) { orb(wear(a, eEquipSlot::Amulet), eOrbType::Antibody); }, 8, 0},
      {"poison-loving", [](CActor& a) { a.actorType_ = ActorTypeOf(eActorType::Ostrevik); }, 8, 1},
      {"the other poison lover", [](CActor& a) { a.actorType_ = ActorTypeOf(eActorType::Drustelle); }, 8, 1},
      {"poison-loving but sealed",
       [](CActor& a) {
         a.actorType_ = ActorTypeOf(eActorType::Ostrevik);
         SetCondition(a, eConditionType::Sealed, true);
       },
       7, 0},
      {"poison-loving boss",
       [](CActor& a) {
         a.actorType_ = ActorTypeOf(eActorType::Ostrevik);
         a.category_ = A::Boss;
       },
       7, 0},
  };
  for (const Case& c : cases) {
    CActor& actor = Put(A::Enemy, 4, 2);
    // Set before the case's own change, which may lower the power again or replace the type and
    // category.
    actor.power_ = actor.maxPower_ = 8;
    c.set(actor);
    CTrapImpl& trap = lay(TrapT::Poison, 4, 4);
    CCommandController steps;
    trap.Activate(&steps, &actor, 0.0f);
    play(steps);
    EXPECT_EQ(actor.power_, c.power) << c.name;
    // The number of queued level changes is checked here, not how large they are.
    EXPECT_EQ(queuedLevelSteps().size(), c.levelUps) << c.name;
    // Otherwise the level change of a poison-loving case would be counted in the next one.
    CActionManager::GetInstance()->Clear();
    actor.equipment_ = {};
    map_.GetCell(4, 2)->SetObj(eGameObjType::Actor, nullptr);
    objects_->Release(&actor);
  }
}

TEST_F(TrapTest, FallingThingsHitByTheirType) {
  CActor& actor = *player_;
  // DrawBaseDamage is given the actor, so the HP are fixed before the ranges below are compared.
  actor.hp_ = 1000;
  struct Case {
    TrapT type;
    int32_t low, high;
  };
  // The Egg row has equal bounds, so each of its 50 draws must give 990; the other two rows allow
  // a spread.
  const Case cases[] = {{TrapT::Falling, 5, 10}, {TrapT::Drum, 100, 150}, {TrapT::Egg, 990, 990}};
  for (const Case& c : cases) {
    // The traps are made without being laid on the floor, since only the draw of the damage is
    // under test.
    auto trap = CreateInitializedItem(static_cast<int>(eItemCategory::Trap), static_cast<int>(c.type));
    auto* falling = dynamic_cast<CFallingTrap*>(trap.get());
    ASSERT_NE(falling, nullptr);
    for (int i = 0; i < 50; ++i) {
      const int32_t base = falling->DrawBaseDamage(actor);
      EXPECT_GE(base, c.low);
      EXPECT_LE(base, c.high);
    }
  }
}

TEST_F(TrapTest, TabooIsHeardEvenOutOfView) {
  hideEverything();
  CTrapImpl& trap = lay(TrapT::Taboo, 4, 4);
  CCommandController steps;
  // Unlike the drunken trap, this one keeps its sound in the sequence although nothing is in view,
  // so there are steps to play and the result is true.
  EXPECT_TRUE(trap.Activate(&steps, player_, 0.0f));
  const auto kinds = this->steps(steps);
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "sound 40"), kinds.end());
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "log nothing"), kinds.end());
}

TEST_F(TrapTest, BlastAndWarpChooseAnotherRoom) {
  // Together with room 0 these make three rooms, so each draw chooses between two of them.
  AddTestRoom(map_, 9, 1, 12, 3);
  AddTestRoom(map_, 9, 5, 12, 6);
  struct Case {
    QzPoint at;
    uint32_t draw;  // modulo (rooms - 1) = 2
    int room;
  };
  // From room 0, draws 0 and 1 give rooms 1 and 2; from a corridor the draw is always raised.
  const Case cases[] = {{{2, 2}, 0, 1}, {{2, 2}, 1, 2}, {{8, 4}, 0, 1}, {{8, 4}, 1, 2}, {{10, 2}, 0, 0}, {{10, 2}, 1, 2}};
  // The draw counts the rooms without the actor's own, so a number at or above that room's index
  // is raised by one. On (10, 2), in room 1, draw 0 gives room 0 and draw 1 becomes room 2.
  for (const Case& c : cases) {
    Move(map_, *player_, c.at.x, c.at.y);
    SeedGameDraws({[&c](uint32_t d) { return d % 2 == c.draw; }});
    EXPECT_EQ(CBlastTrap::DrawDestinationRoom(*player_), c.room) << c.at.x << "," << c.at.y << " draw " << c.draw;
  }
}

TEST_F(TrapTest, ABlastOnOneRoomStaysInItAndAHeavyShieldStopsIt) {
  CTrapImpl& trap = lay(TrapT::Blast, 3, 3);
  Move(map_, *player_, 3, 3);
  // With a single room the count of other rooms is 0 and cannot serve as a divisor, so the answer
  // has to be the actor's own room.
  EXPECT_EQ(CBlastTrap::DrawDestinationRoom(*player_), 0);
  SeedGameDraws({PercentDraw(0)});
  fire(trap, *player_);
  EXPECT_EQ(map_.GetRoomIndex(player_->GetPoints().x, player_->GetPoints().y), 0);

  CTrapImpl& second = lay(TrapT::Blast, 5, 3);
  Move(map_, *player_, 5, 3);
  orb(wear(*player_, eEquipSlot::Shield), eOrbType::Heavy);
  trap.forced_ = 0;
  CCommandController steps;
  // The forced step settles the break roll, so the removal must come last even though the shield
  // stops the effect.
  second.forced_ = 1;
  EXPECT_TRUE(second.Activate(&steps, player_, 0.0f));
  const auto kinds = this->steps(steps);
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "log nothing"), kinds.end());
  EXPECT_EQ(kinds.back(), "call") << "the break roll is still made";
  // The shield works before anything is queued: no action that would move the player is left in
  // the queue.
  EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
}

TEST_F(TrapTest, AWarpWithoutAFreeCellInTheDrawnRoomKeepsTheActor) {
  // The only other room is one cell, taken.
  AddTestRoom(map_, 10, 3, 10, 3);
  Put(A::Enemy, 10, 3);
  CTrapImpl& trap = lay(TrapT::Warp, 3, 3);
  EXPECT_TRUE(trap.IsDetected()) << "warps are shown from the start";
  Move(map_, *player_, 3, 3);
  CCommandController steps;
  // Finding no free cell still counts as an activation with steps to play; what is missing is the
  // queued warp.
  EXPECT_TRUE(trap.Activate(&steps, player_, 0.0f));
  EXPECT_EQ(CActionManager::GetInstance()->GetQueueSize(), 0u);
  const auto kinds = this->steps(steps);
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "log nothing"), kinds.end());
  play(steps);
  EXPECT_TRUE(lies(trap));
}

TEST_F(TrapTest, WonderScattersAtMostWhatTheBagHolds) {
  CInventory& bag = *player_->inventory_;
  bag.Append(CDungeonItemManager::GetInstance()->CreateItem(3, 0));
  bag.Append(CDungeonItemManager::GetInstance()->CreateItem(3, 1));
  CTrapImpl& trap = lay(TrapT::Wonder, 2, 2);
  fire(trap, *player_);
  EXPECT_EQ(bag.Items().size(), 0u) << "both items scatter";
  int lying = 0;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
    IItemImpl* item = static_cast<CItem*>(obj)->GetImpl();
    // Traps are floor items too, so only food is counted, the category of the two items put in the
    // bag above.
    if (item != nullptr && item->IsCategory(eItemCategory::Food)) {
      ++lying;
      EXPECT_LE(std::abs(obj->GetPoints().x - 2), 2);
      EXPECT_LE(std::abs(obj->GetPoints().y - 2), 2);
    }
  }
  EXPECT_EQ(lying, 2);
}

TEST_F(TrapTest, TheLandMineAndTheExplosionQueueTheBlast) {
  for (TrapT type : {TrapT::LandMine, TrapT::Explosion}) {
    CTrapImpl& trap = lay(type, 2, 2);
    CCommandController steps;
    EXPECT_TRUE(trap.Activate(&steps, player_, 0.0f));
    // Activate itself does no harm yet: it queues one detonation. The loss of HP is checked
    // further down, where fire carries the trap through to its end.
    ASSERT_EQ(CActionManager::GetInstance()->GetQueueSize(), 1u);
    const auto* blast = dynamic_cast<const CDetonateAction*>(CActionManager::GetInstance()->GetQueued(0));
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->GetAttackKind(), 12);
    // Dropped unplayed, so that the first trap's blast is not counted for the second.
    CActionManager::GetInstance()->Clear();
  }
  // Strength 70 leaves a player-side actor 30 %; the explosion 1 HP.
  player_->hp_ = player_->maxHp_ = 100;
  fire(lay(TrapT::LandMine, 2, 2), *player_);
  EXPECT_EQ(player_->hp_, 30);
  // Filled up again, since the mine has left 30 HP and the second result is meant to start from
  // 100.
  player_->hp_ = 100;
  fire(lay(TrapT::Explosion, 2, 2), *player_);
  EXPECT_EQ(player_->hp_, 1);
}

// The same seed, seen and unseen: the same floor, actor and bag at the end.
TEST_F(TrapTest, SeenAndUnseenEndAlike) {
  // The blast needs another room to send the player to; with room 0 alone the player would stay
  // there.
  AddTestRoom(map_, 9, 1, 12, 3);
  AddTestRoom(map_, 9, 5, 12, 6);
  struct State {
    QzPoint at;
    size_t bag;
    std::vector<QzPoint> items;
    bool trapLies;
    std::vector<uint16_t> flags;  // the bag's items' state flags
  };
  // Rebuilds the whole start on the same floor, since the runs to be compared follow one another
  // within a single fixture.
  auto run = [this](TrapT type, bool seen) {
    // The same start: the player on (3, 3) with five items, nothing on the floor.
    std::vector<IGameObj*> lying;
    // The objects are copied into a list of their own first, because destroying one takes it out
    // of the list being walked.
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) lying.push_back(obj);
    for (IGameObj* obj : lying) map_.DestroyGameObj(obj);
    const std::vector<IItemImpl*> carried = player_->inventory_->Items();
    for (IItemImpl* item : carried) CDungeonItemManager::GetInstance()->DeleteItem(item, false);
    Move(map_, *player_, 3, 3);
    player_->facing_ = 4;
    // Without a viewer nothing counts as seen. This is the one difference between the two runs of
    // a trap type.
    map_.SetViewer(seen ? player_ : nullptr);
    for (int i = 0; i < 5; ++i) player_->inventory_->Append(CDungeonItemManager::GetInstance()->CreateItem(3, i));
    CTrapImpl& trap = lay(type, 3, 3);
    // Seeded after the bag is filled and the trap is laid, so that draws made while setting up
    // cannot shift those of the trap. A presentation that drew numbers from the same generator
    // between the effect's draws could then show as a different end state.
    GameRandom::Instance().setSeed(4242);
    fire(trap, *player_);
    State state{player_->GetPoints(), player_->inventory_->Items().size(), {}, lies(trap), {}};
    // Curse and Freeze leave their mark in the flags. These are kept in bag order, so they also
    // tell whether the same items were chosen in both runs.
    for (IItemImpl* item : player_->inventory_->Items()) state.flags.push_back(item->flags_);
    // The cells are kept in the order of the object list, so the two runs must agree in that order
    // as well as in the cells.
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) state.items.push_back(obj->GetPoints());
    return state;
  };
  for (TrapT type : {TrapT::Blast, TrapT::Wonder, TrapT::Curse, TrapT::Freeze}) {
    const State seen = run(type, true);
    const State unseen = run(type, false);
    EXPECT_EQ(seen.at, unseen.at) << static_cast<int>(type);
    EXPECT_EQ(seen.bag, unseen.bag) << static_cast<int>(type);
    EXPECT_EQ(seen.items, unseen.items) << static_cast<int>(type);
    EXPECT_EQ(seen.trapLies, unseen.trapLies) << static_cast<int>(type);
    EXPECT_EQ(seen.flags, unseen.flags) << static_cast<int>(type);
  }
  // Neither comparison is empty: the blast moves the player, the wonder empties the bag.
  EXPECT_NE(run(TrapT::Blast, false).at, (QzPoint{3, 3}));
  EXPECT_LT(run(TrapT::Wonder, false).bag, 5u);
}

}  // namespace
}  // namespace orrin::test
