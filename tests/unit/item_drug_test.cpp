// The drug base: the factory's drug rows, the satiety step of every drink,
// the thrown hit's presentation, seen and unseen effects, the request stamps,
// the area lists and their summary line, the trap reveal, level changes,
// prices, orbs, names and the alternative icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actor/actorflags.h"
#include "game/item/drugkinds.h"
#include "game/item/itemservices.h"
#include "game/item/trapimpl.h"
#include "game/item/unidentifiedinfo.h"
#include "game/dungeon/floorflags.h"
#include "game/dungeon/floorstatus.h"
#include "support/drug_floor.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using Lines = std::vector<std::string>;
constexpr int kDrug = static_cast<int>(eItemCategory::Drug);

using DrugBaseTest = DrugFloorTest;

TEST_F(DrugBaseTest, TheFactoryMakesTheBuiltKindsAndTheBaseForTheKindsToCome) {
  EXPECT_NE(dynamic_cast<ActivityElixir*>(CreateItemImpl(kDrug, 28).get()), nullptr);
  EXPECT_NE(dynamic_cast<DemonAlcohol*>(CreateItemImpl(kDrug, 66).get()), nullptr);
  EXPECT_NE(dynamic_cast<Antidote*>(CreateItemImpl(kDrug, 3).get()), nullptr);
  // The cast accepts derived classes too, so these rows keep passing when a type gets a class of
  // its own. Types run from 0 to 83; the neighbours on both sides give null.
  for (int type : {0, 12, 19, 41, 69, 82, 83}) {
    auto item = CreateItemImpl(kDrug, type);
    ASSERT_NE(dynamic_cast<CDrugImpl*>(item.get()), nullptr) << type;
  }
  EXPECT_EQ(CreateItemImpl(kDrug, 84), nullptr);
  EXPECT_EQ(CreateItemImpl(kDrug, -1), nullptr);
}

TEST_F(DrugBaseTest, EveryDrinkFeedsOnlyThePlayerFiveUpToTheMaximum) {
  struct Case {
    const char* what;
    C category;
    int satiety, maxSatiety;
    uint32_t edacity;
    int expected;
  };
  // The step is 5 plus the orb's value, cut at the maximum: 50 + 5 + 3 = 58, and 98 + 5 ends at
  // 100. A stomach already above the maximum is left at 120 rather than cut down. The huge orb
  // value guards the sum: in 32 bits 5 + 0xFFFFFFFF wraps to 4, which would end at 54 instead of
  // 100.
  const Case cases[] = {
      {"a hungry player", C::Player, 50, 100, 0, 55},
      {"near the maximum", C::Player, 98, 100, 0, 100},
      {"at the maximum", C::Player, 100, 100, 0, 100},
      {"above the maximum", C::Player, 120, 100, 0, 120},
      {"with an Edacity orb", C::Player, 50, 100, 3, 58},
      {"with an absurd Edacity orb", C::Player, 50, 100, 0xFFFFFFFFu, 100},
      {"a partner", C::Friend, 50, 100, 0, 50},
      {"an enemy", C::Enemy, 50, 100, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor& drinker = c.category == C::Player ? *player_ : Put(c.category, 3, 3);
    // The player is the same actor in several cases, so the amulet of an earlier Edacity case has
    // to come off first.
    drinker.equipment_ = {};
    if (c.edacity > 0) orb<ValueOrb>(wear(drinker, eEquipSlot::Amulet), eOrbType::Edacity).value = c.edacity;
    drinker.maxSatiety_ = static_cast<uint8_t>(c.maxSatiety);
    drinker.satiety_ = static_cast<uint8_t>(c.satiety);
    auto tea = drug(0);
    drink(*tea, drinker);
    EXPECT_EQ(drinker.satiety_, c.expected);
  }
}

TEST_F(DrugBaseTest, AThrownDrugShowsItsHitByWhatThePlayerSees) {
  struct Case {
    const char* what;
    int type;
    bool targetSeen, throwerSeen;
    Lines expected;
  };
  // The effect needs a seen target, while the sound plays when either side is seen. With neither
  // in view the hit queues no step at all.
  const Case cases[] = {
      // A can does nothing to an enemy beyond the hit itself.
      {"seen target", static_cast<int>(eDrugType::PiCan), true, true, {"effect", "sound 43"}},
      {"unseen target, seen thrower", static_cast<int>(eDrugType::PiCan), false, true, {"sound 43"}},
      {"neither seen", static_cast<int>(eDrugType::PiCan), false, false, {}},
      // No hit effect or sound: only the blast's own call.
      {"a detonating powder", static_cast<int>(eDrugType::SteamExplosion), true, true, {"call"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor& thrower = Put(C::Enemy, c.throwerSeen ? 4 : 12, c.throwerSeen ? 4 : 4);
    // Column 12 lies outside what the player sees; columns 4 and 5 are in the player's room.
    CActor& target = Put(C::Enemy, c.targetSeen ? 5 : 12, c.targetSeen ? 3 : 2);
    auto item = drug(c.type);
    CCommandController sequence;
    item->OnThrowHit(sequence, &thrower, &target, 0, 0.5f);
    EXPECT_EQ(steps(sequence), c.expected);
  }
  // Only actors are hit; the player hit by a thrown drug gets the satiety step.
  auto tea = drug(0);
  CCommandController sequence;
  tea->OnThrowHit(sequence, nullptr, nullptr, 0, 0.5f);
  EXPECT_EQ(sequence.GetStepCount(), 0u);
  // The hit feeds the player as a drink would: 40 + 5 = 45.
  player_->satiety_ = 40;
  hit(*tea, &Put(C::Enemy, 3, 3), *player_);
  EXPECT_EQ(player_->satiety_, 45);
}

TEST_F(DrugBaseTest, ASeenDrinkQueuesItsChangesAndAnUnseenOneMakesThemAtOnce) {
  auto confusion = drug(eDrugType::ConfusionDrink);
  CActor& seen = Put(C::Enemy, 4, 3);
  CCommandController sequence;
  // For a seen drinker the condition and its log line are both steps of the sequence, so neither
  // exists until it is played.
  confusion->Use(sequence, &seen, nullptr, 0.5f);
  EXPECT_FALSE(seen.HasCondition(eConditionType::Confusion)) << "nothing before the steps play";
  EXPECT_TRUE(lines().empty());
  play(sequence);
  EXPECT_TRUE(seen.HasCondition(eConditionType::Confusion));
  EXPECT_EQ(lines(), (Lines{"confused " + seen.GetLogName()}));

  // The line checks compare the whole log, so the first drinker's line must be gone before the
  // second drinks.
  MessageLog::getInstance().Clear();
  CActor& unseen = Put(C::Enemy, 12, 3);
  CCommandController quiet;
  confusion->Use(quiet, &unseen, nullptr, 0.5f);
  // With nobody watching, the sequence stays empty and the condition is already set when Use
  // returns. A caller cannot rely on playing the sequence to bring the change about.
  EXPECT_EQ(quiet.GetStepCount(), 0u);
  EXPECT_TRUE(unseen.HasCondition(eConditionType::Confusion));
  EXPECT_EQ(lines(), (Lines{"confused " + unseen.GetLogName()}));

  // Unseen, but thrown by someone the player sees: animated.
  CActor& other = Put(C::Enemy, 12, 1);
  CCommandController thrown;
  confusion->OnThrowHit(thrown, player_, &other, 0, 0.5f);
  EXPECT_FALSE(other.HasCondition(eConditionType::Confusion));
  play(thrown);
  EXPECT_TRUE(other.HasCondition(eConditionType::Confusion));
}

TEST_F(DrugBaseTest, RequestsCarryTheDrugSkillIdsAndSakesShareOne) {
  // The id is 451 plus the type, as in 451 + 24 = 475. Types 69 and 82 would give 520 and 533, but
  // both take the 470 of type 19.
  const std::pair<int, int> cases[] = {{0, 451}, {3, 454}, {17, 468}, {19, 470}, {24, 475},
                                       {69, 470}, {82, 470}, {83, 534}};
  for (auto [type, id] : cases) EXPECT_EQ(drug(type)->GetSkillId(), id) << type;
}

TEST_F(DrugBaseTest, AreaListsTakeTheRoomAndItsEdgeOrTheCorridorNeighboursAndSpareTheUser) {
  // The room's edge column is 8: the partner standing there belongs to the list, the enemy at
  // column 10 does not, and the actor with 0 HP is left out.
  CActor& target = Put(C::Enemy, 4, 3);
  CActor& roomMate = Put(C::Enemy, 7, 5);
  CActor& onEdge = Put(C::Friend, 8, 3);
  Put(C::Enemy, 10, 3);  // outside the room's edge
  CActor& dead = Put(C::Enemy, 6, 1);
  dead.hp_ = 0;
  // The vectors are compared in order as well as content: the player comes first, then the others.
  // Without a user nobody is spared, so the player is in the list.
  EXPECT_EQ(CDrugImpl::CollectAreaTargets(nullptr, &target),
            (std::vector<CActor*>{player_, &target, &roomMate, &onEdge}));
  EXPECT_EQ(CDrugImpl::CollectAreaTargets(player_, &target), (std::vector<CActor*>{&target, &roomMate, &onEdge}))
      << "a thrower in the room is spared";

  // Outside a room the list is the target and its living neighbours. The east neighbour is passed
  // as the user and drops out, the one to the west is dead, which leaves the target and the one to
  // the south.
  CActor& alone = Put(C::Enemy, 12, 1);
  EXPECT_EQ(CDrugImpl::CollectAreaTargets(nullptr, &alone), (std::vector<CActor*>{&alone}));
  CActor& east = Put(C::Enemy, 13, 1);
  CActor& south = Put(C::Enemy, 12, 2);
  CActor& deadNeighbour = Put(C::Enemy, 11, 1);
  deadNeighbour.hp_ = 0;
  const std::vector<CActor*> corridor = CDrugImpl::CollectAreaTargets(&east, &alone);
  EXPECT_EQ(corridor, (std::vector<CActor*>{&alone, &south}));

  // An actor that was never put on the floor has no cell to collect around, so the list is empty,
  // without even the target itself.
  CActor offFloor;
  EXPECT_TRUE(CDrugImpl::CollectAreaTargets(nullptr, &offFloor).empty());
}

TEST_F(DrugBaseTest, AnAreaConditionToSeveralLogsOneSummaryLineAndToOneNone) {
  auto sleeping = drug(eDrugType::DeepSleepDrug);
  CActor& drinker = Put(C::Enemy, 4, 3);
  CActor& mate = Put(C::Enemy, 6, 3);
  // The drinker takes part in its own area drug, and so does the player in the same room. Each
  // actor's line then has the "~" form, and the plain sentence is left to the summary.
  drink(*sleeping, drinker);
  EXPECT_TRUE(player_->HasCondition(eConditionType::Sleep));
  EXPECT_TRUE(drinker.HasCondition(eConditionType::Sleep));
  EXPECT_TRUE(mate.HasCondition(eConditionType::Sleep));
  EXPECT_EQ(lines(), (Lines{"~asleep " + player_->GetLogName(), "~asleep " + drinker.GetLogName(),
                            "~asleep " + mate.GetLogName(), "all asleep"}));

  MessageLog::getInstance().Clear();
  // Nobody stands near this drinker, so its line is the plain form and no summary follows.
  CActor& alone = Put(C::Enemy, 12, 1);
  drink(*sleeping, alone);
  EXPECT_TRUE(alone.HasCondition(eConditionType::Sleep));
  EXPECT_EQ(lines(), (Lines{"asleep " + alone.GetLogName()}));
}

TEST_F(DrugBaseTest, AnUnseenAreaDrinkNextToASeenActorLogsTheSummaryAfterThatActorsLine) {
  auto sleeping = drug(eDrugType::DeepSleepDrug);
  // The drinker's change is made out of sight while its neighbour's is in view. The summary must
  // not be written ahead of the neighbour's line, which is what the order of the expected lines
  // pins down.
  CActor& drinker = Put(C::Enemy, 9, 3);  // unseen ground beside the room's seen edge
  CActor& onEdge = Put(C::Enemy, 8, 3);
  drink(*sleeping, drinker);
  EXPECT_TRUE(drinker.HasCondition(eConditionType::Sleep));
  EXPECT_TRUE(onEdge.HasCondition(eConditionType::Sleep));
  EXPECT_EQ(lines(), (Lines{"~asleep " + drinker.GetLogName(), "~asleep " + onEdge.GetLogName(), "all asleep"}));
}

TEST_F(DrugBaseTest, TrapSearchRevealsTrapsOnEveryDrinkAndMayBreakOnlyOnTheFirst) {
  IItemImpl& amulet = wear(*player_, eEquipSlot::Amulet);
  orb(amulet, eOrbType::TrapSearch);
  // The fixture's kept_ owns the trap and the floor object is made from the raw pointer, so the
  // trap stays alive for the whole test.
  auto placeTrap = [this](int col, int row) {
    kept_.push_back(std::make_unique<CTrapImpl>());
    auto* trap = static_cast<CTrapImpl*>(kept_.back().get());
    EXPECT_TRUE(trap->Init(static_cast<int>(eItemCategory::Trap), 0));
    CItem* object = objects_->CreateItem(trap);
    object->SetPoints({col, row});
    return trap;
  };
  CTrapImpl* first = placeTrap(9, 4);
  // Blindness is set so that its removal by the reveal can be checked below.
  SetCondition(*player_, eConditionType::Blind, true);
  // A draw of 3 (below 5) breaks the orb on the floor's first reveal.
  SeedGameDraws({PercentDraw(3)});
  auto can = drug(eDrugType::PiCan);  // a drink that writes no line of its own
  drink(*can, *player_);
  EXPECT_TRUE(first->IsDetected());
  // This floor flag marks the reveal as done; the second half of the test depends on it staying
  // set.
  EXPECT_NE(GetFloorStatus()->floorState.floorRuleFlags & FloorFlagRevealed, 0);
  EXPECT_EQ(amulet.FindOrb(static_cast<int>(eOrbType::TrapSearch)), nullptr);
  EXPECT_FALSE(player_->HasCondition(eConditionType::Blind));
  EXPECT_EQ(lines(), (Lines{"broke "}));

  // Later drinks on the floor mark new traps but never break the orb.
  orb(amulet, eOrbType::TrapSearch);
  CTrapImpl* second = placeTrap(10, 4);
  // The same draw of 3 that broke the first orb is offered again, so the orb's survival comes from
  // the flag and not from luck.
  SeedGameDraws({PercentDraw(3)});
  drink(*can, *player_);
  EXPECT_TRUE(second->IsDetected());
  EXPECT_NE(amulet.FindOrb(static_cast<int>(eOrbType::TrapSearch)), nullptr);
}

TEST_F(DrugBaseTest, TrapSearchBreaksOnlyTheAmuletsOrbAndSaysSoOnlyWhenItDoes) {
  struct Case {
    const char* what;
    eEquipSlot slot;  // where the orb sits
    bool amulet;      // an amulet is worn
    uint32_t draw;
    bool breaks;
  };
  // The orb breaks on draws below 5, which makes 5 the first draw that keeps it. The two weapon
  // cases use a draw of 3, so the slot alone decides them.
  const Case cases[] = {
      {"a first-drink draw of 5 keeps it", eEquipSlot::Amulet, true, 5, false},
      {"on the weapon, no amulet", eEquipSlot::Weapon, false, 3, false},
      {"on the weapon, a bare amulet", eEquipSlot::Weapon, true, 3, false},
      {"on the amulet, a draw of 3", eEquipSlot::Amulet, true, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    // Each case must count as the floor's first reveal; with the flag left from the case before,
    // no orb could break and the last row would fail.
    GetFloorStatus()->floorState.floorRuleFlags &= static_cast<uint16_t>(~FloorFlagRevealed);
    player_->equipment_ = {};
    IItemImpl& holder = wear(*player_, c.slot);
    orb(holder, eOrbType::TrapSearch);
    IItemImpl* amulet = c.slot == eEquipSlot::Amulet ? &holder : nullptr;
    // The bare amulet gives the break something to look at that holds no orb: it must neither
    // reach for the weapon's orb nor write a line.
    if (c.amulet && amulet == nullptr) amulet = &wear(*player_, eEquipSlot::Amulet);
    SeedGameDraws({PercentDraw(c.draw)});
    auto can = drug(eDrugType::PiCan);  // a drink that writes no line of its own
    drink(*can, *player_);
    EXPECT_EQ(holder.FindOrb(static_cast<int>(eOrbType::TrapSearch)) == nullptr, c.breaks);
    EXPECT_EQ(lines(), c.breaks ? Lines{"broke "} : Lines{});
  }
}

TEST_F(DrugBaseTest, LevelChangesKeepTheirBounds) {
  struct Case {
    const char* what;
    C category;
    int level, rank;
    bool lock;
    std::vector<int> down, up;
  };
  // Enemies with levels move by 20, the player by 1. An enemy at level 0 goes by rank: one step
  // down if its rank is above 0, nothing at rank 0, and 19 up in both cases. Bosses and locked
  // actors queue nothing.
  const Case cases[] = {
      {"a player at level 1", C::Player, 1, 0, false, {}, {1}},
      {"a player at level 5", C::Player, 5, 0, false, {-1}, {1}},
      {"an enemy with levels", C::Enemy, 3, 0, false, {-20}, {20}},
      {"an enemy of rank 0 without levels", C::Enemy, 0, 0, false, {}, {19}},
      {"an enemy of rank 2 without levels", C::Enemy, 0, 2, false, {-1}, {19}},
      {"a boss", C::Boss, 3, 0, false, {}, {}},
      {"an enemy that keeps its level", C::Enemy, 3, 0, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor& actor = c.category == C::Player ? *player_ : Put(c.category, 3, 3);
    actor.level_ = c.level;
    actor.rank_ = static_cast<uint8_t>(c.rank);
    // The enum value is a bit position, not a mask, hence the shift.
    if (c.lock) actor.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidLevelChange);
    // The level change is read from the action queue. Dropping the manager empties it, so steps of
    // an earlier case or of the other direction are not counted.
    CActionManager::DestroyInstance();
    CDrugImpl::LevelDown(&actor);
    EXPECT_EQ(queuedLevelSteps(), c.down);
    CActionManager::DestroyInstance();
    actor.level_ = c.level;
    CDrugImpl::LevelUp(&actor);
    EXPECT_EQ(queuedLevelSteps(), c.up);
  }
  CActor& guarded = Put(C::Enemy, 3, 4);
  guarded.level_ = 3;
  // Without the orb this enemy at level 3 would queue -20, as the table's third row does.
  orb(wear(guarded, eEquipSlot::Shield), eOrbType::AntiLeveldown);
  CActionManager::DestroyInstance();
  CDrugImpl::LevelDown(&guarded);
  EXPECT_TRUE(queuedLevelSteps().empty()) << "the AntiLeveldown orb";
}

TEST_F(DrugBaseTest, PricesOrderAndOrbsComeFromTheDescription) {
  auto tea = drug(0);
  EXPECT_EQ(tea->GetBuyPrice(), 101);
  EXPECT_EQ(tea->GetSellPrice(), 51);
  EXPECT_EQ(tea->GetSortOrder(), 7u);
  ASSERT_EQ(tea->GetOrbs().size(), 1u);
  EXPECT_EQ(tea->GetOrbs()[0]->GetType(), 12);
  // The flags build up on one item: cursed gives 101 / 2 = 50, cursed and blessed 50 + 1000 =
  // 1050, and blessed alone sells for 51 + 1000 = 1051.
  tea->flags_ |= ItemStateFlags::Cursed;
  EXPECT_EQ(tea->GetBuyPrice(), 50) << "the odd half is lost";
  EXPECT_EQ(tea->GetSellPrice(), 25);
  tea->flags_ |= ItemStateFlags::Blessed;
  EXPECT_EQ(tea->GetBuyPrice(), 1050);
  tea->flags_ &= static_cast<uint16_t>(~ItemStateFlags::Cursed);
  EXPECT_EQ(tea->GetSellPrice(), 1051);

  // A type without a description is still a usable item: prices and order read 0 and it starts
  // without orbs.
  auto undescribed = drug(5);
  EXPECT_EQ(undescribed->GetBuyPrice(), 0);
  EXPECT_EQ(undescribed->GetSellPrice(), 0);
  EXPECT_EQ(undescribed->GetSortOrder(), 0u);
  EXPECT_TRUE(undescribed->GetOrbs().empty());
}

TEST_F(DrugBaseTest, AnUnidentifiedDrugShowsTheRunsNameAndTheFixedTexts) {
  UnidentifiedInfo info;
  info.ResetAll();
  // The fake name is an index into the names for unknown drugs, and index 0 reads "murky" here. A
  // custom name takes precedence over it, and identifying the type ends both.
  info.GetEntry(kDrug, 0)->fakeName = 0;
  ItemServices::getInstance().unidentified = &info;
  auto tea = drug(0);
  EXPECT_EQ(tea->GetName(), "murky");
  EXPECT_EQ(tea->GetYomi(), "?yomi");
  EXPECT_EQ(tea->GetCaption(), "?caption");
  info.SetCustomName(kDrug, 0, "bitter");
  EXPECT_EQ(tea->GetName(), "bitter");
  info.IdentifyType(kDrug, 0);
  EXPECT_EQ(tea->GetName(), "") << "no item texts loaded";
  EXPECT_EQ(tea->GetYomi(), "");
  // The services hold a plain pointer to the local info, so it is cleared before info goes out of
  // scope.
  ItemServices::getInstance().unidentified = nullptr;
}

TEST_F(DrugBaseTest, TheAlternativeIconTableMarksItsTypesInLogNames) {
  std::vector<int> marked;
  for (int type = 0; type < kDrugTypeCount; ++type) {
    if (GetDrugIconFlag(type)) marked.push_back(type);
  }
  // Types 24 and 30 are the gaps in the marked range; from 31 to 66 every type is marked.
  std::vector<int> expected{8, 22, 23, 25, 26, 27, 28, 29};
  for (int type = 31; type <= 66; ++type) expected.push_back(type);
  EXPECT_EQ(marked, expected);

  InstallDrugIconFlag();
  // A result of 0 from rfind with start 0 means the name begins with that prefix, so the rest of
  // the name does not matter.
  EXPECT_EQ(drug(8)->GetLogName().rfind("<icon = 12>", 0), 0u);
  EXPECT_EQ(drug(7)->GetLogName().rfind("<icon = 4>", 0), 0u);
  auto hidden = drug(8);
  hidden->SetUnidentified();
  EXPECT_EQ(hidden->GetLogName().rfind("<icon = 4>", 0), 0u) << "an unknown drug keeps the plain icon";
}

TEST_F(DrugBaseTest, TheAlternativeIconPicksTheMapItemsSheetCellWhileTheTypeIsKnown) {
  InstallDrugIconFlag();
  struct Case {
    int type;
    bool unidentified;
    int cell;
  };
  // Cell 12 needs both a marked type and a known one. An unknown drug of type 8 looks like any
  // plain drug, so the map does not give its type away.
  for (const Case& c : {Case{8, false, 12}, Case{8, true, 4}, Case{7, false, 4}, Case{7, true, 4}}) {
    SCOPED_TRACE(std::to_string(c.type) + (c.unidentified ? " unknown" : " known"));
    auto item = drug(c.type);
    if (c.unidentified) item->SetUnidentified();
    EXPECT_EQ(CItem::GetSpriteCell(*item), c.cell);
  }
}

}  // namespace
}  // namespace orrin::test
