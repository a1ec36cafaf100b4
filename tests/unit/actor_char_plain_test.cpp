// The plain fighters: which class the factory makes for each and the skill
// list it gives in every category; Ghost's slower walk and attack; Palvorth's
// own walking set at rank 5 and its faster walk elsewhere; the tengu's own
// walking set and the trobble's quicker walk; the swimmers (the four namako,
// DurodazIvaroz, DivuvodirIdodev) on water as non-players and with the
// barrages on dry land as the player, and their list after every rebuild.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <typeindex>
#include <typeinfo>

#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorenums.h"
#include "game/actor/actorfactory.h"
#include "game/actor/actorcontroller.h"
#include "game/actor/actorstatus.h"
#include "game/actor/chars/arubinonamako.h"
#include "game/actor/chars/plainfighters.h"
#include "game/actor/chars/sandbag.h"
#include "game/actor/routefinder.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/cell.h"
#include "game/resource/spritesheet.h"
#include "support/build_paths.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

// The tests below place one actor per entry and often step a column for each, so a longer list
// also needs more free cells in the row.
constexpr eActorCategory kCategories[] = {eActorCategory::Player, eActorCategory::Friend, eActorCategory::NonPlayer,
                                          eActorCategory::Enemy, eActorCategory::Boss};

// A type the factory still makes a stand-in for: the table as loaded.
constexpr int kStandInType = 12;

class PlainFighterTest : public CharFloorTest {};

// Class names are compared as strings in list order, so a wrong order fails as well as a wrong
// class. The function-local static is built on the first call, which avoids any dependence on the
// order in which globals are initialised.
const std::vector<std::string>& StrikeOnly() {
  static const std::vector<std::string> list = {typeid(CStrikeAttack).name()};
  return list;
}

// The strike comes first and the three barrages follow in this order. The list is what the
// swimmers are held to as the player.
const std::vector<std::string>& StrikeAndBarrages() {
  static const std::vector<std::string> list = {typeid(CStrikeAttack).name(), typeid(CGeneralBarrage).name(),
                                                typeid(CGeneralSpreadBarrage).name(),
                                                typeid(CGeneralPenetrateBarrage).name()};
  return list;
}

TEST_F(PlainFighterTest, TheStrikersHaveOneStrikeInEveryCategoryAndAfterEveryRebuild) {
  struct Case {
    int type;
    const char* cls;
  };
  const Case cases[] = {{127, typeid(Gurdmk2).name()},      {153, typeid(Pagewin).name()},
                        {108, typeid(PagewinTanuki).name()}, {100, typeid(Ghost).name()},
                        {20, typeid(Palvorth).name()},       {149, typeid(MobFairy).name()},
                        {151, typeid(MobFairy).name()},      {152, typeid(MobFairy).name()},
                        {137, typeid(Mobtengu).name()},      {139, typeid(Mobtengu).name()},
                        {71, typeid(Trobble).name()}};
  for (const Case& c : cases) {
    // The five actors of a type stay on the floor together, in columns 3 to 7 of row 4, until
    // freshFloor clears them for the next type.
    int col = 3;
    for (eActorCategory category : kCategories) {
      SCOPED_TRACE(std::to_string(c.type) + " in category " + std::to_string(static_cast<int>(category)));
      CActor& actor = cast(c.type, category, 0, col++, 4);
      // The static type of the behaviour is only the interface. typeid on the dereferenced pointer
      // gives the class the factory really made.
      EXPECT_EQ(typeid(*actor.GetBehaviour()).name(), std::string(c.cls));
      EXPECT_EQ(MethodClassNamesOf(actor), StrikeOnly());
      // The type does not change, so the second argument has to force the rebuild. A list that was
      // appended to without being emptied would show two strikes here.
      actor.SetActorType(c.type, true);
      EXPECT_EQ(MethodClassNamesOf(actor), StrikeOnly()) << "rebuilt";
    }
    // Beside the player as an enemy, every attack decision ends in the strike.
    CActor& enemy = cast(c.type, eActorCategory::Enemy, 0, 3, 3);
    for (bool force : {false, true}) {
      enemy.GetBehaviour()->ChooseSkill(force);
      // The chosen method is compared by pointer with method 0, so a second strike object of the
      // same class would not pass. Both values of force must lead there.
      EXPECT_EQ(enemy.GetBehaviour()->GetChosenMethod(), enemy.GetBehaviour()->GetAttackMethod(0)) << c.type;
    }
    freshFloor();
  }
}

TEST_F(PlainFighterTest, TheStrikersThatEmptyTheirListKeepOneStrikeWhenSetUpTwice) {
  for (int type : {127, 153, 108, 100, 150}) {
    CActor& actor = cast(type, eActorCategory::Enemy, 0, 4, 4);
    // Setup is called directly, without the clearing that a rebuild through the actor brings.
    // These types must still end with one strike, unlike the swimmers further down, whose list
    // doubles under the same call.
    actor.GetBehaviour()->Setup();
    EXPECT_EQ(MethodClassNamesOf(actor), StrikeOnly()) << type;
    // The next type is cast on the same cell, so this one has to leave it first.
    map_.DestroyGameObj(&actor);
  }
}

TEST_F(PlainFighterTest, AGhostWalksAtTenAndStrikesAtFifteenFramesASecond) {
  const CActor& plain = cast(kStandInType, eActorCategory::Enemy, 0, 3, 4);
  const CActor& ghost = cast(100, eActorCategory::Enemy, 0, 4, 4);
  const std::vector<AnimDef>& mine = ghost.GetAnimTable();
  const std::vector<AnimDef>& theirs = plain.GetAnimTable();
  // The loop indexes both tables with one counter, so unequal sizes must stop the test here.
  ASSERT_EQ(mine.size(), theirs.size());
  for (size_t i = 0; i < mine.size(); ++i) {
    const int index = static_cast<int>(i);
    // The rows fall into three parts: those below Attack take the walk speed, the next
    // DirectionCount rows the attack speed, and the rest keep the loaded one. Frame counts and
    // pictures stay as loaded in all three.
    const int fps = index < AnimIndex::Attack ? Ghost::kWalkFps
                    : index < AnimIndex::Attack + DirectionCount ? Ghost::kAttackFps
                                                                 : theirs[i].fps;
    EXPECT_EQ(mine[i].fps, fps) << index;
    EXPECT_EQ(mine[i].frameCount, theirs[i].frameCount) << index;
    EXPECT_EQ(mine[i].frames, theirs[i].frames) << index;
  }
}

TEST_F(PlainFighterTest, OnlyARankFivePalvorthWalksWithItsOwnSet) {
  const CActor& plain = cast(kStandInType, eActorCategory::Enemy, 0, 2, 4);
  // Rank 6 is there to show that the own set belongs to rank 5 exactly and is not kept by higher
  // ranks. Rank 4 guards the other side.
  for (int rank : {0, 4, 5, 6}) {
    SCOPED_TRACE("rank " + std::to_string(rank));
    CActor& palvorth = cast(20, eActorCategory::Enemy, rank, 4, 4);
    // If the cast changed the rank, the checks below would judge the wrong branch.
    ASSERT_EQ(palvorth.rank_, rank);
    std::vector<int> cells;
    for (int d = 0; d < DirectionCount; ++d) {
      const AnimDef& walk = palvorth.GetAnimTable()[static_cast<size_t>(AnimIndex::Walk + d)];
      const AnimDef& loaded = plain.GetAnimTable()[static_cast<size_t>(AnimIndex::Walk + d)];
      if (rank != Palvorth::kOwnWalkRank) {
        EXPECT_EQ(walk.fps, Palvorth::kWalkFps);
        EXPECT_EQ(walk.frames, loaded.frames) << "its own pictures";
        EXPECT_EQ(walk.frameCount, loaded.frameCount);
        continue;
      }
      EXPECT_EQ(walk.fps, Palvorth::kOwnWalkFps);
      EXPECT_EQ(walk.frameCount, 8);
      EXPECT_EQ(walk.loops, -1);
      // SheetFrame joins a frame and its page into one cell number. The numbers are gathered over
      // the eight directions, so the comparison after the loop covers their order as well as their
      // values.
      for (int f = 0; f < walk.frameCount; ++f) cells.push_back(walk.SheetFrame(f));
    }
    if (rank == Palvorth::kOwnWalkRank) {
      std::vector<int> expected(64);
      for (int i = 0; i < 64; ++i) expected[static_cast<size_t>(i)] = i;
      EXPECT_EQ(cells, expected) << "cells 0 to 63, eight per direction";
      // Walk_S crosses from the sheet's first row of 36 into the second.
      const AnimDef& south = palvorth.GetAnimTable()[static_cast<size_t>(AnimIndex::Walk + 4)];
      // Direction 4 begins at cell 4 * 8 = 32. Cells 32 to 35 still fit on page 0, and cell 36
      // becomes frame 0 of page 1, so the last four frames restart at 0 while their page is 1.
      EXPECT_EQ(south.frames, (std::vector<uint16_t>{32, 33, 34, 35, 0, 1, 2, 3}));
      EXPECT_EQ(south.pages, (std::vector<uint16_t>{0, 0, 0, 0, 1, 1, 1, 1}));
    }
    map_.DestroyGameObj(&palvorth);
  }
}

// The sample sheet the records wear: the fifth rank's draws cells 0 to 63 as
// 64 pictures of its own; the other ranks' sheet, on the shared layout, repeats
// a few poses there.
TEST_F(PlainFighterTest, TheRankFiveStriderWearsASheetWithItsOwnWalkPictures) {
  // Counts how many different pictures the first 64 entries use. Entries with the same texture and
  // the same first two frame values fall together in the set, so a repeated pose counts once.
  const auto distinctWalkCells = [](int32_t sheet) {
    const std::string path =
        std::string(ORRIN_RUN_DIR) + "/../content-obj/actor_tp/" + std::to_string(sheet) + "/frames.msgpack";
    const std::vector<uint8_t> bytes = readBytes(path);
    std::vector<SpriteSheetFrame> frames;
    // The lambda returns a value, so only EXPECT is possible here. The failure is needed: an
    // unread sheet yields a count of 0, which would satisfy the check for fewer than 8 on its own.
    EXPECT_TRUE(ParseSpriteSheetFrames(bytes.data(), bytes.size(), frames, path)) << path;
    std::set<std::tuple<int32_t, float, float>> cells;
    for (size_t i = 0; i < 64 && i < frames.size(); ++i) {
      cells.emplace(frames[i].texture, frames[i].frame[0], frames[i].frame[1]);
    }
    return cells.size();
  };
  // The chunks are indexed by actor type. Each type gets the stub so that the loader has a full
  // set, and then entry 20 alone is replaced by the real script.
  std::vector<std::string> chunks(ActorTypeCount, readText(std::string(ORRIN_SOURCE_DIR) + "/content/lua/actor/stub.lua"));
  chunks[20] = readText(std::string(ORRIN_SOURCE_DIR) + "/content/lua/actor/palvorth.lua");
  ASSERT_TRUE(LoadActorStatusChunks(scripts_, chunks));
  const ActorStatusTable& table = ActorStatusTable::Instance();
  const int32_t own = table.GetStatus(20, eActorCategory::Enemy, Palvorth::kOwnWalkRank).textureId;
  const int32_t shared = table.GetStatus(20, eActorCategory::Enemy, 0).textureId;
  // Both ids become part of a file path below, so an id of 0 must stop the test before a file is
  // looked for.
  ASSERT_GT(own, 0);
  ASSERT_GT(shared, 0);
  EXPECT_STREQ(GetActorTexTypeName(own), "StiltKing");
  // Ranks 0 to 4 must share one sheet, or the comparison of the two sheets at the end would speak
  // for rank 0 only.
  for (int rank = 0; rank < Palvorth::kOwnWalkRank; ++rank) {
    EXPECT_EQ(table.GetStatus(20, eActorCategory::Enemy, rank).textureId, shared) << rank;
  }
  EXPECT_EQ(distinctWalkCells(own), 64u);
  EXPECT_LT(distinctWalkCells(shared), 8u);
}

TEST_F(PlainFighterTest, TheSwimmersCrossWaterAsNonPlayersAndFireBarragesAsThePlayer) {
  // The water lies right beside (4, 4), where each swimmer is cast, so CanEnter is asked about a
  // single step.
  map_.SetCellTypeAt(5, 4, eCellType::Water);
  const CActor& dry = cast(kStandInType, eActorCategory::Enemy, 0, 2, 4);
  for (int type : {59, 60, 57, 61, 56, 58}) {
    for (eActorCategory category : kCategories) {
      SCOPED_TRACE(std::to_string(type) + " in category " + std::to_string(static_cast<int>(category)));
      CActor& swimmer = cast(type, category, 0, 4, 4);
      ASSERT_NE(dynamic_cast<SwimmerBehaviour*>(swimmer.GetBehaviour()), nullptr);
      const bool player = category == eActorCategory::Player;
      EXPECT_EQ(MethodClassNamesOf(swimmer), player ? StrikeAndBarrages() : StrikeOnly());
      EXPECT_EQ(map_.CanEnter(map_.GetCell(5, 4), &swimmer, false), !player);
      EXPECT_EQ(swimmer.GetTerrainEntry(SwimmerBehaviour::kWaterTerrainClass),
                player ? dry.GetTerrainEntry(SwimmerBehaviour::kWaterTerrainClass) : 1u | TerrainCornerBit);
      // Setup appends: run twice without the actor's clearing, the list doubles.
      const size_t once = MethodClassNamesOf(swimmer).size();
      swimmer.GetBehaviour()->Setup();
      // One strike becomes two, and the player's four methods become eight. The swimmer is
      // destroyed right after, so the doubled list reaches no other check.
      EXPECT_EQ(MethodClassNamesOf(swimmer).size(), 2 * once);
      map_.DestroyGameObj(&swimmer);
    }
  }
  EXPECT_FALSE(map_.CanEnter(map_.GetCell(5, 4), &dry, false)) << "other enemies keep out";
}

TEST_F(PlainFighterTest, TheFactoryMakesEachPlainClassAndAFairyForATypeNoRowNames) {
  struct Case {
    int type;
    // std::type_info cannot be copied into a table, so its wrapper std::type_index holds the
    // expected class.
    std::type_index cls;
  };
  const Case cases[] = {
      {149, typeid(MobFairy)},    {150, typeid(MobFairy)},    {151, typeid(MobFairy)},     {152, typeid(MobFairy)},
      {-1, typeid(MobFairy)},     {-300, typeid(MobFairy)},   {137, typeid(Mobtengu)},     {138, typeid(Mobtengu)},
      {139, typeid(Mobtengu)},    {58, typeid(PureaNamako)},  {56, typeid(YumeNamako)},    {71, typeid(Trobble)},
      {158, typeid(Sandbag)},     {69, typeid(StandInBehaviour)}, {70, typeid(StandInBehaviour)},
      {ActorTypeCount + 1, typeid(StandInBehaviour)},
  };
  for (const Case& c : cases) {
    // A bare actor is enough here, as only the factory's choice is examined. The behaviour is
    // declared after the actor it was given and is therefore destroyed before it.
    CActor actor;
    const std::unique_ptr<IActorImpl> made = CreateBehaviourFor(&actor, c.type);
    ASSERT_NE(made, nullptr) << c.type;
    EXPECT_EQ(std::type_index(typeid(*made)), c.cls) << c.type;
  }
  EXPECT_EQ(BehaviourClassName(-1), "MobFairy");
  EXPECT_EQ(BehaviourClassName(152), "MobFairy");
  EXPECT_EQ(BehaviourClassName(138), "Mobtengu");
}

// The tengu store their own eight walking rows; the trobble walks its loaded
// rows at 17 frames a second. Every other row stays as loaded.
TEST_F(PlainFighterTest, TheTenguWalkTheirOwnSetAndTheTrobbleWalksAtSeventeen) {
  int col = 1;
  for (eActorCategory category : kCategories) {
    // The yardstick is cast in the same category as the actors it is compared with. One stays in
    // row 1 for each category, in columns 1 to 5, while the fighters take turns at (4, 4).
    const CActor& plain = cast(kStandInType, category, 0, col++, 1);
    const std::vector<AnimDef>& theirs = plain.GetAnimTable();
    for (int type : {137, 138, 139, 71}) {
      SCOPED_TRACE(std::to_string(type) + " in category " + std::to_string(static_cast<int>(category)));
      CActor& actor = cast(type, category, 0, 4, 4);
      const std::vector<AnimDef>& mine = actor.GetAnimTable();
      ASSERT_EQ(mine.size(), theirs.size());
      for (size_t i = 0; i < mine.size(); ++i) {
        const int index = static_cast<int>(i);
        // Walking rows form a half-open range of DirectionCount entries, so the row at Walk +
        // DirectionCount already counts as another animation.
        const bool walk = index >= AnimIndex::Walk && index < AnimIndex::Walk + DirectionCount;
        if (walk && type != 71) {
          const AnimDef own = Mobtengu::Walk(index - AnimIndex::Walk);
          EXPECT_EQ(mine[i].fps, Mobtengu::kWalkFps) << index;
          EXPECT_EQ(mine[i].frames, own.frames) << index;
          EXPECT_EQ(mine[i].pages, own.pages) << index;
          // Each direction owns eight consecutive cells. Direction 2, for instance, starts at 16,
          // so its frame 3 must be cell 19.
          for (int f = 0; f < mine[i].frameCount; ++f) EXPECT_EQ(mine[i].SheetFrame(f), 8 * (index - AnimIndex::Walk) + f);
          continue;
        }
        // Two kinds of row arrive here: the trobble's, where only the walk speed differs from the
        // loaded one, and the rows of the tengu outside the walk, which must match in full.
        EXPECT_EQ(mine[i].fps, walk ? Trobble::kWalkFps : theirs[i].fps) << index;
        EXPECT_EQ(mine[i].frameCount, theirs[i].frameCount) << index;
        EXPECT_EQ(mine[i].frames, theirs[i].frames) << index;
        EXPECT_EQ(mine[i].loops, theirs[i].loops) << index;
      }
      map_.DestroyGameObj(&actor);
    }
  }
}

// The namako's Setup appends; every caller that runs it again empties the
// list first, so a rebuilt namako has exactly its list.
TEST_F(PlainFighterTest, ARebuiltNamakoKeepsExactlyItsList) {
  struct Caller {
    const char* name;
    // A plain function pointer is enough because none of the lambdas below captures anything.
    void (*rebuild)(CActor&);
  };
  const Caller callers[] = {
      {"type", [](CActor& a) { a.SetActorType(a.actorType_, true); }},
      {"level", [](CActor& a) { a.SetLevel(a.level_ + 1); }},
      {"level step", [](CActor& a) { a.ChangeLevel(1); }},
      {"rank", [](CActor& a) { a.GetController()->SetRank(0); }},
      {"category", [](CActor& a) {
         // The category goes to Boss and back, so each call makes two real changes and ends on
         // Enemy. Neither of the two is the player, so one strike remains the expected list.
         a.SetCategory(eActorCategory::Boss);
         a.SetCategory(eActorCategory::Enemy);
       }},
      {"metamorphosis", [](CActor& a) { a.Metamorphose(0, 2, a.actorType_); }},
  };
  for (int type : {56, 58}) {
    for (const Caller& caller : callers) {
      SCOPED_TRACE(std::to_string(type) + " rebuilt by " + caller.name);
      CActor& namako = cast(type, eActorCategory::Enemy, 0, 4, 4);
      // The rebuild runs twice so that clearing is proved on a rebuilt list too. If the list were
      // never emptied, one strike would have grown to three or more by now.
      caller.rebuild(namako);
      caller.rebuild(namako);
      EXPECT_EQ(MethodClassNamesOf(namako), StrikeOnly());
      EXPECT_EQ(namako.GetTerrainEntry(SwimmerBehaviour::kWaterTerrainClass), 1u | TerrainCornerBit);
      map_.DestroyGameObj(&namako);
    }
    CActor& played = cast(type, eActorCategory::Enemy, 0, 4, 4);
    // She starts with the enemy's single strike. Taking her over must replace that list: appending
    // the player's four methods to it would leave five.
    played.SetCategory(eActorCategory::Player);
    EXPECT_EQ(MethodClassNamesOf(played), StrikeAndBarrages()) << type << " taken over as the player";
    map_.DestroyGameObj(&played);
  }
}

// Across a river of water cells, only an enemy namako finds a way.
TEST_F(PlainFighterTest, AnEnemyNamakoRoutesAcrossWaterAndAPlayedOneDoesNot) {
  constexpr int kRiver = 8;
  // Column 8 is filled in rows 0 to 6, so the route from (6, 3) to (10, 3) finds no dry gap in
  // those rows.
  for (int row = 0; row < 7; ++row) map_.SetCellTypeAt(kRiver, row, eCellType::Water);
  struct Case {
    int type;
    eActorCategory category;
    bool crosses;
  };
  const Case cases[] = {{56, eActorCategory::Enemy, true},  {58, eActorCategory::Enemy, true},
                        {58, eActorCategory::Friend, true}, {56, eActorCategory::Player, false},
                        {58, eActorCategory::Player, false}, {kStandInType, eActorCategory::Enemy, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " in category " + std::to_string(static_cast<int>(c.category)));
    CActor& actor = cast(c.type, c.category, 0, kRiver - 2, 3);
    RouteFinder finder;
    finder.Bind(&map_, &actor);
    EXPECT_EQ(finder.FindRoute(actor.GetPoints(), {kRiver + 2, 3}, {-1, -1}), c.crosses);
    // The route finder and the step check must agree, since a route through a cell that the actor
    // may not enter could never be walked.
    EXPECT_EQ(map_.CanEnter(map_.GetCell(kRiver, 3), &actor, false), c.crosses) << "steps into the water";
    map_.DestroyGameObj(&actor);
  }
}

// With no record of their own loaded (the fixture loads none), each new class
// names its archive entry and type once and plays on with its list.
TEST_F(PlainFighterTest, AMissingRecordIsNamedOnceAndTheFighterStillPlays) {
  struct Case {
    int type;
    const char* name;
    int methods;
  };
  const Case cases[] = {{150, "MobFairy", 1}, {138, "Mobtengu", 1},   {71, "Trobble", 1},
                        {56, "YumeNamako", 1}, {58, "PureaNamako", 1}, {158, "Sandbag", 0}};
  for (const Case& c : cases) {
    // The capture has to exist before the cast, because the line is logged while the actor is
    // being made. A new one for each case keeps the counts apart.
    const LogCapture log;
    CActor& actor = cast(c.type, eActorCategory::Enemy, 0, 4, 4);
    const std::string line =
        std::string(c.name) + ": actor.spk chunk " + std::to_string(c.type) + " holds no records of category 3;";
    EXPECT_EQ(log.count(line), 1) << log.text();
    // The Sandbag is the one entry without a method, so an empty list is right for it and not a
    // sign of the absent record.
    EXPECT_EQ(actor.GetBehaviour()->GetAttackMethodCount(), c.methods) << c.name;
    map_.DestroyGameObj(&actor);
  }
}

}  // namespace
}  // namespace orrin::test
