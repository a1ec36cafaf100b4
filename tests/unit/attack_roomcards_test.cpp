// The room-wide strike cards: their entries and skill ids, the damage roll
// with both bounds, the owner pose only for the owner type as the player,
// the presentation's end, and the timing of screen sets the archive lacks or
// that repeat (every card's shown and unseen forms ending alike is in
// skill_seen_unseen_test.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/command/cmdeffect.h"
#include "game/command/cmdobject.h"
#include "game/command/cmdvoice.h"
#include "game/attack/roomstrikecards.h"
#include "game/attack/spellcardsteps.h"
#include "game/dungeon/camera.h"
#include "game/dungeon/effect.h"
#include "support/card_floor.h"
#include "support/log_capture.h"

namespace orrin::test {
namespace {

using C = eActorCategory;
using Anims = std::vector<std::pair<int, float>>;

// What a presentation queued for its user: animations with their delays and
// the spell shouts' delays.
struct Pose {
  // Pairs of animation number and delay, kept in the order the steps were queued. The tests
  // compare them index by index, so the order counts as much as the numbers.
  Anims anims;
  std::vector<float> shouts;
  int visibility = 0;  // visibility steps
};
// Reads the steps without starting the sequence, so the delays are the ones stored in the steps
// and no clock is involved. Steps of other kinds are passed over, which lets a card queue effects
// or sounds without changing its pose.
Pose PoseOf(const CCommandController& sequence) {
  Pose pose;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    const ICommand* step = sequence.GetStep(i);
    if (const auto* anim = dynamic_cast<const CCmdPlayAnim*>(step)) pose.anims.emplace_back(anim->GetAnimation(), anim->GetDelay());
    if (const auto* voice = dynamic_cast<const CCmdSystemVoice*>(step)) pose.shouts.push_back(voice->GetDelay());
    if (step->GetType() == eCommandType::SetVisibility) ++pose.visibility;
  }
  return pose;
}

class RoomCardTest : public CardFloorTest {
 protected:
  // The presentation from 0.5 s on for the user; answers its end.
  float present(CAttackSpellMethod& card, CActor& user, CCommandController& sequence) {
    // There is no target: these cards are prepared with the user alone. The answer of CanExecute
    // is dropped, so the presentation is pushed whatever it says.
    card.Prepare(&user, nullptr, &sequence);
    card.CanExecute();
    // The returned end counts from the sequence's zero and includes the start: a card whose sets
    // play for 0 s and that adds nothing of its own answers 0.5.
    return card.PushCardPresentation(sequence, 0.5f);
  }
};

TEST_F(RoomCardTest, EachCardKeepsItsEntryAndSkillId) {
  struct Case {
    int entry;
    int16_t skill;
  };
  // Entries 7 and 43 share the skill id 1, so a skill id does not tell which card it is; the entry
  // does.
  const Case cases[] = {{7, 1}, {12, 277}, {13, 280}, {14, 294}, {18, 336}, {24, 256}, {38, 380}, {42, 387}, {43, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const SpellCardMaker make = FindSpellCardMaker(c.entry);
    // Fatal, because the maker is called on the next line and a null one could not be.
    ASSERT_NE(make, nullptr);
    std::unique_ptr<CAttackSpellMethod> card = make();
    EXPECT_EQ(card->GetSkillId(), c.skill);
    // The entry is used directly as the index into the rows: entry 12 is compared with row 12.
    // Moving a row therefore changes which card it describes.
    const SpellCardRow& row = SpellCardRows()[static_cast<size_t>(c.entry)];
    // These values are compared with the table and not with literals, so rebalancing a row needs
    // no change here, but a card that stops taking its row's values fails.
    EXPECT_EQ(card->reachShape_, row.reachShape);
    EXPECT_EQ(card->range_, row.range);
    EXPECT_EQ(card->sightRange_, row.sightRange);
    EXPECT_FLOAT_EQ(card->power_, row.power);
    EXPECT_EQ(card->weight_, row.weight);
    // The last three values are the same for all nine cards and are not read from the row.
    EXPECT_EQ(card->attackKind_, 4);
    EXPECT_EQ(card->damageFormula_, 2);
    EXPECT_EQ(card->hitDelay_, 0.0f);
  }
}

TEST_F(RoomCardTest, TheRollIncludesBothBounds) {
  // A superhard target takes a skill damage of 1, so the draws show.
  CActor& user = Put(C::Enemy, 4, 3);
  player_->conditions_.Add(static_cast<int>(eConditionType::Superhard), 5, true);
  CDesignatedAllMethod card;
  // No sequence is given: ComputeEffect is called directly below, so nothing is queued or played.
  card.Prepare(&user, nullptr, nullptr);
  // A fixed seed makes the 400 draws the same in every run, so the result cannot depend on chance.
  GameRandom::Instance().setSeed(5);
  std::set<int> seen;
  // The set drops duplicates and is compared whole, so a bound that is never drawn fails just as a
  // value beyond the bounds does. The lowest draw gives 5 + 1 = 6, the highest 10 + 1 = 11.
  for (int i = 0; i < 400; ++i) seen.insert(card.ComputeEffect(player_));
  EXPECT_EQ(seen, (std::set<int>{6, 7, 8, 9, 10, 11})) << "the values 5 to 10 and the skill damage of 1";
}

TEST_F(RoomCardTest, OnlyTheOwnerTypeAsThePlayerCastsInItsOwnPose) {
  struct Case {
    const char* what;
    std::unique_ptr<CAttackSpellMethod> card;
    C category;
    eActorType type;
    Anims anims;
    std::vector<float> shouts;
  };
  const eActorType other = eActorType::Mornstel;
  // The player starts as the plain fighter, with the shared table alone.
  player_->SetActorType(ActorTypeOf(other), true);
  // Read from the player's table once, before the loop. Animation 46 is expected to start when
  // animation 45 has run out, so its delay is this duration and not a literal.
  const float brandish = player_->GetAnimDuration(45);  // the chant follows it
  Case cases[] = {
      {"chewing, its owner", std::make_unique<CChewingSatisfactionMethod>(), C::Player, eActorType::Festrel,
       {{52, 0.0f}, {53, 0.0f}}, {}},
      {"chewing, another player", std::make_unique<CChewingSatisfactionMethod>(), C::Player, other, {}, {0.5f}},
      {"chewing, an enemy of the owner type", std::make_unique<CChewingSatisfactionMethod>(), C::Enemy,
       eActorType::Festrel, {}, {0.5f}},
      {"Canaan, the same owner", std::make_unique<CExpelleesCanaanMethod>(), C::Player, eActorType::Festrel,
       {{45, 0.0f}, {46, brandish}}, {0.0f}},
      {"Canaan, a partner", std::make_unique<CExpelleesCanaanMethod>(), C::Friend, eActorType::Festrel, {}, {0.5f}},
      {"Fafrotskies, its owner: silent", std::make_unique<CFafrotskiesMethod>(), C::Player, eActorType::Lormi, {}, {}},
      {"Fafrotskies, another player", std::make_unique<CFafrotskiesMethod>(), C::Player, other, {}, {0.5f}},
      {"Fafrotskies, a partner: silent", std::make_unique<CFafrotskiesMethod>(), C::Friend, other, {}, {}},
      {"forbidden games, its owner", std::make_unique<CForbiddenGamesMethod>(), C::Player, eActorType::Tirnessa,
       {{45, 0.0f}, {46, brandish}}, {0.0f}},
      {"forbidden games, an enemy", std::make_unique<CForbiddenGamesMethod>(), C::Enemy, eActorType::Tirnessa, {}, {0.0f}},
      {"abyss nova, its owner", std::make_unique<CAbyssNovaMethod>(), C::Player, eActorType::Bramvelle,
       {{56, 0.8f}, {57, 1.1333333f}, {58, 1.6666667f}, {59, 1.7333333f}}, {}},
      {"abyss nova, another", std::make_unique<CAbyssNovaMethod>(), C::Friend, eActorType::Bramvelle, {}, {0.0f}},
      {"all-weather fairy, its owner", std::make_unique<CAllWeatherFairyMethod>(), C::Player, eActorType::PlayerMorlevan,
       {{52, 0.5f}, {53, 0.5f}, {57, 2.5333333f}}, {0.0f}},
      {"designated: nobody's", std::make_unique<CDesignatedAllMethod>(), C::Player, other, {}, {}},
      {"waterfall: nobody's", std::make_unique<CGreatWaterfallMethod>(), C::Player, other, {}, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Player cases reuse the fixture's player; the others put a new actor on (4, 4), which has to
    // be gone before the next case puts its own there.
    CActor& user = c.category == C::Player ? *player_ : Put(c.category, 4, 4);
    // Only the type field is written here, without SetActorType, so the player's animations stay
    // those set before the loop and the duration read there still holds.
    user.actorType_ = static_cast<uint16_t>(c.type);
    CCommandController sequence;
    present(*c.card, user, sequence);
    const Pose pose = PoseOf(sequence);
    // The sizes are checked fatally first, because the loop below indexes both lists with the
    // expected count.
    ASSERT_EQ(pose.anims.size(), c.anims.size());
    for (size_t i = 0; i < c.anims.size(); ++i) {
      EXPECT_EQ(pose.anims[i].first, c.anims[i].first);
      EXPECT_FLOAT_EQ(pose.anims[i].second, c.anims[i].second);
    }
    ASSERT_EQ(pose.shouts.size(), c.shouts.size());
    for (size_t i = 0; i < c.shouts.size(); ++i) EXPECT_FLOAT_EQ(pose.shouts[i], c.shouts[i]);
    // Only an actor put for this case is released; the player belongs to the fixture and serves
    // the following cases.
    if (&user != player_) objects_->Release(&user);
    objects_->DestroyReleased(nullptr);
  }
}

TEST_F(RoomCardTest, TheEssentialStonesHideTheirOwnerTypeWhoeverCastsAndStrikeLate) {
  struct Case {
    const char* what;
    C category;
    eActorType type;
    size_t poseAnims;  // brandish and chant, then the idle on showing again
    int visibility;
  };
  // Two rules meet here. The pose needs the owner type and the player, the hiding needs the owner
  // type alone. The player as Marvosse has both: three animations, and two visibility steps to
  // hide and show. An enemy Marvosse has the hiding only, so 1 and 2; a Mornstel is merely shown,
  // so 1 and 1.
  const Case cases[] = {
      {"the owner as the player", C::Player, eActorType::Marvosse, 3, 2},
      {"an enemy of the owner type: no pose", C::Enemy, eActorType::Marvosse, 1, 2},
      {"another user: shown again only", C::Friend, eActorType::Mornstel, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CActor& user = c.category == C::Player ? *player_ : Put(c.category, 4, 4);
    user.actorType_ = static_cast<uint16_t>(c.type);
    CEssentialStonesMethod card;
    CCommandController sequence;
    present(card, user, sequence);
    const Pose pose = PoseOf(sequence);
    EXPECT_EQ(pose.anims.size(), c.poseAnims);
    // The idles lie one per facing from 33 on: a user with facing 2 ends on animation 35.
    EXPECT_EQ(pose.anims.back().first, 33 + user.facing_) << "the idle of its facing";
    EXPECT_EQ(pose.visibility, c.visibility);
    // The same for all three users: the strike waits as long for a user without a pose as for the
    // owner.
    EXPECT_FLOAT_EQ(card.hitDelay_, 2.7f);
    if (&user != player_) objects_->Release(&user);
    objects_->DestroyReleased(nullptr);
  }
}

TEST_F(RoomCardTest, PresentationsEndAtTheirSetsPlayTimeUnlessTheCardSaysOtherwise) {
  // No set is loaded here: every set plays for 0 s.
  struct Case {
    const char* what;
    std::unique_ptr<CAttackSpellMethod> card;
    float end;
  };
  // All ends include the start of 0.5. The designated card gives 0.5 + 0 + 0.2 = 0.7; the
  // waterfall ends 1.6 s after its start, though no set plays.
  Case cases[] = {
      {"abyss nova", std::make_unique<CAbyssNovaMethod>(), 0.5f},
      {"forbidden games", std::make_unique<CForbiddenGamesMethod>(), 0.5f},
      {"all-weather fairy: at least its shakes", std::make_unique<CAllWeatherFairyMethod>(), 0.5f + 2.0333333f},
      {"designated: 0.2 s after its set", std::make_unique<CDesignatedAllMethod>(), 0.7f},
      {"waterfall: its effects", std::make_unique<CGreatWaterfallMethod>(), 2.1f},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCommandController sequence;
    EXPECT_FLOAT_EQ(present(*c.card, *player_, sequence), c.end);
  }
}

TEST_F(RoomCardTest, TheDesignatedTintHasFadedOutWhenTheCardEnds) {
  CDesignatedAllMethod card;
  CCommandController sequence;
  const float end = present(card, *player_, sequence);
  // Both pointers refer to steps of the sequence above and are good only while it keeps them.
  const CCmdHeldEffect* tint = nullptr;
  const CCmdSetAlpha* fade = nullptr;
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    if (const auto* held = dynamic_cast<const CCmdHeldEffect*>(sequence.GetStep(i))) tint = held;
    if (const auto* alpha = dynamic_cast<const CCmdSetAlpha*>(sequence.GetStep(i))) fade = alpha;
  }
  ASSERT_NE(tint, nullptr);
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(tint->GetStart(), 0.5f);
  EXPECT_FLOAT_EQ(tint->GetEnd(), end);
  // Read before the sequence starts, since the fade changes this same value; 102 is the alpha the
  // tint begins with.
  EXPECT_EQ(tint->GetEffect()->alpha_, 102);
  EXPECT_EQ(tint->GetEffect()->GetEffectType(), static_cast<int>(eEffectType::color_poly));
  sequence.Start();
  // One update covers the whole presentation, and the extra hundredth carries it past the end, so
  // rounding cannot leave the fade just short of 0.
  sequence.Update(end + 0.01f);
  EXPECT_EQ(tint->GetEffect()->alpha_, 0) << "faded out at the end";
}

TEST_F(RoomCardTest, CardsThatShakeTheCameraReleaseItAtTheirEnd) {
  // Every set plays for 0 s here, so the abyss nova's and the stones' shakes
  // outlast their end: the release waits for the last shake.
  CDungeonCamera camera;
  // The map outlives this local camera, so the pointer is taken back at the end of the test.
  map_.SetCamera(&camera);
  struct Case {
    const char* what;
    std::unique_ptr<CAttackSpellMethod> card;
    bool released;
  };
  Case cases[] = {
      {"abyss nova", std::make_unique<CAbyssNovaMethod>(), true},
      {"chewing satisfaction", std::make_unique<CChewingSatisfactionMethod>(), true},
      {"essential stones", std::make_unique<CEssentialStonesMethod>(), true},
      {"forbidden games: no release", std::make_unique<CForbiddenGamesMethod>(), false},
      {"designated: no release", std::make_unique<CDesignatedAllMethod>(), false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A release leaves the camera on Follow, so it is fixed again for each case; otherwise the
    // cards without a release would find the mode of the card before them.
    camera.mode_ = CDungeonCamera::Fixed;
    CCommandController sequence;
    present(*c.card, *player_, sequence);
    play(sequence);
    EXPECT_EQ(camera.mode_, c.released ? CDungeonCamera::Follow : CDungeonCamera::Fixed);
  }
  map_.SetCamera(nullptr);
}

TEST_F(RoomCardTest, ASetTheArchiveLacksIsTimedZeroAndLoggedOnce) {
  LogCapture log;
  // Asked twice on purpose: one log line for two calls shows that the second is answered without
  // reporting the set again.
  EXPECT_EQ(spellcard::SetPlayTime(401), 0.0f);
  EXPECT_EQ(spellcard::SetPlayTime(401), 0.0f);
  EXPECT_EQ(log.count("screen set 401"), 1);
  // Asked after the log was counted, so the count speaks for SetPlayTime alone.
  EXPECT_FALSE(spellcard::SetRepeats(401));
}

}  // namespace
}  // namespace orrin::test
