// The explosion: the centre hit and the square's, the summary and per-actor
// lines and where they go, the CounterCurse holder taking the player's centre
// hit, items and puddles gone, walls broken only on normal floors, no
// experience for its kills, the unseen form applied at once, and a seeded
// blast ending the same shown and unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/action/detonateaction.h"
#include "game/battle/battlerandom.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dictionaries/landformtable.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/inventory.h"
#include "game/state/gamerandom.h"
#include "support/broken_walls.h"
#include "support/weapon_floor.h"

namespace orrin::test {
namespace {

using Orrin::Primitive::QzPoint;

constexpr int16_t kBlastSkill = 468;
// The share of HP taken from the player's side: at 100 HP a hit of 70 percent leaves 30. Actors of
// the other side lose everything whatever this value is.
constexpr int kSmallBlastPercent = 70;

class DetonateTest : public WeaponFloorTest {
 protected:
  void SetUp() override {
    WeaponFloorTest::SetUp();
    UseFloorPopulation();
    GameRandom::Instance().setSeed(5);
  }

  // Builds the blast and plays it out as the action manager would; answers
  // whether it was kept to play (false: it happened unseen in Start).
  bool Blast(CActor* user, QzPoint centre, int radius, IItemImpl* source = nullptr) {
    auto action = std::make_unique<CDetonateAction>(user, map.GetCellAt(centre), radius, kBlastSkill, source,
                                                    nullptr, kSmallBlastPercent);
    // Start decides the path. If it returns false the whole blast has already been applied, so
    // Begin and Update must not follow; if true, the action is driven by hand here, because it was
    // never given to the manager.
    const bool played = action->Start();
    if (played) {
      action->Begin();
      for (int frame = 0; frame < 2000 && !action->Update(kFrame); ++frame) objects->Update(kFrame);
      // The frame loop also ends at its cap of 2000, so this tells a finished blast from one that
      // got stuck.
      EXPECT_TRUE(action->GetSequence().IsFinished());
    }
    // Plays whatever the blast itself left with the action manager, so that callers see the final
    // state.
    EXPECT_TRUE(RunActions());
    return played;
  }
  // The log's lines, each marked "(backlog)" when it never reaches the screen.
  static std::vector<std::string> MarkedLines() {
    std::vector<std::string> out;
    for (const auto& line : MessageLog::getInstance().GetLines()) {
      out.push_back(line.backlogOnly ? line.text + " (backlog)" : line.text);
    }
    return out;
  }
  static std::string Caught(const CActor& actor) { return actor.GetLogName() + " was caught in the blast"; }
  static std::string Backlog(const std::string& line) { return line + " (backlog)"; }
  // A camera that shows only the seen room's corner, so the far columns are off screen.
  void NarrowCamera() {
    // A view of 300 by 300 centred on (150, 150) covers 0 to 300 on both axes.
    camera_.viewWidth_ = 300;
    camera_.viewHeight_ = 300;
    camera_.centre_ = {150.0f, 150.0f};
    map.SetCamera(&camera_);
  }
  void TearDown() override {
    // The map holds a plain pointer to camera_, so it is detached before the base class takes the
    // floor down.
    map.SetCamera(nullptr);
    WeaponFloorTest::TearDown();
  }

  CDungeonCamera camera_;
};

TEST_F(DetonateTest, TheCentreAndTheSquareAreHitAndOneActorHitShowsItsLine) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  CActor& enemy = Place(eActorCategory::Enemy, 3, 2);
  CActor& outside = Place(eActorCategory::Enemy, 5, 2);
  // With radius 1 around (3, 2) the square covers columns 2 to 4, so the player at column 2 is
  // inside and the enemy at column 5 is not. The centre is hit first, which fixes the order of the
  // log lines and puts the enemy's before the player's.
  EXPECT_TRUE(Blast(&player, {3, 2}, 1));
  EXPECT_EQ(player.hp_, 30) << "the player's side loses the percentage of its HP";
  EXPECT_EQ(enemy.hp_, 0) << "the others lose all of it";
  EXPECT_EQ(outside.hp_, 100);
  EXPECT_EQ(MarkedLines(), (std::vector<std::string>{Caught(enemy), Caught(player)}));
  const std::vector<DeadInfo>& deaths = turns->GetRunner().GetDeaths();
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].victim, &enemy);
  EXPECT_EQ(deaths[0].killer, &player);
  EXPECT_EQ(deaths[0].attackType, static_cast<int>(eAttackType::Skill)) << "no source item";
  EXPECT_EQ(deaths[0].skillId, kBlastSkill);
  EXPECT_EQ(deaths[0].awardsExperience, 0) << "a blast's kills give no experience";
}

TEST_F(DetonateTest, ThreeActorsInTheSquareWriteTheSummaryOnScreenAndTheirLinesToTheBacklog) {
  for (const bool centreHeld : {true, false}) {
    SCOPED_TRACE(centreHeld ? "an actor at the centre names the summary" : "an empty centre");
    // A fatal failure inside StartFreshCase returns only from that function; this wrapper also
    // ends the test, so no case runs on a half-built floor.
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& enemy = Place(eActorCategory::Enemy, 1, 1);
    CActor& player = Place(eActorCategory::Player, 2, 2);
    CActor& third = Place(eActorCategory::Enemy, 3, 2);
    CActor* centre = centreHeld ? &Place(eActorCategory::Boss, 2, 1) : nullptr;
    EXPECT_TRUE(Blast(&enemy, {2, 1}, 1));
    std::vector<std::string> expected;
    if (centre != nullptr) {
      expected = {Caught(*centre), "the blast around " + centre->GetLogName() + " caught many"};
    } else {
      expected = {"the blast caught many"};
    }
    // The actor at the centre is not one of the three: its line stays on screen, ahead of the
    // summary. The user stands in the square and is caught by its own blast, so it is listed with
    // the others.
    for (const CActor* listed : {&enemy, &player, &third}) expected.push_back(Backlog(Caught(*listed)));
    EXPECT_EQ(MarkedLines(), expected);
  }
}

TEST_F(DetonateTest, TheCounterCurseHolderTakesThePlayersCentreHitWhereverItStands) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& holder = Place(eActorCategory::Enemy, 5, 5);
  DamageServices::getInstance().counterCurseHolder = [&holder] { return &holder; };
  // The holder at (5, 5) is far outside the square around (1, 1), so its loss can come only from
  // the redirected centre hit. It loses all its HP, not the player's 70 percent.
  EXPECT_TRUE(Blast(&holder, {1, 1}, 1));
  EXPECT_EQ(player.hp_, 100) << "the player is not hit at the centre";
  EXPECT_EQ(holder.hp_, 0);
  EXPECT_EQ(MarkedLines(), (std::vector<std::string>{"the curse turned the blast", Caught(holder)}));
}

TEST_F(DetonateTest, ItemsAndPuddlesGoAndWallsBreakOnlyOnNormalFloors) {
  std::vector<QzPoint> redrawn;
  int rebuilds = 0;
  struct Case {
    const char* name;
    eFloorType floor;
    bool wallsBreak;
  };
  const Case cases[] = {
      {"normal floor", eFloorType::Normal, true},
      {"boss floor", eFloorType::Boss, false},
      {"stronghold floor", eFloorType::Stronghold, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    UseFloorPopulation();
    FitWallBreakParts(map, &redrawn, &rebuilds);
    map.floorType_ = c.floor;
    CActor& player = Place(eActorCategory::Player, 0, 0);
    // The square around (3, 3) covers 2 to 4 on both axes. The cells (4, 2), (2, 4) and (4, 4) are
    // its corners, while (5, 3) and (5, 4) lie one column beyond it and must stay as they are.
    CItem* atCentre = PutItem(eItemCategory::Weapon, 1, {3, 3});
    CItem* inSquare = PutItem(eItemCategory::Weapon, 1, {4, 2});
    CItem* outside = PutItem(eItemCategory::Weapon, 1, {5, 3});
    CLandform* puddle = PutLandform(eLandformType::Puddle, {2, 4});
    map.SetCellTypeAt(4, 4, eCellType::Wall);
    map.SetCellTypeAt(5, 4, eCellType::Wall);
    // The check on outside matters most: were it null, the comparison with the cell's item below
    // would also hold for a cell that had been emptied.
    ASSERT_TRUE(atCentre != nullptr && inSquare != nullptr && outside != nullptr && puddle != nullptr);
    Blast(&player, {3, 3}, 1);
    EXPECT_EQ(map.GetCell(3, 3)->GetObj(eGameObjType::Item), nullptr);
    EXPECT_EQ(map.GetCell(4, 2)->GetObj(eGameObjType::Item), nullptr);
    EXPECT_EQ(map.GetCell(5, 3)->GetObj(eGameObjType::Item), outside);
    EXPECT_EQ(map.GetCell(2, 4)->GetObj(eGameObjType::Landform), nullptr) << "the puddle dried up";
    EXPECT_EQ(map.GetCell(4, 4)->GetCellType() != eCellType::Wall, c.wallsBreak);
    EXPECT_EQ(map.GetCell(5, 4)->GetCellType(), eCellType::Wall) << "outside the square";
  }
}

TEST_F(DetonateTest, AnUnseenBlastHappensAtOnceAndLeavesNothingQueued) {
  NarrowCamera();
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& user = Place(eActorCategory::Enemy, 9, 3);
  CActor& victim = Place(eActorCategory::Enemy, 10, 3);
  CItem* item = PutItem(eItemCategory::Weapon, 1, {10, 4});
  ASSERT_NE(item, nullptr);
  // This goes through the manager's Add instead of Blast because Add's answer is part of the test.
  // The losses are checked before any Update, so they must have happened inside Add.
  auto action = std::make_unique<CDetonateAction>(&user, map.GetCell(9, 3), 1, kBlastSkill, nullptr, nullptr,
                                                  kSmallBlastPercent);
  EXPECT_EQ(CActionManager::GetInstance()->Add(std::move(action)), ActionAdded::AppliedUnseen);
  EXPECT_EQ(victim.hp_, 0);
  EXPECT_EQ(user.hp_, 0) << "the user at the centre is hit too";
  EXPECT_EQ(player.hp_, 100);
  EXPECT_EQ(map.GetCell(10, 4)->GetObj(eGameObjType::Item), nullptr);
  EXPECT_EQ(turns->GetRunner().GetDeaths().size(), 2u);
  EXPECT_EQ(MarkedLines(), (std::vector<std::string>{Caught(user), Caught(victim)}));
  EXPECT_TRUE(CActionManager::GetInstance()->Update(kFrame)) << "nothing left to play";
}

TEST_F(DetonateTest, TheSourceItemsCategoryNamesTheAttackKind) {
  struct Case {
    eItemCategory category;
    int kind;
  };
  // Six categories have a kind of their own, from 7 to 12; a weapon stands for the rest and falls
  // back to the plain skill kind, as a blast without a source item does.
  const Case cases[] = {
      {eItemCategory::Food, 7},  {eItemCategory::Drug, 8},   {eItemCategory::Card, 9},
      {eItemCategory::Tag, 10},  {eItemCategory::Sukima, 11}, {eItemCategory::Trap, 12},
      {eItemCategory::Weapon, static_cast<int>(eAttackType::Skill)},
  };
  for (const Case& c : cases) {
    IItemImpl item;
    ASSERT_TRUE(item.Init(static_cast<int>(c.category), 0));
    // The user and the cell may be null here because the action is never started; the kind is
    // already known after construction.
    CDetonateAction action(nullptr, nullptr, 1, kBlastSkill, &item, nullptr, kSmallBlastPercent);
    EXPECT_EQ(action.GetAttackKind(), c.kind) << static_cast<int>(c.category);
  }
}

TEST_F(DetonateTest, ThePlayerCaughtThawsItsBag) {
  CActor& player = Place(eActorCategory::Player, 2, 2);
  ASSERT_NE(player.inventory_, nullptr);
  CInventory& bag = *player.inventory_;
  IItemImpl frozen;
  ASSERT_TRUE(frozen.Init(static_cast<int>(eItemCategory::Drug), 0));
  frozen.flags_ |= ItemStateFlags::Frozen;
  ASSERT_EQ(bag.Append(&frozen), &frozen);
  // No curse holder is set in this test, so the player at the centre takes the hit itself and its
  // bag thaws. The blast needs no user for that.
  Blast(nullptr, {2, 2}, 1);
  EXPECT_FALSE(frozen.HasFlags(ItemStateFlags::Frozen));
  EXPECT_EQ(MarkedLines(), (std::vector<std::string>{Caught(player), "the bag thawed"}));
  bag.ReleaseAll();  // the item is the test's
}

TEST_F(DetonateTest, ThePlayersOwnEffectsFollowTheHitAimedAtThePlayer) {
  struct Case {
    const char* name;
    QzPoint centre;
    bool thawed;
  };
  // At the centre the curse's holder is the target; in the square the player
  // is, even when its hit goes on to the holder.
  for (const Case& c : {Case{"the player at the centre", {1, 1}, false}, Case{"the player in the square", {2, 1}, true}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 1, 1);
    // In the second case an enemy fills the centre at (2, 1), which leaves the player at (1, 1) as
    // a target of the square. In the first the player is the centre and the hit is aimed at the
    // holder, so the bag stays frozen.
    if (c.centre.x != 1) Place(eActorCategory::Enemy, c.centre.x, c.centre.y);
    CActor& holder = Place(eActorCategory::Enemy, 5, 5);
    DamageServices::getInstance().counterCurseHolder = [&holder] { return &holder; };
    ASSERT_NE(player.inventory_, nullptr);
    CInventory& bag = *player.inventory_;
    IItemImpl frozen;
    ASSERT_TRUE(frozen.Init(static_cast<int>(eItemCategory::Drug), 0));
    frozen.flags_ |= ItemStateFlags::Frozen;
    ASSERT_EQ(bag.Append(&frozen), &frozen);
    Blast(&holder, c.centre, 1);
    EXPECT_EQ(frozen.HasFlags(ItemStateFlags::Frozen), !c.thawed);
    const std::vector<std::string> lines = MarkedLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "the bag thawed"), c.thawed ? 1 : 0);
    bag.ReleaseAll();  // the item is the test's
    // The hook refers to this round's holder, so it is removed before the next case rebuilds the
    // floor.
    DamageServices::getInstance().counterCurseHolder = nullptr;
  }
}

TEST_F(DetonateTest, ASeededBlastEndsTheSameShownAndUnseen) {
  struct Outcome {
    std::vector<int> hp;
    size_t deaths = 0;
    std::vector<std::string> lines;
    int draws = 0;
    std::vector<int> orbs;
    bool operator==(const Outcome&) const = default;
  };
  // With the test's draws, then with the game generator itself: the seen
  // blast's hurt voices draw that generator and must not shift its rolls.
  for (const bool gameGenerator : {false, true}) {
    Outcome outcome[2];
    for (int run = 0; run < 2; ++run) {
      ASSERT_NO_FATAL_FAILURE(StartFreshCase());
      // Both generators are seeded again for each run; otherwise the unseen run would continue
      // from where the seen one left off and the outcomes could not be compared.
      draws_.Seed(7);
      GameRandom::Instance().setSeed(9);
      // Passing null takes the test's draws out, so battle rolls come from the game generator. The
      // previous source is kept and put back at the end of the run.
      IBattleRandom* const testDraws = gameGenerator ? ReplaceBattleRandom(nullptr) : nullptr;
      const bool unseen = run == 1;
      if (unseen) NarrowCamera();
      // The same square in the seen room or out of sight; the player is in it.
      const int x = unseen ? 9 : 3;
      // Every position is relative to x, so the unseen run has the same layout six columns further
      // on, with the same neighbours in the same order.
      CActor& player = Place(eActorCategory::Player, x - 1, 2);
      CActor& a = Place(eActorCategory::Enemy, x, 2);
      CActor& b = Place(eActorCategory::Enemy, x + 1, 2);
      CActor& c = Place(eActorCategory::Enemy, x, 3);
      // The two orbs give the blast more to resolve than plain damage; the shield's remaining orbs
      // are compared below, so one used up in a single form would show.
      PutWeaponOrb(Wear(b, eEquipSlot::Amulet), eOrbType::Explosion, 50);
      IItemImpl& shield = Wear(player, eEquipSlot::Shield);
      PutWeaponOrb(shield, eOrbType::ItemProtection, 1);
      EXPECT_EQ(Blast(&a, {x, 2}, 1), !unseen);
      Outcome& o = outcome[run];
      o.hp = {player.hp_, a.hp_, b.hp_, c.hp_};
      o.deaths = turns->GetRunner().GetDeaths().size();
      o.lines = MarkedLines();
      // Equal counts catch an extra roll in one form even when it happens to leave HP, deaths and
      // lines the same.
      o.draws = draws_.count;
      for (const auto& orb : shield.GetOrbs()) o.orbs.push_back(orb->GetType());
      if (gameGenerator) ReplaceBattleRandom(testDraws);
    }
    SCOPED_TRACE(gameGenerator ? "game generator" : "test draws");
    EXPECT_EQ(outcome[0].hp, outcome[1].hp);
    EXPECT_EQ(outcome[0].deaths, outcome[1].deaths);
    EXPECT_EQ(outcome[0].lines, outcome[1].lines);
    EXPECT_EQ(outcome[0].draws, outcome[1].draws);
    EXPECT_EQ(outcome[0].orbs, outcome[1].orbs);
  }
}

}  // namespace
}  // namespace orrin::test
