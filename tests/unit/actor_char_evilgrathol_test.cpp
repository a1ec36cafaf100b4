// The hall boss: its list, the 20-turn schedule and its counters, the halved
// skill hits, the rays' and blows' targets and damage, the curse's
// afflictions, the summons from the floor's table, the dream's scattering,
// and the fall's trophy and camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/evilgrathol.h"
#include "game/anim/animcontainer.h"
#include "game/dictionaries/dungeondescset.h"
#include "game/dictionaries/itemtable.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/floorpopulation.h"
#include "game/dungeon/itemdroprun.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/messagelog.h"
#include "game/dungeon/qzpoint.h"
#include "game/item/item.h"
#include "game/item/trapimpl.h"
#include "game/script/drawenums.h"
#include "game/script/scriptmanager.h"
#include "game/state/gamerandom.h"
#include "support/dungeon_floor.h"
#include "support/screen_body_floor.h"
#include "support/test_floor_desc.h"

namespace orrin::test {
namespace {

// Drives the boss through its public hooks, such as OnTurnAI, FilterIncomingDamage and
// ConfirmDeath, and through single skills, then reads the result from actors, cells, log lines and
// counters. The fixture casts the boss onto a small floor and records trophies; tests that need
// drops or summons load floor tables first, and the fall's test loads animation sets. Much of what
// is checked hangs on four counters kept in the behaviour, turn_, adjacency_, alone_ and dreams_,
// which tests set directly to reach a state without playing the turns. Where order or chance
// matters, the shared generator is seeded just before the draws under test.
constexpr int kBoss = EvilGrathol::kActorType;
// The floor table's monster.
constexpr int kTableEnemy = 13;
// A set that plays once for a second.
constexpr const char* kGratholOneSecondSet =
    "function setup_effect() local img = AnimSys.regist_image(4, 1, 0, 0, 10, 10, 0) "
    "AnimSys.image_anim(img, 0, 1, 10, 0, 1) AnimSys.image_fadeout(img, 0.5, 1.0) "
    "AnimSys.image_animplay(img, 0, false, 1.0) end";

// Adds three things to the base floor: a record of trophies, a floor description that can be
// attached to map_, and helpers that build crowded or animated scenes. The helpers use ASSERT,
// which leaves only the helper, so callers wrap them in ASSERT_NO_FATAL_FAILURE to stop the test
// too.
class EvilGratholTest : public ScreenBodyFloorTest {
 protected:
  // The trophy hook is stored in a singleton that outlives the test and captures this, so TearDown
  // has to clear it before the fixture is destroyed.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScreenBodyFloorTest::SetUp());
    ActorServices::getInstance().unlockTrophy = [this](int trophy) { trophies_.push_back(trophy); };
    // The texts are short stand-alone words so that linesWith can tell the skills apart by one
    // word: "rays" for one message, "beams" for another.
    addTexts({{"const_g_pszEvilGratholMessage_0", "{0} rays"},
              {"const_g_pszEvilGratholMessage_1", "{0} beams"},
              {"const_g_pszEvilGratholMessage_2", "{0} punches"},
              {"const_g_pszEvilGratholMessage_3", "{0} curses"},
              {"const_g_pszEvilGratholMessage_4", "{0} calls"},
              {"const_g_pszEvilGratholMessage_5", "{0} dreams"},
              {"const_g_pszEvilGratholMessage_6", "{0} drops {1}"},
              {"const_g_pszNoEffectMessage_0", "nothing happens"},
              {"const_g_pszDamageMessage_4", "{0} loses {1} power"},
              {"const_g_pszApetiteStimulationMessage_1", "{0} hungers by {1}"}});
  }
  // The floor description is taken off map_ while the base floor still stands, so the base
  // tear-down comes last.
  void TearDown() override {
    ActorServices::getInstance().unlockTrophy = nullptr;
    floorDesc_.release(map_);
    ScreenBodyFloorTest::TearDown();
  }
  CActor& boss(int col, int row) { return cast(kBoss, eActorCategory::Boss, 0, col, row, 1000); }
  static EvilGrathol& grathol(CActor& b) { return behaviourOf<EvilGrathol>(b); }
  // Counts lines, not occurrences: a line holding the word twice adds one. The match is by
  // substring, so the word must not occur inside other texts a test logs.
  int linesWith(const std::string& word) const {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(word) != std::string::npos ? 1 : 0;
    return n;
  }
  // The floor description: the enemy table (`enemies`, Lua rows), general
  // items of `items` and traps of `traps` (each "{category, type, weight}").
  void useFloorTables(const std::string& enemies, const std::string& items, const std::string& traps) {
    // An empty list is left out: the reader takes no empty table.
    std::string dungeon = "DropRangeTable = { items = {{{1, 0}, {1, 1}}}, traps = {{{1, 0}, {1, 1}}} } ";
    if (!items.empty()) dungeon += "ItemDropTable = {" + items + "} ";
    if (!traps.empty()) dungeon += "TrapTable = {" + traps + "}";
    const std::string floor =
        "FloorDesc = { map_size = {14, 7}, player_point = {2, 2}, max_enemy_count = 20, enemies = {" + enemies + "} }";
    ASSERT_NO_FATAL_FAILURE(floorDesc_.load(11, dungeon, floor));
    // A row's drop list is built just when its table was written above, so a test that passes ""
    // for traps has no trap list to build and does not fail here.
    if (!items.empty()) {
      ASSERT_TRUE(floorDesc_.desc().BuildFloorItemList(static_cast<int>(eStockRow::Items)));
    }
    if (!traps.empty()) {
      ASSERT_TRUE(floorDesc_.desc().BuildFloorItemList(static_cast<int>(eStockRow::Traps)));
    }
    FreshFloorPopulation(true);
    floorDesc_.attach(map_, game_);
  }
  // The floor tables of general items and traps, and three rooms: the west
  // room with walls, a door, landforms that refuse or take items, a lying
  // item and a reserved cell; a shop with its doorway and an enemy; a
  // one-row room. Walls part the west room from the others.
  void buildCrowdedHall() {
    // The three landforms behave differently under drops. In the table of
    // TwoDreamsOnAFillingHallLandWhereTheyAlwaysLanded the fire cell (6, 3) receives an item,
    // while the bog (7, 4) and the flower bed (2, 1) receive none.
    ASSERT_NE(putLandform(eLandformType::Fire, 6, 3), nullptr);
    ASSERT_NE(putLandform(eLandformType::Bog, 7, 4), nullptr);
    ASSERT_NE(putLandform(eLandformType::FlowerBed, 2, 1), nullptr);
    ASSERT_NO_FATAL_FAILURE(useFloorTables("", "{3, 1, 5}, {11, 3, 5}", "{11, 3, 5}, {11, 4, 5}, {11, 8, 2}"));
    ASSERT_GE(AddTestRoom(map_, 9, 1, 12, 3, eRoomType::Shop), 0);
    AddTestRoom(map_, 9, 5, 12, 5);
    map_.GetCell(12, 0)->SetCellType(eCellType::Entrance);
    // Column 8 is the parting: columns 1 to 7 are the west room, columns 9 to 12 the shop above
    // and the one-row room below.
    for (int row = 1; row <= 5; ++row) wall(8, row);
    wall(3, 1);
    wall(5, 5);
    map_.GetCell(3, 3)->SetCellType(eCellType::Door);
    cast(kTableEnemy, eActorCategory::Enemy, 0, 10, 2);
    // PlaceExact pins the item to (5, 3). It is made before the dreams' items, so it heads the
    // object list and is the first row of the expected table.
    ASSERT_NE(map_.CreateItem(*floorDesc_.desc().PickCategoryItem(static_cast<int>(eStockRow::Items)), {5, 3}, PlaceExact),
              nullptr);
    // A reserved cell is passed over by drops: (6, 1) is plain floor, yet it does not appear among
    // the landed items.
    map_.GetCell(6, 1)->workFlags_ |= WorkReserved;
  }
  // Every set up to the fall's explosion, each playing once for a second.
  void loadOneSecondSets() {
    run_.enter(temp_.path());
    // Animation ids index the set list from 0, so reaching EvilBoss_DeathExplosion takes its value
    // plus one entries. All are the same set, which makes the length of any of them known to be
    // one second.
    const std::vector<std::string> sets(static_cast<size_t>(eAnim::EvilBoss_DeathExplosion) + 1,
                                        kGratholOneSecondSet);
    writeTextMakingFolders(std::filesystem::path(temp_.path()) / "run/data/default/animation.spk",
                           AnimationArchive({"local none = 0"}, {"local none = 0"}, sets));
    addStandardMounts(FileSystem::Instance(), 0, false);
    ASSERT_TRUE(FileSystem::Instance().createMountFileList());
    CAnimContainer& anims = CAnimContainer::getInstance();
    ASSERT_TRUE(anims.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup));
    ASSERT_TRUE(anims.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup));
    loaded_ = true;
  }
  // An action can wait in the queue or a batch, or be running or pending among the concurrent
  // ones. The sum of the four counts reaches 0 only when nothing is left in any of them.
  static bool anythingQueued() {
    const CActionManager* actions = CActionManager::GetInstance();
    return actions->GetQueueSize() + actions->GetBatchSize() + actions->GetConcurrentCount() +
               actions->GetPendingConcurrentCount() >
           0;
  }
  // Walks the floor's landform objects rather than its cells; the list is already filtered by
  // object type, which is what makes the static_cast valid.
  int fires() const {
    int n = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) {
      n += static_cast<CLandform*>(obj)->IsType(eLandformType::Fire) ? 1 : 0;
    }
    return n;
  }

  // Kept in order and with repeats, so comparing it with a one-element vector also proves that the
  // trophy was unlocked once.
  std::vector<int> trophies_;
  // Attached to map_ by useFloorTables and released in TearDown, which also runs for tests that
  // loaded no tables.
  TestFloorDesc floorDesc_;
};

TEST_F(EvilGratholTest, ItGetsItsEightSkillsWithTheirIdsAndWeightsAndNeverSteps) {
  CActor& b = boss(4, 2);
  // Compares the classes in order. The order matters because the k...Index constants, such as
  // kDeathIndex, are positions in this list.
  EXPECT_EQ(SkillClassesOf(*b.GetBehaviour()),
            (SkillClasses<ApostropheRay, ApostropheRayRoom, ProtonBeam, FistStrike, EvilGratholAentacle,
                          EvilGratholInvader, DreamMagic, EvilBossDeath>()));
  // The fan ray and the room ray share id 201, so an id does not identify an entry; only the index
  // does.
  const int ids[] = {201, 201, 202, 203, 204, 205, 206, 0};
  const int weights[] = {0, 0, 0, 90, 10, 100, 1, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(b.GetBehaviour()->GetAttackMethod(i)->GetSkillId(), ids[i]) << i;
    EXPECT_EQ(b.GetBehaviour()->GetAttackMethod(i)->weight_, weights[i]) << i;
  }
  // The death skill sits in the list but refuses use, so it cannot be picked as an attack.
  EXPECT_FALSE(b.GetBehaviour()->GetAttackMethod(EvilGrathol::kDeathIndex)->CanUse(&b));
  // An arbitrary non-zero turn makes a reset visible: had Setup cleared the counters, turn_ would
  // read 0.
  grathol(b).turn_ = 7;
  b.GetBehaviour()->Setup();
  EXPECT_EQ(b.GetBehaviour()->GetAttackMethodCount(), 8) << "a second set-up keeps one list";
  EXPECT_EQ(grathol(b).turn_, 7) << "set-up leaves the counters";
  EXPECT_FALSE(b.GetBehaviour()->MoveStep());
  EXPECT_FALSE(b.HasVisibleShadow());
}

// The halving is an integer division that drops the remainder: 9 becomes 4 and 7 becomes 3. A hit
// of 1 is left alone, since halving it would give 0.
TEST_F(EvilGratholTest, SkillHitsAboveOneAreHalvedAndOthersPassWhole) {
  CActor& b = boss(4, 2);
  struct Case {
    eDamageFormula formula;
    int32_t damage, taken;
  };
  const Case cases[] = {{eDamageFormula::Skill, 9, 4}, {eDamageFormula::Skill, 1, 1}, {eDamageFormula::Skill, 7, 3},
                        {eDamageFormula::Normal, 9, 9}, {eDamageFormula::Fixed, 9, 9}};
  for (const Case& c : cases) {
    // The formula is set before the request is copied into the result, so the filter sees the same
    // formula through both of its arguments.
    DamageRequest request;
    request.formula = c.formula;
    DamageResult result;
    result.request = request;
    result.damage = c.damage;
    b.GetBehaviour()->FilterIncomingDamage(result, request);
    EXPECT_EQ(result.damage, c.taken) << static_cast<int>(c.formula) << " " << c.damage;
  }
}

TEST_F(EvilGratholTest, TheCycleBringsTheRoomRayWhileTheFanIsEmptyAndTheBeamOnTurnFive) {
  struct Case {
    const char* name;
    int col, row;  // the player
    std::vector<int> rays, beams;
  };
  // With the player three rows below the boss the fan is empty and the room ray comes on turns 1,
  // 6, 11 and 16, then on 21, which is turn 1 of the next cycle. At (3, 3) the player stands in
  // the fan and no ray line appears at all. The beam comes on turn 5 in both cases.
  const Case cases[] = {{"fan empty", 4, 5, {1, 6, 11, 16, 21}, {5}},
                        {"player in the fan", 3, 3, {}, {5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& b = boss(4, 2);
    ASSERT_TRUE(map_.SetGameObjCell(c.col, c.row, player_));
    // Enough to live through 21 turns: the beam's 30 percent alone takes 30000 of it.
    player_->hp_ = player_->maxHp_ = 100000;
    std::vector<int> rays, beams;
    for (int turn = 1; turn <= 21; ++turn) {
      // The log is emptied before the boss acts, so a matching line belongs to this turn and not
      // to an earlier one.
      MessageLog::getInstance().Clear();
      b.GetBehaviour()->OnTurnAI();
      settle();
      if (linesWith("rays") > 0) rays.push_back(turn);
      if (linesWith("beams") > 0) beams.push_back(turn);
      // A blow can move the player, and leaving the cell would change whether the fan is empty, so
      // the starting position is restored before the next turn.
      ASSERT_TRUE(map_.SetGameObjCell(c.col, c.row, player_)) << "stays put";
    }
    EXPECT_EQ(rays, c.rays);
    EXPECT_EQ(beams, c.beams);
    EXPECT_EQ(grathol(b).turn_, 1) << "the cycle starts again after 20";
  }
}

// Traces adjacency_: a turn beside a foe adds one, and the fists unlock at 5. It goes on to 6 on
// the next turn, as being usable does not reset it. Turns away then take two each: 6, 4, 2, 0.
TEST_F(EvilGratholTest, FoesNextToItUnlockTheFistsAndStepsAwayTakeTwoEach) {
  CActor& b = boss(4, 2);
  auto* fist = methodAt<FistStrike>(b, EvilGrathol::kFistStrikeIndex);
  ASSERT_NE(fist, nullptr);
  // (5, 3) touches (4, 2) only at a corner, so diagonal neighbours count as adjacent.
  ASSERT_TRUE(map_.SetGameObjCell(5, 3, player_));
  for (int turn = 1; turn <= 4; ++turn) b.GetBehaviour()->OnTurnAI();
  EXPECT_FALSE(fist->CanUse(&b)) << "four turns are not enough";
  b.GetBehaviour()->OnTurnAI();
  EXPECT_TRUE(fist->CanUse(&b));
  b.GetBehaviour()->OnTurnAI();
  EXPECT_EQ(grathol(b).adjacency_, 6);
  ASSERT_TRUE(map_.SetGameObjCell(4, 5, player_));
  for (int turn = 1; turn <= 2; ++turn) b.GetBehaviour()->OnTurnAI();
  EXPECT_EQ(grathol(b).adjacency_, 2);
  b.GetBehaviour()->OnTurnAI();
  EXPECT_EQ(grathol(b).adjacency_, 0) << "never below 0";
  // An ally next to it counts for nothing.
  cast(kTableEnemy, eActorCategory::Enemy, 0, 5, 3);
  // The player is still away at (4, 5), so this turn takes two from a counter already at 0 and has
  // to leave it there. Had the ally counted as a foe, the result would be 1.
  b.GetBehaviour()->OnTurnAI();
  EXPECT_EQ(grathol(b).adjacency_, 0);
}

TEST_F(EvilGratholTest, AloneFromTheThirdTurnItMaySummonAndAFistMakesItAtOnce) {
  CActor& b = boss(4, 2);
  auto* invader = methodAt<EvilGratholInvader>(b, EvilGrathol::kInvaderIndex);
  ASSERT_NE(invader, nullptr);
  // The ally stands far off in another corner: what keeps alone_ at 0 is that it lives, not that
  // it is near.
  CActor& ally = cast(kTableEnemy, eActorCategory::Enemy, 0, 12, 5);
  ASSERT_TRUE(map_.SetGameObjCell(4, 5, player_));
  for (int turn = 1; turn <= 4; ++turn) b.GetBehaviour()->OnTurnAI();
  EXPECT_EQ(grathol(b).alone_, 0) << "not alone while an ally lives";
  // Zero hp is enough to count as gone; the actor itself is not removed from the floor. The three
  // turns that follow bring alone_ to 3, where the summons unlock.
  ally.hp_ = 0;
  b.GetBehaviour()->OnTurnAI();
  b.GetBehaviour()->OnTurnAI();
  EXPECT_FALSE(invader->CanUse(&b));
  b.GetBehaviour()->OnTurnAI();
  EXPECT_TRUE(invader->CanUse(&b));

  // A fist strike: the adjacency gone, ten lonely turns added.
  freshFloor();
  CActor& c = boss(4, 2);
  ASSERT_TRUE(map_.SetGameObjCell(5, 3, player_));
  player_->hp_ = player_->maxHp_ = 100000;
  // Puts the counter at its threshold without playing five turns. No turn has run on the new
  // floor, so alone_ starts from 0 and the strike's ten are the whole value read below.
  grathol(c).adjacency_ = 5;
  use(c, EvilGrathol::kFistStrikeIndex, player_);
  EXPECT_EQ(grathol(c).adjacency_, 0);
  EXPECT_EQ(grathol(c).alone_, 10);
  EXPECT_FALSE(methodAt<FistStrike>(c, EvilGrathol::kFistStrikeIndex)->CanUse(&c));
  EXPECT_TRUE(methodAt<EvilGratholInvader>(c, EvilGrathol::kInvaderIndex)->CanUse(&c));
}

// The ray's choice of target opens the skill but does not limit it: each foe in the fan is struck,
// while the player, three rows below the boss, keeps all 5000 hp.
TEST_F(EvilGratholTest, TheRayHitsEveryFoeInTheFanChosenOrNotAndNoneOutside) {
  CActor& b = boss(4, 2);
  ASSERT_TRUE(map_.SetGameObjCell(4, 5, player_));  // outside the fan
  CActor& partner = cast(kTableEnemy, eActorCategory::Friend, 0, 1, 2);  // the fan's far left
  CActor& other = cast(kTableEnemy, eActorCategory::Friend, 0, 5, 4);   // (1, 2): the fan
  player_->hp_ = player_->maxHp_ = 5000;
  partner.hp_ = partner.maxHp_ = 5000;
  other.hp_ = other.maxHp_ = 5000;
  auto* ray = methodAt<ApostropheRay>(b, EvilGrathol::kRayIndex);
  // Friends of the player are foes to the boss, so two of them in the fan are enough to allow this
  // ray and to rule out the room ray, even with the player outside.
  EXPECT_TRUE(ray->CanUse(&b));
  EXPECT_FALSE(methodAt<ApostropheRayRoom>(b, EvilGrathol::kRoomRayIndex)->CanUse(&b));
  use(b, EvilGrathol::kRayIndex, &partner);
  EXPECT_LT(partner.hp_, 5000);
  EXPECT_LT(other.hp_, 5000) << "in the fan though not chosen";
  EXPECT_EQ(player_->hp_, 5000);
}

// An average over one hit would only repeat the hit, so a single foe gives no such line and two
// foes give one line between them.
TEST_F(EvilGratholTest, TheAverageLineNeedsTwoDamagingHitsAmongTwoTargets) {
  struct Case {
    const char* name;
    int foes;
    int averages;
  };
  const Case cases[] = {{"one foe", 1, 0}, {"two foes", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    CActor& b = boss(4, 1);
    ASSERT_TRUE(map_.SetGameObjCell(2, 5, player_));
    player_->hp_ = player_->maxHp_ = 5000;
    // The second foe is cast only for the two-foe case, and its hp is raised so that the ray does
    // not kill it.
    if (c.foes > 1) cast(kTableEnemy, eActorCategory::Friend, 0, 6, 5).hp_ = 5000;
    MessageLog::getInstance().Clear();
    use(b, EvilGrathol::kRoomRayIndex);
    EXPECT_EQ(linesWith("on average"), c.averages);
  }
}

TEST_F(EvilGratholTest, TheBeamTakesThirtyPercentRoundedUpInSixtyFourBits) {
  struct Case {
    int32_t hp, share;
  };
  // Rounding is upward: 30 percent of 101 is 30.3 and gives 31, and 1 gives 1 rather than 0. The
  // last two rows need the wide product: 80000000 times 30 is 2400000000, above INT32_MAX, so
  // 32-bit arithmetic would overflow before the division by 100.
  const Case cases[] = {{1, 1}, {100, 30}, {101, 31}, {80000000, 24000000}, {INT32_MAX, 644245095}};
  for (const Case& c : cases) EXPECT_EQ(ProtonBeam::ShareOf(c.hp), c.share) << c.hp;

  CActor& b = boss(4, 2);
  ASSERT_TRUE(map_.SetGameObjCell(12, 5, player_));  // anywhere on the floor
  player_->hp_ = player_->maxHp_ = 100;
  FreshFloorPopulation(true);
  use(b, EvilGrathol::kProtonBeamIndex);
  EXPECT_EQ(player_->hp_, 70);
  EXPECT_GE(fires(), 1);
  // The most fires is kLeastFires plus the largest draw, kFireSpread - 1. The check above asks for
  // just one, so a cell that takes no fire does not fail the test.
  EXPECT_LE(fires(), ProtonBeam::kLeastFires + ProtonBeam::kFireSpread - 1);
  const CCell* own = map_.GetCellAt(b.GetPoints());
  EXPECT_EQ(own->GetObj(eGameObjType::Landform), nullptr) << "no fire under the boss";
  // WorkReserved keeps the fires off the boss's cell only while they are being laid. Left set, it
  // would make later drops pass over that cell as well.
  EXPECT_EQ(own->workFlags_ & WorkReserved, 0) << "the mark goes again";
}

TEST_F(EvilGratholTest, TheFistsKnockTheAdjacentAwayAndLeaveTheFarOnesStanding) {
  CActor& b = boss(4, 2);
  ASSERT_TRUE(map_.SetGameObjCell(5, 2, player_));
  // Offset (2, 2) from the boss: within reach of the damage but not adjacent, so it is hurt and
  // keeps its cell.
  CActor& far = cast(kTableEnemy, eActorCategory::Friend, 0, 6, 4);
  player_->hp_ = player_->maxHp_ = 5000;
  far.hp_ = far.maxHp_ = 5000;
  grathol(b).adjacency_ = 5;
  use(b, EvilGrathol::kFistStrikeIndex, player_);
  EXPECT_NE(player_->GetPoints().x, 5) << "knocked away";
  EXPECT_LT(player_->hp_, 5000);
  EXPECT_EQ(far.GetPoints().x, 6);
  EXPECT_EQ(far.GetPoints().y, 4);
  EXPECT_LT(far.hp_, 5000);
  auto* fist = methodAt<FistStrike>(b, EvilGrathol::kFistStrikeIndex);
  // The skill object is kept in the boss's list and used again, so values changed during a strike
  // have to be put back, or the next use would start with them.
  EXPECT_EQ(fist->damageFormula_, static_cast<int8_t>(eDamageFormula::Normal)) << "the row's again";
  EXPECT_EQ(fist->power_, 1.0f);
}

TEST_F(EvilGratholTest, TheCurseLaysTwoOrThreeOfWhatIsPossibleAndOnlyThePlayerHungersOrUndresses) {
  using A = EvilGratholAentacle::Affliction;
  boss(4, 2);
  CActor& partner = cast(kTableEnemy, eActorCategory::Friend, 0, 5, 2);
  ASSERT_TRUE(map_.SetGameObjCell(3, 2, player_));
  wear(*player_, eEquipSlot::Weapon);
  // Both have satiety to lose, so its absence from the partner's list comes from who the partner
  // is, not from an empty stomach.
  player_->satiety_ = 100;
  partner.satiety_ = 100;
  EXPECT_EQ(EvilGratholAentacle::PossibleOn(*player_),
            (std::vector<A>{A::Slowness, A::Poison, A::PowerLoss, A::Hunger, A::Unequipping}));
  EXPECT_EQ(EvilGratholAentacle::PossibleOn(partner), (std::vector<A>{A::Slowness, A::Poison, A::PowerLoss}));
  partner.conditions_.Add(static_cast<int>(eConditionType::Slow), 10, false);
  EXPECT_EQ(EvilGratholAentacle::PossibleOn(partner), (std::vector<A>{A::Poison, A::PowerLoss}))
      << "already slow: poison still";
  partner.conditions_.Add(static_cast<int>(eConditionType::MightyGuard), 10, false);
  EXPECT_EQ(EvilGratholAentacle::PossibleOn(partner), (std::vector<A>{A::PowerLoss}));

  struct Power {
    int power, most, after;
  };
  // The rows pin both ends of the result. It does not fall below 1, as for 5 of 8 and 6 of 20, and
  // it does not exceed the maximum: 12 with a maximum of 4 gives 4.
  for (const Power& p : {Power{8, 8, 3}, Power{5, 8, 1}, Power{12, 4, 4}, Power{6, 20, 1}}) {
    EXPECT_EQ(EvilGratholAentacle::PowerAfter(p.power, p.most), p.after) << p.power << "/" << p.most;
  }

  // Five possible: two or three, both seen; one possible: exactly one.
  std::set<int> counts;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    freshFloor();
    // Seeded after freshFloor(), so whatever the rebuilding draws cannot shift the numbers this
    // strike gets.
    GameRandom::Instance().setSeed(seed);
    CActor& boss2 = boss(4, 2);
    ASSERT_TRUE(map_.SetGameObjCell(3, 2, player_));
    wear(*player_, eEquipSlot::Weapon);
    player_->satiety_ = 100;
    player_->power_ = player_->maxPower_ = 8;
    // Strike receives only the target, so Prepare has to come first to give the skill its user.
    methodAt<EvilGratholAentacle>(boss2, EvilGrathol::kAentacleIndex)->Prepare(&boss2, player_, nullptr);
    methodAt<EvilGratholAentacle>(boss2, EvilGrathol::kAentacleIndex)->Strike(player_);
    // Each affliction is recognised by its own trace: a condition, less power, less satiety or an
    // empty weapon slot. Power starts at 8, from which a loss leads to 3, so the drop cannot be
    // missed.
    const int laid = (player_->HasCondition(eConditionType::Slow) ? 1 : 0) +
                     (player_->HasCondition(eConditionType::Poisoning) ? 1 : 0) + (player_->power_ < 8 ? 1 : 0) +
                     (player_->satiety_ < 100 ? 1 : 0) +
                     (player_->GetEquipment(eEquipSlot::Weapon) == nullptr ? 1 : 0);
    counts.insert(laid);
  }
  // Equality of the sets says two things: no seed laid fewer than two or more than three, and both
  // numbers turned up among the 16 seeds.
  EXPECT_EQ(counts, (std::set<int>{2, 3}));

  freshFloor();
  CActor& boss3 = boss(4, 2);
  CActor& guarded = cast(kTableEnemy, eActorCategory::Friend, 0, 5, 2);
  // The guard rules out both slowness and poison, which leaves the loss of power as the single
  // choice; asking for two or three must then still lay just one.
  guarded.conditions_.Add(static_cast<int>(eConditionType::MightyGuard), 10, false);
  guarded.power_ = guarded.maxPower_ = 8;
  auto* curse = methodAt<EvilGratholAentacle>(boss3, EvilGrathol::kAentacleIndex);
  curse->Prepare(&boss3, &guarded, nullptr);
  curse->Strike(&guarded);
  EXPECT_EQ(guarded.power_, 3);
  EXPECT_FALSE(guarded.HasCondition(eConditionType::Slow));
  // Power 1 is the lowest the curse leaves, so now not even that loss is possible. The full use is
  // run this time, because the line about no effect is what is checked.
  guarded.power_ = 1;
  MessageLog::getInstance().Clear();
  use(boss3, EvilGrathol::kAentacleIndex, &guarded);
  EXPECT_EQ(linesWith("nothing happens"), 1) << "nothing possible";
}

TEST_F(EvilGratholTest, TheCallBringsAtMostThreeOfTheTableAndNoneFromAnEmptyOrBannedTable) {
  struct Case {
    const char* name;
    std::string enemies;
    bool banned;
    int least, most;
  };
  // The first number of an enemy row is the actor type. The three cases that expect nobody differ
  // in why: no rows, the one row's type excluded for the run, or types that are no valid actor.
  const Case cases[] = {
      {"table", "{13, 0, 1, -1, -1, 0, 10, 0}", false, 1, 3},
      {"empty table", "", false, 0, 0},
      {"banned only", "{13, 0, 1, -1, -1, 0, 10, 0}", true, 0, 0},
      {"no valid type", "{9999, 0, 1, -1, -1, 0, 10, 0}, {-4, 0, 1, -1, -1, 0, 10, 0}", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    ASSERT_NO_FATAL_FAILURE(useFloorTables(c.enemies, "", ""));
    game_.run.excludedActorType = static_cast<int16_t>(c.banned ? kTableEnemy : -1);
    CActor& b = boss(4, 2);
    ASSERT_TRUE(map_.SetGameObjCell(2, 2, player_));
    // The third lonely turn, where the summons are allowed; it also gives the reset below
    // something to clear, including when nobody comes.
    grathol(b).alone_ = 3;
    use(b, EvilGrathol::kInvaderIndex, player_);
    int called = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      auto* actor = static_cast<CActor*>(obj);
      if (actor == &b || actor == player_) continue;
      EXPECT_EQ(actor->actorType_, kTableEnemy);
      ++called;
      EXPECT_TRUE(actor->HasStable(static_cast<int>(eStableState::InvalidLevelChange)));
      EXPECT_EQ(actor->visible_, 1) << "shown after its smoke";
      const auto& p = actor->GetPoints();
      // Distance is counted in column and row steps from the player at (2, 2), not from the boss.
      EXPECT_LE(std::abs(p.x - 2) + std::abs(p.y - 2), EvilGratholInvader::kRadius);
    }
    EXPECT_GE(called, c.least);
    EXPECT_LE(called, c.most);
    EXPECT_EQ(grathol(b).alone_, 0) << "reset all the same";
    // Lifted before the next case, whose floor and tables are built ahead of its own assignment of
    // this field.
    game_.run.excludedActorType = -1;
  }
}

TEST_F(EvilGratholTest, TheDreamScattersItemsAndRevealedTrapsOffTheBossCellTwiceInAll) {
  // Type 8 is put in the trap table with the same weight as type 3, so the check that none is
  // lying about tests a real exclusion.
  ASSERT_NO_FATAL_FAILURE(useFloorTables("", "{11, 3, 5}", "{11, 3, 5}, {11, 8, 5}"));
  CActor& b = boss(4, 2);
  auto* dream = methodAt<DreamMagic>(b, EvilGrathol::kDreamMagicIndex);
  ASSERT_NE(dream, nullptr);
  EXPECT_TRUE(dream->CanUse(&b));
  use(b, EvilGrathol::kDreamMagicIndex);
  int traps = 0;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
    const IItemImpl* impl = static_cast<CItem*>(obj)->GetImpl();
    EXPECT_NE(obj->GetPoints(), b.GetPoints()) << "never on the boss's cell";
    EXPECT_NE(impl->type_, 8) << "no pitfalls";
    // Anything that is not a trap gives a null cast and is passed over; a trap adds to the count
    // only if it is already revealed.
    if (const auto* trap = dynamic_cast<const CTrapImpl*>(impl)) traps += trap->IsDetected() ? 1 : 0;
  }
  EXPECT_GE(traps, 1);
  // The bound is the sum, not kTraps alone, because the general list here holds {11, 3} too, the
  // same entry as in the trap table, so general drops can be traps as well.
  EXPECT_LE(traps, DreamMagic::kItems + DreamMagic::kTraps);
  EXPECT_EQ(grathol(b).dreams_, 1);
  EXPECT_TRUE(dream->CanUse(&b));
  use(b, EvilGrathol::kDreamMagicIndex);
  EXPECT_FALSE(dream->CanUse(&b)) << "never a third";
}

// Two dreams on the crowded hall until its rooms are full: every lying item's
// cell and kind in the order they were made, and the generator's next draws,
// as they were before the dream kept its candidates from drop to drop.
TEST_F(EvilGratholTest, TwoDreamsOnAFillingHallLandWhereTheyAlwaysLanded) {
  ASSERT_NO_FATAL_FAILURE(buildCrowdedHall());
  CActor& b = boss(4, 2);
  auto* dream = methodAt<DreamMagic>(b, EvilGrathol::kDreamMagicIndex);
  ASSERT_NE(dream, nullptr);
  dream->Prepare(&b, nullptr, nullptr);
  // Seeded after Prepare and right before the drops, so the sequence compared below starts with
  // the first draw of SpreadItems.
  ASSERT_TRUE(GameRandom::Instance().setSeed(4242));
  dream->SpreadItems();
  dream->SpreadItems();
  struct Lying {
    int col, row, category, type;
    bool operator==(const Lying&) const = default;
  };
  std::vector<Lying> landed;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Item)) {
    const IItemImpl* impl = static_cast<CItem*>(obj)->GetImpl();
    landed.push_back({obj->GetPoints().x, obj->GetPoints().y, impl->category_, impl->type_});
  }
  // The first is the hall's own item.
  const std::vector<Lying> expected = {
      {5, 3, 3, 1},   {2, 3, 11, 3},  {12, 2, 3, 1},  {10, 5, 11, 3}, {2, 4, 11, 3},  {9, 1, 3, 1},
      {9, 5, 11, 3},  {9, 2, 11, 3},  {11, 5, 11, 3}, {12, 5, 11, 4}, {6, 5, 11, 4},  {12, 3, 11, 4},
      {2, 2, 11, 3},  {1, 2, 11, 3},  {10, 3, 11, 3}, {7, 3, 11, 3},  {11, 3, 11, 4}, {7, 1, 11, 4},
      {6, 4, 11, 4},  {3, 5, 11, 3},  {9, 3, 11, 3},  {10, 2, 11, 4}, {10, 1, 11, 3}, {7, 2, 11, 3},
      {1, 1, 3, 1},   {4, 3, 3, 1},   {11, 2, 11, 3}, {4, 4, 11, 3},  {6, 3, 3, 1},   {4, 5, 11, 4},
      {5, 4, 11, 4},  {3, 2, 11, 4},  {1, 4, 11, 4},  {2, 5, 11, 4},  {1, 5, 11, 4},  {3, 4, 11, 3},
      {6, 2, 11, 4},  {1, 3, 11, 4},  {5, 2, 11, 3},  {7, 5, 11, 4},  {4, 1, 11, 4},  {5, 1, 11, 3},
  };
  ASSERT_EQ(landed.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(landed[i] == expected[i]) << "item " << i << " at " << landed[i].col << "," << landed[i].row;
  }
  std::vector<uint32_t> after;
  // The next draws reveal how many numbers were consumed. A change that lands every item correctly
  // but draws once more or once less fails here.
  for (int i = 0; i < 4; ++i) after.push_back(GameRandom::Instance().nextUInt32());
  EXPECT_EQ(after, (std::vector<uint32_t>{2780282839u, 924326767u, 3892807446u, 1935619991u}));
}

// Drops inside one run against drops that each scan the floor, from one
// generator state, on the crowded hall until it is full: the same cells in the
// same order, the same failures, and the generator left in the same state.
// Some drops go to a named cell, and some inside a second run opened within
// the first: both strike the cells they fill from the first run's lists.
TEST_F(EvilGratholTest, DropsInARunChooseWhatOneScanEachChooses) {
  ASSERT_NO_FATAL_FAILURE(buildCrowdedHall());
  CActor& b = boss(4, 2);
  map_.GetCellAt(b.GetPoints())->workFlags_ |= WorkReserved;  // as the dream keeps the boss's cell
  using Orrin::Primitive::QzPoint;
  struct Run {
    std::vector<QzPoint> cells;  // {-1, -1} for a drop that found no cell
    std::vector<uint32_t> after;
  };
  // Items and traps in turns, until well past a full hall.
  auto drop = [&](bool inRun, uint32_t seed) {
    Run run;
    std::vector<CItem*> placed;
    // Optional so that the same code runs with and without a run; it stays empty for the scanning
    // pass.
    std::optional<ItemDropRun> outer;
    if (inRun) outer.emplace(map_);
    EXPECT_TRUE(GameRandom::Instance().setSeed(seed));
    // The two dreams of the test before fill 41 cells of the same hall, so 80 drops go far beyond
    // what it can hold and failures are compared too.
    for (int i = 0; i < 80; ++i) {
      const int row = static_cast<int>(i % 3 == 0 ? eStockRow::Items : eStockRow::Traps);
      const ItemTableEntry* entry = floorDesc_.desc().PickCategoryItem(row);
      if (entry == nullptr) continue;
      // Each ninth drop names a cell, and the names include ones that are not plain floor: drop 4
      // names the wall at (5, 5), drop 13 the bog at (7, 4).
      const QzPoint at = i % 9 == 4 ? QzPoint{1 + i % 7, 1 + i % 5} : QzPoint{-1, -1};
      // Opened on drops 3, 10, 17 and so on and closed at the end of that pass of the loop, while
      // the outer run lives on. Drop 31 has both a second run and a named cell.
      std::optional<ItemDropRun> inner;
      if (inRun && i % 7 == 3) inner.emplace(map_);
      CItem* item = map_.CreateItem(*entry, at, 0);
      run.cells.push_back(item != nullptr ? item->GetPoints() : QzPoint{-1, -1});
      if (item != nullptr) placed.push_back(item);
    }
    for (int i = 0; i < 4; ++i) run.after.push_back(GameRandom::Instance().nextUInt32());
    // The run is closed before its items are taken away, so the lists it keeps are not in use
    // while cells become free again.
    outer.reset();
    for (CItem* item : placed) {
      // Clears what this pass placed, unlinking from the cells before releasing the objects, so
      // the other pass starts from the same hall. The hall's own item is not in placed and stays.
      map_.UnlinkGameObj(item);
      objects_->Release(item);
    }
    objects_->DestroyReleased(nullptr);
    return run;
  };
  for (uint32_t seed : {1u, 17u, 4242u, 0xDEADBEEFu}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const Run scanned = drop(false, seed);
    const Run kept = drop(true, seed);
    ASSERT_EQ(kept.cells.size(), scanned.cells.size());
    for (size_t i = 0; i < scanned.cells.size(); ++i) EXPECT_EQ(kept.cells[i], scanned.cells[i]) << "drop " << i;
    EXPECT_EQ(kept.after, scanned.after);
    const auto failed = std::count(scanned.cells.begin(), scanned.cells.end(), QzPoint{-1, -1});
    EXPECT_GT(failed, 0) << "the hall fills";
    // More than 20 drops must succeed; otherwise two passes that mostly fail would agree without
    // showing much.
    EXPECT_LT(failed, static_cast<std::ptrdiff_t>(scanned.cells.size()) - 20) << "and first takes many";
  }
  EXPECT_EQ(ItemDropRun::On(map_), nullptr) << "the runs end with their scopes";
}

TEST_F(EvilGratholTest, SeenAndUnseenUsesEndAlike) {
  struct Case {
    const char* name;
    int index;
  };
  const Case cases[] = {{"beam", EvilGrathol::kProtonBeamIndex},
                        {"room ray", EvilGrathol::kRoomRayIndex},
                        {"curse", EvilGrathol::kAentacleIndex}};
  for (const Case& c : cases) {
    ExpectSeenAndUnseenAlike(SkillRun(21,
                                      [&] {
                                        CActor& b = boss(4, 2);
                                        EXPECT_TRUE(map_.SetGameObjCell(3, 2, player_));
                                        player_->hp_ = player_->maxHp_ = 500;
                                        use(b, c.index, player_);
                                        return std::vector<CActor*>{&b, player_};
                                      }),
                             c.name);
  }
}

TEST_F(EvilGratholTest, ItsFallUnlocksTrophyThreeAndTheCameraComesBackAfterTheExplosion) {
  // Loaded before the boss is cast, because its idle animation has to be playing already when the
  // test first looks.
  ASSERT_NO_FATAL_FAILURE(loadOneSecondSets());
  CDungeonCamera camera;
  camera.mode_ = CDungeonCamera::Follow;
  camera.SetTarget(player_);
  map_.SetCamera(&camera);
  CActor& b = boss(4, 2);
  CAnimContainer& anims = CAnimContainer::getInstance();
  ASSERT_TRUE(anims.IsPlaying(static_cast<unsigned>(eAnim::EvilBoss_Idle)));
  DeadInfo info;
  info.victim = &b;
  // The trophy is checked before any action is updated, so it is unlocked by the call itself; the
  // fall and the camera's return are played from the queue afterwards.
  EXPECT_TRUE(b.GetBehaviour()->ConfirmDeath(info));
  EXPECT_EQ(trophies_, std::vector<int>{EvilGrathol::kTrophy});
  // The explosion starts at 3.37 s and plays a second.
  const float back = 3.3666666f + 1.0f - 0.1f;
  CActionManager* actions = CActionManager::GetInstance();
  float t = 0.0f;
  bool exploded = false;
  // The limit of 20 s ends the loop if the queue does not drain, and the check on t after it then
  // fails instead of the test hanging.
  while (anythingQueued() && t < 20.0f) {
    actions->Update(0.05f);
    t += 0.05f;
    // Sampled at each step of 0.05 s, as the explosion plays for one second and is over by the
    // time the loop ends.
    exploded = exploded || anims.IsPlaying(static_cast<unsigned>(eAnim::EvilBoss_DeathExplosion));
    if (t > 1.0f && t < back - 0.1f) {
      EXPECT_NE(camera.mode_, CDungeonCamera::Follow) << "held on the fall at " << t;
      EXPECT_FALSE(anims.IsPlaying(static_cast<unsigned>(eAnim::EvilBoss_Idle))) << "the body is down";
    }
  }
  EXPECT_TRUE(exploded);
  EXPECT_GE(t, back - 0.1f);
  EXPECT_LT(t, 20.0f);
  EXPECT_EQ(camera.mode_, CDungeonCamera::Follow);
  EXPECT_EQ(camera.followed_, player_);
}

}  // namespace
}  // namespace orrin::test
