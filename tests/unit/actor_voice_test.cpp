// The actor's voice: set lookup, weighted lines without repeats, default
// chances, the silent cases, and the voice step over a fake frame time.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/command/cmdvoice.h"
#include "game/actor/actor.h"
#include "game/actor/actorservices.h"
#include "game/save/gamesetting.h"
#include "game/services/gameservices.h"
#include "game/sound/soundenums.h"
#include "game/sound/voicetables.h"
#include "game/state/gamedata.h"
#include "game/state/gamerandom.h"
#include "game/state/playrecord.h"
#include "support/command_steps.h"
#include "support/condition_support.h"

namespace {

using C = eActorCategory;
using G = eVoiceGroup;
using orrin::test::RecordedSound;

constexpr int kMain = 45;    // the main character: four sets, a Revival group of two lines
constexpr int kDouble = 51;  // a boss set before its any-kind set

int Group(G group) { return static_cast<int>(group); }

// Starts each test from empty services and a fixed random seed. The services are shared instances,
// so whatever a test hangs on them has to be taken off again.
class ActorVoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActorServices::getInstance() = ActorServices{};
    GameServices::getInstance().setting = nullptr;
    // The lines and chance rolls are random; the fixed seed makes the counts in these tests the
    // same on each run.
    GameRandom::Instance().setSeed(190);
  }
  void TearDown() override {
    // Tests point the services at objects on their own stack, such as GameData and GameSetting,
    // which are gone by now. Resetting the pointers keeps the next user from following them.
    ActorServices::getInstance() = ActorServices{};
    GameServices::getInstance().setting = nullptr;
  }

  // Builds an actor that is ready to speak. It is created on the heap, so the address given to
  // Bind stays the same when the unique_ptr is returned.
  static std::unique_ptr<CActor> Speaker(int type, C category) {
    auto actor = std::make_unique<CActor>();
    actor->category_ = category;
    actor->actorType_ = static_cast<uint16_t>(type);
    actor->voice_.Bind(actor.get());
    return actor;
  }

  RecordedSound sound_;
};

TEST_F(ActorVoiceTest, SetsAreFoundByTypeAndKind) {
  // The Boss category is looked up as kind 4. The same type as a Friend has no set of its own kind
  // and falls back to the any-kind set.
  EXPECT_EQ(Speaker(kDouble, C::Boss)->voice_.GetVoiceSet(), FindActorVoiceSet(kDouble, 4, 0));
  EXPECT_EQ(Speaker(kDouble, C::Boss)->voice_.GetVoiceSet()->actorKind, 4);
  EXPECT_EQ(Speaker(kDouble, C::Friend)->voice_.GetVoiceSet()->actorKind, kAnyActorKind);
  auto main = Speaker(kMain, C::Player);
  main->voice_.SelectVoiceSet(1);
  EXPECT_EQ(main->voice_.GetVoiceSet(), FindActorVoiceSet(kMain, 0, 1));
  // Guards the check above: if both lookups returned the same set, it would pass without the
  // selection having any effect.
  EXPECT_NE(main->voice_.GetVoiceSet(), FindActorVoiceSet(kMain, 0, 0)) << "the second of its sets";
  // The index counts from 0, so with four sets 9 is cut down to 3 instead of leaving the actor
  // without a voice.
  main->voice_.SelectVoiceSet(9);
  EXPECT_EQ(main->voice_.GetVoiceSet(), FindActorVoiceSet(kMain, 0, 3)) << "past the last: the last";

  auto nobody = Speaker(3, C::Friend);
  EXPECT_EQ(nobody->voice_.GetVoiceSet(), nullptr);
  EXPECT_FALSE(nobody->PlaySystemVoice(Group(G::Dead)));
  // A voice without an actor must refuse quietly: plays return false and the count is 0, with no
  // need for the caller to check first.
  CActorVoice unbound;
  EXPECT_FALSE(unbound.PlaySystemVoice(Group(G::Dead), 100));
  EXPECT_FALSE(unbound.PlayVoice(10));
  EXPECT_EQ(unbound.GetGroupCount(0), 0);
}

TEST_F(ActorVoiceTest, LinesAlternateAndFollowTheirWeights) {
  // Two lines: after one only the other can follow.
  auto main = Speaker(kMain, C::Player);
  const int revival = Group(G::Revival);
  ASSERT_EQ(main->voice_.GetGroupCount(revival), 2);
  int previous = -1;
  for (int i = 0; i < 20; ++i) {
    // The twenty plays must all succeed, since a skipped one would leave the last index as it was
    // and look like a repeat.
    ASSERT_TRUE(main->PlaySystemVoice(revival));
    const int index = main->voice_.GetLastIndex(revival);
    if (previous >= 0) {
      EXPECT_NE(index, previous) << "play " << i;
    }
    previous = index;
  }
  // Many lines: never the same twice in a row, every line in time.
  const int attack = Group(G::Attack);
  const int lines = main->voice_.GetGroupCount(attack);
  ASSERT_GT(lines, 2);
  std::vector<int> seen(static_cast<size_t>(lines), 0);
  previous = -1;
  for (int i = 0; i < 2000; ++i) {
    // A play that fails is passed over, so previous stays the line that was really heard last.
    if (!main->voice_.PlaySystemVoice(attack, 100)) continue;
    const int index = main->voice_.GetLastIndex(attack);
    EXPECT_NE(index, previous);
    previous = index;
    ++seen[static_cast<size_t>(index)];
  }
  // The repeat rule must not lock a line out: over 2000 tries each index has to come up at least
  // once.
  for (int count : seen) EXPECT_GT(count, 0);
  // Forgetting the history also lifts the ban on repeating the last line, as there is no last
  // index any more.
  main->voice_.ResetHistory();
  EXPECT_EQ(main->voice_.GetLastIndex(attack), CActorVoice::kNoIndex);

  // Weights: 100 shared evenly, the remainder to the first lines.
  const std::vector<std::vector<int>> weights = {{100}, {50, 50}, {34, 33, 33}, {25, 25, 25, 25}, {20, 20, 20, 20, 20}};
  for (const auto& row : weights) {
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(CActorVoice::LineWeight(static_cast<int>(row.size()), static_cast<int>(i)), row[i]);
    }
  }
  // Index 3 is one past the last of three lines and weighs nothing.
  EXPECT_EQ(CActorVoice::LineWeight(3, 3), 0);
}

TEST_F(ActorVoiceTest, DefaultChancesRollAndDirectIdsPlay) {
  auto main = Speaker(kMain, C::Player);
  int hurt = 0;
  int dead = 0;
  for (int i = 0; i < 1000; ++i) {
    hurt += main->PlaySystemVoice(Group(G::Damage)) ? 1 : 0;
    dead += main->PlaySystemVoice(Group(G::Dead)) ? 1 : 0;
  }
  // At 30 % a thousand tries give 300 on average with a deviation of about 14.5, so the margin of
  // 60 is roughly four deviations wide.
  EXPECT_NEAR(hurt, 300, 60) << "Damage plays at 30 %";
  EXPECT_EQ(dead, 1000) << "Dead always plays";
  EXPECT_EQ(CActorVoice::DefaultChance(3), 30);
  EXPECT_EQ(CActorVoice::DefaultChance(4), 100);
  // A chance passed by the caller replaces the group's default, so even Dead, which plays at 100
  // by default, can be silenced.
  EXPECT_FALSE(main->voice_.PlaySystemVoice(Group(G::Dead), 0)) << "chance 0";
  // Groups run from 0 to 14, so 15 and -1 lie just outside on either side and are refused even at
  // chance 100.
  EXPECT_FALSE(main->voice_.PlaySystemVoice(15, 100));
  EXPECT_FALSE(main->voice_.PlaySystemVoice(-1, 100));

  EXPECT_TRUE(main->PlayVoice(9226));
  EXPECT_EQ(main->voice_.GetLastVoice(), 9226);
  EXPECT_TRUE(main->voice_.IsLastVoicePlaying());
  // 9226 is accepted and the next id is not. A refused id must leave the last voice untouched,
  // which the check two lines below confirms.
  EXPECT_FALSE(main->PlayVoice(9227));
  EXPECT_FALSE(main->PlayVoice(-1));
  EXPECT_EQ(main->voice_.GetLastVoice(), 9226);

  const int eat = Group(G::Eat);
  ASSERT_TRUE(main->voice_.PlayVoiceAt(eat, 1));
  EXPECT_EQ(main->voice_.GetLastVoice(), FindActorVoiceSet(kMain, 0, 0)->groups[eat][1]);
  // The count is one past the last valid index; both ends of the range are refused and not cut
  // down to a valid line.
  EXPECT_FALSE(main->voice_.PlayVoiceAt(eat, main->voice_.GetGroupCount(eat)));
  EXPECT_FALSE(main->voice_.PlayVoiceAt(eat, -1));
  main->voice_.StopGroup(eat);
  EXPECT_FALSE(main->voice_.IsLastVoicePlaying());
}

TEST_F(ActorVoiceTest, SilentSpeakers) {
  struct Case {
    const char* what;
    C category;
    eConditionType condition;  // Confusion for none
    bool copiesPlayer;
    // Whether lines chosen by group play; direct tells the same for a voice id. They are separate
    // because Berserk blocks the first and not the second.
    bool groups;
    bool direct;
  };
  const Case cases[] = {
      {"a partner speaks", C::Friend, eConditionType::Confusion, false, true, true},
      {"an enemy never speaks", C::Enemy, eConditionType::Confusion, false, false, false},
      {"a copy of the player's character", C::Friend, eConditionType::Confusion, true, false, false},
      {"the player character itself", C::Player, eConditionType::Confusion, true, true, true},
      {"Silence", C::Friend, eConditionType::Silence, false, false, false},
      {"Mute", C::Friend, eConditionType::Mute, false, false, false},
      {"Berserk keeps a direct id", C::Friend, eConditionType::Berserk, false, false, true},
  };
  PlayRecord play;
  GameData data(play, [] { return 1u; });
  // Makes kMain the player's character, so a Friend of that type counts as a copy and is silent.
  // The other cases use kDouble, which keeps this rule from hiding the one they test.
  data.SelectCharacter(kMain);
  ASSERT_EQ(data.PlayerCharacter(), kMain);
  ActorServices::getInstance().gameData = &data;
  for (const Case& c : cases) {
    auto actor = Speaker(c.copiesPlayer ? kMain : kDouble, c.category);
    if (c.condition != eConditionType::Confusion) orrin::test::SetCondition(*actor, c.condition, true);
    EXPECT_EQ(actor->PlaySystemVoice(Group(G::Dead)), c.groups) << c.what;
    // The silence already shows in the group count, which reads 0 for these speakers, and not just
    // in the refused play.
    EXPECT_EQ(actor->voice_.GetGroupCount(Group(G::Dead)) > 0, c.groups) << c.what;
    EXPECT_EQ(actor->PlayVoice(100), c.direct) << c.what;
  }
}

TEST_F(ActorVoiceTest, VoiceStepPlaysAfterItsDelayAndWaitsOnlyWhenHeard) {
  auto main = Speaker(kMain, C::Player);
  const int dead = Group(G::Dead);
  CCmdSystemVoice now(main.get(), dead, 0.0f, false, true);
  EXPECT_EQ(now.GetType(), eCommandType::SystemVoice);
  EXPECT_TRUE(now.IsBlocking());
  EXPECT_TRUE(now.Update(1.0f / 60.0f));
  // Plays() keeps counting across NextFrame, so the totals below go on from this 1.
  EXPECT_EQ(sound_.Plays().size(), 1u) << "plays in its first Update";
  sound_.NextFrame();

  // A delay of 0.25 s at 0.125 s frames: 0.125, then 0 (still waiting), then plays.
  CCmdSystemVoice later(main.get(), dead, 0.25f);
  EXPECT_FALSE(later.Update(0.125f));
  EXPECT_FALSE(later.Update(0.125f));
  EXPECT_EQ(sound_.Plays().size(), 1u);
  EXPECT_TRUE(later.Update(0.125f));
  EXPECT_EQ(sound_.Plays().size(), 2u);
  sound_.NextFrame();

  GameSetting setting;
  GameServices::getInstance().setting = &setting;
  setting.voiceVolume = 0;
  CCmdSystemVoice unheard(main.get(), dead, 0.0f, true);
  EXPECT_TRUE(unheard.Update(0.1f)) << "wait-for-voice at volume 0 finishes at once";
  sound_.NextFrame();

  setting.voiceVolume = 80;
  CCmdSystemVoice heard(main.get(), dead, 0.0f, true);
  EXPECT_FALSE(heard.Update(0.1f));
  EXPECT_FALSE(heard.Update(0.1f)) << "the voice still plays";
  // Passing -1 stops all voices, which ends the line that this step waits for.
  CSoundManager::getInstance()->stopVoice(-1);
  EXPECT_TRUE(heard.Update(0.1f));
  sound_.NextFrame();

  // Only the step's own line holds it: another voice that goes on does not.
  auto partner = Speaker(kDouble, C::Friend);
  CCmdSystemVoice own(main.get(), dead, 0.0f, true);
  EXPECT_FALSE(own.Update(0.1f));
  // Read after the first Update, because the line is not chosen before the step plays.
  const int ownLine = main->voice_.GetLastVoice();
  ASSERT_TRUE(partner->PlayVoice(100));
  // With equal ids, stopping the step's line would also stop the partner's, and the check that the
  // other voice goes on would prove nothing.
  ASSERT_NE(partner->voice_.GetLastVoice(), ownLine);
  EXPECT_FALSE(own.Update(0.1f)) << "its own line still plays";
  CSoundManager::getInstance()->stopVoice(ownLine);
  EXPECT_TRUE(CSoundManager::getInstance()->isVoicePlaying(100));
  EXPECT_TRUE(own.Update(0.1f)) << "its line ended; the other voice goes on";
  CSoundManager::getInstance()->stopVoice(-1);
  sound_.NextFrame();

  // A play that fails leaves nothing to wait for, whatever else plays.
  struct Failed {
    const char* what;
    CActor* speaker;
    int group;
  };
  auto enemy = Speaker(kDouble, C::Enemy);
  const Failed failed[] = {
      {"no actor", nullptr, dead},
      {"an actor that never speaks", enemy.get(), dead},
      {"a group outside the fifteen", main.get(), CActorVoice::kGroupCount},
  };
  // Another voice is kept playing on purpose: a step that waited for just any voice would return
  // false below.
  ASSERT_TRUE(partner->PlayVoice(100));
  for (const Failed& f : failed) {
    // The total includes the plays of the earlier parts, so each failed step is compared with the
    // count right before it.
    const size_t before = sound_.Plays().size();
    CCmdSystemVoice step(f.speaker, f.group, 0.0f, true);
    EXPECT_TRUE(step.Update(0.1f)) << f.what;
    EXPECT_EQ(sound_.Plays().size(), before) << f.what;
  }
}

}  // namespace
