// The shot: where its projectile flies (an empty corridor, a wall, a target,
// a large shooter, nothing seen), the lines BroadRange adds, actors passed
// only with the pierce flag, the hit timeline of several hits on several
// targets, a strikeable landform ending the line, and the seen and the
// unseen shot ending alike for a seeded source.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/command/cmdobject.h"
#include "game/command/commandcontroller.h"
#include "game/attack/shootattack.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/turnmanager.h"
#include "game/item/orbdata.h"
#include "support/weapon_floor.h"

namespace orrin::test {
namespace {

using ShotCell = Orrin::Primitive::QzPoint;
// Directions are numbered clockwise, with north-east 1, east 2 and south-east 3; the numbers of
// the three broad lines rely on this.
constexpr int kShotFaceEast = 2;

class ShootAttackTest : public WeaponFloorTest {
 protected:
  // The whole 12 x 6 floor seen (not dark), for the projectile's path.
  void LightTheFloor() { map.SetDark(false); }
  bool Shoot(CShootAttack& method, CActor& user, bool shown, IGameObj* target = nullptr) {
    return UseMethod(method, user, shown, target);
  }
  // Counts the moves queued in the sequence. A projectile that is drawn adds one, so this shows
  // that a flight on record also reached the presentation.
  size_t MoveSteps() const {
    size_t n = 0;
    for (size_t i = 0; i < sequence_.GetStepCount(); ++i) {
      n += dynamic_cast<const CCmdMoveLocation*>(sequence_.GetStep(i)) != nullptr ? 1 : 0;
    }
    return n;
  }

};

TEST_F(ShootAttackTest, TheProjectileFliesToWhereTheShotStops) {
  struct Case {
    const char* name;
    std::vector<ShotCell> walls;
    std::vector<ShotCell> enemies;
    float scale;
    size_t targets;
    FloatPoint to;
  };
  // The shooter stands on (1, 2) facing east; a cell's centre is x * 100 + 50,
  // the projectile flies 15 pixels below the row's top.
  const Case cases[] = {
      {"an empty corridor: the centre of the tenth cell", {}, {}, 1.0f, 0, {1150.0f, 215.0f}},
      {"a wall at the fifth cell: the wall's centre", {{6, 2}}, {}, 1.0f, 0, {650.0f, 215.0f}},
      {"a target three cells away: its cell", {}, {{4, 2}}, 1.0f, 1, {450.0f, 215.0f}},
      {"a shooter drawn larger flies 25 pixels higher", {}, {{4, 2}}, 1.4f, 1, {450.0f, 190.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fatal failure inside a helper ends only the helper; the wrapper ends the test too, so no
    // case runs on a half-built floor.
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    LightTheFloor();
    for (const ShotCell& at : c.walls) map.SetCellTypeAt(at.x, at.y, eCellType::Wall);
    CActor& player = Place(eActorCategory::Player, 1, 2);
    player.facing_ = kShotFaceEast;
    player.scaling_ = {c.scale, c.scale};
    for (const ShotCell& at : c.enemies) Place(eActorCategory::Enemy, at.x, at.y);
    CShootAttack method;
    ASSERT_TRUE(Shoot(method, player, true));
    EXPECT_EQ(method.GetTargetRecords().size(), c.targets);
    ASSERT_EQ(method.GetFlights().size(), 1u);
    const CShootAttack::ProjectileFlight& flight = method.GetFlights()[0];
    // The lift is a fixed step for a scale above 1, not a share of the scale: 1.4 raises the whole
    // flight, start and end, by 25.
    const float lift = c.scale > 1.0f ? 25.0f : 0.0f;
    // From half a cell past the shooter's centre.
    EXPECT_FLOAT_EQ(flight.from.x, 200.0f);
    EXPECT_FLOAT_EQ(flight.from.y, 215.0f - lift);
    EXPECT_FLOAT_EQ(flight.to.x, c.to.x);
    EXPECT_FLOAT_EQ(flight.to.y, c.to.y);
    EXPECT_FLOAT_EQ(flight.start, 0.2f);
    // The flight takes 0.0005 s per pixel, so its length sets the arrival: to 450 it is 0.2 + 250
    // * 0.0005 = 0.325, to 1150 it is 0.2 + 950 * 0.0005 = 0.675.
    EXPECT_NEAR(flight.arrival, 0.2f + (c.to.x - 200.0f) * 0.0005f, 1e-5f);
    EXPECT_EQ(MoveSteps(), 1u);
  }
}

TEST_F(ShootAttackTest, NoProjectileWhereThePlayerSeesNoCellOfThePath) {
  // The dark floor: the player's room ends at column 6 for his eyes.
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& enemy = Place(eActorCategory::Enemy, 8, 4);
  // Facing east from column 8 the shot flies away from the player's room, so no cell of its path
  // comes into his sight.
  enemy.facing_ = kShotFaceEast;
  CShootAttack method;
  sequence_.Clear();
  method.Prepare(&enemy, nullptr, &sequence_);
  ASSERT_TRUE(method.CanExecute());
  // The shot itself counts as shown, so the missing projectile comes from the unseen path and not
  // from an unseen attack.
  method.shown_ = true;
  method.Execute();
  EXPECT_TRUE(method.GetFlights().empty());
  EXPECT_EQ(MoveSteps(), 0u);
  (void)player;
}

TEST_F(ShootAttackTest, BroadRangeSearchesThreeLines) {
  LightTheFloor();
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = kShotFaceEast;
  PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::BroadRange, 1);
  // On the north-east diagonal, two cells out from (2, 2); the southern enemy stands three cells
  // out on the south-east one.
  CActor& north = Place(eActorCategory::Enemy, 4, 0);
  CActor& ahead = Place(eActorCategory::Enemy, 6, 2);
  CActor& south = Place(eActorCategory::Enemy, 5, 5);
  CShootAttack method;
  ASSERT_TRUE(Shoot(method, player, true));
  std::vector<IGameObj*> targets;
  for (const auto& record : method.GetTargetRecords()) targets.push_back(record.target);
  // The targets come line by line and not by distance: the one ahead is four cells away but is
  // listed before the southern one at three.
  EXPECT_EQ(targets, (std::vector<IGameObj*>{&north, &ahead, &south})) << "north-east, east, south-east in turn";
  std::vector<int> lines;
  for (const auto& flight : method.GetFlights()) lines.push_back(flight.direction);
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(MoveSteps(), 3u);
}

TEST_F(ShootAttackTest, AnObjectOnTwoLinesIsListedTwice) {
  // Lines from one cell never share a cell on the grid; a stand-in linked
  // into a cell of each outer line shows that the lists are not merged.
  LightTheFloor();
  CActor& player = Place(eActorCategory::Player, 2, 2);
  player.facing_ = kShotFaceEast;
  PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::BroadRange, 1);
  CActor& wide = Place(eActorCategory::Enemy, 3, 1);
  map.GetCell(3, 3)->SetObj(eGameObjType::Actor, &wide);
  CShootAttack method;
  method.Prepare(&player, nullptr, &sequence_);
  // The count is of entries, not of different objects: one actor found on two lines counts as 2.
  EXPECT_EQ(method.SelectTargets(&player, nullptr), 2);
  EXPECT_EQ(method.targets_, (std::vector<IGameObj*>{&wide, &wide}));
  // The extra link is taken out again, so that the actor is left only in the cell it really stands
  // on.
  map.GetCell(3, 3)->SetObj(eGameObjType::Actor, nullptr);
}

TEST_F(ShootAttackTest, OnlyTheFirstInALineUnlessTheShotPierces) {
  for (const uint8_t flags : {uint8_t{0}, MethodFlags::PierceActors}) {
    SCOPED_TRACE(flags != 0 ? "piercing" : "plain");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    CActor& player = Place(eActorCategory::Player, 1, 2);
    player.facing_ = kShotFaceEast;
    CActor& first = Place(eActorCategory::Enemy, 3, 2);
    CActor& second = Place(eActorCategory::Enemy, 5, 2);
    CShootAttack method;
    // Set before the shot, because the flag decides how far the search for targets goes on.
    method.flags_ = flags;
    ASSERT_TRUE(Shoot(method, player, false));
    const std::vector<IGameObj*> wanted =
        flags != 0 ? std::vector<IGameObj*>{&first, &second} : std::vector<IGameObj*>{&first};
    EXPECT_EQ(method.targets_, wanted);
    EXPECT_LT(first.hp_, 100);
    // Expected to be hurt only with the flag; without it the second enemy keeps its full 100.
    EXPECT_EQ(second.hp_ < 100, flags != 0);
  }
}

TEST_F(ShootAttackTest, HitsThatLandFollowEachOtherBy80Milliseconds) {
  struct Case {
    const char* name;
    uint32_t raw;  // 0 hits, 99 misses
    std::vector<float> times;
    float firstHit;
  };
  // Within one target the hits that land are spaced: 0, 0.08, 0.16. Both targets expect the same
  // times, so the second does not wait for the first. A miss does not move the time on, and a
  // target without a hit has -1 as its first hit time.
  const Case cases[] = {
      {"three hits on each of two targets", 0, {0.0f, 0.08f, 0.16f}, 0.0f},
      {"misses keep the same time", 99, {0.0f, 0.0f, 0.0f}, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    // Every roll is fixed to one value, so all six hits of a case land or all six miss.
    draws_.raw = c.raw;
    CActor& player = Place(eActorCategory::Player, 1, 2);
    player.facing_ = kShotFaceEast;
    PutWeaponOrb(Wear(player, eEquipSlot::Weapon), eOrbType::MultipleAttack, 3);
    Place(eActorCategory::Enemy, 3, 2);
    Place(eActorCategory::Enemy, 4, 2);
    CShootAttack method;
    method.flags_ = MethodFlags::PierceActors;
    method.Prepare(&player, nullptr, &sequence_);
    // The results are rolled here already: the records are read below without Execute having been
    // called.
    ASSERT_TRUE(method.CanExecute());
    ASSERT_EQ(method.GetTargetRecords().size(), 2u);
    size_t records = 0;
    for (const auto& record : method.GetTargetRecords()) {
      std::vector<float> times;
      for (const DamageResult& result : record.results) times.push_back(result.delay);
      records += times.size();
      ASSERT_EQ(times.size(), c.times.size());
      for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.times[i], 1e-5f) << "hit " << i;
      EXPECT_FLOAT_EQ(record.firstHitTime, c.firstHit);
    }
    // Three hits on each of two targets, and misses are recorded like hits.
    EXPECT_EQ(records, 6u);
  }
}

TEST_F(ShootAttackTest, AStrikeableLandformEndsTheLine) {
  // Comes before the icicle is put, which needs the floor's population in place.
  UseFloorPopulation();
  LightTheFloor();
  CActor& player = Place(eActorCategory::Player, 1, 2);
  player.facing_ = kShotFaceEast;
  CLandform* icicle = PutLandform(eLandformType::Icicle, {4, 2});
  ASSERT_NE(icicle, nullptr);
  CActor& behind = Place(eActorCategory::Enemy, 6, 2);
  CShootAttack method;
  ASSERT_TRUE(Shoot(method, player, true));
  ASSERT_EQ(method.GetTargetRecords().size(), 1u);
  EXPECT_EQ(method.GetTargetRecords()[0].target, icicle);
  // The line ends at the icicle, so the enemy two cells behind it on the same row is not reached.
  EXPECT_EQ(behind.hp_, 100);
  ASSERT_EQ(method.GetFlights().size(), 1u);
  EXPECT_FLOAT_EQ(method.GetFlights()[0].to.x, 450.0f) << "the projectile stops on the icicle's cell";
}

TEST_F(ShootAttackTest, SeenAndUnseenShotsEndAlike) {
  struct Outcome {
    std::vector<int> hp;
    std::vector<std::string> lines;
    size_t deaths = 0;
    int draws = 0;
  };
  std::vector<Outcome> outcomes;
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "seen" : "unseen");
    ASSERT_NO_FATAL_FAILURE(StartFreshCase());
    LightTheFloor();
    // Both rounds start from the same seed, so any difference in the outcome comes from the way
    // the shot is carried out.
    draws_.Seed(4321);
    CActor& player = Place(eActorCategory::Player, 1, 2);
    player.facing_ = kShotFaceEast;
    player.hp_ = 40;
    // From (1, 2) these lie on all three broad lines: (3, 0) north-east, (4, 2) and (7, 2) east,
    // (3, 4) south-east. The second one on the middle line is reached only because the shot
    // pierces.
    std::vector<CActor*> enemies = {&Place(eActorCategory::Enemy, 3, 0), &Place(eActorCategory::Enemy, 4, 2),
                                    &Place(eActorCategory::Enemy, 7, 2), &Place(eActorCategory::Enemy, 3, 4)};
    // Low enough for a hit to kill, which brings deaths into the comparison.
    enemies[1]->hp_ = 9;
    IItemImpl& weapon = Wear(player, eEquipSlot::Weapon);
    PutWeaponOrb(weapon, eOrbType::BroadRange, 1);
    PutWeaponOrb(weapon, eOrbType::MultipleAttack, 3);
    PutWeaponOrb(weapon, eOrbType::Heal, 2);
    PutWeaponOrb(weapon, eOrbType::Fatal, 20);
    CShootAttack method;
    method.flags_ = MethodFlags::PierceActors;
    method.swingCount_ = 2;
    ASSERT_TRUE(Shoot(method, player, shown));
    Outcome out;
    out.hp.push_back(player.hp_);
    for (const CActor* enemy : enemies) out.hp.push_back(enemy->hp_);
    out.lines = LogLines();
    // Sorted, because the seen and the unseen shot may write their lines in a different order;
    // only the content has to agree.
    std::sort(out.lines.begin(), out.lines.end());
    out.deaths = turns->GetRunner().GetDeaths().size();
    out.draws = draws_.count;
    outcomes.push_back(out);
  }
  EXPECT_EQ(outcomes[0].hp, outcomes[1].hp);
  EXPECT_EQ(outcomes[0].lines, outcomes[1].lines);
  EXPECT_EQ(outcomes[0].deaths, outcomes[1].deaths);
  // Equal counts matter beyond this shot: one draw more in either form would shift every later
  // roll of the shared source.
  EXPECT_EQ(outcomes[0].draws, outcomes[1].draws);
  // Guards the comparison: two shots that drew nothing would agree without showing anything about
  // the seeded source.
  EXPECT_GT(outcomes[0].draws, 0);
}

}  // namespace
}  // namespace orrin::test
