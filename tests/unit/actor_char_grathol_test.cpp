// Grathol: the list, rows and schedule of each form, the frail first form,
// the still form's refusal to die and its rise, the charge, the sword's
// reach, the waltz, the buffs, the summons, the money skills, the beams,
// and the skills ending alike seen or unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/action/actionmanager.h"
#include "game/actor/actoranim.h"
#include "game/actor/actorflags.h"
#include "game/actor/actorservices.h"
#include "game/actor/chars/grathol.h"
#include "game/actor/damagerecords.h"
#include "game/dictionaries/itemenums.h"
#include "game/dungeon/cell.h"
#include "game/dungeon/landform.h"
#include "game/dungeon/messagelog.h"
#include "game/item/inventory.h"
#include "game/item/item.h"
#include "game/item/orbdata.h"
#include "game/state/gamedata.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

// Drives one boss through five ranks, each a form with its own attack list, and checks its state,
// its targets and the message lines that its skills write. SetUp points the shared actor services
// at the fixture's game data, which the money skills and defeat records use. A skill is either
// started directly through use, or picked by the boss's own turn: OnTurnAI advances two counters
// and queues what is due, and settle lets it run. Method indices are constants of Grathol and
// refer to the list built for the current rank, so a test fixes the rank first.
constexpr int kGrathol = Grathol::kActorType;
constexpr int kGratholFoe = 0;

class GratholTest : public CharFloorTest {
 protected:
  void SetUp() override {
    CharFloorTest::SetUp();
    // The services outlive a test and keep a plain pointer to this fixture's member, so TearDown
    // clears it before the member is destroyed.
    ActorServices::getInstance().gameData = &game_;
    addTexts({{"const_g_pszPlorvikMessage_0", "{0} calls desire"},
              {"const_g_pszPlorvikMessage_1", "{0} calls the dragon"},
              {"const_g_pszPlorvikMessage_2", "{0} calls the storm"},
              {"const_g_pszPlorvikMessage_3", "{0} shows no face"},
              {"const_g_pszPlorvikMessage_4", "{0} waltzes"},
              {"const_g_pszPlorvikMessage_5", "{0} charges, {1} glows"},
              {"const_g_pszPlorvikMessage_6", "{0} appraises"},
              {"const_g_pszPlorvikMessage_7", "sold {0}"},
              {"const_g_pszPlorvikMessage_8", "sold the orb {0}"},
              {"const_g_pszPlorvikMessage_9", "{0} offers a ball"},
              {"const_g_pszPlorvikMessage_10", "bought {0}"},
              {"const_g_pszPlorvikMessage_11", "no money"},
              {"const_g_pszHealMessage_7", "{0} is cleansed"},
              {"const_g_pszEvilGratholMessage_0", "{0} rays"},
              {"const_g_pszEvilGratholMessage_1", "{0} beams"},
              {"const_g_pszEvilGratholMessage_2", "{0} punches"},
              {"const_g_pszEvilGratholMessage_3", "{0} curses"},
              {"const_g_pszEvilGratholMessage_6", "{0} drops {1}"},
              {"const_g_pszNoEffectMessage_0", "nothing happens"},
              {"const_g_pszBlowOutMessage_0", "{0} knocks {1} for {2}"},
              {"const_g_pszBlowOutMessage_1", "{0} runs into {1} for {2}"},
              {"const_g_pszBlowOutMessage_2", "{0} hits hard for {1}"},
              {"const_g_pszDamageMessage_4", "{0} loses {1} power"},
              {"const_g_pszApetiteStimulationMessage_1", "{0} hungers by {1}"}});
  }
  void TearDown() override {
    ActorServices::getInstance().gameData = nullptr;
    CharFloorTest::TearDown();
  }

  CActor& grathol(int rank, int col = 4, int row = 3, int32_t hp = 1000) {
    return cast(kGrathol, eActorCategory::Boss, rank, col, row, hp);
  }
  static Grathol& behaviour(CActor& boss) { return behaviourOf<Grathol>(boss); }
  // A foe here is the boss's foe: by default an actor of the player's side. Pass Enemy to get an
  // ally of the boss.
  CActor& foe(int col, int row, eActorCategory side = eActorCategory::Friend, int32_t hp = 500) {
    return cast(kGratholFoe, side, 0, col, row, hp);
  }
  int linesWith(const std::string& part) const {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  int actorsOfType(int type) const {
    int n = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      const CActor* actor = AsActor(obj);
      n += actor != nullptr && actor->actorType_ == type && actor->IsAlive() ? 1 : 0;
    }
    return n;
  }
  // Only the method at the index may be chosen; the others weigh nothing.
  static void onlyChoice(CActor& boss, int index) {
    IActorImpl& b = *boss.GetBehaviour();
    // Starts at 1, leaving the strike at index 0 as it is. Passing index 0 therefore zeroes all
    // the others.
    for (int i = 1; i < b.GetAttackMethodCount(); ++i) b.GetAttackMethod(i)->weight_ = i == index ? 100 : 0;
  }
  void movePlayer(int col, int row) {
    // The player leaves the old cell before taking the new one, so that the old cell no longer
    // lists an actor who has moved.
    map_.DetachFromCell(player_);
    ASSERT_TRUE(map_.SetGameObjCell(col, row, player_));
  }
  IItemImpl* carry(CActor& owner, eItemCategory category, int type, uint16_t flags = 0) {
    IItemImpl* item = owner.inventory_->CreateAndAppend(static_cast<int>(category), type);
    if (item != nullptr) item->flags_ |= flags;
    return item;
  }
};

TEST_F(GratholTest, EachRankHasItsListRowsAndIds) {
  struct Case {
    int rank;
    std::vector<std::type_index> classes;
    std::vector<int> ids, weights;
  };
  // Rank 3's list is rank 2's with four further skills behind it, so the indices of the shared
  // methods are equal at both ranks.
  const std::vector<std::type_index> later =
      SkillClasses<SwordOfKusanagi, CallDesire, Ryujin, RapidStorm, MuFace, ReviveGrathol, SummonSmabbit, Slashwaltz,
                   BlackThunderSword, PlorvikRealization, GoldenBallBridge>();
  std::vector<std::type_index> last = later;
  for (auto t : SkillClasses<GratholProtonBeam, GratholAentacle, GratholApostropheRay, GratholFistStrike>()) {
    last.push_back(t);
  }
  const Case cases[] = {
      {0, SkillClasses<SwordOfKusanagi, CallDesire, SummonGhost>(), {0, 190, 191}, {0, 15, 5}},
      {1,
       SkillClasses<SwordOfKusanagi, CallDesire, Ryujin, RapidStorm, MuFace, ReviveGrathol>(),
       {0, 190, 192, 193, 194, 196},
       {0, 15, 0, 0, 0, 0}},
      {2, later, {0, 190, 192, 193, 194, 196, 191, 197, 198, 199, 200}, {0, 15, 0, 0, 0, 0, 0, 10, 10, 5, 5}},
      {3, last, {0, 190, 192, 193, 194, 196, 191, 197, 198, 199, 200, 202, 204, 201, 203},
       {0, 15, 0, 0, 0, 0, 0, 10, 10, 5, 5, 0, 0, 0, 0}},
      {4, SkillClasses<SwordOfKusanagi>(), {0}, {0}},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& b = grathol(c.rank);
    ASSERT_EQ(SkillClassesOf(*b.GetBehaviour()), c.classes) << "rank " << c.rank;
    // Index 0 is the strike; its id and weight are not compared, and the 0 at the head of both
    // lists merely keeps the positions aligned.
    for (size_t i = 1; i < c.ids.size(); ++i) {
      const CAttackMethod& m = *b.GetBehaviour()->GetAttackMethod(static_cast<int>(i));
      EXPECT_EQ(m.GetSkillId(), c.ids[i]) << "rank " << c.rank << " index " << i;
      EXPECT_EQ(m.weight_, c.weights[i]) << "rank " << c.rank << " index " << i;
    }
    b.GetBehaviour()->OnDetach();
    EXPECT_EQ(b.HasVisibleShadow(), c.rank != 1) << "rank " << c.rank;
    if (c.rank == 1) {
      // A remembered target gives it somewhere to go, so the refused step comes from the form and
      // not from having no goal.
      b.GetBehaviour()->RememberTarget({7, 3}, player_);
      EXPECT_FALSE(b.GetBehaviour()->MoveStep()) << "the still form never walks";
    }
  }
  // The rows of the later forms: idle 14 frames at 20, the pose of 24 frames.
  freshFloor();
  CActor& b = grathol(2);
  // Duration is frames divided by frames per second: 14 / 20 is 0.7 seconds, 24 / 20 is 1.2.
  EXPECT_FLOAT_EQ(b.GetAnimDuration(AnimIndex::Idle), 14.0f / 20.0f);
  EXPECT_FLOAT_EQ(b.GetAnimDuration(28), 24.0f / 20.0f);
  behaviour(b).support_ = 7;
  b.GetBehaviour()->Setup();
  EXPECT_EQ(behaviour(b).support_, 7) << "a new set-up keeps the counters";
}

TEST_F(GratholTest, TheFirstFormTakesTenTimesAndTheLaterAnswerThePlanet) {
  struct Case {
    int rank;
    int16_t skill;
    int32_t damage, taken;
    size_t reactions;
  };
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  // Rank 0 takes ten times the damage, 7 becoming 70. A fifth of the int32_t maximum times ten
  // would be about twice that maximum, so the result stops at the maximum. From rank 1 the damage
  // stays as it is, and skill 545 queues one reaction, even when it did 0 damage.
  const Case cases[] = {{0, 0, 7, 70, 0},   {0, 545, 7, 70, 0}, {0, 0, kMost / 5, kMost, 0},
                        {1, 0, 7, 7, 0},    {1, 545, 7, 7, 1},  {3, 545, 0, 0, 1}};
  for (const Case& c : cases) {
    freshFloor();
    CActor& b = grathol(c.rank);
    DamageRequest request;
    DamageResult result;
    result.damage = c.damage;
    result.skillId = c.skill;
    result.attacker = player_;
    b.GetBehaviour()->FilterIncomingDamage(result, request);
    EXPECT_EQ(result.damage, c.taken) << c.rank << " " << c.skill << " " << c.damage;
    const std::vector<ReactionRecord> queued = queuedReactions();
    ASSERT_EQ(queued.size(), c.reactions) << c.rank << " " << c.skill;
    if (c.reactions == 1) {
      EXPECT_EQ(queued[0].parameter, Grathol::kRapidStormIndex);
    }
  }
}

TEST_F(GratholTest, TheStillFormKeepsOneHpKillsItsMinionsAndRisesOnTheNextTurn) {
  CActor& b = grathol(1, 4, 3, 300);
  std::vector<CActor*> minions;
  for (int i = 0; i < 5; ++i) minions.push_back(&cast(Grathol::kFirstMinion + i, eActorCategory::Enemy, 1, 5, 1 + i));
  // The HP is already at 0 when ConfirmDeath is asked. Its refusal has to put 1 HP back and mark
  // the revival, which waits for the next turn.
  b.hp_ = 0;
  EXPECT_FALSE(b.GetBehaviour()->ConfirmDeath(DeadInfo{}));
  EXPECT_EQ(b.hp_, 1);
  EXPECT_TRUE(behaviour(b).revivalPending_);
  // The defeat of rank 1 is recorded at the refusal, while the boss is still on the floor.
  EXPECT_TRUE(game_.TestActorDefeated(kGrathol, static_cast<int>(eActorCategory::Boss), 1));
  const std::string deaths = deathsNow(true);
  for (int i = 0; i < 5; ++i) {
    // 196 is the id of the revival skill in rank 1's list, so the minions' deaths are put down to
    // it.
    EXPECT_NE(deaths.find(std::to_string(Grathol::kFirstMinion + i) + ":4:196 killer"), std::string::npos) << deaths;
  }
  // OnTurnAI queues the rise and settle plays it out. The 11 methods are rank 2's list, so the
  // form and its attacks change together.
  b.GetBehaviour()->OnTurnAI();
  settle();
  EXPECT_EQ(b.rank_, 2);
  EXPECT_FALSE(behaviour(b).revivalPending_);
  EXPECT_EQ(b.hp_, b.maxHp_);
  EXPECT_EQ(b.GetBehaviour()->GetAttackMethodCount(), 11);
  EXPECT_TRUE(b.HasVisibleShadow());
  // The later forms die.
  EXPECT_TRUE(b.GetBehaviour()->ConfirmDeath(DeadInfo{}));
}

TEST_F(GratholTest, TheScheduleQueuesBuffsRevivalAndBeamsByItsCounters) {
  struct Case {
    const char* name;
    int rank;
    uint8_t support, beam;
    bool minion, wounded;
    const char* line;  // what the queued skill says; null for nothing
    bool heals = false;
  };
  // The support counter decides the buff: 0 calls the dragon, 4 the storm, 8 shows no face, and at
  // 10 a wounded rank 2 heals. At rank 3 the beam counter adds proton, curse, ray and fists at 1,
  // 3, 5 and 7; these cases hold support at 1, where no buff is due. A living minion keeps the
  // summons out of the way.
  const Case cases[] = {
      {"dragon", 2, 0, 0, true, false, "calls the dragon"},
      {"rank 1, no minion: no summons, no buff", 1, 0, 0, false, false, nullptr},
      {"rank 2 summons first, then buffs", 2, 0, 0, false, false, "calls the dragon"},
      {"storm", 1, 4, 0, true, false, "calls the storm"},
      {"face", 2, 8, 0, true, false, "shows no face"},
      {"rank 2 wounded heals", 2, 10, 0, true, true, nullptr, true},
      {"rank 2 whole, nothing", 2, 10, 0, true, false, nullptr},
      {"rank 3 wounded, nothing", 3, 10, 0, true, true, nullptr},
      {"proton beam", 3, 1, 1, true, false, "beams"},
      {"curse", 3, 1, 3, true, false, "curses"},
      {"ray", 3, 1, 5, true, false, "rays"},
      {"fists", 3, 1, 7, true, false, "punches"},
      {"rank 0 nothing", 0, 0, 1, true, false, nullptr},
  };
  for (const Case& c : cases) {
    freshFloor();
    CActor& b = grathol(c.rank, 4, 3, 1000);
    if (c.minion) cast(Grathol::kFirstMinion, eActorCategory::Enemy, 1, 6, 4);
    if (c.wounded) b.hp_ = 400;
    behaviour(b).support_ = c.support;
    behaviour(b).beam_ = c.beam;
    MessageLog::getInstance().Clear();
    b.GetBehaviour()->OnTurnAI();
    settle();
    if (c.line != nullptr) {
      EXPECT_GE(linesWith(c.line), 1) << c.name;
    } else {
      for (const char* said : {"calls the dragon", "calls the storm", "shows no face", "beams", "curses", "rays",
                               "punches"}) {
        EXPECT_EQ(linesWith(said), 0) << c.name << ": " << said;
      }
    }
    if (c.wounded) {
      // The heal gives half of the 1000 maximum: 400 becomes 900 at rank 2, while rank 3 stays at
      // 400.
      EXPECT_EQ(b.hp_, c.heals ? 900 : 400) << c.name;
    }
    // Rank 0 has no check here. From rank 1 the support counter steps once a turn and wraps at 12;
    // the beam counter steps at rank 3 alone and wraps at 8, so 7 goes back to 0.
    if (c.rank != 0) {
      EXPECT_EQ(behaviour(b).support_, (c.support + 1) % 12) << c.name;
      EXPECT_EQ(behaviour(b).beam_, c.rank == 3 ? (c.beam + 1) % 8 : c.beam) << c.name;
    }
  }
}

TEST_F(GratholTest, TheChargeLastsUntilTheSwordTheCallOrTheWaltz) {
  struct Case {
    int index;
    bool spends;
  };
  const Case cases[] = {{Grathol::kSwordIndex, true},
                        {Grathol::kCallDesireIndex, true},
                        {Grathol::kSlashwaltzIndex, true},
                        {Grathol::kPlorvikIndex, false}};
  for (const Case& c : cases) {
    freshFloor();
    CActor& b = grathol(2, 3, 2);
    Grathol& g = behaviour(b);
    ASSERT_TRUE(b.GetBehaviour()->GetAttackMethod(Grathol::kBlackThunderIndex)->CanUse(&b));
    use(b, Grathol::kBlackThunderIndex);
    ASSERT_TRUE(g.IsCharged());
    EXPECT_TRUE(g.HasAura());
    // A charge already held bars another one, until one of the spending attacks uses it up.
    EXPECT_FALSE(b.GetBehaviour()->GetAttackMethod(Grathol::kBlackThunderIndex)->CanUse(&b));
    EXPECT_FLOAT_EQ(GratholSwordPower(&b), 1.5f);
    onlyChoice(b, c.index);
    ASSERT_TRUE(b.GetBehaviour()->FindTargetAndDecide());
    // The sword is the fallback at index 0, so it is reached by an unforced choice with the other
    // weights at 0; the other three are forced.
    b.GetBehaviour()->ChooseSkill(c.index != Grathol::kSwordIndex);
    ASSERT_EQ(b.GetBehaviour()->GetChosenMethod(), b.GetBehaviour()->GetAttackMethod(c.index)) << c.index;
    ASSERT_TRUE(b.GetBehaviour()->PerformAttack()) << c.index;
    settle();
    EXPECT_EQ(g.IsCharged(), !c.spends) << c.index;
    EXPECT_EQ(g.HasAura(), !c.spends) << c.index;
  }
}

TEST_F(GratholTest, TheSwordSwingsByRankAndFromRankTwoSparesOnlyTheCellBehind) {
  struct Case {
    int rank;
    int swings;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 3}, Case{2, 3}}) {
    freshFloor();
    CActor& b = grathol(c.rank, 4, 3);
    auto* sword = methodAt<SwordOfKusanagi>(b, Grathol::kSwordIndex);
    // Prepare sets swing count, noRush_ and critical rate from the rank, so it runs before they
    // are read and before SelectTargets below.
    sword->Prepare(&b, player_, nullptr);
    EXPECT_EQ(sword->swingCount_, c.swings) << c.rank;
    EXPECT_EQ(sword->noRush_, c.rank == 1) << c.rank;
    EXPECT_EQ(sword->criticalRate_, c.rank >= 2 ? SwordOfKusanagi::kCriticalRate : 0) << c.rank;
  }
  // Facing north at rank 2: every neighbour but the south one.
  freshFloor();
  movePlayer(1, 1);
  CActor& b = grathol(2, 4, 3);
  b.facing_ = 0;
  // Clockwise from north, so entry 4 is (4, 4), the cell behind a boss that faces north.
  const int around[8][2] = {{4, 2}, {5, 2}, {5, 3}, {5, 4}, {4, 4}, {3, 4}, {3, 3}, {3, 2}};
  std::vector<CActor*> foes;
  for (const auto& at : around) foes.push_back(&foe(at[0], at[1]));
  auto* sword = methodAt<SwordOfKusanagi>(b, Grathol::kSwordIndex);
  sword->Prepare(&b, foes[0], nullptr);
  EXPECT_EQ(sword->SelectTargets(&b, foes[0]), 7);
  EXPECT_EQ(std::count(sword->targets_.begin(), sword->targets_.end(), foes[4]), 0) << "the one behind";
}

TEST_F(GratholTest, TheWaltzKnocksEveryoneBackAndHurtsOnlyFoes) {
  CActor& b = grathol(2, 4, 3);
  CActor& near = foe(5, 3);
  CActor& ally = foe(3, 3, eActorCategory::Enemy);
  const int32_t allyHp = ally.hp_;
  use(b, Grathol::kSlashwaltzIndex, &near);
  EXPECT_LT(near.hp_, 500);
  EXPECT_EQ(ally.hp_, allyHp);
  // East is the side away from the boss at (4, 3), and west is for the ally: each is pushed
  // outward, along the line from the boss.
  EXPECT_GT(near.GetPoints().x, 5) << "knocked east";
  EXPECT_LT(ally.GetPoints().x, 3) << "the ally knocked west too";
  // Unseen, a scapegoat ally is hurt too.
  freshFloor();
  hideEverything();
  CActor& b2 = grathol(2, 4, 3);
  CActor& goat = foe(3, 3, eActorCategory::Enemy);
  goat.conditions_.Add(static_cast<int>(eConditionType::Scapegoat), 10, false);
  use(b2, Grathol::kSlashwaltzIndex, &goat);
  EXPECT_LT(goat.hp_, 500);
}

TEST_F(GratholTest, TheBuffsCleanseAndStrengthenEveryEnemyButTheUser) {
  CActor& b = grathol(2, 4, 3);
  // Eight columns from the boss and still strengthened, so the buff is not limited to the
  // neighbouring cells.
  CActor& far = cast(kGratholFoe, eActorCategory::Enemy, 0, 12, 5);
  CActor& friendOfPlayer = foe(6, 3);
  far.conditions_.Add(static_cast<int>(eConditionType::Slow), 10, false);
  use(b, Grathol::kRyujinIndex, player_);
  EXPECT_TRUE(far.HasCondition(eConditionType::Strong));
  EXPECT_TRUE(far.HasCondition(eConditionType::Strengthening));
  EXPECT_FALSE(far.HasCondition(eConditionType::Slow)) << "cleansed first";
  EXPECT_FALSE(b.HasCondition(eConditionType::Strong)) << "never the user";
  EXPECT_FALSE(friendOfPlayer.HasCondition(eConditionType::Strong));
}

TEST_F(GratholTest, TheRevivalHealsHalfAtLaterRanksAndBlowsFoesSouth) {
  CActor& b = grathol(2, 4, 1, 1000);
  b.hp_ = 200;
  movePlayer(1, 1);
  CActor& f = foe(4, 2);
  use(b, Grathol::kReviveIndex);
  // Half of the 1000 maximum is added to 200. The rank stays at 2: the same skill that lifts rank
  // 1 to 2 does not lift this form further.
  EXPECT_EQ(b.hp_, 700);
  EXPECT_EQ(b.rank_, 2);
  EXPECT_GT(f.GetPoints().y, 2) << "blown south";
}

TEST_F(GratholTest, TheSummonsFillUpGhostsAndPlaceTheMinionsInColourOrder) {
  // Four ghosts: one more; five: the call cannot target.
  CActor& b = grathol(0, 4, 3);
  for (int i = 0; i < 4; ++i) cast(Grathol::kGhostType, eActorCategory::Enemy, 0, 1 + i, 5);
  CAttackMethod& ghosts = *b.GetBehaviour()->GetAttackMethod(Grathol::kSummonGhostIndex);
  ASSERT_TRUE(ghosts.CanTarget(&b, player_));
  use(b, Grathol::kSummonGhostIndex, player_);
  EXPECT_EQ(actorsOfType(Grathol::kGhostType), 5);
  EXPECT_FALSE(ghosts.CanTarget(&b, player_));
  // Three free cells around the target: blue, green and pink only.
  freshFloor();
  CActor& c = grathol(2, 6, 4);
  // Walls off the 7 by 5 block except the boss, the player at (2, 2) and three neighbours of the
  // player, so at most three minions can stand beside him.
  for (int col = 1; col <= 7; ++col) {
    for (int row = 1; row <= 5; ++row) {
      const bool free = (col == 3 && row == 2) || (col == 1 && row == 2) || (col == 2 && row == 3);
      if (!free && !(col == 2 && row == 2) && !(col == 6 && row == 4)) wall(col, row);
    }
  }
  ASSERT_TRUE(c.GetBehaviour()->GetAttackMethod(Grathol::kSummonSmabbitIndex)->CanTarget(&c, player_));
  use(c, Grathol::kSummonSmabbitIndex, player_);
  // In colour order: the placed ones are the first colours, one each.
  EXPECT_EQ(actorsOfType(Grathol::kFirstMinion), 1);
  // A colour may appear only if the one before it did: counts such as 1, 1, 1, 0, 0 pass and 1, 0,
  // 1 fails.
  for (int i = 1; i < 5; ++i) {
    EXPECT_LE(actorsOfType(Grathol::kFirstMinion + i), actorsOfType(Grathol::kFirstMinion + i - 1)) << i;
  }
  EXPECT_FALSE(c.GetBehaviour()->GetAttackMethod(Grathol::kSummonSmabbitIndex)->CanTarget(&c, player_))
      << "a minion lives";
}

TEST_F(GratholTest, TheSaleSellsALooseItemOrTheGuardStealOrb) {
  CActor& b = grathol(2, 3, 2);
  IItemImpl* kept = carry(*player_, eItemCategory::Drug, 1, ItemStateFlags::Blessed);
  ASSERT_NE(kept, nullptr);
  use(b, Grathol::kPlorvikIndex, player_);
  EXPECT_EQ(linesWith("nothing happens"), 1) << "a blessed item is never sold";
  EXPECT_EQ(player_->inventory_->Size(), 1);
  IItemImpl* loose = carry(*player_, eItemCategory::Drug, 1);
  ASSERT_NE(loose, nullptr);
  game_.moneyCarried = 0;
  // Read before the sale, as the item may be gone afterwards.
  const auto price = static_cast<uint32_t>(loose->GetSellPrice());
  use(b, Grathol::kPlorvikIndex, player_);
  // The blessed item from before is the one left; the unblessed one was sold.
  EXPECT_EQ(player_->inventory_->Size(), 1);
  EXPECT_EQ(game_.moneyCarried, price) << "its sell price";
  IItemImpl& armour = wearWithOrb(*player_, eEquipSlot::Shield, eOrbType::GuardSteal);
  // The bag still holds the blessed item, and the orb is taken out of the worn armour.
  use(b, Grathol::kPlorvikIndex, player_);
  EXPECT_EQ(armour.FindOrb(static_cast<int>(eOrbType::GuardSteal)), nullptr);
  EXPECT_EQ(player_->inventory_->Size(), 1) << "the orb went instead of an item";
  EXPECT_TRUE(methodAt<PlorvikRealization>(b, Grathol::kPlorvikIndex)->CanTarget(&b, player_));
  EXPECT_FALSE(methodAt<PlorvikRealization>(b, Grathol::kPlorvikIndex)->CanTarget(&b, &b));
}

TEST_F(GratholTest, TheBridgeSellsBallsByMoneyAndMakesRoom) {
  const int ball = ItemTypeNamed(static_cast<int32_t>(eItemCategory::Other), "GoldenBall");
  const int big = ItemTypeNamed(static_cast<int32_t>(eItemCategory::Other), "BigGoldenBall");
  struct Case {
    uint32_t money;
    bool bigDraw;
    uint32_t left;
    int type;
  };
  // The small ball costs 5000 and the big one 100000: 250000 leaves 245000 or 150000. With 3000
  // the player cannot cover the small price and pays all that is there.
  const Case cases[] = {{3000, false, 0, ball}, {250000, false, 245000, ball}, {250000, true, 150000, big}};
  for (const Case& c : cases) {
    // Seeds until the ball's draw comes out the case's way (nine in ten small).
    bool met = false;
    // The draw cannot be set directly, so seeds are tried until the wanted ball comes up, 60 at
    // most. Every try starts on a fresh floor, which is why the bag holds exactly one item each
    // time.
    for (uint32_t seed = 1; seed <= 60 && !met; ++seed) {
      freshFloor();
      // Set again after the floor is rebuilt, since the money is read through this pointer.
      ActorServices::getInstance().gameData = &game_;
      CActor& b = grathol(2, 3, 2);
      game_.moneyCarried = c.money;
      GameRandom::Instance().setSeed(seed);
      use(b, Grathol::kGoldenBallIndex, player_);
      ASSERT_EQ(player_->inventory_->Size(), 1) << c.money;
      met = player_->inventory_->GetAt(0)->type_ == c.type;
      if (met) {
        EXPECT_EQ(game_.moneyCarried, c.left) << c.money;
      }
    }
    EXPECT_TRUE(met) << c.money;
  }
  // Rank 3: once per set-up.
  freshFloor();
  ActorServices::getInstance().gameData = &game_;
  CActor& b = grathol(3, 3, 2);
  game_.moneyCarried = 9000;
  CAttackMethod* bridge = b.GetBehaviour()->GetAttackMethod(Grathol::kGoldenBallIndex);
  EXPECT_TRUE(bridge->CanUse(&b));
  use(b, Grathol::kGoldenBallIndex, player_);
  EXPECT_FALSE(bridge->CanUse(&b));
  b.GetBehaviour()->Setup();
  // The method is fetched again because Setup builds the list anew, and the earlier pointer
  // belongs to the old one.
  EXPECT_TRUE(b.GetBehaviour()->GetAttackMethod(Grathol::kGoldenBallIndex)->CanUse(&b));
  game_.moneyCarried = 0;
  EXPECT_FALSE(b.GetBehaviour()->GetAttackMethod(Grathol::kGoldenBallIndex)->CanTarget(&b, player_));
}

TEST_F(GratholTest, TheBeamsHitEveryFoeAsTheirRulesSay) {
  // The proton beam: 30 % rounded up of each foe's HP, other rooms too.
  CActor& b = grathol(3, 4, 3);
  CActor& other = foe(12, 5, eActorCategory::Friend, 101);
  // With 1 HP the player loses a share of 1, since rounding up never gives 0 for a living target.
  player_->hp_ = player_->maxHp_ = 1;
  use(b, Grathol::kProtonBeamIndex, player_);
  EXPECT_EQ(other.hp_, 70);
  EXPECT_EQ(GratholProtonBeam::ShareOf(101), 31);
  EXPECT_EQ(GratholProtonBeam::ShareOf(1), 1);
  // Times 30 this is 3000000000, past the int32_t maximum of 2147483647, so the product needs 64
  // bits before the division by 100.
  EXPECT_EQ(GratholProtonBeam::ShareOf(100000000), 30000000) << "64-bit product";
  // The curse on a guarded, sated-less, bare player: no effect; a partner keeps satiety.
  freshFloor();
  CActor& c = grathol(3, 4, 3);
  player_->conditions_.Add(static_cast<int>(eConditionType::MightyGuard), 10, false);
  player_->satiety_ = 0;
  player_->power_ = 1;
  MessageLog::getInstance().Clear();
  use(c, Grathol::kAentacleIndex, player_);
  EXPECT_EQ(linesWith("nothing happens"), 1);
  // The fists: an adjacent foe takes two hits, one three cells off one hit.
  freshFloor();
  CActor& d = grathol(3, 4, 3);
  movePlayer(1, 1);
  CActor& adjacent = foe(5, 3);
  CActor& off = foe(1, 3);
  MessageLog::getInstance().Clear();
  use(d, Grathol::kFistStrikeIndex, player_);
  EXPECT_LT(adjacent.hp_, 500);
  EXPECT_LT(off.hp_, 500);
  EXPECT_EQ(GratholFistStrike::ShieldFactor(adjacent), 1);
  // With nobody to strike each beam still plays to its end.
  for (int index : {Grathol::kProtonBeamIndex, Grathol::kAentacleIndex, Grathol::kApostropheIndex,
                    Grathol::kFistStrikeIndex}) {
    freshFloor();
    CActor& e = grathol(3, 4, 3);
    // With the player at 0 HP and no foe cast, no target is left, and a null target is passed. The
    // skill must still be accepted.
    player_->hp_ = 0;
    EXPECT_NE(use(e, index, nullptr), ActionAdded::Refused) << index;
  }
}

// The words of the lines in any order, wherever they were shown: a
// knock-back writes its lines to the box where the viewer sees the blown
// actor and to the backlog only where nobody does.
std::vector<std::string> WordsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> words;
  // A leading ~ marks a line that went to the backlog alone; cutting it makes the same words
  // compare equal wherever they were shown.
  for (const std::string& line : lines) words.push_back(!line.empty() && line[0] == '~' ? line.substr(1) : line);
  // Sorted, because the order may differ between the runs; duplicates are kept, so a line written
  // twice must appear twice in both.
  std::sort(words.begin(), words.end());
  return words;
}

TEST_F(GratholTest, EverySkillEndsAlikeSeenOrUnseen) {
  struct Case {
    const char* name;
    int rank, index;
    bool knocks = false;  // ends with a knock-back
  };
  const Case cases[] = {
      {"sword", 2, Grathol::kSwordIndex},          {"call", 2, Grathol::kCallDesireIndex},
      {"ghosts", 0, Grathol::kSummonGhostIndex},   {"dragon", 2, Grathol::kRyujinIndex},
      {"revive", 2, Grathol::kReviveIndex},        {"minions", 2, Grathol::kSummonSmabbitIndex},
      {"charge", 2, Grathol::kBlackThunderIndex},  {"waltz", 2, Grathol::kSlashwaltzIndex, true},
      {"fists", 3, Grathol::kFistStrikeIndex, true},
      {"sale", 2, Grathol::kPlorvikIndex},         {"ball", 2, Grathol::kGoldenBallIndex},
      {"proton", 3, Grathol::kProtonBeamIndex},    {"curse", 3, Grathol::kAentacleIndex},
      {"ray", 3, Grathol::kApostropheIndex},
  };
  for (const Case& c : cases) {
    // The scene is built inside the callback, so the seen and the unseen run both start from seed
    // 91 with the same money, HP and bag.
    const auto both = SkillRun(91, [&] {
      ActorServices::getInstance().gameData = &game_;
      game_.moneyCarried = 8000;
      CActor& b = grathol(c.rank, 3, 2);
      // Below the maximum of 1000, so the revival has something to heal; the item put in the bag
      // below serves the sale.
      b.hp_ = 400;
      CActor& f = foe(4, 3);
      CActor& ally = cast(kGratholFoe, eActorCategory::Enemy, 0, 5, 4);
      carry(*player_, eItemCategory::Drug, 1);
      use(b, c.index, player_);
      return std::vector<CActor*>{&b, player_, &f, &ally};
    });
    // Knock-backs write their lines in different places in the two runs, so those cases compare
    // actors and deaths exactly and lines by sorted words. All others go through the strict
    // comparison.
    if (!c.knocks) {
      ExpectSeenAndUnseenAlike(both, c.name);
      continue;
    }
    EXPECT_EQ(both.first.actors, both.second.actors) << c.name;
    EXPECT_EQ(both.first.deaths, both.second.deaths) << c.name;
    EXPECT_EQ(WordsOf(both.first.lines), WordsOf(both.second.lines)) << c.name;
  }
}

}  // namespace
}  // namespace orrin::test
