// The cards with their own strike sequence: the spirit orbs' ten hits with a
// total line per damaged target and an average only over two damaged
// targets; the inferno's average from one damaged target on, its silent
// enemy caster and its announcement; the four fairies' roll, the sleep that
// kills the fairies' own kind, and the landforms that never burn an ally.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/command/cmdobject.h"
#include "game/command/cmdpresent.h"
#include "game/command/cmdvoice.h"
#include "game/actor/actorflags.h"
#include "game/attack/strikesequencecards.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/effect.h"
#include "game/dungeon/landform.h"
#include "game/dictionaries/landformtable.h"
#include "support/card_floor.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using Lines = std::vector<std::string>;

class StrikeSequenceCardTest : public CardFloorTest {
 protected:
  // The base SetUp runs first. The map starts from CardTexts() and adds the lines these cards
  // write, so the tests can find them by plain words. ASSERT_NO_FATAL_FAILURE ends SetUp at once
  // if setting the texts fails fatally.
  void SetUp() override {
    CardFloorTest::SetUp();
    std::map<std::string, std::string> texts = CardTexts();
    // The orb test searches for the attacker's name followed by " total", so changing this wording
    // means changing that search as well.
    texts["const_g_pszAttackActionMessage_1"] = "{0} total {1} {2}";
    texts["const_g_pszInfernoReformationMessage_0"] = "inferno by {0}";
    // The keys run from 1 to 4, while the fairy enum is walked from 0 in the roll test.
    for (int fairy = 1; fairy <= 4; ++fairy) {
      texts["const_g_pszFourFairiesMessage_" + std::to_string(fairy)] = "fairy " + std::to_string(fairy);
    }
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
};

// The three cases leave 1, 1 and 3 damaged foes, and only the last may log an average. Each case
// runs shown and unseen, since the log and the damage must not depend on whether the cast is
// visible.
TEST_F(StrikeSequenceCardTest, TheOrbsStrikeTenTimesWithATotalPerTargetAndAnAverageOverTwoDamaged) {
  struct Case {
    const char* what;
    int foes;
    // The untouchable foes are the first ones placed, so the damaged foes start at this index in
    // the list.
    int untouchable;  // how many of them take no damage
    bool average;
  };
  const Case cases[] = {
      {"one foe", 1, 0, false},
      {"two foes, one untouchable", 2, 1, false},
      {"three foes", 3, 0, true},
  };
  for (bool shown : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (shown ? ", shown" : ", unseen"));
      MessageLog::getInstance().Clear();
      std::vector<CActor*> foes;
      for (int i = 0; i < c.foes; ++i) {
        // The foes stand side by side from column 3 in row 3, each with 2000 hit points, so lost
        // health is 2000 minus what is left.
        foes.push_back(&Put(C::Enemy, 3 + i, 3, 2000));
        if (i < c.untouchable) untouchable(*foes.back());
      }
      CDivineSpiritOrbsMethod card;
      castAndPlay(card, *player_, shown);
      const Lines got = lines();
      // The "~" prefix is expected as soon as more than one foe stands there, damaged or not: the
      // case of two foes with one untouchable looks for it too, although only one total is logged.
      const std::vector<int> totals = LineAmounts(got, std::string(c.foes > 1 ? "~" : "") + player_->GetLogName() + " total");
      // This has to be an ASSERT, because the loop below uses the number of totals to index the
      // foes.
      ASSERT_EQ(totals.size(), static_cast<size_t>(c.foes - c.untouchable));
      for (size_t i = 0; i < totals.size(); ++i) {
        // Totals come in the order of the damaged foes. With one untouchable foe out of two,
        // totals[0] is compared with foes[1].
        CActor& foe = *foes[static_cast<size_t>(c.untouchable) + i];
        EXPECT_EQ(totals[i], 2000 - foe.hp_) << "the total is what the foe lost";
      }
      EXPECT_EQ(LineAmounts(got, "average").size(), c.average ? 1u : 0u);
      for (int i = 0; i < c.untouchable; ++i) EXPECT_EQ(foes[static_cast<size_t>(i)]->hp_, 2000);
      // The next case puts its foes on the same cells, so these have to go first.
      clearActors(foes);
    }
  }
}

// Here the steps are inspected before they are played: castInto fills the sequence, the delays are
// read from it, and only then does it run.
TEST_F(StrikeSequenceCardTest, TheOrbsHitFlashesFallTenthsApartOnEveryTargetAlike) {
  std::vector<CActor*> foes = {&Put(C::Enemy, 3, 3, 2000), &Put(C::Enemy, 4, 4, 2000)};
  CDivineSpiritOrbsMethod card;
  CCommandController sequence;
  castInto(card, *player_, true, sequence);
  // Each hit's flash comes with its hit sound.
  std::vector<float> flashes;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    // The sequence mixes several kinds of step; the cast gives null for those that play no sound,
    // and they are skipped.
    const auto* sound = dynamic_cast<const CCmdPlaySE*>(sequence.GetStep(i));
    if (sound != nullptr && sound->GetId() == 236) flashes.push_back(sound->GetDelay());
  }
  // Ten hits on two targets make 20 flashes. The first ten entries belong to one target and the
  // next ten to the other, which the index 10 + hit below relies on.
  ASSERT_EQ(flashes.size(), 20u);
  for (size_t hit = 0; hit < 10; ++hit) {
    // Hit 3 is due 0.3 after the first and hit 9 is due 0.9 after it. The tolerance absorbs the
    // rounding of float delays.
    EXPECT_NEAR(flashes[hit] - flashes[0], 0.1f * static_cast<float>(hit), 1e-4f);
    EXPECT_FLOAT_EQ(flashes[10 + hit], flashes[hit]) << "the second target's hit " << hit;
  }
  play(sequence);
}

// The second case separates this card from the orbs: two foes with one damaged give an average
// here and none there. A lone foe gives none, although it is damaged.
TEST_F(StrikeSequenceCardTest, TheInfernoAveragesFromOneDamagedTargetOnButNotForOneTarget) {
  struct Case {
    const char* what;
    int foes, untouchable;
    bool average;
  };
  const Case cases[] = {{"one foe", 1, 0, false}, {"two foes, one untouchable", 2, 1, true}, {"two foes", 2, 0, true}};
  for (bool shown : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (shown ? ", shown" : ", unseen"));
      MessageLog::getInstance().Clear();
      std::vector<CActor*> foes;
      for (int i = 0; i < c.foes; ++i) {
        foes.push_back(&Put(C::Enemy, 3 + i, 3, 2000));
        if (i < c.untouchable) untouchable(*foes.back());
      }
      CInfernoReformationMethod card;
      castAndPlay(card, *player_, shown);
      EXPECT_EQ(LineAmounts(lines(), "average").size(), c.average ? 1u : 0u);
      // The last foe is never an untouchable one, because those come first and are fewer than the
      // foes.
      EXPECT_LT(foes.back()->hp_, 2000);
      clearActors(foes);
    }
  }
}

// Two things decide the outcome: the caster's side and whether its type is the card's owner,
// Kelvane. The two partner cases differ in type alone, which isolates the shout.
TEST_F(StrikeSequenceCardTest, TheInfernosCasterDecidesItsLineShoutAndFlare) {
  struct Case {
    const char* what;
    C category;
    eActorType type;
    bool announced;
    int shouts;  // spell shouts (its owner speaks its own line instead)
    bool flare;  // the cast flare before the set
  };
  const Case cases[] = {
      {"the player", C::Player, eActorType::Mornstel, false, 1, false},
      {"an enemy", C::Enemy, eActorType::Kelvane, true, 0, true},
      {"its owner as a partner", C::Friend, eActorType::Kelvane, true, 0, false},
      {"another partner", C::Friend, eActorType::Mornstel, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageLog::getInstance().Clear();
    // The player already exists in the fixture and is used as it stands; other casters are placed
    // for the case and removed after it.
    CActor& user = c.category == C::Player ? *player_ : Put(c.category, 4, 4);
    user.actorType_ = static_cast<uint16_t>(c.type);
    // The target must be on the opposite side, so an enemy caster gets a Friend to strike.
    CActor& foe = Put(c.category == C::Enemy ? C::Friend : C::Enemy, 3, 3, 2000);
    CInfernoReformationMethod card;
    CCommandController sequence;
    castInto(card, user, true, sequence);
    // The struck foe contributes one voice step of its own, hence the subtraction. A total of 2
    // therefore means one shout, and a total of 1 means a silent caster.
    EXPECT_EQ(CountSteps(sequence, eCommandType::SystemVoice) - 1, c.shouts) << "besides the struck foe's hurt voice";
    EXPECT_EQ(CountSteps(sequence, eCommandType::PlayOneShotEffect) - 1, c.flare ? 1 : 0) << "besides the hit flash";
    play(sequence);
    const Lines got = lines();
    // The announcement must be the first line of the log. An empty log counts as not announced.
    EXPECT_EQ(!got.empty() && got.front() == "inferno by " + user.GetLogName(), c.announced);
    EXPECT_LT(foe.hp_, 2000);
    // The fixture's player must stay for the cases that follow, so only the foe is cleared when
    // the player was the caster.
    if (&user == player_) clearActors({&foe});
    else clearActors({&user, &foe});
  }
}

TEST_F(StrikeSequenceCardTest, AtLeastOneFairyComesAndAllFourCanComeTogether) {
  CFourFairiesMethod card;
  bool allFour = false;
  // With a chance of 25 in 100 for each fairy, all four come about once in 256 rolls, so roughly
  // 15 times in 4000 seeds. No fairy comes in about a third of the rolls, so the fallback draw is
  // exercised often as well.
  for (uint32_t seed = 1; seed <= 4000; ++seed) {
    GameRandom::Instance().setSeed(seed);
    card.RollFairies();
    int came = 0;
    for (int fairy = 0; fairy < CFourFairiesMethod::kFairyCount; ++fairy) {
      came += card.Came(static_cast<CFourFairiesMethod::Fairy>(fairy)) ? 1 : 0;
    }
    ASSERT_GE(came, 1) << "seed " << seed;
    allFour = allFour || came == 4;
  }
  EXPECT_TRUE(allFour);
  // No fairy of the four draws: the fifth picks one by its two lowest bits.
  const auto missed = [](uint32_t d) { return d % 100 >= 25; };
  // The conditions apply to the draws in order: four misses, then a fifth draw whose two lowest
  // bits are 2, such as 6. Index 2 is the Gardener.
  SeedGameDraws({missed, missed, missed, missed, [](uint32_t d) { return (d & 3u) == 2u; }});
  card.RollFairies();
  EXPECT_TRUE(card.Came(CFourFairiesMethod::Gardener));
  EXPECT_FALSE(card.Came(CFourFairiesMethod::Sleeper));
}

// Sleep lands in all four cases, even on the foe it kills. Only the type and the flag against
// dying decide whether the foe's health drops to 0.
TEST_F(StrikeSequenceCardTest, TheSleepFairyKillsTheFairiesOwnKindUnlessItCannotDie) {
  struct Case {
    const char* what;
    eActorType type;
    bool deathless;
    bool dies;
  };
  const Case cases[] = {
      {"a fairy-kind foe", eActorType::Frelka, false, true},
      {"the other fairy kind", eActorType::Mivrosa, false, true},
      {"a fairy-kind foe that cannot die", eActorType::Frelka, true, false},
      {"another foe", eActorType::Mornstel, false, false},
  };
  const auto came = [](uint32_t d) { return d % 100 < 25; };
  const auto missed = [](uint32_t d) { return d % 100 >= 25; };
  for (bool shown : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (shown ? ", shown" : ", unseen"));
      CActor& foe = Put(C::Enemy, 3, 3, 2000);
      foe.actorType_ = static_cast<uint16_t>(c.type);
      if (c.deathless) foe.stableFlags_ |= 1u << static_cast<int>(eStableState::InvalidDeath);
      CFourFairiesMethod card;
      // Only the first draw succeeds, which brings the sleep fairy alone. The other three must
      // miss, or their effects could change the foe's health too.
      SeedGameDraws({came, missed, missed, missed});
      castAndPlay(card, *player_, shown);
      EXPECT_TRUE(foe.HasCondition(eConditionType::Sleep));
      EXPECT_EQ(foe.hp_ == 0, c.dies) << foe.hp_;
      // The turn's death list goes with the foe.
      TurnManager::DestroyInstance();
      // The old instance has just been destroyed, so the fixture's pointer has to be fetched
      // again.
      turns_ = TurnManager::getInstance();
      clearActors({&foe});
    }
  }
}

// Thirteen allies fill the two rows except for column 2, row 2, so fires that ignored occupants
// would soon land on one.
TEST_F(StrikeSequenceCardTest, TheGardenFairysFiresNeverLandOnAnAlly) {
  FreshFloorPopulation(true);
  // Allies on every cell of the room's two top rows and a foe in its corner.
  std::vector<CActor*> actors;
  for (int col = 1; col <= 7; ++col) {
    for (int row = 1; row <= 2; ++row) {
      if (col != 2 || row != 2) actors.push_back(&Put(C::Friend, col, row));
    }
  }
  CActor& foe = Put(C::Enemy, 7, 5, 2000);
  actors.push_back(&foe);
  const auto came = [](uint32_t d) { return d % 100 < 25; };
  const auto missed = [](uint32_t d) { return d % 100 >= 25; };
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "unseen");
    // Fires left from the first pass would be counted again in the second, so they are released
    // and destroyed before the cast.
    for (IGameObj* landform : objects_->GetList(eGameObjType::Landform)) objects_->Release(landform);
    objects_->DestroyReleased(nullptr);
    CFourFairiesMethod card;
    // Only the third draw succeeds, so the Gardener comes alone.
    SeedGameDraws({missed, missed, came, missed});
    castAndPlay(card, *player_, shown);
    int fires = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Landform)) {
      const auto* landform = static_cast<const CLandform*>(obj);
      // A released landform may still be in the list, and other kinds of landform do not count.
      if (obj->IsReleased() || landform->GetLandformType() != static_cast<int>(eLandformType::Fire)) continue;
      const CCell* cell = map_.GetCellAt(obj->GetPoints());
      ASSERT_NE(cell, nullptr);
      const CActor* occupant = AsActor(cell->GetObj(eGameObjType::Actor));
      EXPECT_TRUE(occupant == nullptr || !occupant->IsAllyOf(*player_)) << "a fire on an ally's cell";
      ++fires;
    }
    // Without this check the test would pass if no fire had appeared at all.
    EXPECT_GT(fires, 0);
  }
  clearActors(actors);
}

}  // namespace
}  // namespace orrin::test
