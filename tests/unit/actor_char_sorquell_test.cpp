// Sorquell: her lists by category and rank, the purifying palm's gifts by
// rank (one at rank 1, up to four with the rare ones from rank 4, never a
// refused kind, never while Unhinged), the cleansing strip by rank and
// against an Invincible target (64-bit, held at the 32-bit maximum), the
// overflowing impurity's share of the missing HP and its no-effect cases,
// and each skill ending alike seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/actor/chars/sorquell.h"
#include "game/attack/generalattack.h"
#include "game/attack/generalbarrage.h"
#include "game/attack/strikeattack.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kSorquell = Sorquell::kActorType;
constexpr int kFoe = 0;  // a plain fighter
using C = eConditionType;

// Purify is left out because the palm gives it alongside the gifts; counted, it would raise the
// tally by one and blur the bounds the cases set.
int GoodCount(const CActor& actor) {
  int n = 0;
  for (int type = 0; type < ConditionTypeCount; ++type) {
    if (type != static_cast<int>(C::Purify) && actor.conditions_.IsActive(type) && !Condition::IsBadType(type)) ++n;
  }
  return n;
}

class SorquellTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // An ASSERT that fails inside addTexts leaves just that helper, so the wrapper is what makes
    // SetUp stop too.
    ASSERT_NO_FATAL_FAILURE(addTexts({
        {"const_g_pszPalmPureLight", "{0} lights her palm"},
        {"const_g_pszOverflowingImpurity", "{0} overflows"},
        {"const_g_pszCleansingEarthenImpurity", "{0} cleanses"},
        {"const_g_pszNoEffectMessage_0", "nothing happened"},
        {"const_g_szInactivateConditionMessage_0", "{0} is no longer {1}"},
        {"const_g_pszConditionMessagesForArea_57", "all purified"},
        {"const_g_pszConditionMessages_57", "purified {0}"},
        {"const_g_pszConditionMessages_23", "unhinged {0}"},
        {"const_g_pszConditionMessages_3", "quicker {0}"},
        {"const_g_pszConditionMessages_12", "invincible {0}"},
        {"const_g_pszConditionMessages_17", "armored {0}"},
        {"const_g_pszConditionMessages_33", "steady {0}"},
        {"const_g_pszConditionMessages_34", "racing {0}"},
        {"const_g_pszConditionMessages_40", "superhard {0}"},
        {"const_g_pszConditionMessages_46", "drinker {0}"},
        {"const_g_pszConditionMessages_47", "feeding {0}"},
        {"const_g_pszConditionMessages_48", "three-step {0}"},
        {"const_g_pszConditionMessages_49", "giant {0}"},
        {"const_g_pszConditionMessages_51", "regenerate {0}"},
    }));
  }
  // Puts the conditions on directly for ten turns, so a scene's starting state does not depend on
  // the skill it tests.
  static void give(CActor& actor, std::initializer_list<C> conditions) {
    for (C c : conditions) actor.conditions_.Add(static_cast<int>(c), 10, false);
  }
};

TEST_F(SorquellTest, HerListsByCategoryAndRank) {
  for (int rank = 0; rank < 6; ++rank) {
    freshFloor();
    CActor& player = cast(kSorquell, eActorCategory::Player, rank, 5, 2);
    EXPECT_EQ(SkillClassesOf(*player.GetBehaviour()),
              (SkillClasses<CGeneralAttack, CGeneralBarrage, CGeneralSpreadBarrage, CGeneralPenetrateBarrage>()));
    for (eActorCategory category : {eActorCategory::Friend, eActorCategory::Enemy, eActorCategory::Boss}) {
      // The category's value shifts the column, which gives the three casts on this one floor a
      // cell each.
      CActor& s = cast(kSorquell, category, rank, 3 + static_cast<int>(category), 4);
      const std::string note = "category " + std::to_string(static_cast<int>(category)) + " rank " + std::to_string(rank);
      // An ASSERT, because the lines below fetch methods by index and go through the pointers at
      // once; a list of another shape has to end the test first.
      ASSERT_EQ(SkillClassesOf(*s.GetBehaviour()),
                (SkillClasses<CStrikeAttack, PalmPureLight, OverflowingImpurity, CleansingEarthenImpurity>()))
          << note;
      const IActorImpl& b = *s.GetBehaviour();
      EXPECT_EQ(b.GetAttackMethod(Sorquell::kPalmIndex)->GetSkillId(), 307) << note;
      // The reach grows by one with the rank: 1 at rank 0, 6 at rank 5.
      EXPECT_EQ(b.GetAttackMethod(Sorquell::kOverflowIndex)->range_, rank + 1) << note;
      EXPECT_EQ(b.GetAttackMethod(Sorquell::kCleansingIndex)->weight_, 50) << note;
    }
  }
}

TEST_F(SorquellTest, HerPalmPurifiesAndGiftsByRank) {
  struct Case {
    int rank;
    int least, most;
  };
  // Bounds on the good conditions besides Purify. Ranks 0 and 1 give exactly one; at rank 3 the
  // number may fall anywhere from one to three, and at rank 4 from one to four.
  for (const Case& c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{3, 1, 3}, Case{4, 1, 4}}) {
    for (uint32_t seed : {3u, 11u, 29u}) {
      freshFloor();
      // Seeded after freshFloor(), so that nothing the rebuilding may draw comes out of this
      // seed's sequence.
      GameRandom::Instance().setSeed(seed);
      CActor& s = cast(kSorquell, eActorCategory::Enemy, c.rank, 4, 2);
      CActor& ally = cast(kFoe, eActorCategory::Enemy, 0, 5, 3);
      CActor& far = cast(kFoe, eActorCategory::Enemy, 0, 8, 4);  // five steps away
      use(s, Sorquell::kPalmIndex);
      const std::string note = "rank " + std::to_string(c.rank) + " seed " + std::to_string(seed);
      for (CActor* v : {player_, &ally}) {
        EXPECT_TRUE(v->HasCondition(C::Purify)) << note;
        EXPECT_GE(GoodCount(*v), c.least) << note;
        EXPECT_LE(GoodCount(*v), c.most) << note;
        // Four turns each (Strong is one spell for the whole party, its turns the party's).
        for (int type = 0; type < ConditionTypeCount; ++type) {
          if (type == static_cast<int>(C::Purify) || !v->conditions_.IsActive(type)) continue;
          if (type == static_cast<int>(C::Strong)) continue;
          EXPECT_EQ(v->conditions_.GetSlot(type)->duration, PalmPureLight::kGoodTurns) << note << " type " << type;
        }
      }
      EXPECT_FALSE(far.HasCondition(C::Purify)) << note;
      EXPECT_FALSE(s.HasCondition(C::Purify)) << note;
    }
  }
  // The rare gifts come only from rank 4; a kind the target refuses never enters.
  freshFloor();
  CActor& target = cast(kFoe, eActorCategory::Enemy, 0, 5, 3);
  const auto has = [](const std::vector<int>& list, C c) {
    return std::find(list.begin(), list.end(), static_cast<int>(c)) != list.end();
  };
  EXPECT_FALSE(has(PalmPureLight::GiftCandidates(target, 3), C::Invincible));
  EXPECT_TRUE(has(PalmPureLight::GiftCandidates(target, 4), C::Invincible));
  EXPECT_TRUE(has(PalmPureLight::GiftCandidates(target, 4), C::Revival));
  for (int type : PalmPureLight::GiftCandidates(target, 4)) {
    // Both values go in as copies because the check can change what it is given. A candidate has
    // to pass and also come back as the same type; one turned into another kind would count as
    // refused.
    int checked = type;
    int turns = PalmPureLight::kGoodTurns;
    EXPECT_TRUE(target.conditions_.CheckImmunity(checked, turns) && checked == type) << type;
  }
  // Never while she is Unhinged.
  CActor& s = cast(kSorquell, eActorCategory::Enemy, 2, 4, 2);
  // Checked before Unhinged is given, so that the refusal below can be put down to that condition
  // and not to the scene.
  EXPECT_TRUE(s.GetBehaviour()->GetAttackMethod(Sorquell::kPalmIndex)->CanUse(&s));
  give(s, {C::Unhinged});
  EXPECT_FALSE(s.GetBehaviour()->GetAttackMethod(Sorquell::kPalmIndex)->CanUse(&s));
}

TEST_F(SorquellTest, HerCleansingStripsByRankAndBreaksInvincibility) {
  struct Case {
    int rank;
    int stripped;
    int32_t damage;
  };
  // The damage is a percentage that goes with the number stripped: one condition 10, two 20, three
  // 30.
  for (const Case& c : {Case{0, 1, 10}, Case{1, 2, 20}, Case{4, 3, 30}}) {
    freshFloor();
    CActor& s = cast(kSorquell, eActorCategory::Enemy, c.rank, 3, 2);
    // Three good conditions are exactly what rank 4 can strip, so the expected remainders are 2, 1
    // and 0.
    give(*player_, {C::Quick, C::Float, C::HardDrinker});
    auto& cleansing = *methodAt<CleansingEarthenImpurity>(s, Sorquell::kCleansingIndex);
    EXPECT_TRUE(cleansing.CanTarget(&s, player_));
    const int32_t hp = player_->hp_;
    use(s, Sorquell::kCleansingIndex, player_);
    EXPECT_EQ(GoodCount(*player_), 3 - c.stripped) << "rank " << c.rank;
    // The share is taken of the HP held before the blow, multiplied first and then divided with
    // the fraction dropped: at rank 0, 55 HP would give 550 / 100 = 5.
    EXPECT_EQ(hp - player_->hp_, c.damage * hp / 100) << "rank " << c.rank;
  }
  // Nothing to strip: not a target.
  freshFloor();
  CActor& plain = cast(kSorquell, eActorCategory::Enemy, 0, 3, 2);
  EXPECT_FALSE(methodAt<CleansingEarthenImpurity>(plain, Sorquell::kCleansingIndex)->CanTarget(&plain, player_));

  // An Invincible target loses it and Revival before the blow of ten times its max HP.
  CActor& s = cast(kSorquell, eActorCategory::Enemy, 0, 4, 3);
  CActor& foe = cast(kFoe, eActorCategory::Friend, 0, 5, 3, 50);
  give(foe, {C::Invincible, C::Revival, C::Quick});
  auto& cleansing = *methodAt<CleansingEarthenImpurity>(s, Sorquell::kCleansingIndex);
  // PlanStrip returns the types to take and also sets fixedDamage_, so it has to run before that
  // field is read. Rank 0 strips one condition from an ordinary target; the three planned here
  // show that Invincible and Revival come on top of that one.
  const std::vector<int> planned = cleansing.PlanStrip(s, foe);
  EXPECT_EQ(planned.size(), 3u);
  EXPECT_EQ(planned.front(), static_cast<int>(C::Invincible));
  // The foe was cast with 50 HP, and ten times that is 500.
  EXPECT_EQ(cleansing.fixedDamage_, 500);
  use(s, Sorquell::kCleansingIndex, &foe);
  EXPECT_FALSE(foe.IsAlive());
  EXPECT_FALSE(foe.HasCondition(C::Revival));
  // Ten times a huge max HP is held at the largest 32-bit value.
  foe.maxHp_ = 300'000'000;
  give(foe, {C::Invincible});
  cleansing.PlanStrip(s, foe);
  EXPECT_EQ(cleansing.fixedDamage_, INT32_MAX);
}

TEST_F(SorquellTest, HerOverflowHurtsByTheMissingHp) {
  struct Case {
    int rank;
    int32_t hp, maxHp;
    int32_t damage;  // before the battle rules; 0 for the no-effect line
  };
  // With 60 HP missing, ranks 0, 1 and 4 take 12, 18 and 39, which is 20, 30 and 65 percent. A
  // single missing point still costs 1. At 3 HP the loss is held to 2 so that one point stays,
  // while at 2 HP, as at full HP, the skill has no effect.
  const Case cases[] = {
      {1, 40, 100, 18}, {0, 40, 100, 12}, {4, 40, 100, 39}, {1, 99, 100, 1}, {1, 100, 100, 0}, {1, 2, 100, 0},
      {3, 3, 1000, 2},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& s = cast(kSorquell, eActorCategory::Enemy, c.rank, 3, 2);
    player_->maxHp_ = c.maxHp;
    player_->hp_ = c.hp;
    const std::string note = "rank " + std::to_string(c.rank) + " hp " + std::to_string(c.hp);
    // The formula is checked by itself before the skill is used, so a wrong share can be told from
    // a fault in how the damage is dealt.
    EXPECT_EQ(OverflowingImpurity::DamageFor(*player_, c.rank), c.damage) << note;
    use(s, Sorquell::kOverflowIndex, player_);
    if (c.damage == 0) {
      EXPECT_EQ(player_->hp_, c.hp) << note;
      EXPECT_EQ(lines().back(), "nothing happened") << note;
    } else {
      // The fixed formula lifts a single point to 1 or 2.
      const int32_t lost = c.hp - player_->hp_;
      EXPECT_TRUE(lost == c.damage || (c.damage == 1 && lost == 2)) << note << " lost " << lost;
      // The tightest case is 3 HP losing 2, which ends exactly on this bound.
      EXPECT_GE(player_->hp_, 1) << note;
    }
  }
}

TEST_F(SorquellTest, HerSkillsEndAliveSeenOrUnseen) {
  for (int index : {Sorquell::kPalmIndex, Sorquell::kOverflowIndex, Sorquell::kCleansingIndex}) {
    for (int rank : {1, 4}) {
      // The scene is built inside the callback so that each run gets its own actors from the same
      // seed: 8 for rank 1 and 11 for rank 4.
      const auto both = SkillRun(7 + static_cast<uint32_t>(rank), [&] {
        CActor& s = cast(kSorquell, eActorCategory::Enemy, rank, 3, 2);
        CActor& ally = cast(kFoe, eActorCategory::Enemy, 0, 4, 3);
        // One scene serves all three skills: the good conditions give the cleansing something to
        // strip, and the halved HP below gives the overflow something missing to work from.
        give(*player_, {C::Quick, C::HardDrinker, C::Activity, C::Float});
        player_->hp_ = player_->maxHp_ / 2;
        use(s, index, player_);
        return std::vector<CActor*>{player_, &s, &ally};
      });
      ExpectSeenAndUnseenAlike(both, "skill " + std::to_string(index) + " rank " + std::to_string(rank));
    }
  }
}

}  // namespace
}  // namespace orrin::test
