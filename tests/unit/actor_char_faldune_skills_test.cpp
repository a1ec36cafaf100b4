// Faldune's player skills: where the meteor shells fall (over distinct foes
// first, over the empty diamond when none is near, not at all with nothing
// recorded), the harmonica's three lines striking friend and foe, the
// lightning steal's landing and its one theft per foe, the mecha rabbit's
// beam cost and the renamed fourth barrage, and every skill ending alike seen
// or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/attackaction.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorparams.h"
#include "game/actor/chars/faldune.h"
#include "game/actor/chars/faldunebazooka.h"
#include "game/battle/battleservices.h"
#include "game/dictionaries/actortypes.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/qzpoint.h"
#include "game/dungeon/turnmanager.h"
#include "game/dungeon/turnrules.h"
#include "game/item/orbdata.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;

constexpr int kFaldune = Faldune::kActorType;
constexpr int kFaldFoe = 0;  // a plain fighter
// Indices 1 to 5 follow the order of her method list as a player, so use(f, kFaldFall) plays the
// fall straight away, without a turn start. If that list is reordered, these must change with it.
constexpr int kFaldMeteo = 1;
constexpr int kFaldHarmonica = 2;
constexpr int kFaldSteal = 3;
constexpr int kFaldRabbit = 4;
constexpr int kFaldFall = 5;
constexpr int kFaldEast = 2;

int FaldManhattan(const QzPoint& a, const QzPoint& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// Puts Faldune on the shared character floor with her texts and adds what her skills need there: a
// hook that settles hits, an optional item table for the steal, and bystanders to crowd the floor.
class FalduneSkillsTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // A fatal assertion inside a helper leaves just that helper, so the macro is needed to stop
    // the set-up here. linesWith tells messages apart by words of these texts, such as "snatched"
    // against "has nothing", so a wording changed here must change in the tests too.
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszMeteoBazookaMessage", "{0} fires shells"},
        {"const_g_pszHarmonicaBlasterMessage", "{0} plays"},
        {"const_g_pszLightingStealMessage_0", "{0} dashes"},
        {"const_g_pszLightingStealMessage_1", "snatched {0}"},
        {"const_g_pszLightingStealMessage_3", "{0} has nothing"},
        {"const_g_pszSummonMechaRabbitMessage", "{0} calls the rabbit"},
        {"const_g_pszMechaRabbitBeamMessage", "{0} beams"},
        {"const_g_pszAttackActionMessage_1", "{0} hit {1} for {2} in all"},
        {"const_g_pszAttackActionMessage_3", "{0} fells {1}"},
        {"const_g_pszDamageMessage_1", "{0} lost {1}"},
        {"const_g_pszBarrageName_475", "Mecha Rabbit"},
        {"const_g_pszBarrageName_Faldune_0", "Mecha Rabbit Beam"},
    }));
  }
  void TearDown() override {
    // The hook sits on a singleton that outlives the test, so it is cleared here or it would
    // decide hits in later tests. The item table goes before the base tears down, while map_ can
    // still be told to forget it.
    BattleServices::getInstance().everyHitLands = nullptr;
    dropItemTable();
    CharFloorTest::TearDown();
  }
  void everyHitLands() {
    BattleServices::getInstance().everyHitLands = [] { return true; };
  }
  CActor& faldune(int col, int row, int facing = kFaldEast) {
    CActor& f = cast(kFaldune, eActorCategory::Player, 0, col, row, 300);
    f.facing_ = facing;
    return f;
  }
  static Faldune& falduneOf(CActor& f) { return behaviourOf<Faldune>(f); }
  int linesWith(const std::string& word) const {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(word) != std::string::npos ? 1 : 0;
    return n;
  }
  // The floor's general items: `items` rows "{category, type, weight}".
  void useItemTable(const std::string& items) {
    descScripts_ = std::make_unique<ScriptManager>();
    desc_ = std::make_unique<DungeonDescSet>();
    ASSERT_TRUE(descScripts_->Initialize());
    descScripts_->OpenLibraries(ScriptManager::LibTable);
    ASSERT_TRUE(desc_->Init(12, 11, descScripts_.get()));
    // The rows are spliced between the braces of ItemDropTable, so a caller passes them without an
    // outer pair: "{3, 1, 5}" becomes ItemDropTable = {{3, 1, 5}}.
    const std::string dungeon =
        "DropRangeTable = { items = {{{1, 0}, {1, 1}}}, traps = {{{1, 0}, {1, 1}}} } ItemDropTable = {" + items + "}";
    ASSERT_TRUE(desc_->LoadDungeonChunk(dungeon.data(), dungeon.size(), "d012/dungeon.lua"));
    const std::string floor = "FloorDesc = { map_size = {14, 7}, player_point = {2, 2}, max_enemy_count = 20 }";
    ASSERT_TRUE(desc_->LoadFloorChunk(0, floor.data(), floor.size(), "d012/floor.lua"));
    ASSERT_TRUE(desc_->BuildFloorItemList(static_cast<int>(eStockRow::Items)));
    FreshFloorPopulation(true);
    // This is a copy, so the two pointers set on it take effect once SetPopulation hands it back
    // to the map.
    FloorPopulation population = map_.GetPopulation();
    population.desc = desc_.get();
    population.game = &game_;
    map_.SetPopulation(population);
  }
  void dropItemTable() {
    // TearDown comes here for tests that loaded no table too, hence the early return. After it the
    // order matters: the map forgets the pointers before desc_ is freed, and desc_ goes before the
    // script manager it was initialised with shuts down.
    if (desc_ == nullptr) return;
    FloorPopulation population = map_.GetPopulation();
    population.desc = nullptr;
    population.game = nullptr;
    map_.SetPopulation(population);
    desc_.reset();
    descScripts_->Shutdown();
    descScripts_.reset();
  }
  // Every free cell of the floor but the kept ones taken by a bystander.
  void fillFloor(const CActor& mover, const std::set<std::pair<int, int>>& kept) {
    for (int y = 0; y < map_.GetHeight(); ++y) {
      for (int x = 0; x < map_.GetWidth(); ++x) {
        const CCell* cell = map_.GetCell(x, y);
        // Besides the kept cells, this passes over cells that are absent, already hold an actor or
        // could not be entered by the mover. Cast the mover and the foes before the call, so that
        // their cells count as taken.
        if (kept.count({x, y}) != 0 || cell == nullptr || cell->GetObj(eGameObjType::Actor) != nullptr ||
            !map_.CanEnter(cell, &mover, false)) {
          continue;
        }
        cast(kFaldFoe, eActorCategory::NonPlayer, 1, x, y);
      }
    }
  }

  // Declared ahead of desc_ because members are destroyed in reverse order: the set holds a raw
  // pointer to these scripts and so must go first, even where dropItemTable did not run.
  std::unique_ptr<ScriptManager> descScripts_;
  std::unique_ptr<DungeonDescSet> desc_;
};

// --- the meteor fall ---

TEST_F(FalduneSkillsTest, ShellsSpreadOverDistinctCandidatesBeforeAnyTakesASecond) {
  struct Case {
    const char* name;
    int candidates;
    int shells;
  };
  const std::vector<Case> cases = {
      {"six foes, three shells", 6, 3},
      {"two foes, five shells", 2, 5},
      {"three foes, three shells", 3, 3},
      {"one foe, four shells", 1, 4},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      GameRandom::Instance().setSeed(seed);
      std::vector<QzPoint> candidates;
      // The candidates differ by column alone, so p.x is enough to tell which one a shell fell on.
      for (int i = 0; i < c.candidates; ++i) candidates.push_back({i, 0});
      const std::vector<QzPoint> cells = MeteoBazookaFall::ShellCells(candidates, c.shells);
      ASSERT_EQ(cells.size(), static_cast<size_t>(c.shells)) << c.name;
      std::map<int, int> per;
      for (const QzPoint& p : cells) ++per[p.x];
      // Whole division gives the full rounds: five shells over two foes give 2, so each takes 2 or
      // 3; three shells over six give 0, so no foe takes two. With one foe and four shells, the
      // size check pins the count at 4.
      const int least = c.shells / c.candidates;
      for (int i = 0; i < c.candidates; ++i) {
        EXPECT_GE(per[i], least) << c.name << " candidate " << i << " seed " << seed;
        EXPECT_LE(per[i], least + 1) << c.name << " candidate " << i << " seed " << seed;
      }
    }
  }
  EXPECT_TRUE(MeteoBazookaFall::ShellCells({}, 3).empty());
  EXPECT_TRUE(MeteoBazookaFall::ShellCells({{1, 1}}, 0).empty());
}

TEST_F(FalduneSkillsTest, TheCandidatesAreTheFoesInRangeOrElseTheWholeDiamond) {
  CActor& f = faldune(6, 3);
  const QzPoint centre{6, 3};
  // No foe near: every cell within three steps, all of which this floor has.
  std::vector<QzPoint> empty = MeteoBazookaFall::CandidateCells(map_, f, centre, 5);
  // A diamond of radius 3 has rows of 1, 3, 5, 7, 5, 3 and 1 cells, which makes 25. The 5 passed
  // in is the reach for foes and does not widen the empty diamond.
  EXPECT_EQ(empty.size(), 25u);
  for (const QzPoint& p : empty) EXPECT_LE(FaldManhattan(p, centre), 3);
  // Foes within five steps count; a foe farther, a bystander, a partner and a dead foe do not.
  cast(kFaldFoe, eActorCategory::Enemy, 1, 9, 5);        // 5 steps
  cast(kFaldFoe, eActorCategory::Boss, 1, 4, 3);         // 2 steps
  cast(kFaldFoe, eActorCategory::Enemy, 1, 12, 3);       // 6 steps
  cast(kFaldFoe, eActorCategory::NonPlayer, 1, 6, 4);    // no foe
  cast(kFaldFoe, eActorCategory::Friend, 1, 5, 2);       // her side
  cast(kFaldFoe, eActorCategory::Enemy, 1, 7, 3).hp_ = 0;  // dead
  std::vector<QzPoint> foes = MeteoBazookaFall::CandidateCells(map_, f, centre, 5);
  std::sort(foes.begin(), foes.end(), [](const QzPoint& a, const QzPoint& b) { return a.x < b.x; });
  ASSERT_EQ(foes.size(), 2u);
  EXPECT_EQ(foes[0].x, 4);
  EXPECT_EQ(foes[1].x, 9);
}

TEST_F(FalduneSkillsTest, AFallWithNothingRecordedDoesNothing) {
  CActor& f = faldune(4, 3);
  CActor& foe = cast(kFaldFoe, eActorCategory::Enemy, 1, 5, 3, 200);
  MessageLog::getInstance().Clear();
  use(f, kFaldFall);
  EXPECT_EQ(foe.hp_, 200);
  EXPECT_TRUE(lines().empty());
}

TEST_F(FalduneSkillsTest, TheShellsFallAtHerNextTurnStartOverTheFoesNearTheCell) {
  everyHitLands();
  CActor& f = faldune(4, 3);
  std::vector<CActor*> foes;
  // Counted from her cell (4, 3), these stand 2, 4 and 4 steps away, within the five that count,
  // while the one at (12, 5) is 10 steps off.
  for (const QzPoint& p : {QzPoint{6, 3}, QzPoint{6, 1}, QzPoint{2, 5}}) {
    foes.push_back(&cast(kFaldFoe, eActorCategory::Enemy, 1, p.x, p.y, 5000));
  }
  CActor& farAway = cast(kFaldFoe, eActorCategory::Enemy, 1, 12, 5, 5000);
  use(f, kFaldMeteo);
  ASSERT_TRUE(falduneOf(f).PendingFall().has_value());
  EXPECT_EQ(falduneOf(f).PendingFall()->ownShells, MeteoBazooka::kBaseShells);
  for (CActor* foe : foes) EXPECT_EQ(foe->hp_, 5000) << "nothing falls yet";
  // The turn start moves the record out of PendingFall and queues the fall; settle then plays it.
  // The HP can be compared only after settle.
  f.GetBehaviour()->OnTurnStartAI();
  EXPECT_FALSE(falduneOf(f).PendingFall().has_value());
  settle();
  for (CActor* foe : foes) EXPECT_LT(foe->hp_, 5000) << "three shells over three foes: one each";
  EXPECT_EQ(farAway.hp_, 5000);
  EXPECT_EQ(linesWith("in all"), 3);
}

// --- the harmonica ---

TEST_F(FalduneSkillsTest, TheHarmonicaStrikesEveryActorOnItsThreeLinesPartnerIncluded) {
  everyHitLands();
  CActor& f = faldune(3, 3);  // facing east: the lines north-east, east and south-east
  CActor& partner = cast(kFaldFoe, eActorCategory::Friend, 1, 5, 3, 500);
  CActor& behind = cast(kFaldFoe, eActorCategory::Enemy, 1, 7, 3, 500);  // the east line goes on past her
  // Two cells along the north-east diagonal: (4, 2), then (5, 1). The south-east line starts at
  // (4, 4), while (4, 5) is one across and two down and so lies on no diagonal from her.
  CActor& northEast = cast(kFaldFoe, eActorCategory::Enemy, 1, 5, 1, 500);
  CActor& southEast = cast(kFaldFoe, eActorCategory::NonPlayer, 1, 4, 4, 500);
  CActor& beside = cast(kFaldFoe, eActorCategory::Enemy, 1, 4, 5, 500);    // off the lines
  CActor& tooFar = cast(kFaldFoe, eActorCategory::Enemy, 1, 10, 3, 500);   // seven cells
  // InvalidDeath names a bit position, hence the shift. It is the same flag that keeps the guarded
  // enemy standing in the sure-kill test, so here the struck actors can be judged by lost HP
  // alone.
  for (CActor* a : {&partner, &behind, &northEast, &southEast, &beside, &tooFar}) {
    a->stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidDeath);
  }
  use(f, kFaldHarmonica);
  for (CActor* a : {&partner, &behind, &northEast, &southEast}) EXPECT_LT(a->hp_, 500) << a->GetPoints().x;
  EXPECT_EQ(beside.hp_, 500);
  EXPECT_EQ(tooFar.hp_, 500);
  EXPECT_EQ(linesWith("on average"), 1);
}

TEST_F(FalduneSkillsTest, TheHarmonicasSureKillFellsOrdinaryEnemiesOnly) {
  everyHitLands();
  CActor& f = faldune(3, 3);
  // A rate of 100 takes chance out of the sure kill, and the foes' 100000 HP keeps a death from
  // being mistaken for the work of plain damage.
  orb<RateOrb>(wear(f, eEquipSlot::Amulet), eOrbType::Fatal).rate = 100;
  CActor& enemy = cast(kFaldFoe, eActorCategory::Enemy, 1, 4, 3, 100000);
  CActor& boss = cast(kFaldFoe, eActorCategory::Boss, 1, 5, 3, 100000);
  CActor& guarded = cast(kFaldFoe, eActorCategory::Enemy, 1, 6, 3, 100000);
  guarded.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidDeath);
  use(f, kFaldHarmonica);
  const std::string deaths = deathsNow(true);
  EXPECT_NE(deaths.find("0:2:366 killer"), std::string::npos) << deaths;
  EXPECT_EQ(std::count(deaths.begin(), deaths.end(), '\n'), 1) << "the boss and the guarded enemy stand";
  EXPECT_EQ(linesWith("fells"), 1);
  EXPECT_GT(boss.hp_, 0);
  EXPECT_GT(guarded.hp_, 0);
  (void)enemy;
}

// --- the lightning steal ---

TEST_F(FalduneSkillsTest, TheStealLandsBehindItsTargetOrStaysOrSearches) {
  struct Case {
    const char* name;
    int foeCol;
    std::vector<QzPoint> walls;
    QzPoint landing;
    bool searched;
  };
  // With her at column 3 and the foe at 4, column 6 is tried first, then 5, then her own cell,
  // which will do because it is adjacent to the foe. A wall at 5 does not keep her from reaching
  // 6.
  const std::vector<Case> cases = {
      {"two cells behind", 4, {}, {6, 3}, false},
      {"the first behind blocked, two cells behind", 4, {{5, 3}}, {6, 3}, false},
      {"the second behind blocked, one behind", 4, {{6, 3}}, {5, 3}, false},
      {"both blocked, adjacent: stays", 4, {{5, 3}, {6, 3}}, {3, 3}, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    everyHitLands();
    for (const QzPoint& w : c.walls) wall(w.x, w.y);
    CActor& f = faldune(3, 3);
    CActor& foe = cast(kFaldFoe, eActorCategory::Enemy, 1, c.foeCol, 3, 500);
    use(f, kFaldSteal);
    auto* steal = methodAt<LightingSteal>(f, kFaldSteal);
    ASSERT_NE(steal, nullptr);
    // Staying put counts as a landing too: HasLanding is true in the last row, and the foe is
    // still struck.
    EXPECT_TRUE(steal->HasLanding()) << c.name;
    EXPECT_EQ(steal->SearchedLanding(), c.searched) << c.name;
    EXPECT_EQ(f.GetPoints().x, c.landing.x) << c.name;
    EXPECT_EQ(f.GetPoints().y, c.landing.y) << c.name;
    EXPECT_LT(foe.hp_, 500) << c.name;
  }
}

TEST_F(FalduneSkillsTest, AStealAtADistantFoeWithBothCellsBehindBlockedSearchesOrRefuses) {
  everyHitLands();
  // Columns 7 and 8 are the two cells behind the foe at 6. Her own cell is three away from it, so
  // staying is no answer as it is beside an adjacent foe, and a search takes over.
  wall(7, 3);
  wall(8, 3);
  CActor& f = faldune(3, 3);
  CActor& foe = cast(kFaldFoe, eActorCategory::Enemy, 1, 6, 3, 500);
  auto* steal = methodAt<LightingSteal>(f, kFaldSteal);
  ASSERT_NE(steal, nullptr);
  use(f, kFaldSteal);
  EXPECT_TRUE(steal->SearchedLanding());
  EXPECT_LE(CDungeonMap::GetDistance(f.GetPoints(), foe.GetPoints()), 2) << "a free cell near the target";
  EXPECT_LT(foe.hp_, 500);

  // Nothing free anywhere: refused, nobody moved or struck.
  freshFloor();
  wall(7, 3);
  wall(8, 3);
  CActor& g = faldune(3, 3);
  CActor& far = cast(kFaldFoe, eActorCategory::Enemy, 1, 6, 3, 500);
  // Filled after both casts, so the bystanders take the cells that are left. With an empty kept
  // set, the search has no cell to find.
  fillFloor(g, {});
  CAttackMethod* method = g.GetBehaviour()->GetAttackMethod(kFaldSteal);
  method->Prepare(&g, nullptr, nullptr);
  EXPECT_FALSE(method->CanExecute());
  use(g, kFaldSteal);
  EXPECT_EQ(g.GetPoints().x, 3);
  EXPECT_EQ(far.hp_, 500);
}

TEST_F(FalduneSkillsTest, TheStealNeedsAFoeOnHerLineBeforeAWallOrTheEnd) {
  struct Case {
    const char* name;
    QzPoint foe;
    eActorCategory category;
    bool wallBetween;
    bool usable;
  };
  // The foe at column 8 is exactly five cells from column 3, the range of the skill, and 9 is one
  // too far. The wall goes at column 5, between her and the foe at 6.
  const std::vector<Case> cases = {
      {"a foe five cells on", {8, 3}, eActorCategory::Enemy, false, true},
      {"a foe six cells on", {9, 3}, eActorCategory::Enemy, false, false},
      {"a bystander on the line", {5, 3}, eActorCategory::NonPlayer, false, false},
      {"a foe behind a wall", {6, 3}, eActorCategory::Enemy, true, false},
      {"a foe off the line", {5, 4}, eActorCategory::Enemy, false, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    if (c.wallBetween) wall(5, 3);
    CActor& f = faldune(3, 3);
    cast(kFaldFoe, c.category, 1, c.foe.x, c.foe.y);
    EXPECT_EQ(methodAt<LightingSteal>(f, kFaldSteal)->CanUse(&f), c.usable) << c.name;
  }
}

TEST_F(FalduneSkillsTest, AFoeIsRobbedOnceTheSecondStealFindsNothing) {
  everyHitLands();
  ASSERT_NO_FATAL_FAILURE(useItemTable("{3, 1, 5}"));
  CActor& f = faldune(3, 3);
  CActor& foe = cast(kFaldFoe, eActorCategory::Enemy, 1, 4, 3, 5000);
  // With both landing cells walled she keeps her cell, so the second steal meets the same foe from
  // the same place. Its 5000 HP lets it outlast the first strike.
  wall(5, 3);
  wall(6, 3);  // she stays beside it
  use(f, kFaldSteal);
  EXPECT_TRUE(foe.HasState(ActorState::DroppedItem));
  EXPECT_EQ(linesWith("snatched"), 1);
  EXPECT_EQ(linesWith("has nothing"), 0);
  use(f, kFaldSteal);
  EXPECT_EQ(linesWith("snatched"), 1);
  EXPECT_EQ(linesWith("has nothing"), 1);
}

// --- the mecha rabbit ---

TEST_F(FalduneSkillsTest, ABeamCostsATenthOfTheRabbitsCreationHpAtLeastOne) {
  struct Case {
    int32_t baseHp;
    int32_t cost;
  };
  for (const Case& c : {Case{15, 1}, Case{19, 1}, Case{20, 2}, Case{95, 9}, Case{900, 90}}) {
    EXPECT_EQ(SummonMechaRabbit::BeamCost(c.baseHp), c.cost) << c.baseHp;
  }
  CActor& rabbit = cast(ActorTypeOf(eActorType::MechaRabbit), eActorCategory::Friend, 0, 5, 3, 15);
  // The cost comes off the base maximum as well as the HP, so the ceiling sinks with each beam: 15
  // and 15 become 14 and 14.
  SummonMechaRabbit::PayBeamCost(&rabbit, 1, 369);
  EXPECT_EQ(rabbit.baseMaxHp_, 14);
  EXPECT_EQ(rabbit.hp_, 14);
  EXPECT_EQ(linesWith("lost 1"), 1);
  EXPECT_TRUE(deathsNow().empty());
  // At 1 HP the same cost kills it. The death record then opens with the rabbit's type and ends
  // with the 369 passed in here.
  rabbit.hp_ = 1;
  SummonMechaRabbit::PayBeamCost(&rabbit, 1, 369);
  EXPECT_EQ(rabbit.hp_, 0);
  EXPECT_EQ(deathsNow(), std::to_string(ActorTypeOf(eActorType::MechaRabbit)) + ":4:369\n");
}

TEST_F(FalduneSkillsTest, TheSummonedRabbitsBeamCostsItOneHpAndRenamesTheFourthBarrage) {
  everyHitLands();
  CActor& f = faldune(3, 3);
  // The rabbit gets three times her maximum HP, so 5 gives 15, and a tenth of that, rounded down,
  // is the one HP a beam costs.
  f.baseMaxHp_ = f.maxHp_ = f.hp_ = 5;  // a rabbit of 15 HP
  CActor& foe = cast(kFaldFoe, eActorCategory::Enemy, 1, 5, 4, 5000);  // in reach of any cell beside her
  EXPECT_EQ(f.GetBarrageName(3), "Mecha Rabbit");
  // One method does two things: with no rabbit about it summons one, and while the rabbit lives it
  // fires the beam.
  use(f, kFaldRabbit);
  CActor* rabbit = falduneOf(f).MechaRabbit();
  ASSERT_NE(rabbit, nullptr);
  EXPECT_EQ(falduneOf(f).RabbitBaseHp(), 15);
  EXPECT_EQ(f.GetBarrageName(3), "Mecha Rabbit Beam");
  EXPECT_EQ(f.BarrageSlotCost(f.GetBehaviour(), 3), static_cast<uint32_t>(Faldune::kRabbitBarrageCost));
  ASSERT_FALSE(hudActorChanges().empty()) << "the HUD, its barrage wheel too, is handed her type again";
  EXPECT_EQ(hudActorChanges().back(), kFaldune);
  // The cost comes from the creation HP and not from what is left, so it stays the same: 15 goes
  // to 14, then to 13.
  for (int beam = 1; beam <= 2; ++beam) {
    use(f, kFaldRabbit);
    EXPECT_EQ(rabbit->baseMaxHp_, 15 - beam) << beam;
    EXPECT_EQ(rabbit->hp_, 15 - beam) << beam;
  }
  EXPECT_LT(foe.hp_, 5000);
  EXPECT_EQ(linesWith("beams"), 2);
}

// --- seen or unseen ---

TEST_F(FalduneSkillsTest, EverySkillEndsAliveSeenOrUnseen) {
  struct Case {
    const char* name;
    int method;
    bool rabbitFirst;
    bool fallNext;
  };
  const std::vector<Case> cases = {
      {"meteor bazooka and its fall", kFaldMeteo, false, true},
      {"meteor bazooka with the rabbit", kFaldMeteo, true, true},
      {"harmonica", kFaldHarmonica, false, false},
      {"lightning steal", kFaldSteal, false, false},
      {"summon", kFaldRabbit, false, false},
      {"rabbit beam", kFaldRabbit, true, false},
  };
  for (const Case& c : cases) {
    // The actors are cast inside the lambda so that both forms start from the same scene. The
    // return type is written out because a braced list gives the compiler nothing to deduce it
    // from.
    const auto both = SkillRun(41, [&]() -> std::vector<CActor*> {
      everyHitLands();
      CActor& f = faldune(3, 3);
      CActor& a = cast(kFaldFoe, eActorCategory::Enemy, 1, 4, 3, 300);
      CActor& b = cast(kFaldFoe, eActorCategory::Enemy, 1, 5, 4, 300);
      CActor& partner = cast(kFaldFoe, eActorCategory::Friend, 1, 6, 3, 300);
      // With a rabbit already there, using kFaldRabbit again is its beam, so one index serves both
      // the summon row and the beam row.
      if (c.rabbitFirst) use(f, kFaldRabbit);
      use(f, c.method);
      if (c.fallNext) {
        // The seen form's voices draw from the game generator as they play, so
        // the next turn's fall starts both forms from one seed.
        GameRandom::Instance().setSeed(42);
        f.GetBehaviour()->OnTurnStartAI();
        settle();
      }
      return {&f, &a, &b, &partner};
    });
    ExpectSeenAndUnseenAlike(both, c.name);
  }
}

}  // namespace
}  // namespace orrin::test
