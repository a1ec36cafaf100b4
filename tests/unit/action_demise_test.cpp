// The demise action: staggered presentations, carried items, experience for
// the player side and the enemy killer's level-up, and what the end of the
// action records and takes off the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/action/demiseaction.h"
#include "game/action/eventaction.h"
#include "game/action/levelupaction.h"
#include "game/dictionaries/actortypes.h"
#include "game/dungeon/events.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "support/item_database_chunks.h"
#include "support/life_actions.h"

namespace orrin::test {
namespace {

// A test places actors, queues their deaths as one demise action, and checks the state either
// right after queueing or once the frames have been played. The split matters: drops, experience
// and level-ups are already settled when Queue returns, while log lines, releases and the outcome
// flag are read after the run.
class DemiseActionTest : public LifeActionTest {
 protected:
  // The death keeps bare pointers, so both actors must outlive it. Experience is awarded by
  // default; a caller that wants a death without it clears awardsExperience on the result.
  static DeadInfo DeathOf(CActor& victim, CActor* killer, float time = 0.0f) {
    DeadInfo death;
    death.victim = &victim;
    death.killer = killer;
    death.time = time;
    death.awardsExperience = 1;
    return death;
  }
  // Queues the demise of the deaths as the turn's resolution does.
  static CDemiseAction* Queue(const std::vector<DeadInfo>& deaths, CActor* killer, int staggered = 1) {
    // The raw pointer is taken first because owned is null after the move. It is handed out only
    // if the manager accepts the action, and should be used before the action is played out.
    auto owned = std::make_unique<CDemiseAction>(deaths, killer, staggered);
    CDemiseAction* action = owned.get();
    return CActionManager::GetInstance()->AddAction(std::move(owned)) ? action : nullptr;
  }
  // The level-up actions queued behind the demise, by their counts.
  static std::vector<int> QueuedLevelUps() {
    std::vector<int> counts;
    const CActionManager* actions = CActionManager::GetInstance();
    for (size_t i = 0; i < actions->GetQueueSize(); ++i) {
      // The cast skips other kinds of action. A queued level-up with a count of 0 still yields an
      // entry, so {0} means one was queued, while an empty result means none was.
      if (const auto* up = dynamic_cast<const CLevelUpAction*>(actions->GetQueued(i))) counts.push_back(up->GetCount());
    }
    return counts;
  }
  CharacterPlayRecord& Record() { return *play.FindCharacterPlayRecord(GameData::kMainCharacter); }

  LoadedItemDatabase database_;
};

// The first presentation starts at once although its death carries the time 0.2, and the second is
// expected at 0.8, not at 0.7 nor after the gap of 0.5. A death's time is therefore not itself the
// start of its presentation.
TEST_F(DemiseActionTest, DeathsOfOnePassArePlayedStaggeredByTheirMoments) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& first = Place(eActorCategory::Enemy, 2, 1);
  CActor& second = Place(eActorCategory::Enemy, 3, 1);
  ASSERT_NE(Queue({DeathOf(first, &player, 0.2f), DeathOf(second, &player, 0.7f)}, &player), nullptr);
  // Each victim starts fading when its presentation starts.
  std::map<const CActor*, float> fadeStart;
  float elapsed = 0.0f;
  // The cap of 600 frames turns a fade that never starts into a failed size check below instead of
  // an endless loop.
  for (int frame = 0; frame < 600 && fadeStart.size() < 2; ++frame) {
    CActionManager::GetInstance()->Update(kFrame);
    for (const CActor* victim : {&first, &second}) {
      // The first alpha under 255 marks the start of the fade, and the count check keeps later
      // frames from overwriting it. The time is taken before elapsed advances, so a fade seen
      // after the very first update is recorded as 0.
      if (victim->alpha_ < 255 && fadeStart.count(victim) == 0) fadeStart[victim] = elapsed;
    }
    elapsed += kFrame;
  }
  ASSERT_EQ(fadeStart.size(), 2u);
  EXPECT_NEAR(fadeStart[&first], 0.0f, 2 * kFrame);
  EXPECT_NEAR(fadeStart[&second], 0.8f, 2 * kFrame);
  ASSERT_TRUE(RunActions());
  EXPECT_TRUE(first.IsReleased());
  EXPECT_TRUE(second.IsReleased());
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], player.GetLogName() + " defeated " + first.GetLogName());
}

// The drop happens while the action is being queued: no frame is played in this test, yet the bag
// is already down from three items to one when its size is read.
TEST_F(DemiseActionTest, AFallenEnemyDropsWhatItCarriesButKeepsWhatItWears) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& enemy = Place(eActorCategory::Enemy, 2, 1);
  std::vector<IItemImpl*> carried;
  for (int i = 0; i < 3; ++i) carried.push_back(enemy.inventory_->Append(new IItemImpl()));
  // Only the flag is set and no equipment slot is filled, so the flag alone must keep the item in
  // the bag.
  carried[1]->flags_ |= ItemStateFlags::Equipped;
  ASSERT_NE(Queue({DeathOf(enemy, &player)}, &player), nullptr);
  ASSERT_EQ(enemy.inventory_->Size(), 1);
  EXPECT_EQ(enemy.inventory_->GetAt(0), carried[1]);
  // This floor keeps no item list: the items stay the test's (a floor object
  // that took one lets go of it first).
  enemy.inventory_->Remove(carried[1]);
  for (IItemImpl* item : carried) {
    // A floor object still pointing at the item would be left with a dangling pointer after the
    // delete, so its impl is exchanged for null first.
    for (IGameObj* obj : objects->GetList(eGameObjType::Item)) {
      if (static_cast<CItem*>(obj)->GetImpl() == item) static_cast<CItem*>(obj)->ExchangeImpl(nullptr);
    }
    item->ClearHolder();
    delete item;
  }
}

// One action carries two deaths worth 100 and 40, but the 40 belongs to the death with
// awardsExperience cleared. If it counted, the player would end with 84 (140 halved, then a fifth
// more) instead of 60, and the partner with 140 instead of 100.
TEST_F(DemiseActionTest, ThePlayerSideShareOfExperience) {
  ASSERT_TRUE(database_.load([] {
    std::vector<std::string> chunks = EmptyItemDescChunks();
    chunks[8] += "for i = 1, 137 do Desc[i] = { flags = 7 } end\n";
    return chunks;
  }()));
  route.playerExpRate = 50;
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& partner = Place(eActorCategory::Friend, 1, 2);
  CActor& enemy = Place(eActorCategory::Enemy, 2, 1);
  CActor& summoned = Place(eActorCategory::Enemy, 3, 1);
  enemy.exp_ = 100;
  summoned.exp_ = 40;
  summoned.stateFlags_ |= ActorState::Summoned;
  DeadInfo noExperience = DeathOf(summoned, &player);
  noExperience.awardsExperience = 0;
  IItemImpl amulet;
  ASSERT_TRUE(amulet.Init(static_cast<int>(eItemCategory::Amulet), 0));
  std::unique_ptr<OrbData> orb = CreateOrbData(static_cast<int32_t>(eOrbType::ExpChangeAct));
  ASSERT_NE(dynamic_cast<RateOrb*>(orb.get()), nullptr);
  dynamic_cast<RateOrb*>(orb.get())->rate = 20;
  amulet.AppendOrb(std::move(orb));
  player.equipment_[static_cast<size_t>(eEquipSlot::Amulet)] = &amulet;
  ASSERT_NE(Queue({DeathOf(enemy, &player), noExperience}, &player), nullptr);
  // The amulet is a local that is destroyed before the fixture is torn down, so the slot must not
  // keep its address. It can be emptied before the actions run because the orb's bonus went into
  // the experience at queueing.
  player.equipment_[static_cast<size_t>(eEquipSlot::Amulet)] = nullptr;
  // 100 at a rate of 50, and 20 percent more from the orb; the partner's full share.
  EXPECT_EQ(player.exp_, 60u);
  EXPECT_EQ(partner.exp_, 100u);
  EXPECT_EQ(QueuedLevelUps(), std::vector<int>{0});
  ASSERT_TRUE(RunActions());
  const std::vector<std::string> lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "gained " + player.GetColoredNumberText(60)), lines.end());
  EXPECT_EQ(Record().playerKills, 2);
  EXPECT_EQ(game.run.playerKills, 2);
}

// The killer's experience event hears of the levels the new experience
// brings, even none: its description is filled before it is queued.
TEST_F(DemiseActionTest, TheKillersExperienceEventGetsLevelsAndExperience) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& enemy = Place(eActorCategory::Enemy, 2, 1);
  enemy.exp_ = 1;
  auto* event = new EventInfo();
  event->type = static_cast<int32_t>(eEventType::CallScript);
  event->mode = static_cast<int32_t>(ObjectEventMode::TakeExp);
  player.SetEvent(static_cast<int>(ObjectEventMode::TakeExp), event);
  ASSERT_NE(Queue({DeathOf(enemy, &player)}, &player), nullptr);
  EXPECT_EQ(event->levelGain, 0) << "no level gained is still told";
  EXPECT_EQ(event->expGain, 1);
  const CActionManager* actions = CActionManager::GetInstance();
  std::vector<const CEventAction*> queued;
  for (size_t i = 0; i < actions->GetQueueSize(); ++i) {
    if (const auto* run = dynamic_cast<const CEventAction*>(actions->GetQueued(i))) queued.push_back(run);
  }
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0]->GetEvent()->GetInfo().expGain, 1);
  EXPECT_EQ(queued[0]->GetEvent()->GetInfo().mode, static_cast<int32_t>(ObjectEventMode::TakeExp));
}

// Of the four victims, only the plain enemy is both on the killer's side and not summoned, which
// gives the count of 1. Counting the two friends as well would give 3, and the summoned enemy too,
// 4.
TEST_F(DemiseActionTest, AnEnemyKillerCountsOnlyItsOwnSideUnsummoned) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& killer = Place(eActorCategory::Enemy, 4, 4);
  std::vector<DeadInfo> deaths;
  for (int i = 0; i < 2; ++i) deaths.push_back(DeathOf(Place(eActorCategory::Friend, 1 + i, 2), &killer));
  deaths.push_back(DeathOf(Place(eActorCategory::Enemy, 1, 3), &killer));
  CActor& summoned = Place(eActorCategory::Enemy, 2, 3);
  summoned.stateFlags_ |= ActorState::Summoned;
  deaths.push_back(DeathOf(summoned, &killer));
  ASSERT_NE(Queue(deaths, &killer), nullptr);
  EXPECT_EQ(QueuedLevelUps(), std::vector<int>{1});
  EXPECT_EQ(player.exp_, 0u);
}

TEST_F(DemiseActionTest, ThePlayersDeathEndsTheRunAndAwardsNothing) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& killer = Place(eActorCategory::Enemy, 2, 1);
  CActor& enemy = Place(eActorCategory::Enemy, 3, 1);
  enemy.exp_ = 50;
  Record().deaths = kMaxRecordCount;
  services_->setting.voiceVolume = 100;
  CDemiseAction* action = Queue({DeathOf(player, &killer), DeathOf(enemy, &killer)}, &killer);
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->IsRunEnding());
  // The enemy in this action would bring its killer a level-up by itself, as in the test above;
  // the player among the victims suppresses it.
  EXPECT_TRUE(QueuedLevelUps().empty());
  EXPECT_FALSE(RunActions(600)) << "the player's death voice is waited for";
  ASSERT_GE(player.voice_.GetLastVoice(), 0);
  // Nothing else here ends the voice, so the sequence would go on waiting. Stopping it by hand
  // lets the remaining steps run, and the assertion above ensures there is a voice to stop.
  CSoundManager::getInstance()->stopVoice(player.voice_.GetLastVoice());
  ASSERT_TRUE(RunActions());
  EXPECT_NE(dungeon.GetOutcome() & eGameFlags::GameOver, 0u);
  EXPECT_EQ(Record().deaths, kMaxRecordCount) << "the counter saturates";
  const RunEndCause& cause = play.Ranking().EndCause();
  EXPECT_EQ(cause.killerType, killer.actorType_);
  EXPECT_EQ(cause.killerKind, static_cast<uint8_t>(eActorCategory::Enemy));
  EXPECT_EQ(cause.killerRank, killer.rank_);
  EXPECT_EQ(cause.killerLevel, killer.level_);
  EXPECT_FALSE(player.IsReleased());
}

TEST_F(DemiseActionTest, AnEnemyThatLeavesUnseenHasNoVanishOfItsOwn) {
  CActor& player = Place(eActorCategory::Player, 1, 1);
  CActor& plain = Place(eActorCategory::Enemy, 2, 1);
  CActor& unseen = Place(eActorCategory::Enemy, 3, 1);
  unseen.actorType_ = static_cast<uint16_t>(ActorTypeOf(eActorType::MechaRabbit));
  ASSERT_NE(Queue({DeathOf(plain, &player), DeathOf(unseen, &player)}, &player), nullptr);
  bool plainFaded = false;
  bool unseenFaded = false;
  // All 300 frames are played instead of stopping at the first fade, because a fade that must not
  // happen has to be watched for throughout. The flags latch, so one faded frame is enough to
  // count.
  for (int frame = 0; frame < 300; ++frame) {
    CActionManager::GetInstance()->Update(kFrame);
    plainFaded = plainFaded || plain.alpha_ < 255;
    unseenFaded = unseenFaded || unseen.alpha_ < 255;
  }
  EXPECT_TRUE(plainFaded) << "a plain enemy plays the standard vanish";
  EXPECT_FALSE(unseenFaded) << "the one that leaves unseen plays none";
  ASSERT_TRUE(RunActions());
  EXPECT_TRUE(plain.IsReleased());
  EXPECT_TRUE(unseen.IsReleased()) << "it still leaves the floor";
}

// Grathol's third form falls in its own set instead of the standard vanish,
// fading out over the set's play time (none loaded here: at once); its other
// forms and other types vanish as usual.
TEST_F(DemiseActionTest, TheSwordLordsThirdFormFadesInItsOwnSet) {
  struct Case {
    eActorType type;
    int rank;
    bool ownSet;
  };
  // Ranks count from 0, so rank 2 is the third form. Each of the other cases changes one property,
  // the rank or the type, to show that neither alone selects the own set.
  for (const Case& c : {Case{eActorType::Grathol, 2, true}, Case{eActorType::Grathol, 3, false},
                        Case{eActorType::EboshiNamako, 2, false}}) {
    // Googletest sets the fixture up once for the whole body, so each case rebuilds it by hand.
    // The calls stay balanced because the framework's own TearDown follows the last SetUp.
    TearDown();
    SetUp();
    CActor& player = Place(eActorCategory::Player, 1, 1);
    CActor& boss = Place(eActorCategory::Boss, 3, 1);
    boss.actorType_ = static_cast<uint16_t>(ActorTypeOf(c.type));
    boss.SetRank(c.rank);
    CDemiseAction* action = Queue({DeathOf(boss, &player)}, &player);
    ASSERT_NE(action, nullptr);
    bool set = false;
    bool vanish = false;
    // The steps can be examined before any is played, since the sequence is already built when
    // Queue returns. A PlayEffect step stands for the standard vanish.
    const CCommandController& steps = action->GetSequence();
    for (size_t i = 0; i < steps.GetStepCount(); ++i) {
      set = set || steps.GetStep(i)->GetType() == eCommandType::CallFunction;
      vanish = vanish || steps.GetStep(i)->GetType() == eCommandType::PlayEffect;
    }
    EXPECT_EQ(vanish, !c.ownSet) << static_cast<int>(c.type) << " rank " << c.rank;
    if (c.ownSet) {
      EXPECT_TRUE(set) << "the set is started by a deferred call";
    }
    ASSERT_TRUE(RunActions());
  }
}

TEST_F(DemiseActionTest, PartnersAndBossesLeaveTheFloorButStayAllocated) {
  for (const bool deadEnd : {false, true}) {
    SCOPED_TRACE(deadEnd ? "partner_deadend" : "plain");
    TearDown();
    SetUp();
    route.partnerDeadEnd = deadEnd;
    CActor& player = Place(eActorCategory::Player, 1, 1);
    CActor& partner = Place(eActorCategory::Friend, 2, 2);
    CActor& boss = Place(eActorCategory::Boss, 3, 3);
    // This gives the gauge something to lose, so the 0 read afterwards shows a reset.
    boss.AddActionPoints(100);
    ASSERT_NE(Queue({DeathOf(partner, &boss), DeathOf(boss, &player)}, &player), nullptr);
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(map.GetCell(2, 2)->GetObj(eGameObjType::Actor), nullptr);
    EXPECT_EQ(map.GetCell(3, 3)->GetObj(eGameObjType::Actor), nullptr);
    EXPECT_FALSE(partner.IsReleased());
    EXPECT_FALSE(boss.IsReleased());
    EXPECT_EQ(boss.GetActionGauge(), 0);
    // The partner's death ends the run only with partnerDeadEnd set. The plain case also shows
    // that the boss's death in the same action does not raise the flag.
    EXPECT_EQ((dungeon.GetOutcome() & eGameFlags::GameOver) != 0, deadEnd);
    EXPECT_TRUE(game.TestActorDefeated(boss.actorType_, static_cast<int>(eActorCategory::Boss), boss.rank_));
  }
}

TEST_F(DemiseActionTest, TheTrophiesOfThePlayersDeath) {
  struct Case {
    const char* name;
    int32_t attackType;
    int32_t skillId;
    bool killer;
    std::vector<int32_t> trophies;
  };
  // The two cases of attack type 18 differ only in having a killer, and that decides whether
  // trophy 40 is given. Type 14 earns trophy 39 without any killer.
  const Case cases[] = {
      {"starved", 14, -1, false, {39}},
      {"out of time, with a killer", 18, 1, true, {40}},
      {"out of time, without one", 18, 1, false, {}},
      {"struck down", 0, 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    CActor& player = Place(eActorCategory::Player, 1, 1);
    CActor& enemy = Place(eActorCategory::Enemy, 2, 1);
    DeadInfo death = DeathOf(player, c.killer ? &enemy : nullptr);
    death.attackType = c.attackType;
    death.skillId = c.skillId;
    ASSERT_NE(Queue({death}, c.killer ? &enemy : nullptr), nullptr);
    ASSERT_TRUE(RunActions());
    EXPECT_EQ(trophies, c.trophies);
    const RunEndCause& cause = play.Ranking().EndCause();
    EXPECT_EQ(cause.causeKind, c.attackType);
    EXPECT_EQ(cause.causeValue, c.skillId);
    // Without a killer the cause names none.
    EXPECT_EQ(cause.killerType, c.killer ? static_cast<int16_t>(enemy.actorType_) : int16_t{-1});
    EXPECT_EQ(cause.killerLevel, c.killer ? enemy.level_ : 0);
  }
}

}  // namespace
}  // namespace orrin::test
