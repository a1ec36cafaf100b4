// The player characters' cards (the sealing kept by a partner for three
// foes, the level bonus, the midday guest's boss rolls, cut-in and light
// strikes, the owner's silent presentation, the designated card cast through
// its card item) and the god of gruel (who is healed, the amount read when
// queued, the line at full HP, the sparkle only where seen).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdvoice.h"
#include "game/attack/godofgruel.h"
#include "game/attack/playercards.h"
#include "game/dungeon/effect.h"
#include "support/card_floor.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using Lines = std::vector<std::string>;

// Cards are cast in two stages: the first fills a sequence with steps, the second plays it. A test
// that cares about the presentation looks through the sequence in between, for cut-ins, effects or
// animations, and one that cares about the outcome plays it and reads hit points and log lines.
// Changing an actor between the stages shows which values were fixed when queued. The player and
// the floor are shared by all rows of a test, so rows remove the actors they added.
class PlayerCardTest : public CardFloorTest {
 protected:
  void SetUp() override {
    CardFloorTest::SetUp();
    std::map<std::string, std::string> texts = CardTexts();
    texts["const_g_pszGodOfGruelMethodMessage_0"] = "gruel by {0}";
    texts["const_g_pszGodOfGruelMessage_0"] = "fed {0}";
    texts["const_g_pszFantasticSealingMethodMessage_0"] = "sealing by {0}";
    ASSERT_NO_FATAL_FAILURE(texts_.set(texts));
  }
  // Keeps the order of a real cast: Prepare, CanExecute, then the steps from 0.5 on. The shown
  // flag is written after CanExecute so that the test has the last word on it. Nothing happens to
  // the targets until the caller plays the sequence.
  void cast(CAttackSpellMethod& card, CActor& user, bool shown, CCommandController& sequence) {
    card.Prepare(&user, nullptr, &sequence);
    ASSERT_TRUE(card.CanExecute());
    card.shown_ = shown;
    card.ExecuteFrom(0.5f);
  }
  // For tests that need only the outcome: the sequence is played to its effect and gone on return.
  void cast(CAttackSpellMethod& card, CActor& user, bool shown) {
    CCommandController sequence;
    cast(card, user, shown, sequence);
    play(sequence);
  }
  // The actors are destroyed here, so references to them must not be used afterwards. The player
  // is never passed in.
  void clearActors(std::initializer_list<CActor*> actors) {
    for (CActor* actor : actors) objects_->Release(actor);
    objects_->DestroyReleased(nullptr);
  }
};

// The foes add up over the rounds. The one outside the room is there from the start, so counting
// it would allow the card one round too early, at two foes. The player needs no foes at all.
TEST_F(PlayerCardTest, APartnerKeepsTheSealingForThreeFoes) {
  CActor& partner = Put(C::Friend, 3, 3);
  Put(C::Enemy, 12, 3);  // out of the room: not counted
  CFantasticSealingMethod card;
  EXPECT_TRUE(card.CanUse(player_));
  EXPECT_FALSE(card.CanUse(nullptr));
  for (int foes = 1; foes <= 3; ++foes) {
    SCOPED_TRACE(foes);
    Put(C::Enemy, 3 + foes, 4);
    EXPECT_EQ(card.CanUse(&partner), foes >= 3);
  }
}

// The rows fit four tenths of the level with the fraction dropped: level 2 gives 0.8 and so 0,
// level 3 gives 1.2 and so 1, level 100 gives 40.
TEST_F(PlayerCardTest, ThePartnerBonusGrowsWithTheLevelInWholeSteps) {
  struct Case {
    int level, bonus;
  };
  for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{3, 1}, Case{100, 40}}) EXPECT_EQ(PartnerLevelBonus(c.level), c.bonus);
}

TEST_F(PlayerCardTest, TheMiddayGuestRollsHigherForABossOfRankTwoOrMore) {
  struct Case {
    int rank;
    int spread;  // high - low of the roll
  };
  // A superhard target takes a skill damage of 1, so the roll shows.
  player_->conditions_.Add(static_cast<int>(eConditionType::Superhard), 5, true);
  for (const Case& c : {Case{1, 20}, Case{2, 50}, Case{5, 50}}) {
    SCOPED_TRACE(c.rank);
    CActor& boss = Put(C::Boss, 4, 3);
    boss.rank_ = static_cast<uint8_t>(c.rank);
    CGuestStarOfMiddayMethod card;
    card.Prepare(&boss, nullptr, nullptr);
    // A fixed seed makes the run repeatable, and 600 rolls over at most 51 values are plenty to
    // meet both ends of the range.
    GameRandom::Instance().setSeed(9);
    int low = 1 << 30, high = -1;
    for (int i = 0; i < 600; ++i) {
      const int value = card.ComputeEffect(player_);
      low = std::min(low, value);
      high = std::max(high, value);
    }
    // Only the distance between the ends is compared, so a constant part of the damage doesn't
    // matter.
    EXPECT_EQ(high - low, c.spread);
    clearActors({&boss});
  }
  CActor owner;
  // Set before the card is built, because the constructor takes power and weight from its owner's
  // category. Without an owner the table's values stay.
  owner.category_ = C::Friend;
  const CGuestStarOfMiddayMethod partners(&owner);
  EXPECT_FLOAT_EQ(partners.power_, 1.25f);
  EXPECT_EQ(partners.weight_, 5);
  const CGuestStarOfMiddayMethod table;
  EXPECT_FLOAT_EQ(table.power_, 0.3f);
  EXPECT_EQ(table.weight_, 10);
}

TEST_F(PlayerCardTest, TheMiddayGuestsLightFallsOnFixedBoxesAndItsCutInOnlyForAPartner) {
  struct Box {
    int xLow, xHigh, yLow, yHigh;
  };
  // Offsets from the user, both ends included. Strikes take the boxes in turn: strike 7 uses the
  // second one, so with the user at (4,3) it lands in x 7..9 and y 3..5.
  const Box boxes[] = {{-5, -3, -2, 0}, {3, 5, 0, 2}, {2, 4, -3, -1}, {-1, 1, 0, 2}, {-6, -4, 0, 2}, {-2, 0, -1, 1}};
  struct Case {
    const char* what;
    C category;
    int cutIns;
  };
  for (const Case& c : {Case{"a partner", C::Friend, 1}, Case{"the player", C::Player, 0}}) {
    SCOPED_TRACE(c.what);
    CActor& user = c.category == C::Player ? *player_ : Put(c.category, 4, 3);
    CActor& foe = Put(C::Enemy, 12, 6);  // in no box; out of the room
    CActor& inRoom = Put(C::Enemy, 7, 5);
    CGuestStarOfMiddayMethod card;
    // Kept outside the cast so the steps can be examined before they are played.
    CCommandController sequence;
    cast(card, user, true, sequence);
    EXPECT_EQ(CountSteps(sequence, eCommandType::PlayCutIn), c.cutIns);
    std::vector<Orrin::Primitive::QzPoint> light;
    for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
      // Gives null for other kinds of step, which are then passed over.
      const auto* held = dynamic_cast<const CCmdHeldEffect*>(sequence.GetStep(i));
      if (held != nullptr && held->GetEffect()->GetEffectType() == static_cast<int>(eEffectType::Guestlaser)) {
        light.push_back(held->GetEffect()->GetPoints());
      }
    }
    // Three rounds of the six boxes.
    ASSERT_EQ(light.size(), 18u);
    for (size_t i = 0; i < light.size(); ++i) {
      const Box& box = boxes[i % 6];
      const int dx = light[i].x - user.GetPoints().x;
      const int dy = light[i].y - user.GetPoints().y;
      EXPECT_TRUE(dx >= box.xLow && dx <= box.xHigh && dy >= box.yLow && dy <= box.yHigh) << "strike " << i;
    }
    play(sequence);
    // Damage goes by room and not by where the light lands, so this foe is hurt wherever the
    // strikes fell.
    EXPECT_LT(inRoom.hp_, 100) << "every foe of the room is struck";
    EXPECT_EQ(foe.hp_, 100);
    if (&user == player_) {
      clearActors({&foe, &inRoom});
    } else {
      clearActors({&user, &foe, &inRoom});
    }
  }
}

TEST_F(PlayerCardTest, TheOwnerAsThePlayerHearsNoShoutFromThePresentation) {
  struct Case {
    const char* what;
    // A unique_ptr can't be copied, so the table is not const and the loop takes its rows by
    // reference.
    std::unique_ptr<CAttackSpellMethod> card;
    eActorType type;
    int shouts;
  };
  Case cases[] = {
      {"dragon killer, its owner", std::make_unique<CDragonKillerMethod>(), eActorType::Talvo, 0},
      {"dragon killer, another player", std::make_unique<CDragonKillerMethod>(), eActorType::Mornstel, 1},
      {"sealing, its owner", std::make_unique<CFantasticSealingMethod>(), eActorType::Talvo, 0},
      {"sealing, another player", std::make_unique<CFantasticSealingMethod>(), eActorType::Mornstel, 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    player_->actorType_ = static_cast<uint16_t>(c.type);
    CCommandController sequence;
    c.card->Prepare(player_, nullptr, &sequence);
    // Called without CanExecute or a cast, so any voice step found comes from the presentation
    // alone.
    c.card->PushCardPresentation(sequence, 0.5f);
    EXPECT_EQ(CountSteps(sequence, eCommandType::SystemVoice), c.shouts);
  }
}

TEST_F(PlayerCardTest, APartnerAnnouncesTheSealingAndCastsItOwnMotion) {
  CActor& partner = Put(C::Friend, 3, 3);
  // Exactly the three foes a partner needs before CanUse allows this card.
  std::vector<CActor*> foes = {&Put(C::Enemy, 4, 3), &Put(C::Enemy, 5, 3), &Put(C::Enemy, 6, 3)};
  CFantasticSealingMethod card;
  CCommandController sequence;
  card.Prepare(&partner, foes[0], &sequence);
  ASSERT_TRUE(card.CanUse(&partner));
  ASSERT_TRUE(card.CanExecute());
  card.shown_ = true;
  card.ExecuteFrom(0.0f);
  // Collected in queue order, so the comparison checks the order of the two motions as well as
  // their ids.
  std::vector<int> anims;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    if (const auto* anim = dynamic_cast<const CCmdPlayAnim*>(sequence.GetStep(i))) anims.push_back(anim->GetAnimation());
  }
  EXPECT_EQ(anims, (std::vector<int>{26, 27})) << "its two skill motions";
  play(sequence);
  const Lines got = lines();
  ASSERT_FALSE(got.empty());
  // The announcement must come before the lines about damage.
  EXPECT_NE(got.front().find("sealing by"), std::string::npos) << got.front();
  for (CActor* foe : foes) EXPECT_LT(foe->hp_, 100);
}

TEST_F(PlayerCardTest, ThePlayerCastsItsDesignatedCardThroughACardItem) {
  // Comes before the card item is made, which is looked up by its number.
  spellCards_.CreateSpellCardTable();
  CActor& foe = Put(C::Enemy, 4, 3);
  player_->actorType_ = static_cast<uint16_t>(eActorType::Talvo);
  std::unique_ptr<CCardImpl> designated = card(22);
  ASSERT_NE(designated, nullptr);
  use(*designated, *player_);
  EXPECT_LT(foe.hp_, 100);

  // Another character's card does nothing for this player.
  player_->actorType_ = static_cast<uint16_t>(eActorType::Mornstel);
  const int before = foe.hp_;
  // Removes the lines of the first cast, so that the refusal has to be the only one left.
  MessageLog::getInstance().Clear();
  use(*designated, *player_);
  EXPECT_EQ(foe.hp_, before);
  EXPECT_EQ(lines(), (Lines{"nothing"}));
}

// Sides are taken from the user: enemies and bosses heal each other, everyone else heals the
// player's side. A bystander who casts it therefore feeds player and partner but not itself.
TEST_F(PlayerCardTest, TheGruelHealsTheUsersSideInItsRoomButNeverBystanders) {
  struct Case {
    const char* what;
    C user;
    std::vector<bool> healed;  // player, partner, partner outside, enemy, boss, bystander
  };
  const Case cases[] = {
      {"the player", C::Player, {true, true, false, false, false, false}},
      {"a partner", C::Friend, {true, true, false, false, false, false}},
      {"an enemy", C::Enemy, {false, false, false, true, true, false}},
      {"a bystander", C::NonPlayer, {true, true, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor& partner = Put(C::Friend, 3, 3);
    CActor& outside = Put(C::Friend, 12, 3);
    CActor& enemy = Put(C::Enemy, 4, 4);
    CActor& boss = Put(C::Boss, 5, 4);
    CActor& bystander = Put(C::NonPlayer, 6, 4);
    // The order must match the healed flags, which are read by the same index.
    const std::vector<CActor*> all = {player_, &partner, &outside, &enemy, &boss, &bystander};
    // Everyone starts hurt, so 100 can only come from the heal.
    for (CActor* actor : all) actor->hp_ = 40;
    // The user is one of the actors already placed, so it counts among those healed or left out.
    CActor& user = c.user == C::Player ? *player_
                   : c.user == C::Friend ? partner
                   : c.user == C::Enemy  ? enemy
                                         : bystander;
    CGodOfGruelMethod card;
    cast(card, user, false);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->hp_ == 100, c.healed[i]) << "actor " << i;
    clearActors({&partner, &outside, &enemy, &boss, &bystander});
  }
}

TEST_F(PlayerCardTest, TheGruelLogsEvenAtFullHpAndReadsTheAmountWhenQueued) {
  {
    SCOPED_TRACE("alone at full HP");
    // Outside the player's room and on its own, so the user is the only one to be fed. At full HP
    // there is nothing to restore, yet the line still appears.
    CActor& enemy = Put(C::Enemy, 12, 3);
    CGodOfGruelMethod card;
    cast(card, enemy, false);
    EXPECT_EQ(lines(), (Lines{"gruel by " + enemy.GetLogName(), "fed " + enemy.GetLogName()}));
    clearActors({&enemy});
  }
  {
    SCOPED_TRACE("hurt after the card was queued");
    MessageLog::getInstance().Clear();
    player_->hp_ = 60;
    CGodOfGruelMethod card;
    CCommandController sequence;
    cast(card, *player_, true, sequence);
    // 40 were missing at 60 when the card was queued. Read at landing instead, the heal would be
    // 50 and end at 100, not 90.
    player_->hp_ = 50;  // before the heal lands
    play(sequence);
    EXPECT_EQ(player_->hp_, 90) << "the 40 missing when queued";
    // No line naming the card: the player's own gruel is not announced, unlike the enemy's above.
    EXPECT_EQ(lines(), (Lines{"fed " + player_->GetLogName()}));
  }
}

TEST_F(PlayerCardTest, TheGruelsSparkleShowsOnlyWhereItIsSeen) {
  // East of column 8 is unseen; the enemy there heals itself and its neighbour.
  CActor& user = Put(C::Enemy, 10, 3);
  CActor& neighbour = Put(C::Enemy, 11, 3);
  // Both lack 70, so reaching 100 shows a full heal for each, with or without a sparkle.
  user.hp_ = neighbour.hp_ = 30;
  CGodOfGruelMethod card;
  CCommandController sequence;
  cast(card, user, true, sequence);
  int sparkles = 0;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    if (sequence.GetStep(i)->GetType() == eCommandType::PlayOneShotEffect) ++sparkles;
  }
  // A third would be the neighbour's, which is left out because its cell is not seen.
  EXPECT_EQ(sparkles, 2) << "the pot's twinkle and the user's own sparkle";
  play(sequence);
  EXPECT_EQ(user.hp_, 100);
  EXPECT_EQ(neighbour.hp_, 100) << "healed though unseen";
}

}  // namespace
}  // namespace orrin::test
