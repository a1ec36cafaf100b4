// Morlevan: its lists and skill rows by category, the support's reach and
// buffs by rank, whom it supports and stays beside, and the revival of a
// dying Frelka from the death resolution's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/actor/actoranim.h"
#include "game/actor/actoranimdef.h"
#include "game/actor/actorflags.h"
#include "game/actor/chars/morlevan.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "game/dungeon/turnphaserunner.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kMorlevanType = Morlevan::kActorType;
constexpr int kMorlevanFrelka = ActorTypeOf(eActorType::Frelka);
constexpr int kMorlevanBossFrelka = ActorTypeOf(eActorType::BossFrelka);
// A plain enemy type the factory gives a stand-in.
constexpr int kMorlevanPlainType = 12;
// Races are kept as bits, one for each enumerator, so an actor can be a fairy in addition to
// whatever else it is.
constexpr uint32_t kMorlevanFairyBit = 1u << static_cast<unsigned>(eActorRace::Fairy);

// Fixture for the skills themselves: it makes fairies to support and turns an actor's buffs into a
// short string that can be compared whole.
class MorlevanTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    addTexts({{"const_g_pszSupportFairySmash_0", "{0} cheers the fairies"},
              {"const_g_pszReviveMessage_2", "{0} brings {1} back"},
              {"const_g_pszConditionMessages_51", "regenerating {0}"},
              {"const_g_pszConditionMessages_22", "hibernating {0}"}});
  }
  // A fairy of the category on the cell.
  CActor& fairy(int type, eActorCategory category, int col, int row, int32_t hp = 100) {
    CActor& actor = cast(type, category, 0, col, row, hp);
    // Added with an or, so the actor keeps the race bits its type already gave it.
    actor.raceBits_ |= kMorlevanFairyBit;
    return actor;
  }
  // Writes the number of each buff held, followed by a space, in the order of this list and not by
  // size. A fairy with Regenerate and Strong gives "51 11 ", so expected strings must follow the
  // same order.
  static std::string buffsOf(const CActor& actor) {
    std::string out;
    for (eConditionType c : {eConditionType::Regenerate, eConditionType::Strong, eConditionType::Hardening,
                             eConditionType::Strengthening, eConditionType::Quick, eConditionType::Revival,
                             eConditionType::Invincible}) {
      if (actor.HasCondition(c)) out += std::to_string(static_cast<int>(c)) + " ";
    }
    return out;
  }
};

// The reach grows in steps: Diamond 1 for ranks 0 and 1, Square 1 for rank 2, Diamond 2 for rank 3
// and Square 2 for rank 4. The rank-5 boss has the same reach as rank 4.
TEST_F(MorlevanTest, ItsListsSkillRowsAndSupportReachFollowCategoryAndRank) {
  const std::vector<std::string> general = {typeid(CGeneralAttack).name(), typeid(CGeneralBarrage).name(),
                                            typeid(CGeneralSpreadBarrage).name(),
                                            typeid(CGeneralPenetrateBarrage).name()};
  const std::vector<std::string> own = {typeid(CStrikeAttack).name(), typeid(SupportFairy).name(),
                                        typeid(ReviveFrelka).name()};
  EXPECT_EQ(MethodClassNamesOf(cast(kMorlevanType, eActorCategory::Player, 0, 3, 4)), general);
  struct Case {
    eActorCategory category;
    int rank;
    eReachShape shape;
    int range;
  };
  const Case cases[] = {{eActorCategory::Enemy, 0, eReachShape::Diamond, 1},
                        {eActorCategory::Enemy, 1, eReachShape::Diamond, 1},
                        {eActorCategory::Enemy, 2, eReachShape::Square, 1},
                        {eActorCategory::Enemy, 3, eReachShape::Diamond, 2},
                        {eActorCategory::Enemy, 4, eReachShape::Square, 2},
                        {eActorCategory::Boss, 5, eReachShape::Square, 2},
                        {eActorCategory::Friend, 0, eReachShape::Diamond, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank));
    CActor& m = cast(kMorlevanType, c.category, c.rank, 4, 4);
    ASSERT_EQ(MethodClassNamesOf(m), own);
    const CAttackMethod& support = *m.GetBehaviour()->GetAttackMethod(Morlevan::kSupportIndex);
    EXPECT_EQ(support.reachShape_, c.shape);
    EXPECT_EQ(support.range_, c.range);
    EXPECT_EQ(support.weight_, 30);
    EXPECT_EQ(support.GetSkillId(), 291);
    const CAttackMethod& revive = *m.GetBehaviour()->GetAttackMethod(Morlevan::kReviveIndex);
    EXPECT_EQ(revive.GetSkillId(), 292);
    EXPECT_EQ(revive.weight_, 0);
    // Its weight of 0 and this refusal keep the revival out of the ordinary choice of attacks; it
    // is the death resolution that sets it off.
    EXPECT_FALSE(revive.CanUse(&m)) << "never chosen by the roll";
    // SkillAttack1 to 3: cells 0-7, 8-15 and 16-21 of page 4, once at 15 a second.
    const int firsts[3] = {0, 8, 16};
    const int counts[3] = {8, 8, 6};
    for (int row = 0; row < 3; ++row) {
      // The three skill animations are consecutive indices starting at SkillAttack. For row 2 the
      // first cell is 16 and the last 16 + 6 - 1 = 21, both counted from the start of page 4.
      const AnimDef& def = m.GetAnimTable()[static_cast<size_t>(AnimIndex::SkillAttack + row)];
      EXPECT_EQ(def.frameCount, counts[row]);
      EXPECT_EQ(def.fps, 15);
      EXPECT_EQ(def.loops, 1);
      EXPECT_EQ(def.SheetFrame(0), 4 * kFramesPerPage + firsts[row]);
      EXPECT_EQ(def.SheetFrame(counts[row] - 1), 4 * kFramesPerPage + firsts[row] + counts[row] - 1);
    }
    // Eight frames at 15 a second, about 0.53 s for one pass.
    EXPECT_FLOAT_EQ(m.GetAnimDuration(AnimIndex::SkillAttack), 8.0f / 15.0f);
    // The floor is not rebuilt in this loop, so the actor is removed to free (4,4) for the next
    // case.
    map_.DestroyGameObj(&m);
  }
}

// The sets are not simply cumulative: rank 4 drops Strong and gives Strengthening and Quick beside
// Hardening. The rank-0 boss gets the same set as rank 4, so for a boss the rank does not count.
TEST_F(MorlevanTest, TheSupportsBuffsGrowWithTheRankAndABossGivesTheFullSet) {
  const std::string reg = "51 ", strong = "11 ", hard = "36 ", streng = "35 ", quick = "2 ";
  struct Case {
    eActorCategory category;
    int rank;
    std::string buffs;
  };
  const Case cases[] = {{eActorCategory::Enemy, 0, reg},
                        {eActorCategory::Enemy, 1, reg},
                        {eActorCategory::Enemy, 2, reg + strong},
                        {eActorCategory::Enemy, 3, reg + strong + hard},
                        {eActorCategory::Enemy, 4, reg + hard + streng + quick},
                        {eActorCategory::Enemy, 5, reg + hard + streng + quick},
                        {eActorCategory::Boss, 0, reg + hard + streng + quick}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + " category " + std::to_string(static_cast<int>(c.category)));
    freshFloor();
    // Seed 3 draws no extra buff for the first target.
    GameRandom::Instance().setSeed(3);
    // The three others stand directly beside (4,4), within reach even at rank 0. The stranger and
    // the foe thus stay without buffs because of race and side, not distance.
    CActor& m = cast(kMorlevanType, c.category, c.rank, 4, 4);
    CActor& ally = fairy(kMorlevanFrelka, eActorCategory::Enemy, 5, 4);
    CActor& stranger = cast(kMorlevanPlainType, eActorCategory::Enemy, 0, 3, 4);  // no fairy
    CActor& foe = fairy(kMorlevanFrelka, eActorCategory::Friend, 4, 5);       // the player's side
    use(m, Morlevan::kSupportIndex, &ally);
    std::string got = buffsOf(ally);
    // An extra buff may come on top from level 4 on.
    for (const std::string extra : {"39 ", "12 "}) {
      // The trailing space is erased with the number, so what remains still has the exact form of
      // the expected string.
      if (const size_t at = got.find(extra); at != std::string::npos) got.erase(at, extra.size());
    }
    EXPECT_EQ(got, c.buffs);
    EXPECT_EQ(buffsOf(stranger), "");
    EXPECT_EQ(buffsOf(foe), "");
  }
}

// A statistical test over fixed seeds, so its outcome is repeatable. At about 5 in 100, some 6 of
// the 120 runs should give an extra buff; the limit of 20 leaves ample room but would catch a rate
// several times too high.
TEST_F(MorlevanTest, FromLevelFourOneTargetInTwentyOrSoAlsoGetsRevivalOrInvincible) {
  int revival = 0, invincible = 0;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    freshFloor();
    // Unseen, the many runs need no presentation.
    hideEverything();
    GameRandom::Instance().setSeed(seed);
    CActor& m = cast(kMorlevanType, eActorCategory::Enemy, 4, 4, 4);
    CActor& ally = fairy(kMorlevanFrelka, eActorCategory::Enemy, 5, 4);
    use(m, Morlevan::kSupportIndex, &ally);
    const bool r = ally.HasCondition(eConditionType::Revival), i = ally.HasCondition(eConditionType::Invincible);
    // One target gets at most one of the two extras, so the two counts can be added without
    // counting a run twice.
    EXPECT_FALSE(r && i) << seed;
    revival += r;
    invincible += i;
  }
  EXPECT_GT(revival, 0);
  EXPECT_GT(invincible, 0);
  EXPECT_LE(revival + invincible, 20) << "about 5 in 100";
  // Below level 4, never.
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    // Rank 3 is the highest rank without the extra roll, so these runs pin the edge of the rule.
    freshFloor();
    hideEverything();
    GameRandom::Instance().setSeed(seed);
    CActor& m = cast(kMorlevanType, eActorCategory::Enemy, 3, 4, 4);
    CActor& ally = fairy(kMorlevanFrelka, eActorCategory::Enemy, 5, 4);
    use(m, Morlevan::kSupportIndex, &ally);
    EXPECT_FALSE(ally.HasCondition(eConditionType::Revival) || ally.HasCondition(eConditionType::Invincible)) << seed;
  }
}

// Being a target and receiving the buffs are separate rules. A fairy that lacks nothing cannot be
// the reason to use the skill, but it still receives the buffs when the skill is used for another
// ally within reach.
TEST_F(MorlevanTest, ItSupportsOnlyAlliedFairiesLackingABuffAndNeverAsAPartner) {
  CActor& m = cast(kMorlevanType, eActorCategory::Enemy, 2, 4, 4);
  CActor& lacking = fairy(kMorlevanFrelka, eActorCategory::Enemy, 5, 4);
  CActor& full = fairy(kMorlevanFrelka, eActorCategory::Enemy, 3, 4);
  // Regenerate and Strong are the whole set of rank 2, so nothing is left to give this fairy.
  full.conditions_.Add(static_cast<int>(eConditionType::Regenerate), 10, false);
  full.conditions_.Add(static_cast<int>(eConditionType::Strong), 10, false);
  CActor& stranger = cast(kMorlevanPlainType, eActorCategory::Enemy, 0, 4, 3);
  CActor& deadFairy = fairy(kMorlevanFrelka, eActorCategory::Enemy, 4, 5);
  // Brought to zero by hand, without going through a death, so the body is still on its cell and
  // only its hit points can rule it out.
  deadFairy.hp_ = 0;
  const CAttackMethod& support = *m.GetBehaviour()->GetAttackMethod(Morlevan::kSupportIndex);
  EXPECT_TRUE(support.CanTarget(&m, &lacking));
  EXPECT_FALSE(support.CanTarget(&m, &full)) << "holds every buff of level 2";
  EXPECT_FALSE(support.CanTarget(&m, &stranger)) << "no fairy";
  EXPECT_FALSE(support.CanTarget(&m, &deadFairy));
  EXPECT_FALSE(support.CanTarget(&m, &m));
  // Used for the one lacking, the full one is buffed again too.
  use(m, Morlevan::kSupportIndex, &lacking);
  EXPECT_EQ(buffsOf(lacking), "51 11 ");
  const std::vector<IGameObj*>& buffed = methodAt<SupportFairy>(m, Morlevan::kSupportIndex)->targets_;
  // The order counts in this comparison: the ally the skill was used for comes first, then the
  // others in reach.
  EXPECT_EQ(buffed, (std::vector<IGameObj*>{&lacking, &full}));
  // A partner or a bystander Morlevan refuses every user of the player's side.
  for (eActorCategory category : {eActorCategory::Friend, eActorCategory::NonPlayer}) {
    CActor& other = cast(kMorlevanType, category, 2, 6, 4);
    // This fairy shares the user's category and lacks every buff, so nothing about the target
    // explains the refusal.
    CActor& friendFairy = fairy(kMorlevanFrelka, category, 6, 5);
    const CAttackMethod& theirs = *other.GetBehaviour()->GetAttackMethod(Morlevan::kSupportIndex);
    EXPECT_FALSE(theirs.CanTarget(&other, &friendFairy));
    // Both are removed so that the second category can use the same cells.
    map_.DestroyGameObj(&friendFairy);
    map_.DestroyGameObj(&other);
  }
}

// At rank 0 Regenerate is the only buff to give, so adding that one condition is enough to make
// the ally no longer a candidate and turn the choice to the player.
TEST_F(MorlevanTest, ItChoosesTheAllyToSupportAndKeepsBesideIt) {
  player_->hp_ = 100;
  CActor& m = cast(kMorlevanType, eActorCategory::Enemy, 0, 4, 3);
  CActor& ally = fairy(kMorlevanFrelka, eActorCategory::Enemy, 5, 3);
  IActorImpl& b = *m.GetBehaviour();
  // Decides without acting. MoveStep then relies on the chosen target, so the decision has to come
  // first.
  b.FindTargetAndDecide();
  ASSERT_NE(b.GetChosenTarget(), nullptr);
  EXPECT_EQ(b.GetChosenTarget()->target, &ally);
  // False means that no step was taken; the unchanged column confirms it.
  EXPECT_FALSE(b.MoveStep()) << "beside the ally it supports";
  EXPECT_EQ(m.GetPoints().x, 4);
  // Once the ally has every buff it is no candidate: the player is the target.
  ally.conditions_.Add(static_cast<int>(eConditionType::Regenerate), 10, false);
  b.FindTargetAndDecide();
  ASSERT_NE(b.GetChosenTarget(), nullptr);
  EXPECT_EQ(b.GetChosenTarget()->target, player_);
}

// The resolution of one turn's deaths, with the demise the turn would queue recorded.
class MorlevanReviveTest : public MorlevanTest {
 protected:
  // A Morlevan wide awake (an enemy out of the player's sight may start dozing).
  CActor& watcher(int col, int row) {
    CActor& m = cast(kMorlevanType, eActorCategory::Enemy, 0, col, row);
    m.conditions_.RemoveAll();
    return m;
  }
  // Returns the victims that stay dead, in the order they are handed on for their demise. A
  // revived actor is missing from the list, so an empty result means that everybody came back.
  std::vector<CActor*> resolve(std::vector<DeadInfo> records) {
    std::vector<CActor*> demised;
    TurnManager& turns = *TurnManager::getInstance();
    // The hook writes to a local of this function through a reference, so it must be taken off
    // again before returning. It stays on through settle, so demises queued that late are recorded
    // too.
    turns.GetRules().queueDemise = [&demised](const std::vector<DeadInfo>& deaths) {
      for (const DeadInfo& d : deaths) demised.push_back(d.victim);
    };
    // The deaths are all registered before the first step, so they are resolved together as deaths
    // of one turn.
    for (const DeadInfo& record : records) turns.GetRunner().RegisterDeath(record);
    // The turn's resolution, to its end (the revival plays within).
    bool finished = false;
    // A result of 2 marks the end of the resolution. The limit of 1000 steps, nearly 17 seconds of
    // game time, turns an endless resolution into a failed expectation.
    for (int i = 0; i < 1000 && !finished; ++i) finished = turns.GetRunner().ResolveAll(1.0f / 60.0f) == 2;
    EXPECT_TRUE(finished) << "the resolution did not end";
    settle();
    turns.GetRules().queueDemise = nullptr;
    return demised;
  }
  static DeadInfo killed(CActor& victim, eAttackType kind = eAttackType::Melee) {
    // Names just the victim and the kind of attack; the other fields keep their defaults. The
    // victim's hit points are not touched here.
    return DeadInfo{.victim = &victim, .attackType = static_cast<int32_t>(kind)};
  }
};

// The Frelka stands diagonally from the Morlevan, so the revival must reach diagonals even at rank
// 0. Both the seen and the unseen path must give the same result.
TEST_F(MorlevanReviveTest, ADyingEnemyFrelkaInReachComesBackWithHalfItsHpHibernating) {
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen ? "seen" : "unseen");
    freshFloor();
    if (!seen) hideEverything();
    // Seed 2's first draw is below 50.
    GameRandom::Instance().setSeed(2);
    CActor& m = watcher(4, 3);
    CActor& frelka = fairy(kMorlevanFrelka, eActorCategory::Enemy, 5, 4, 30);
    EXPECT_EQ(resolve({killed(frelka)}), std::vector<CActor*>{}) << "no demise";
    // Half her maximum is restored as a heal, which the battle rules may raise.
    EXPECT_GE(frelka.hp_, 15);
    EXPECT_LT(frelka.hp_, 30);
    EXPECT_TRUE(frelka.HasCondition(eConditionType::Hibernation));
    EXPECT_EQ(frelka.conditions_.GetSlot(static_cast<int>(eConditionType::Hibernation))->duration, 2);
    EXPECT_EQ(m.GetPoints().x, 4);
    const std::vector<std::string> log = lines();
    EXPECT_NE(std::find(log.begin(), log.end(), m.GetLogName() + " brings " + frelka.GetLogName() + " back"),
              log.end());
  }
}

// Each case changes one thing from the revival that succeeds above: the seed, the Morlevan's cell
// and the victim's row are the same. A case that fails therefore points straight at its rule.
TEST_F(MorlevanReviveTest, NoRevivalForTheWrongVictimAKindSixteenDeathOrAHeldMorlevan) {
  struct Case {
    const char* name;
    int type;
    eActorCategory category;
    int col;
    eAttackType kind;
    eConditionType held;  // Good: none
  };
  const auto none = eConditionType::Good;
  const Case cases[] = {
      {"a partner Frelka", kMorlevanFrelka, eActorCategory::Friend, 5, eAttackType::Melee, none},
      {"another fairy", kMorlevanPlainType, eActorCategory::Enemy, 5, eAttackType::Melee, none},
      {"out of reach", kMorlevanFrelka, eActorCategory::Enemy, 6, eAttackType::Melee, none},
      {"its own death", kMorlevanFrelka, eActorCategory::Enemy, 5, static_cast<eAttackType>(16), none},
      {"asleep", kMorlevanFrelka, eActorCategory::Enemy, 5, eAttackType::Melee, eConditionType::Sleep},
      {"frozen", kMorlevanFrelka, eActorCategory::Enemy, 5, eAttackType::Melee, eConditionType::Freeze},
      {"hibernating", kMorlevanFrelka, eActorCategory::Enemy, 5, eAttackType::Melee, eConditionType::Hibernation},
      {"sheltered", kMorlevanFrelka, eActorCategory::Enemy, 5, eAttackType::Melee, eConditionType::Sheltered},
      {"confused", kMorlevanFrelka, eActorCategory::Enemy, 5, eAttackType::Melee, eConditionType::Confusion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshFloor();
    // The watcher is cleared of conditions first, so the one added on the next line is the only
    // thing that can hold it back.
    CActor& m = watcher(4, 3);
    if (c.held != none) m.conditions_.Add(static_cast<int>(c.held), 5, false);
    CActor& victim = fairy(c.type, c.category, c.col, 4, 30);
    // Any seed: each draw of these seeds would revive.
    GameRandom::Instance().setSeed(2);
    EXPECT_EQ(resolve({killed(victim, c.kind)}), std::vector<CActor*>{&victim});
    // The victim began with 30, so this shows that the death was carried through and not merely
    // left without a revival.
    EXPECT_EQ(victim.hp_, 0);
  }
  // The boss form is revived too.
  freshFloor();
  watcher(4, 3);
  CActor& boss = fairy(kMorlevanBossFrelka, eActorCategory::Boss, 5, 4, 40);
  GameRandom::Instance().setSeed(2);
  EXPECT_EQ(resolve({killed(boss)}), std::vector<CActor*>{});
  EXPECT_GE(boss.hp_, 20);
  EXPECT_LT(boss.hp_, 40);
}

// The test draws the same numbers in advance to know what to expect. A draw below 50 revives. With
// draws of 70 and 30 the first Frelka is lost and the second returns; with 30 first, the first
// returns and the second is lost without a roll of its own.
TEST_F(MorlevanReviveTest, OfTwoDyingFrelkasOneAtMostComesBackTheSecondOnlyAfterAFailedRoll) {
  int firstBack = 0, secondBack = 0;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    GameRandom::Instance().setSeed(seed);
    const uint32_t draw1 = GameRandom::Instance().nextUInt32() % 100;
    const uint32_t draw2 = GameRandom::Instance().nextUInt32() % 100;
    freshFloor();
    hideEverything();
    watcher(4, 3);
    CActor& a = fairy(kMorlevanFrelka, eActorCategory::Enemy, 5, 4, 30);
    CActor& b = fairy(kMorlevanFrelka, eActorCategory::Enemy, 3, 2, 30);
    // Seeded again after the floor and actors are made, so that the resolution starts from the
    // very draws predicted above.
    GameRandom::Instance().setSeed(seed);
    const std::vector<CActor*> demised = resolve({killed(a), killed(b)});
    SCOPED_TRACE("seed " + std::to_string(seed));
    if (draw1 < 50) {
      EXPECT_EQ(demised, std::vector<CActor*>{&b});
      EXPECT_GE(a.hp_, 15);
      ++firstBack;
    } else if (draw2 < 50) {
      EXPECT_EQ(demised, std::vector<CActor*>{&a});
      EXPECT_GE(b.hp_, 15);
      ++secondBack;
    } else {
      // Both rolls failed, so both are handed on, in the order they were registered.
      EXPECT_EQ(demised, (std::vector<CActor*>{&a, &b}));
    }
  }
  // Makes sure the 24 seeds really reached both kinds of revival; otherwise a branch could go
  // untested unnoticed.
  EXPECT_GT(firstBack, 0);
  EXPECT_GT(secondBack, 0);
}

// Half of 1 is 0 in whole numbers, which would bring her back dead, so the amount restored must be
// at least 1. Her maximum is 1 as well, so the result is exact.
TEST_F(MorlevanReviveTest, AFrelkaOfOneMaximumHpComesBackWithOne) {
  GameRandom::Instance().setSeed(2);
  watcher(4, 3);
  CActor& frelka = fairy(kMorlevanFrelka, eActorCategory::Enemy, 5, 4, 1);
  EXPECT_EQ(resolve({killed(frelka)}), std::vector<CActor*>{});
  EXPECT_EQ(frelka.hp_, 1);
}

// At rank 4 the support may roll for an extra buff, so several seeds are tried, and both runs of
// each must agree on the draws as well as on the effects.
TEST_F(MorlevanTest, EachSkillEndsAlikeSeenAndUnseen) {
  for (uint32_t seed : {5u, 9u, 40u}) {
    const auto both = SkillRun(seed, [this] {
      CActor& m = cast(kMorlevanType, eActorCategory::Enemy, 4, 4, 3);
      CActor& a = fairy(kMorlevanFrelka, eActorCategory::Enemy, 5, 4);
      CActor& b = fairy(kMorlevanFrelka, eActorCategory::Enemy, 3, 2);
      use(m, Morlevan::kSupportIndex, &a);
      // Stands in for a death without running the resolution, so the revival is used directly on a
      // fairy at zero. It comes after the support, which needs living targets.
      b.hp_ = 0;
      use(m, Morlevan::kReviveIndex, &b);
      return std::vector<CActor*>{&m, &a, &b};
    });
    // Deaths are left out of the comparison; here the zero hit points were set by hand and the
    // actors' final state is what counts.
    ExpectSeenAndUnseenAlike(both, "seed " + std::to_string(seed), DeathsCompared::No);
  }
}

}  // namespace
}  // namespace orrin::test
