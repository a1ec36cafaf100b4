// PlayerMorlevan: each category's list, the fidget and the stances; the
// fire ball's reach and fire, the water fan's puddles and average, the
// cry's boons and revival, the quake's targets; the partner's shot, support
// and seasons; each skill seen and unseen alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/charsteps.h"
#include "game/actor/chars/playermorlevan.h"
#include "game/attack/generalattack.h"
#include "game/attack/strikeattack.h"
#include "game/condition/conditionset.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/dungeonmap.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/landformfire.h"
#include "game/item/orbdata.h"
#include "game/state/gamerandom.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

// Puts PlayerMorlevan and a few plain actors on a test floor, runs her skills and checks what they
// leave behind: hit points, conditions, landforms, log lines and animations. A test either runs a
// whole skill through use() or calls a single step of it, such as TraceShot, BurnCell, Prepare or
// CanTarget. The index given to use() is the skill's place in the category's list, so the later
// tests rely on the order that the first test pins down. Chance comes from the shared GameRandom,
// and loops that need a known outcome seed it just before the skill runs. Loops that rebuild a
// scene call freshFloor() first, so that one round does not meet the actors of the last.
constexpr int kPlayerMorlevanType = PlayerMorlevan::kActorType;
constexpr int kMorlevanFoe = 0;  // a plain fighter
// Facing along a row towards higher columns: a trace from column 0 passes 1, 2, 3 and so on.
constexpr int kMorlevanEast = 2;

class PlayerMorlevanTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // A fatal failure inside addTexts would only leave that helper. The wrapper makes SetUp return
    // as well, and GoogleTest then skips the test body. The short texts also serve as search keys:
    // the seasons test looks for a log line that is exactly "spring".
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszSalamandraBallMessage", "{0} hurls fire"},
        {"const_g_pszTriUndineMessage", "{0} fans water"},
        {"const_g_pszSylphyYellMessage", "{0} yells"},
        {"const_g_pszGnomeSnoreMessage", "{0} quakes"},
        {"const_g_pszSupportFairySmash_0", "{0} tends"},
        {"const_g_pszFourFairiesMessage", "{0} calls the seasons"},
        {"const_g_pszFourFairiesMessage_1", "spring"},
        {"const_g_pszFourFairiesMessage_2", "summer"},
        {"const_g_pszFourFairiesMessage_3", "autumn"},
        {"const_g_pszFourFairiesMessage_4", "winter"},
        {"const_g_pszReviveTagMessage_0", "{0} is back"},
    }));
  }
  // A cell without a landform counts as not burning. The cell itself has to exist, because
  // GetCell's result is dereferenced unchecked.
  bool burning(int col, int row) const {
    const auto* l = static_cast<const CLandform*>(map_.GetCell(col, row)->GetObj(eGameObjType::Landform));
    return l != nullptr && l->IsType(eLandformType::Fire);
  }
  bool puddle(int col, int row) const {
    const auto* l = static_cast<const CLandform*>(map_.GetCell(col, row)->GetObj(eGameObjType::Landform));
    return l != nullptr && l->IsType(eLandformType::Puddle);
  }
  static bool has(const CActor& a, eConditionType c) { return a.HasCondition(c); }
};

TEST_F(PlayerMorlevanTest, EachCategoryHasItsListFidgetAndStances) {
  struct Case {
    eActorCategory category;
    // Compared as a whole vector, so a skill that is missing, added or moved to another index
    // fails the case.
    std::vector<std::type_index> classes;
  };
  const Case cases[] = {
      {eActorCategory::Player, SkillClasses<CGeneralAttack, SalamandraBall, TriUndine, SylphyYell, GnomeSnore>()},
      {eActorCategory::Friend, SkillClasses<CGeneralAttack, FairyBarrage, SupportFairyPartner, FourSeasonsFairies>()},
      {eActorCategory::NonPlayer, SkillClasses<CStrikeAttack>()},
      {eActorCategory::Enemy, SkillClasses<CStrikeAttack>()},
      {eActorCategory::Boss, SkillClasses<CStrikeAttack>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    freshFloor();
    CActor& a = cast(kPlayerMorlevanType, c.category, 1, 5, 3);
    EXPECT_EQ(SkillClassesOf(*a.GetBehaviour()), c.classes);
    // Idle for 300 units: the player and the partner fidget, standing all the while; nobody else does.
    a.PlayStandAnim(4);
    // Two updates of 150 add up to the 300 units, so the idle time has to build up across calls.
    a.GetBehaviour()->OnUpdate(150.0f);
    a.GetBehaviour()->OnUpdate(150.0f);
    // -1 marks a category without a fidget; for those the test can only rule out both fidget
    // animations.
    const int fidget = c.category == eActorCategory::Player   ? PlayerMorlevan::kPlayerFidget
                       : c.category == eActorCategory::Friend ? PlayerMorlevan::kPartnerFidget
                                                              : -1;
    if (fidget >= 0) {
      EXPECT_EQ(a.curAnim_, fidget);
      EXPECT_TRUE(a.GetBehaviour()->IsStandingAnim());
    } else {
      EXPECT_NE(a.curAnim_, PlayerMorlevan::kPlayerFidget);
      EXPECT_NE(a.curAnim_, PlayerMorlevan::kPartnerFidget);
    }
  }
  // The row powers and sight the table gives.
  freshFloor();
  CActor& p = cast(kPlayerMorlevanType, eActorCategory::Player, 1, 5, 3);
  // Index 0 is the general attack, so 2 is TriUndine and 4 is GnomeSnore.
  EXPECT_FLOAT_EQ(p.GetBehaviour()->GetAttackMethod(2)->power_, 1.25f);
  EXPECT_FLOAT_EQ(p.GetBehaviour()->GetAttackMethod(4)->power_, 1.5f);
  EXPECT_EQ(p.GetBehaviour()->GetAttackMethod(4)->sightRange_, 3);
  // 0 + 1 is the first skill after the general attack, SalamandraBall.
  EXPECT_EQ(p.GetBehaviour()->GetAttackMethod(0 + 1)->GetSkillId(), 382);
}

// Each case reads the same attack row before and after the gear is refreshed and expects it to
// change only where the stance has rows of its own.
TEST_F(PlayerMorlevanTest, StancesFollowTheGearAndAnEnemyKeepsItsRows) {
  struct Case {
    const char* what;
    eActorCategory category;
    int weapon;  // -1 none
    bool second;
    bool rowsChange;  // whether the attack rows are the stance's own, not the plain ones
  };
  const Case cases[] = {
      {"player, two-handed thrust", eActorCategory::Player, kTwoHandedThrust, false, true},
      {"player, one-handed thrust", eActorCategory::Player, kThrust, false, false},
      {"player, two weapons, the first two-handed", eActorCategory::Player, kTwoHanded, true, true},
      {"enemy, two-handed", eActorCategory::Enemy, kTwoHanded, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshFloor();
    ASSERT_NO_FATAL_FAILURE(loadWeaponKinds());
    CActor& a = cast(kPlayerMorlevanType, c.category, 1, 4, 3);
    // Taken by value. RefreshEquipOverlays may rewrite the table in place, and a reference would
    // then compare the new row with itself.
    const AnimDef before = a.GetAnimTable()[static_cast<size_t>(AnimIndex::Attack + 4)];
    a.equipment_[static_cast<size_t>(eEquipSlot::Weapon)] = keptItem(eItemCategory::Weapon, c.weapon);
    // The second weapon goes into the shield slot; a null pointer there means a single weapon.
    a.equipment_[static_cast<size_t>(eEquipSlot::Shield)] =
        c.second ? keptItem(eItemCategory::Weapon, kPlainWeapon) : nullptr;
    a.RefreshEquipOverlays();
    const AnimDef& after = a.GetAnimTable()[static_cast<size_t>(AnimIndex::Attack + 4)];
    // A different frame rate or a different frame count is enough to count as a changed row.
    EXPECT_EQ(after.fps != before.fps || after.frameCount != before.frameCount, c.rowsChange);
    // Empties every slot, so the actor no longer points at the kept items when the next round
    // clears the floor.
    a.equipment_ = {};
  }
}

TEST_F(PlayerMorlevanTest, TheBallsLineStopsAtWallsOrFliesThirteenCellsThroughThem) {
  CActor& m = cast(kPlayerMorlevanType, eActorCategory::Player, 1, 0, 3);
  wall(4, 3);
  // The last argument says whether the shot passes through walls. With false, the wall at column 4
  // ends the line one cell earlier, at 3.
  const morlevanline::Trace stopped = morlevanline::TraceShot(map_, m, kMorlevanEast, SalamandraBall::kRange, false);
  ASSERT_NE(stopped.reached, nullptr);
  EXPECT_EQ(stopped.reached->GetColumn(), 3) << "in front of the wall";
  // Starting from column 0, a line that ends at column 13 has taken 13 steps, which makes kRange
  // 10.
  const morlevanline::Trace through = morlevanline::TraceShot(map_, m, kMorlevanEast, SalamandraBall::kRange + 3, true);
  ASSERT_NE(through.reached, nullptr);
  EXPECT_EQ(through.reached->GetColumn(), 13) << "thirteen cells, through the wall";
  // Cast only after the two traces above, since a foe at column 6 would end the second one before
  // column 13.
  CActor& foe = cast(kMorlevanFoe, eActorCategory::Enemy, 0, 6, 3);
  // The foe stands behind the wall at column 4, so only a shot that ignores walls reaches it. The
  // trace then ends on the foe's own cell, 6, and not at its full 13 cells.
  const morlevanline::Trace hit = morlevanline::TraceShot(map_, m, kMorlevanEast, 13, true);
  EXPECT_EQ(hit.target, &foe);
  EXPECT_EQ(hit.reached->GetColumn(), 6);
}

TEST_F(PlayerMorlevanTest, ABurningCellFlaresATrapNeverBurnsAndAMissSometimesSetsFire) {
  // The burning rule: a fire flares up, a trap's cell is spared, bare ground catches fire.
  SalamandraBall ball(SkillRow{});
  // The ball is built by hand and never prepared by an actor, so its map has to be set here.
  ball.map_ = &map_;
  CLandform* old = putLandform(eLandformType::Fire, 3, 2);
  // Kept from before the call, so the power check below reads the fire that was already there and
  // holds only if BurnCell feeds that same object.
  auto* oldFire = dynamic_cast<CFireImpl*>(old->GetImpl());
  ASSERT_NE(oldFire, nullptr);
  lay(eTrapType::Slow, 4, 2);
  EXPECT_FALSE(charsteps::BurnCell(ball, &map_, map_.GetCell(3, 2), nullptr, 0.0f, false));
  EXPECT_GE(oldFire->GetPower(), 25);
  EXPECT_FALSE(charsteps::BurnCell(ball, &map_, map_.GetCell(4, 2), nullptr, 0.0f, false));
  EXPECT_FALSE(burning(4, 2)) << "a trap never burns";
  (void)charsteps::BurnCell(ball, &map_, map_.GetCell(5, 2), nullptr, 0.0f, false);
  // For bare ground only the fire on the cell is checked; the return value is left open.
  EXPECT_TRUE(burning(5, 2));
  // A ball that hits nothing sets its last cell alight now and then (1 in 10).
  int lit = 0;
  // At 1 in 10, 40 seeds give about 4 fires. The bounds below accept 1 to 14, which leaves room
  // for chance but rejects both "never" and "nearly always".
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    freshFloor();
    FreshFloorPopulation(true);  // the floor makes the fires
    // Fixes where the ball ends: fired from column 3, it stops in front of this wall at (6, 4),
    // the cell that is checked for fire.
    wall(7, 4);
    CActor& m = cast(kPlayerMorlevanType, eActorCategory::Player, 1, 3, 4);
    m.facing_ = kMorlevanEast;
    // Seeded after the scene is built, so that draws made while placing actors cannot shift those
    // of the skill.
    GameRandom::Instance().setSeed(seed);
    use(m, 1);
    lit += burning(6, 4) ? 1 : 0;
  }
  EXPECT_GT(lit, 0);
  EXPECT_LT(lit, 15);
}

TEST_F(PlayerMorlevanTest, EverySkillEndsAlikeSeenAndUnseen) {
  struct Case {
    const char* what;
    eActorCategory category;
    int index;
    // Hands use() the Frelka at (5, 2) as the foe in place of the fighter at (5, 3).
    bool foeAdjacentToPlayer;
  };
  const Case cases[] = {
      {"fire ball", eActorCategory::Player, 1, false}, {"water fan", eActorCategory::Player, 2, false},
      {"cry", eActorCategory::Player, 3, false},       {"quake", eActorCategory::Player, 4, false},
      {"fairy shot", eActorCategory::Friend, 1, true}, {"support", eActorCategory::Friend, 2, false},
      {"seasons", eActorCategory::Friend, 3, false},
  };
  for (const Case& c : cases) {
    for (uint32_t seed : {3u, 11u}) {
      // The whole scene is built inside the lambda, so a run can be repeated from the same seed
      // with new actors. The actors are returned in a fixed order, which lets the runs be compared
      // one by one.
      const auto scene = [&]() -> std::vector<CActor*> {
        // The partner stands clear of the foes, so that her shot is allowed.
        const bool partner = c.category == eActorCategory::Friend;
        // The partner at (3, 5) is at least two columns from every foe; the player at (4, 3) has
        // foes on the next column.
        CActor& m = cast(kPlayerMorlevanType, c.category, 1, partner ? 3 : 4, partner ? 5 : 3, 300);
        m.facing_ = kMorlevanEast;
        CActor& a = cast(kMorlevanFoe, eActorCategory::Enemy, 0, 5, 3, 60);
        CActor& b = cast(ActorTypeOf(eActorType::Frelka), eActorCategory::Enemy, 0, 5, 2, 60);
        CActor& d = cast(kMorlevanFoe, eActorCategory::Enemy, 0, 6, 4, 60);
        // Diagonally next to the user in both layouts: (2, 4) beside (3, 5), and (3, 4) beside (4,
        // 3).
        CActor& ally = cast(kMorlevanFoe, eActorCategory::Friend, 0, partner ? 2 : 3, 4, 60);
        use(m, c.index, c.foeAdjacentToPlayer ? &b : &a);
        return {&m, &a, &b, &d, &ally};
      };
      ExpectSeenAndUnseenAlike(SkillRun(seed, scene), std::string(c.what) + " seed " + std::to_string(seed));
    }
  }
}

TEST_F(PlayerMorlevanTest, TheFansTwoHitsShowOneAverageAndLeavePuddles) {
  FreshFloorPopulation(true);  // the floor makes the puddles
  CActor& m = cast(kPlayerMorlevanType, eActorCategory::Player, 1, 3, 3, 300);
  m.facing_ = kMorlevanEast;
  // The two foes stand diagonally ahead of her at (4, 2) and (4, 4), with the cell straight ahead
  // empty, so the fan has to reach both sides.
  cast(kMorlevanFoe, eActorCategory::Enemy, 0, 4, 2, 500);
  cast(kMorlevanFoe, eActorCategory::Enemy, 0, 4, 4, 500);
  use(m, 2);
  const std::vector<std::string> log = lines();
  int averages = 0;
  // Two foes are hit, yet a single line may carry the average.
  for (const std::string& line : log) averages += line.find("on average") != std::string::npos ? 1 : 0;
  EXPECT_EQ(averages, 1);
  for (const std::string& line : log) {
    if (line.find(" takes ") != std::string::npos) {
      // The match above means the line is not empty, so its first character can be read; '~' marks
      // a line kept out of the visible messages.
      EXPECT_EQ(line[0], '~') << "backlog only: " << line;
    }
  }
  EXPECT_TRUE(puddle(4, 2) && puddle(4, 4)) << "a hit leaves its puddle";
}

TEST_F(PlayerMorlevanTest, TheCryGivesBoonsByOrbAndRevivesTheFirstPartnerFarAway) {
  // The values fit 1 + orb / 4 in whole numbers: 23 gives 1 + 5 = 6 and 24 gives 1 + 6 = 7. For
  // 200 that would be 51, but the count is held at 7.
  EXPECT_EQ(SylphyYell::BoonCount(0), 1);
  EXPECT_EQ(SylphyYell::BoonCount(23), 6);
  EXPECT_EQ(SylphyYell::BoonCount(24), 7);
  EXPECT_EQ(SylphyYell::BoonCount(200), 7);
  CActor& m = cast(kPlayerMorlevanType, eActorCategory::Player, 1, 3, 3, 300);
  // Nine columns from the caster, dead and slowed: it must come back with full hit points, without
  // the old condition and with Revival.
  CActor& partner = cast(kMorlevanFoe, eActorCategory::Friend, 0, 12, 5, 80);
  partner.hp_ = 0;
  partner.conditions_.Add(static_cast<int>(eConditionType::Slow), 5, false);
  // The fallen partner is entered in the map's friends list by hand; the friend cast next is not.
  map_.GetFriends().push_back(&partner);
  CActor& near = cast(kMorlevanFoe, eActorCategory::Friend, 0, 4, 4, 80);
  // 24 is the value that gave 7 boons above, so the loop below can expect the whole Boons() list
  // on all three.
  wearWithOrb(m, eEquipSlot::Weapon, eOrbType::CannonShot, 24);
  use(m, 3);
  EXPECT_EQ(partner.hp_, partner.maxHp_);
  EXPECT_FALSE(has(partner, eConditionType::Slow));
  EXPECT_TRUE(has(partner, eConditionType::Revival));
  for (const CActor* a : {&m, &near, &partner}) {
    for (const SylphyYell::Boon& boon : SylphyYell::Boons()) {
      EXPECT_TRUE(a->conditions_.IsActive(boon.condition)) << a->actorType_ << " lacks " << boon.condition;
    }
  }
}

TEST_F(PlayerMorlevanTest, TheQuakeSparesTheFloatingAndThePlayersSide) {
  CActor& m = cast(kPlayerMorlevanType, eActorCategory::Player, 1, 3, 3, 300);
  // The foe, the floating foe and the ally all stand directly next to her, so distance cannot
  // explain why only the first is hurt.
  CActor& foe = cast(kMorlevanFoe, eActorCategory::Enemy, 0, 4, 3, 500);
  CActor& floating = cast(kMorlevanFoe, eActorCategory::Enemy, 0, 3, 4, 500);
  floating.conditions_.Add(static_cast<int>(eConditionType::Float), 5, false);
  CActor& ally = cast(kMorlevanFoe, eActorCategory::Friend, 0, 2, 3, 500);
  use(m, 4);
  EXPECT_LT(foe.hp_, 500);
  // The quake leaves one of two conditions, so either is accepted.
  EXPECT_TRUE(has(foe, eConditionType::Freeze) || has(foe, eConditionType::Bind));
  EXPECT_EQ(floating.hp_, 500);
  EXPECT_EQ(ally.hp_, 500);
}

TEST_F(PlayerMorlevanTest, ThePartnersShotWaitsForNoFoeBesideHerAndPicksItsElement) {
  CActor& m = cast(kPlayerMorlevanType, eActorCategory::Friend, 1, 5, 3, 300);
  FairyBarrage* shot = methodAt<FairyBarrage>(m, PlayerMorlevan::kBarrageIndex);
  ASSERT_NE(shot, nullptr);
  // Neither foe touches her at (5, 3): one is two columns away, the other two rows. She may
  // therefore shoot, but only at the one beside the player.
  CActor& byPlayer = cast(kMorlevanFoe, eActorCategory::Enemy, 0, 3, 2);
  CActor& farOff = cast(kMorlevanFoe, eActorCategory::Enemy, 0, 5, 5);
  EXPECT_TRUE(shot->CanUse(&m));
  EXPECT_TRUE(shot->CanTarget(&m, &byPlayer)) << "beside the player";
  EXPECT_FALSE(shot->CanTarget(&m, &farOff));
  // Diagonal contact with (5, 3) is enough to block the shot.
  cast(kMorlevanFoe, eActorCategory::Enemy, 0, 6, 4);
  EXPECT_FALSE(shot->CanUse(&m)) << "a foe beside her";
  struct Element {
    eActorType type;
    bool water;
    float power;
  };
  for (const Element& e : {Element{eActorType::Frelka, false, 2.5f}, Element{eActorType::Mivrosa, false, 2.5f},
                           Element{eActorType::BossFrelka, false, 2.5f}, Element{eActorType::Jarvessa, true, 2.5f}}) {
    CActor& t = cast(ActorTypeOf(e.type), eActorCategory::Enemy, 0, 7, 1);
    float power = 0.0f;
    // The return value says water or fire, and the power comes back through the second argument.
    // These four types get a fixed element at 2.5; the plain fighter below gets a random one at
    // 1.25.
    EXPECT_EQ(FairyBarrage::WaterAgainst(t, power), e.water) << static_cast<int>(e.type);
    EXPECT_FLOAT_EQ(power, e.power);
    // Frees (7, 1) for the next type.
    map_.DestroyGameObj(&t);
  }
  // A set of bool holds two entries only once both elements have come up. At even odds, 40 equal
  // draws are practically impossible.
  std::set<bool> seen;
  for (int i = 0; i < 40; ++i) {
    float power = 0.0f;
    seen.insert(FairyBarrage::WaterAgainst(farOff, power));
    EXPECT_FLOAT_EQ(power, 1.25f);
  }
  EXPECT_EQ(seen.size(), 2u) << "fire or water at random";
}

TEST_F(PlayerMorlevanTest, TheSeasonsComeOneAtLeastEndIceFairiesAndAreMutedAway) {
  CActor& m = cast(kPlayerMorlevanType, eActorCategory::Friend, 1, 3, 3, 300);
  auto* seasons = methodAt<FourSeasonsFairies>(m, PlayerMorlevan::kSeasonsIndex);
  ASSERT_NE(seasons, nullptr);
  std::array<int, 4> counts{};
  for (int i = 0; i < 400; ++i) {
    // Each Prepare draws the seasons afresh, and it has to succeed without a target.
    seasons->Prepare(&m, nullptr, nullptr);
    ASSERT_TRUE(seasons->CanExecute());
    int set = 0;
    for (size_t k = 0; k < 4; ++k) {
      set += seasons->Seasons()[k] ? 1 : 0;
      counts[k] += seasons->Seasons()[k] ? 1 : 0;
    }
    EXPECT_GE(set, 1);
  }
  // With at least one season a round, the four counts add up to 400 or more, an average of at
  // least 100. The bounds keep each season near that, so none is rare or favoured.
  for (int n : counts) {
    EXPECT_GT(n, 60);
    EXPECT_LT(n, 160);
  }
  m.conditions_.Add(static_cast<int>(eConditionType::Mute), 5, false);
  EXPECT_FALSE(seasons->CanUse(&m));
  // Spring: a hurt Frelka ends unless it cannot die; another foe sleeps 4 turns.
  for (bool guarded : {false, true}) {
    SCOPED_TRACE(guarded ? "InvalidDeath" : "plain");
    bool springCame = false;
    // Spring is random, so seeds are tried until the log shows it; the first such round is checked
    // and ends the loop.
    for (uint32_t seed = 1; seed < 200 && !springCame; ++seed) {
      freshFloor();
      CActor& fairy = cast(kPlayerMorlevanType, eActorCategory::Friend, 1, 3, 3, 300);
      CActor& frelka = cast(ActorTypeOf(eActorType::Frelka), eActorCategory::Enemy, 0, 5, 3, 500);
      // The enum value is a bit position in stableFlags_, hence the shift.
      if (guarded) frelka.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidDeath);
      CActor& other = cast(kMorlevanFoe, eActorCategory::Enemy, 0, 5, 4, 500);
      GameRandom::Instance().setSeed(seed);
      use(fairy, PlayerMorlevan::kSeasonsIndex);
      const std::vector<std::string> log = lines();
      springCame = std::find(log.begin(), log.end(), "spring") != log.end();
      if (!springCame) continue;
      EXPECT_EQ(frelka.IsAlive(), guarded);
      // At a full 500 the foe was not hurt, and then no sleep is due.
      if (other.hp_ < 500) {
        EXPECT_TRUE(has(other, eConditionType::Sleep));
      }
    }
    // Without this, 199 seeds that never brought spring would pass with nothing checked.
    EXPECT_TRUE(springCame);
  }
}

}  // namespace
}  // namespace orrin::test
