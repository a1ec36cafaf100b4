// Selvarth: her lists and the rank table, the traps KingsField strews (known
// for a partner, hidden for a foe, none without a table), where Rellocation
// may put what it moves, whom Metamorphose turns, when MemoryDisorder wipes
// the map, whom EnemyZero hides, and each riddle ending alike seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "game/actor/actorflags.h"
#include "game/actor/chars/selvarth.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/command/commandcontroller.h"
#include "game/dictionaries/itemtable.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/gameobjmanager.h"
#include "game/item/trapimpl.h"
#include "game/state/floorruleflags.h"
#include "support/char_floor.h"
#include "support/dungeon_floor.h"
#include "support/test_floor_desc.h"

namespace orrin::test {
namespace {

using QzPoint = Orrin::Primitive::QzPoint;

constexpr int kSelvarth = Selvarth::kActorType;
constexpr int kFoe = 0;  // a plain fighter
constexpr int kOtherKind = 2;

class SelvarthTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszRiddleMessage_0", "{0} riddles"},
        {"const_g_pszRiddleMessage_1", "traps laid"},
        {"const_g_pszRiddleMessage_2", "changed"},
        {"const_g_pszRiddleMessage_3", "moved"},
        {"const_g_pszRiddleMessage_4", "forget"},
        {"const_g_pszRiddleMessage_5", "{0} remembers"},
        {"const_g_pszRiddleMessage_6", "foes hidden"},
        {"const_g_pszRiddleMessage_7", "{0} hidden"},
        {"const_g_pszConditionMessages_37", "amnesic {0}"},
    }));
  }
  void TearDown() override {
    floorDesc_.release(map_);
    // The party list outlives the floor's actors.
    map_.GetFriends().clear();
    CharFloorTest::TearDown();
  }
  // The floor's enemy rows and trap rows ("{category, type, weight}"), an
  // empty trap list left out.
  void useFloorTables(const std::string& enemies, const std::string& traps, int banned = -1) {
    std::string dungeon = "DropRangeTable = { items = {{{1, 0}, {1, 1}}}, traps = {{{1, 0}, {1, 1}}} } ";
    if (!traps.empty()) dungeon += "TrapTable = {" + traps + "}";
    ASSERT_NO_FATAL_FAILURE(floorDesc_.load(11, dungeon,
                                            "FloorDesc = { map_size = {14, 7}, player_point = {2, 2}, "
                                            "max_enemy_count = 20, enemies = {" + enemies + "} }"));
    if (!traps.empty()) {
      ASSERT_TRUE(floorDesc_.desc().BuildFloorItemList(static_cast<int>(eStockRow::Traps)));
    }
    FreshFloorPopulation(true);
    floorDesc_.attach(map_, game_);
    game_.run.excludedActorType = static_cast<int16_t>(banned);
  }
  CItem* put(eItemCategory category, int type, int col, int row, bool shop = false) {
    CItem* item = map_.CreateItemByType(static_cast<int>(category), type, {col, row}, PlaceExact);
    EXPECT_NE(item, nullptr) << static_cast<int>(category) << ":" << type << " at " << col << "," << row;
    if (item != nullptr && shop) item->GetImpl()->flags_ |= ItemStateFlags::ShopItem;
    return item;
  }
  std::vector<CItem*> traps() const {
    std::vector<CItem*> out;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      auto* item = static_cast<CItem*>(obj);
      if (item->GetImpl()->IsCategory(eItemCategory::Trap)) out.push_back(item);
    }
    return out;
  }
  static int count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }

  TestFloorDesc floorDesc_;
};

TEST_F(SelvarthTest, ThePlayerHasOneRiddleAndTheOthersFiveByRank) {
  CActor& player = cast(kSelvarth, eActorCategory::Player, 3, 4, 2);
  EXPECT_EQ(SkillClassesOf(*player.GetBehaviour()),
            (SkillClasses<CStrikeAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage,
                          RiddleRellocation>()));
  const CAttackMethod& own = *player.GetBehaviour()->GetAttackMethod(Selvarth::kPlayerRellocationIndex);
  EXPECT_EQ(own.weight_, 2);
  EXPECT_EQ(own.reachShape_, eReachShape::Adjacent);
  EXPECT_EQ(own.GetSkillId(), 39);
  // Rank, then weight, range and reach of every riddle; a rank byte past the table takes its last row.
  const std::vector<std::tuple<int, int, int, eReachShape>> rows = {
      {0, 0, 0, eReachShape::Adjacent}, {1, 2, 1, eReachShape::Adjacent}, {2, 3, 2, eReachShape::Square},
      {3, 4, 3, eReachShape::Square},   {5, 4, 4, eReachShape::Square},   {6, 0, 4, eReachShape::Square},
      {7, 0, 0, eReachShape::Adjacent}, {9, 0, 0, eReachShape::Adjacent}};
  for (eActorCategory category : {eActorCategory::Friend, eActorCategory::Enemy, eActorCategory::Boss}) {
    for (const auto& [rank, weight, range, reach] : rows) {
      freshFloor();
      CActor& s = cast(kSelvarth, category, rank, 5, 3);
      const std::string note =
          "category " + std::to_string(static_cast<int>(category)) + " rank " + std::to_string(rank);
      ASSERT_EQ(SkillClassesOf(*s.GetBehaviour()),
                (SkillClasses<CStrikeAttack, RiddleKingsField, RiddleMetamorphose, RiddleRellocation,
                              RiddleMemoryDisorder, RiddleEnemyZero>()))
          << note;
      for (int i = 1; i < 6; ++i) {
        const CAttackMethod& m = *s.GetBehaviour()->GetAttackMethod(i);
        EXPECT_EQ(m.weight_, weight) << note << " riddle " << i;
        EXPECT_EQ(m.range_, range) << note << " riddle " << i;
        EXPECT_EQ(m.reachShape_, reach) << note << " riddle " << i;
        EXPECT_EQ(m.GetSkillId(), 36 + i) << note;
      }
    }
  }
}

// KingsField: a foe's traps stay hidden unless the floor is revealed, a
// partner's are known; the opening and the closing line always, the
// reveal only for known traps.
TEST_F(SelvarthTest, KingsFieldStrewsHiddenOrKnownTraps) {
  struct Case {
    const char* name;
    eActorCategory category;
    bool revealed;
    bool table;
    bool known;
  };
  const Case cases[] = {
      {"an enemy's traps stay hidden", eActorCategory::Enemy, false, true, false},
      {"on a revealed floor they show", eActorCategory::Enemy, true, true, false},
      {"a partner's are known", eActorCategory::Friend, false, true, true},
      {"no table: no traps", eActorCategory::Enemy, false, false, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    ASSERT_NO_FATAL_FAILURE(useFloorTables("{0, 0, 1, 1, 1, 0, 10, 0}", c.table ? "{11, 0, 10}, {11, 2, 10}" : ""));
    if (c.revealed) game_.run.floorState.floorRuleFlags |= FloorFlagRevealed;
    CActor& s = cast(kSelvarth, c.category, 3, 4, 3);
    RiddleKingsField& riddle = *methodAt<RiddleKingsField>(s, Selvarth::kKingsFieldIndex);
    use(s, Selvarth::kKingsFieldIndex, player_);
    const std::vector<CItem*> laid = riddle.CreatedTraps();
    EXPECT_EQ(laid.size(), traps().size()) << c.name;
    if (c.table) {
      EXPECT_GE(laid.size(), 8u) << c.name;
      EXPECT_LE(laid.size(), 15u) << c.name;
    } else {
      EXPECT_TRUE(laid.empty()) << c.name;
    }
    for (CItem* trap : laid) EXPECT_EQ(AsTrap(trap->GetImpl())->detected_ != 0, c.known) << c.name;
    EXPECT_EQ(count(lines(), s.GetLogName() + " riddles"), 1) << c.name;
    EXPECT_EQ(count(lines(), "traps laid"), 1) << c.name;
    // The reveal shows only what is known or revealed and seen.
    CCommandController reveal;
    const bool seenTrap = std::any_of(laid.begin(), laid.end(), [this](CItem* t) {
      return map_.IsVisible(t->GetPoints(), nullptr);
    });
    EXPECT_EQ(riddle.FillRevealSequence(reveal), (c.known || c.revealed) && seenTrap) << c.name;
  }
}

// Rellocation on the room (1,1)-(7,5) and, where named, a shop room east
// of it (9,1)-(12,5) with its entrance at (8,3).
TEST_F(SelvarthTest, RellocationKeepsItsRulesOfPlace) {
  freshFloor();
  const int shop = AddTestRoom(map_, 9, 1, 12, 5, eRoomType::Shop);
  map_.GetCell(8, 3)->SetCellType(eCellType::Entrance);
  map_.GetCell(3, 1)->SetCellType(eCellType::Door);
  CLandform* bog = putLandform(eLandformType::Bog, 6, 4);
  CItem* warp = put(eItemCategory::Trap, static_cast<int>(eTrapType::Warp), 5, 5);
  CItem* goods = put(eItemCategory::Drug, 1, 10, 2, true);
  CItem* stair = put(eItemCategory::Stair, 0, 1, 5);
  std::vector<CItem*> movers;
  for (int i = 0; i < 6; ++i) movers.push_back(put(eItemCategory::Trap, 0, 1 + i, 2));
  for (int i = 0; i < 3; ++i) movers.push_back(put(eItemCategory::Drug, 1, 10 + i % 2, 4 + i / 2));
  CActor& s = cast(kSelvarth, eActorCategory::Enemy, 3, 4, 3);
  RiddleRellocation& riddle = *methodAt<RiddleRellocation>(s, Selvarth::kRellocationIndex);
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    GameRandom::Instance().setSeed(seed);
    CCommandController steps;
    riddle.Prepare(&s, player_, &steps);
    riddle.ChooseDestinations();
    std::vector<IGameObj*> items;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) items.push_back(obj);
    ASSERT_EQ(riddle.Destinations().size(), items.size());
    std::set<const CCell*> taken;
    for (size_t i = 0; i < items.size(); ++i) {
      const auto* item = static_cast<const CItem*>(items[i]);
      const CCell* to = riddle.Destinations()[i];
      const std::string note = "seed " + std::to_string(seed) + " item " + std::to_string(i);
      if (item == warp || item == goods) {
        EXPECT_EQ(to, nullptr) << note << ": stays";
        continue;
      }
      ASSERT_NE(to, nullptr) << note;
      EXPECT_TRUE(taken.insert(to).second) << note << ": a shared destination";
      EXPECT_NE(to->GetPoint(), warp->GetPoints()) << note;
      EXPECT_NE(to->GetPoint(), goods->GetPoints()) << note;
      EXPECT_GE(to->GetRoomIndex(), 0) << note;
      for (int d = 0; d < DirectionCount; ++d) {
        if (to->GetRoomIndex() == shop && to->GetNeighbour(d) != nullptr) {
          EXPECT_NE(to->GetNeighbour(d)->GetCellType(), eCellType::Entrance) << note << ": beside the entrance";
        }
      }
      const bool onLandform = to->GetObj(eGameObjType::Landform) != nullptr;
      if (item == stair) {
        EXPECT_NE(to->GetRoomIndex(), shop) << note << ": stairs into the shop";
        EXPECT_FALSE(onLandform) << note;
      }
      if (item->GetImpl()->IsCategory(eItemCategory::Trap)) {
        EXPECT_NE(to->GetCellType(), eCellType::Door) << note;
        EXPECT_FALSE(onLandform) << note;
      }
    }
  }
  EXPECT_NE(bog, nullptr);
  // A fixed map's stairs stay too, and so does what stands on it.
  map_.mapType_ = eMapType::FixedMap;
  riddle.ChooseDestinations();
  std::vector<IGameObj*> items;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) items.push_back(obj);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == stair) {
      EXPECT_EQ(riddle.Destinations()[i], nullptr);
    } else if (riddle.Destinations()[i] != nullptr) {
      EXPECT_NE(riddle.Destinations()[i]->GetPoint(), stair->GetPoints());
    }
  }
}

TEST_F(SelvarthTest, RellocationMovesWhatItDrewAndIsAlwaysThePlayers) {
  CActor& player = cast(kSelvarth, eActorCategory::Player, 1, 4, 4);
  CActor& foe = cast(kSelvarth, eActorCategory::Enemy, 3, 6, 4);
  RiddleRellocation& own = *methodAt<RiddleRellocation>(player, Selvarth::kPlayerRellocationIndex);
  RiddleRellocation& theirs = *methodAt<RiddleRellocation>(foe, Selvarth::kRellocationIndex);
  EXPECT_TRUE(own.CanUse(&player)) << "no items, still the player's";
  EXPECT_FALSE(theirs.CanUse(&foe)) << "nothing to move";
  put(eItemCategory::Trap, static_cast<int>(eTrapType::Warp), 5, 5);
  EXPECT_FALSE(theirs.CanUse(&foe)) << "a warp trap stays";
  CItem* drug = put(eItemCategory::Drug, 1, 1, 1);
  EXPECT_TRUE(theirs.CanUse(&foe));
  use(foe, Selvarth::kRellocationIndex, &player);
  const CCell* to = theirs.Destinations().back();
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(drug->GetPoints(), to->GetPoint());
  EXPECT_EQ(map_.GetCellAt(to->GetPoint())->GetObj(eGameObjType::Item), drug);
  EXPECT_EQ(count(lines(), "moved"), 1);
}

// Stairs in a treasure room draw no cell and stay; nothing is dropped onto
// them, however full the room.
TEST_F(SelvarthTest, AnItemThatDrawsNoCellKeepsItsCellToItself) {
  map_.GetRoom(room_).kind = eRoomType::BuriedTreasure;
  CItem* stair = put(eItemCategory::Stair, 0, 4, 3);
  for (int y = 1; y <= 5; ++y) {
    for (int x = 1; x <= 7; ++x) {
      if (x != 4 || y != 3) put(eItemCategory::Drug, 1, x, y);
    }
  }
  CActor& s = cast(kSelvarth, eActorCategory::Enemy, 3, 9, 3);
  for (uint32_t seed : {1u, 2u, 3u}) {
    GameRandom::Instance().setSeed(seed);
    use(s, Selvarth::kRellocationIndex, player_);
    EXPECT_EQ(stair->GetPoints(), (QzPoint{4, 3})) << "seed " << seed;
    std::set<std::pair<int, int>> cells;
    int items = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
      ++items;
      cells.insert({obj->GetPoints().x, obj->GetPoints().y});
      EXPECT_EQ(map_.GetCellAt(obj->GetPoints())->GetObj(eGameObjType::Item), obj) << "seed " << seed;
    }
    EXPECT_EQ(static_cast<int>(cells.size()), items) << "seed " << seed << ": two items on one cell";
  }
}

TEST_F(SelvarthTest, MetamorphoseSparesBossesKeepersTheRefusingAndHerself) {
  struct Case {
    const char* name;
    std::string enemies;
    int banned;
    bool turns;
  };
  const Case cases[] = {
      {"the floor's kind", "{2, 1, 3, 1, 1, 0, 10, 0}", -1, true},
      {"only the banned kind: the opening alone", "{2, 1, 3, 1, 1, 0, 10, 0}", 2, false},
      {"no enemy list: the opening alone", "", -1, false},
      // A negative weight counts as none, not against the others' shares.
      {"a negative weight beside the floor's kind", "{3, 1, 3, 1, 1, 0, -20, 0}, {2, 1, 3, 1, 1, 0, 10, 0}", -1, true},
      {"only negative weights: the opening alone", "{2, 1, 3, 1, 1, 0, -10, 0}", -1, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    ASSERT_NO_FATAL_FAILURE(useFloorTables(c.enemies, "", c.banned));
    CActor& s = cast(kSelvarth, eActorCategory::Enemy, 3, 4, 3);
    CActor& plain = cast(kFoe, eActorCategory::Enemy, 0, 5, 3);
    CActor& boss = cast(kFoe, eActorCategory::Boss, 0, 6, 3);
    CActor& refusing = cast(kFoe, eActorCategory::Enemy, 0, 5, 4);
    refusing.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidMetamorphose);
    RiddleMetamorphose& riddle = *methodAt<RiddleMetamorphose>(s, Selvarth::kMetamorphoseIndex);
    EXPECT_EQ(riddle.EligibleEnemies(s), std::vector<CActor*>{&plain}) << c.name;
    use(s, Selvarth::kMetamorphoseIndex, player_);
    EXPECT_EQ(plain.actorType_, c.turns ? kOtherKind : kFoe) << c.name;
    EXPECT_EQ(boss.actorType_, kFoe) << c.name;
    EXPECT_EQ(refusing.actorType_, kFoe) << c.name;
    EXPECT_EQ(s.actorType_, kSelvarth) << c.name;
    EXPECT_EQ(count(lines(), "changed"), c.turns ? 1 : 0) << c.name;
  }
}

TEST_F(SelvarthTest, MemoryDisorderWipesTheMapOfTheAmnesic) {
  struct Case {
    const char* name;
    int rank;
    bool amnesicBefore;
    bool lit;
    bool amnesicAfter;
  };
  const Case cases[] = {
      {"rank 2: no amnesia, the map stays", 2, false, false, false},
      {"rank 2 on one already amnesic: the map goes", 2, true, false, true},
      {"rank 3: amnesia and the map goes", 3, false, false, true},
      {"a lit floor: remembered", 3, false, true, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    map_.SetAllExplored(1);
    if (c.amnesicBefore) player_->conditions_.Add(static_cast<int>(eConditionType::Amnesia), 50, false);
    if (c.lit) game_.run.floorState.floorRuleFlags |= FloorFlagLit;
    CActor& s = cast(kSelvarth, eActorCategory::Enemy, c.rank, 3, 2);
    EXPECT_TRUE(methodAt<RiddleMemoryDisorder>(s, Selvarth::kMemoryDisorderIndex)->CanTarget(&s, player_));
    EXPECT_FALSE(methodAt<RiddleMemoryDisorder>(s, Selvarth::kMemoryDisorderIndex)->CanTarget(&s, &s));
    use(s, Selvarth::kMemoryDisorderIndex, player_);
    EXPECT_EQ(player_->HasCondition(eConditionType::Amnesia), c.amnesicAfter) << c.name;
    EXPECT_EQ(map_.GetCell(5, 5)->explored_ == 0, c.amnesicAfter) << c.name;
    EXPECT_EQ(count(lines(), "forget"), 1) << c.name;
    EXPECT_EQ(count(lines(), player_->GetLogName() + " remembers"), c.lit ? 1 : 0) << c.name;
  }
}

TEST_F(SelvarthTest, EnemyZeroHidesOneSide) {
  struct Case {
    const char* name;
    eActorCategory category;
    int rank;
    int hiddenParty;  // of the player, the three partners and a partner Selvarth herself
    bool userHidden;
  };
  const Case cases[] = {
      {"a rank-0 partner hides nobody", eActorCategory::Friend, 0, 0, false},
      {"rank 1: two of the party", eActorCategory::Friend, 1, 2, false},
      {"rank 3: the whole party, herself too", eActorCategory::Friend, 3, 5, false},
      {"an enemy hides the foes and itself", eActorCategory::Enemy, 1, 0, true},
      {"a bystander hides the foes, not itself", eActorCategory::NonPlayer, 1, 0, false},
  };
  for (const Case& c : cases) {
    freshFloor();
    std::vector<CActor*> party = {player_};
    for (int i = 0; i < 3; ++i) {
      party.push_back(&cast(kFoe, eActorCategory::Friend, 0, 1 + i, 4));
      map_.GetFriends().push_back(party.back());
    }
    CActor& s = cast(kSelvarth, c.category, c.rank, 4, 2);
    if (c.category == eActorCategory::Friend) map_.GetFriends().push_back(&s);
    CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 6, 2);
    CActor& boss = cast(kFoe, eActorCategory::Boss, 0, 6, 4);
    use(s, Selvarth::kEnemyZeroIndex, c.category == eActorCategory::Friend ? &foe : player_);
    const int hidden = static_cast<int>(std::count_if(party.begin(), party.end(), [](const CActor* a) {
      return a->HasCondition(eConditionType::Stealth);
    }));
    const bool friendly = c.category == eActorCategory::Friend;
    EXPECT_EQ(hidden + (friendly && s.HasCondition(eConditionType::Stealth) ? 1 : 0), c.hiddenParty) << c.name;
    EXPECT_EQ(foe.HasCondition(eConditionType::Stealth), !friendly) << c.name;
    EXPECT_EQ(boss.HasCondition(eConditionType::Stealth), !friendly) << c.name;
    if (!friendly) {
      EXPECT_EQ(s.HasCondition(eConditionType::Stealth), c.userHidden) << c.name;
    }
    EXPECT_EQ(count(lines(), "foes hidden"), friendly ? 0 : 1) << c.name;
  }
}

TEST_F(SelvarthTest, EveryRiddleEndsAliveSeenOrUnseen) {
  for (int index = Selvarth::kKingsFieldIndex; index <= Selvarth::kEnemyZeroIndex; ++index) {
    std::vector<std::string> places;
    const auto both = SkillRun(40 + static_cast<uint32_t>(index), [this, index, &places] {
      useFloorTables("{2, 1, 3, 1, 1, 0, 10, 0}", "{11, 0, 10}");
      for (int i = 0; i < 4; ++i) put(eItemCategory::Drug, 1, 1 + i, 5);
      CActor& s = cast(kSelvarth, eActorCategory::Enemy, 4, 4, 3);
      CActor& foe = cast(kFoe, eActorCategory::Enemy, 0, 6, 3);
      map_.SetAllExplored(1);
      use(s, index, player_);
      std::string where;
      for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
        where += std::to_string(obj->GetPoints().x) + "," + std::to_string(obj->GetPoints().y) + " ";
      }
      where += map_.GetCell(6, 5)->explored_ != 0 ? "explored" : "forgotten";
      places.push_back(where);
      return std::vector<CActor*>{player_, &s, &foe};
    });
    ExpectSeenAndUnseenAlike(both, "riddle " + std::to_string(index));
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], places[1]) << "riddle " << index << ": the items and the map";
  }
}

}  // namespace
}  // namespace orrin::test
