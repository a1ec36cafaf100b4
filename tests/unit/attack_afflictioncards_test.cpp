// The affliction cards. Random: the mishaguchi's roll table for a partner
// (a kill spared by InvalidDeath) and for anybody else, its partner's cut-in
// and line, its player's scene; the terrible souvenir's two missing
// conditions, one when only one is missing, Blind when none is. Fixed: each
// card's conditions by caster, the float the player's earthquake cuts short,
// the earthquake scene's length, the silver bound's haste for the player's
// side and its partner's level bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "game/command/cmdeffect.h"
#include "game/actor/actorflags.h"
#include "game/attack/afflictioncards.h"
#include "game/attack/fixedafflictioncards.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/effect.h"
#include "support/card_floor.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using Lines = std::vector<std::string>;

// The five conditions the souvenir can pick from. One test uses the array as the full set a target
// may already have, another walks it to count what a foe received, so a condition added to the
// card's choice belongs here too.
constexpr eConditionType kSouvenirs[] = {eConditionType::Freeze, eConditionType::Sleep, eConditionType::Confusion, eConditionType::Blind, eConditionType::Sealed};

class AfflictionCardTest : public CardFloorTest {
 protected:
  void SetUp() override {
    CardFloorTest::SetUp();
    // The base texts are copied and extended, not replaced. The second template builds the kill
    // line that the roll test compares word for word.
    std::map<std::string, std::string> texts = CardTexts();
    texts["const_g_pszMishaguchi_0"] = "serpent by {0}";
    texts["const_g_pszAttackActionMessage_3"] = "{0} felled {1}";
    // A fatal failure while installing the texts ends SetUp here.
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  void TearDown() override {
    // Death records name the test's actors.
    TurnManager::DestroyInstance();
    // The base teardown comes last, so the turn manager and its records are gone before the floor
    // is taken down.
    CardFloorTest::TearDown();
  }
  // Returns the conditions in the order of this list, not in the order they were given. A
  // condition missing from the list goes unnoticed, so a new one has to be added here before a
  // test can expect it.
  static std::vector<eConditionType> active(const CActor& actor) {
    std::vector<eConditionType> out;
    for (eConditionType type : {eConditionType::Weaken, eConditionType::Soften, eConditionType::Slow, eConditionType::Curse, eConditionType::Freeze, eConditionType::Sleep, eConditionType::Confusion, eConditionType::Blind, eConditionType::Sealed,
                   eConditionType::Bind, eConditionType::Float}) {
      if (actor.HasCondition(type)) out.push_back(type);
    }
    return out;
  }
};

TEST_F(AfflictionCardTest, TheMishaguchiRollsAPartnersConditionOrAKillAndAnyoneElsesKillOnly) {
  struct Case {
    const char* what;
    C user;
    int roll;
    // Sets InvalidDeath on the target, which turns a partner's killing roll into a condition but
    // does not stop an enemy's.
    bool deathless;
    std::vector<eConditionType> conditions;
    bool killed;
  };
  // The rolls sit on the edges of the table: 29 still gives Weaken while 30 gives Soften, and 94
  // gives Curse while 95 kills. For other casters 94 does nothing and 95 kills.
  const Case cases[] = {
      {"a partner, roll 0", C::Friend, 0, false, {eConditionType::Weaken}, false},
      {"a partner, roll 29", C::Friend, 29, false, {eConditionType::Weaken}, false},
      {"a partner, roll 30", C::Friend, 30, false, {eConditionType::Soften}, false},
      {"a partner, roll 60", C::Friend, 60, false, {eConditionType::Slow}, false},
      {"a partner, roll 94", C::Friend, 94, false, {eConditionType::Curse}, false},
      {"a partner, roll 95", C::Friend, 95, false, {}, true},
      {"a partner, roll 99, a foe that cannot die", C::Friend, 99, true, {eConditionType::Curse}, false},
      {"an enemy, roll 94", C::Enemy, 94, false, {}, false},
      {"an enemy, roll 95, a foe that cannot die", C::Enemy, 95, true, {}, true},
      {"a boss, roll 99", C::Boss, 99, false, {}, true},
  };
  for (bool animated : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (animated ? ", shown" : ", unseen"));
      MessageLog::getInstance().Clear();
      CActor& user = Put(c.user, 3, 3);
      // The target stands on the side opposing the caster, so an enemy or a boss aims at a friend.
      // Its 500 hit points make a drop to zero stand for the kill.
      CActor& target = Put(c.user == C::Friend ? C::Enemy : C::Friend, 4, 4, 500);
      if (c.deathless) target.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidDeath);
      CMishaguchiMethod card;
      CCommandController sequence;
      card.Prepare(&user, nullptr, &sequence);
      const int roll = c.roll;
      // The predicate accepts a draw by its remainder, so for roll 94 a draw of 1294 would do.
      // Seeding comes directly before ApplyToTarget, so nothing done during placement or Prepare
      // can use up the chosen draw.
      SeedGameDraws({[roll](uint32_t d) { return static_cast<int>(d % 100) == roll; }});
      card.ApplyToTarget(sequence, &target, 0.5f, animated, false);
      play(sequence);
      EXPECT_EQ(active(target), c.conditions);
      // Both sides are booleans, so a row that expects no kill fails if the target dies, just as a
      // kill row fails if it lives.
      EXPECT_EQ(target.hp_ == 0, c.killed) << target.hp_;
      // On a kill the log must hold this one line and nothing else, which is why it is cleared at
      // the start of each case.
      EXPECT_EQ(lines() == (Lines{user.GetLogName() + " felled " + target.GetLogName()}), c.killed);
      // Every case puts its actors on the same two tiles, so they have to be removed before the
      // next one.
      clearActors({&user, &target});
    }
  }
}

TEST_F(AfflictionCardTest, OnlyAPartnersMishaguchiShowsTheCutInAndItsLine) {
  for (C category : {C::Friend, C::Enemy}) {
    SCOPED_TRACE(static_cast<int>(category));
    CActor& user = Put(category, 3, 3);
    CMishaguchiMethod card;
    CCommandController sequence;
    card.Prepare(&user, nullptr, &sequence);
    card.MakePresentationDraws(false);
    // The steps are only counted by type and the sequence is never played.
    card.PushIntro(sequence, 0.5f);
    int cutIns = 0;
    // Inside this loop the counter hides the fixture's lines() function.
    int lines = 0;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      cutIns += sequence.GetStep(i)->GetType() == eCommandType::PlayCutIn ? 1 : 0;
      lines += sequence.GetStep(i)->GetType() == eCommandType::LogMessage ? 1 : 0;
    }
    EXPECT_EQ(cutIns, category == C::Friend ? 1 : 0);
    EXPECT_EQ(lines, category == C::Friend ? 1 : 0);
    clearActors({&user});
  }
}

TEST_F(AfflictionCardTest, ThePlayersMishaguchiPlaysItsOwnSceneOfSerpentsAndSlashes) {
  CMishaguchiMethod card;
  CCommandController sequence;
  card.Prepare(player_, nullptr, &sequence);
  card.MakePresentationDraws(false);
  // The return value is the time at which the scene ends: the start of 0.5 plus the scene length.
  EXPECT_FLOAT_EQ(card.PushCardPresentation(sequence, 0.5f), 0.5f + CMishaguchiMethod::kPlayerSceneLength);
  int slashes = 0;
  int serpents = 0;
  // The effects are already in the object list once the presentation is pushed, so they are
  // counted before the sequence is played.
  for (IGameObj* obj : objects_->GetList(eGameObjType::Effector)) {
    const int type = static_cast<const CEffect*>(obj)->GetEffectType();
    slashes += type == static_cast<int>(eEffectType::Keroslash) ? 1 : 0;
    serpents += type == static_cast<int>(eEffectType::misya_Hebi) ? 1 : 0;
  }
  EXPECT_GE(slashes, 15);
  EXPECT_LE(slashes, 25);
  EXPECT_EQ(serpents, 2);
  play(sequence);
}

TEST_F(AfflictionCardTest, TheSouvenirPicksTwoMissingConditionsOrTheOnlyOneOrBlind) {
  using Pick = CTerribleSouvenirMethod::Pick;
  using Had = std::set<eConditionType>;
  // Expected length for each condition. The lookup uses at(), which throws for a condition outside
  // these five, so a stray pick fails the test as well.
  const std::map<eConditionType, int16_t> turns = {{eConditionType::Freeze, 16}, {eConditionType::Sleep, 4},
                                                   {eConditionType::Confusion, 11}, {eConditionType::Blind, 8},
                                                   {eConditionType::Sealed, 101}};
  struct Case {
    const char* what;
    Had had;
    // Left empty, it means two picks that vary with the seed; otherwise it holds the single forced
    // pick. With all but Sealed present that is Sealed, and with all five present it is Blind,
    // although the target already has it.
    std::vector<eConditionType> only;  // the picks when they are fixed
  };
  const Case cases[] = {
      {"none of the five", {}, {}},
      {"one of them", {eConditionType::Sleep}, {}},
      {"all but one", {eConditionType::Freeze, eConditionType::Sleep, eConditionType::Confusion, eConditionType::Blind},
       {eConditionType::Sealed}},
      {"all five", Had(std::begin(kSouvenirs), std::end(kSouvenirs)), {eConditionType::Blind}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Twenty seeds are tried because one lucky draw could hide a repeated pick or a condition the
    // target already had.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      GameRandom::Instance().setSeed(seed);
      // The picker only asks a predicate what the target has, so a plain set stands in for an
      // actor.
      const std::vector<Pick> picks =
          CTerribleSouvenirMethod::PickSouvenirs([&c](eConditionType type) { return c.had.count(type) != 0; });
      for (const Pick& pick : picks) EXPECT_EQ(pick.turns, turns.at(pick.condition));
      if (!c.only.empty()) {
        ASSERT_EQ(picks.size(), 1u);
        EXPECT_EQ(picks[0].condition, c.only[0]);
        continue;
      }
      ASSERT_EQ(picks.size(), 2u);
      EXPECT_NE(picks[0].condition, picks[1].condition);
      for (const Pick& pick : picks) EXPECT_EQ(c.had.count(pick.condition), 0u) << "one it lacks";
    }
  }
}

TEST_F(AfflictionCardTest, TheSouvenirDealsNoDamageAndReachesEveryFoe) {
  std::vector<CActor*> foes = {&Put(C::Enemy, 4, 3, 500), &Put(C::Enemy, 5, 4, 500)};
  CTerribleSouvenirMethod card;
  CCommandController sequence;
  card.Prepare(player_, nullptr, &sequence);
  ASSERT_TRUE(card.CanExecute());
  card.shown_ = true;
  card.ExecuteFrom(0.5f);
  play(sequence);
  for (CActor* foe : foes) {
    EXPECT_EQ(foe->hp_, 500);
    size_t count = 0;
    for (eConditionType type : kSouvenirs) count += foe->HasCondition(type) ? 1 : 0;
    // No seed is fixed here, so the test asks for at least one of the five on each foe and leaves
    // open which.
    EXPECT_GE(count, 1u);
  }
  clearActors(foes);
}

TEST_F(AfflictionCardTest, EachFixedAfflictionCardGivesItsConditionsByCaster) {
  struct Case {
    const char* what;
    int entry;
    C user;
    // Gives the target Float before the cast. Float is then expected beside Bind, since the list
    // names everything active afterwards and not just what the card added.
    bool floating;
    std::vector<eConditionType> conditions;
  };
  const Case cases[] = {
      {"the thunder", 27, C::Player, false, {eConditionType::Slow, eConditionType::Freeze, eConditionType::Bind}},
      {"the earthquake", 3, C::Enemy, false, {eConditionType::Bind}},
      {"the player's earthquake, no float", 37, C::Player, false, {eConditionType::Bind}},
      {"the player's earthquake on a floater", 37, C::Player, true, {eConditionType::Bind, eConditionType::Float}},
      {"the silver bound of the player", 20, C::Player, false, {eConditionType::Freeze}},
      {"the silver bound of a partner", 20, C::Friend, false, {eConditionType::Slow}},
      {"the silver bound of an enemy", 20, C::Enemy, false, {}},
  };
  for (bool animated : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (animated ? ", shown" : ", unseen"));
      // Both arms are lvalues, so this binds to the actor itself without a copy, and the address
      // comparison during cleanup relies on that.
      CActor& user = c.user == C::Player ? *player_ : Put(c.user, 3, 3);
      CActor& target = Put(c.user == C::Enemy ? C::Friend : C::Enemy, 4, 4, 500);
      if (c.floating) target.conditions_.Add(static_cast<int>(eConditionType::Float), 20, true);
      std::unique_ptr<CAttackSpellMethod> card = FindSpellCardMaker(c.entry)();
      CCommandController sequence;
      card->Prepare(&user, nullptr, &sequence);
      card->ApplyToTarget(sequence, &target, 0.5f, animated, false);
      play(sequence);
      std::vector<eConditionType> got = active(target);
      std::vector<eConditionType> want = c.conditions;
      // Sorting both lists makes the comparison independent of the order in which a row or
      // active() names the conditions.
      std::sort(got.begin(), got.end());
      std::sort(want.begin(), want.end());
      EXPECT_EQ(got, want);
      // The player belongs to the fixture and serves the later cases, so only actors placed by
      // this case are removed.
      if (&user == player_) {
        clearActors({&target});
      } else {
        clearActors({&user, &target});
      }
    }
  }
}

TEST_F(AfflictionCardTest, TheEarthquakeSceneLastsItsFixedTimePlusTheTriggersPlay) {
  for (int entry : {3, 37}) {
    SCOPED_TRACE(entry);
    std::unique_ptr<CAttackSpellMethod> card = FindSpellCardMaker(entry)();
    CCommandController sequence;
    card->Prepare(player_, nullptr, &sequence);
    // The trigger's duration is asked of CEffect, so retiming that effect does not break the test,
    // while the 0.8 is fixed. Both entries must give the same length.
    EXPECT_FLOAT_EQ(card->PushCardPresentation(sequence, 0.5f),
                    0.5f + 0.8f + CEffect::GetDuration(static_cast<int>(eEffectType::Earthquake_Trigger)));
  }
}

TEST_F(AfflictionCardTest, ThePlayersSilverBoundHastensItsSideInReachWhateverItHits) {
  CActor& near = Put(C::Friend, 3, 3);
  CActor& far = Put(C::Friend, 12, 3);  // out of the room
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "unseen");
    // Without this reset, haste left from the shown pass would let the unseen pass succeed by
    // itself.
    for (CActor* actor : {player_, &near, &far}) actor->conditions_.Remove(static_cast<int>(eConditionType::Quick2));
    CSilverBoundMethod card;
    CCommandController sequence;
    card.Prepare(player_, nullptr, &sequence);
    ASSERT_TRUE(card.CanExecute());
    // Setting the flag by hand decides which pass runs.
    card.shown_ = shown;
    card.ExecuteFrom(0.5f);
    play(sequence);
    EXPECT_TRUE(player_->HasCondition(eConditionType::Quick2));
    EXPECT_TRUE(near.HasCondition(eConditionType::Quick2));
    EXPECT_FALSE(far.HasCondition(eConditionType::Quick2));
  }
  // An enemy's cast hastens nobody.
  CActor& enemy = Put(C::Enemy, 5, 5);
  CSilverBoundMethod card;
  CCommandController sequence;
  card.Prepare(&enemy, nullptr, &sequence);
  card.OnCast(sequence, 0.5f, false, false);
  // Only the caster is checked, because the player and the near friend still carry haste from the
  // last pass.
  EXPECT_FALSE(enemy.HasCondition(eConditionType::Quick2));
  clearActors({&near, &far, &enemy});
}

TEST_F(AfflictionCardTest, APartnersSilverBoundGrowsWithItsLevel) {
  CActor& partner = Put(C::Friend, 3, 3);
  CActor& foe = Put(C::Enemy, 4, 4, 500);
  CSilverBoundMethod card;
  card.Prepare(&partner, nullptr, nullptr);
  struct Case {
    int level, bonus;
  };
  for (const Case& c : {Case{1, 0}, Case{25, 10}}) {
    // The level changes after Prepare on the same card, so the bonus has to follow the partner's
    // current level.
    partner.level_ = c.level;
    // Subtracting the plain skill damage leaves only the bonus, whatever the two actors' other
    // values are: 0 at level 1 and 10 at level 25.
    EXPECT_EQ(card.ComputeEffect(&foe) - spellcard::SkillDamage(card, &foe), c.bonus) << "level " << c.level;
  }
  clearActors({&partner, &foe});
}

}  // namespace
}  // namespace orrin::test
