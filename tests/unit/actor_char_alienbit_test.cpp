// The alien bits: each type's skill list and the animation records Setup
// writes; the split request (attack now, cleared under Sealed); the split's
// refusal and its failed spawns; the explosion's targets, lines and chains
// that always end with each bit exploding once; the shot's critical rule;
// and the seen and unseen forms ending alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/action/attackaction.h"
#include "game/command/command.h"
#include "game/actor/actoranim.h"
#include "game/actor/chars/alienbit.h"
#include "game/attack/strikeattack.h"
#include "support/char_floor.h"

namespace orrin::test {
namespace {

constexpr int kA = Alienbit::kTypeA;
constexpr int kB = Alienbit::kTypeB;
constexpr int kC = Alienbit::kTypeC;

// The fixture reads the actor list of the floor afresh at each question, so the tests see spawns
// and removals once the queued work has run.
class AlienbitTest : public CharFloorTest {
 protected:
  // The actors standing on the floor now.
  int actorsOnFloor() const {
    // Null entries in the list count for nothing, so a count taken before an action and one taken
    // after it can be compared directly.
    int n = 0;
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) n += obj != nullptr ? 1 : 0;
    return n;
  }
  // The actor is matched by address and nothing is read from it, so the question can also be asked
  // about a bit that has blown itself up.
  bool onFloor(const CActor& actor) const {
    for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
      if (obj == &actor) return true;
    }
    return false;
  }
};

// The lists are compared by exact class through typeid, so a skill replaced by a subclass or its
// base fails even when all its numbers agree. The order matters too, because other tests and
// callers pick a skill by its index.
TEST_F(AlienbitTest, EachTypeGetsItsSkillListAsData) {
  struct Row {
    int type;
    int index;
    const char* cls;
    int kind, formula;
    eReachShape shape;
    int range, weight;
  };
  // AlienbitCStrike stands twice in the third type's list and is told apart by its data: index 0
  // is the adjacent move with weight 0, index 1 the diamond one with weight 30. Class and numbers
  // therefore have to be checked together.
  const Row rows[] = {
      {kA, 0, typeid(CStrikeAttack).name(), 0, 0, eReachShape::Adjacent, 1, 0},
      {kA, 1, typeid(AlienbitDivision).name(), 4, 0, eReachShape::Diamond, 3, 10},
      {kB, 0, typeid(AlienbitBarrage).name(), 1, 1, eReachShape::Line, 10, 30},
      {kB, 1, typeid(AlienbitDivision).name(), 4, 0, eReachShape::Diamond, 3, 10},
      {kC, 0, typeid(AlienbitCStrike).name(), 0, 0, eReachShape::Adjacent, 1, 0},
      {kC, 1, typeid(AlienbitCStrike).name(), 4, 0, eReachShape::Diamond, 3, 30},
      {kC, 2, typeid(AlienbitDivision).name(), 4, 0, eReachShape::Diamond, 3, 5},
      {kC, 3, typeid(AlienbitExplosion).name(), 4, 4, eReachShape::Diamond, 3, 25},
  };
  CActor& a = cast(kA, eActorCategory::Enemy, 0, 3, 4);
  CActor& b = cast(kB, eActorCategory::Enemy, 0, 4, 4);
  CActor& c = cast(kC, eActorCategory::Enemy, 0, 5, 4);
  EXPECT_EQ(a.GetBehaviour()->GetAttackMethodCount(), 2);
  EXPECT_EQ(b.GetBehaviour()->GetAttackMethodCount(), 2);
  EXPECT_EQ(c.GetBehaviour()->GetAttackMethodCount(), 4);
  for (const Row& r : rows) {
    CActor& actor = r.type == kA ? a : (r.type == kB ? b : c);
    const CAttackMethod* m = actor.GetBehaviour()->GetAttackMethod(r.index);
    // The check is fatal because the lines below dereference the method, and a list that is too
    // short would otherwise crash the run instead of naming the row.
    ASSERT_NE(m, nullptr) << r.type << "/" << r.index;
    EXPECT_EQ(std::string(typeid(*m).name()), r.cls) << r.type << "/" << r.index;
    EXPECT_EQ(m->attackKind_, r.kind) << r.type << "/" << r.index;
    EXPECT_EQ(m->damageFormula_, r.formula) << r.type << "/" << r.index;
    EXPECT_EQ(m->reachShape_, r.shape) << r.type << "/" << r.index;
    EXPECT_EQ(m->range_, r.range) << r.type << "/" << r.index;
    EXPECT_EQ(m->weight_, r.weight) << r.type << "/" << r.index;
    EXPECT_EQ(m->accuracy_, 100);
    EXPECT_EQ(m->power_, 1.0f);
  }
  // The behaviour on an actor of another type builds nothing.
  CActor& other = cast(1, eActorCategory::Enemy, 0, 6, 4);
  // The replacement behaviour belongs to the actor after the move, and Setup is called by hand to
  // build its list. The number of skills must be 0 rather than one of the three lists above.
  other.SetBehaviour(std::make_unique<Alienbit>(&other));
  other.GetBehaviour()->Setup();
  EXPECT_EQ(other.GetBehaviour()->GetAttackMethodCount(), 0);
}

TEST_F(AlienbitTest, SetupWritesTheWalkLengthAndTheTwoSkillMotions) {
  CActor& c = cast(kC, eActorCategory::Enemy, 0, 5, 4);
  const std::vector<AnimDef>& table = c.GetAnimTable();
  for (int d = 0; d < DirectionCount; ++d) EXPECT_EQ(table[AnimIndex::Walk + d].frameCount, 10) << d;
  // The split motion runs up through frames 0 to 7 and back down to 0, without repeating the
  // turning point: 8 frames up and 7 down make 15. The frames and pages lists run in parallel, so
  // both need as many entries as frameCount.
  const AnimDef& split = table[AnimIndex::SkillAttack];
  EXPECT_EQ(split.fps, 40);
  EXPECT_EQ(split.frameCount, 15);
  EXPECT_EQ(split.frames, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(split.pages, std::vector<uint16_t>(15, 4));
  EXPECT_EQ(split.pageWidth, 1024);
  EXPECT_EQ(split.frameWidth, 170);
  // The copy's motion sits in the slot right after the split's and is the second half of it, from
  // frame 7 down to 0, hence 8 entries.
  const AnimDef& copy = table[AnimIndex::SkillAttack + 1];
  EXPECT_EQ(copy.frameCount, 8);
  EXPECT_EQ(copy.frames, (std::vector<uint16_t>{7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(copy.pages, std::vector<uint16_t>(8, 4));
  // The length is the frame count over the rate: 15 / 40 = 0.375. A change to either value in the
  // record moves this too.
  EXPECT_FLOAT_EQ(c.GetAnimDuration(AnimIndex::SkillAttack), 15.0f / 40.0f);
}

TEST_F(AlienbitTest, TheSilentSkillMoveArmsASplitAboutHalfTheTimeAndTheBasicOneNever) {
  CActor& c = cast(kC, eActorCategory::Enemy, 0, 5, 4);
  Alienbit& bit = behaviourOf<Alienbit>(c);
  int armed = 0;
  // Fixed seeds keep the result the same on each run although the skill rolls at random. The
  // request is cleared for every seed, because one armed by the previous seed would still be set
  // and would fail the check on the basic move.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    GameRandom::Instance().setSeed(seed);
    bit.splitRequest_ = false;
    use(c, 0, player_);
    EXPECT_FALSE(bit.splitRequest_) << "the basic move does nothing, seed " << seed;
    use(c, 1, player_);
    armed += bit.splitRequest_ ? 1 : 0;
  }
  // The bounds are wide on purpose: of 40 tries about 20 should arm, and anything from 6 to 34
  // passes. They catch a roll that nearly always or nearly never succeeds, not a small shift in
  // the odds.
  EXPECT_GT(armed, 5);
  EXPECT_LT(armed, 35);
  EXPECT_EQ(player_->hp_, player_->maxHp_) << "the moves never hurt";
  EXPECT_TRUE(lines().empty()) << "nothing is shown or logged";
}

// The one bit goes through three stages in order: unarmed, armed but Sealed, armed and free. Each
// stage relies on the flags the stage before it left behind.
TEST_F(AlienbitTest, AnArmedBitAttacksNowAndSplitsUnlessSealed) {
  CActor& c = cast(kC, eActorCategory::Enemy, 0, 5, 4);
  Alienbit& bit = behaviourOf<Alienbit>(c);
  EXPECT_EQ(bit.DecideAttack(), -1) << "unarmed: the base's answer";
  bit.splitRequest_ = true;
  EXPECT_EQ(bit.DecideAttack(), 1);

  // Sealed: the request goes and the base attacks (nothing was chosen).
  c.conditions_.Add(static_cast<int>(eConditionType::Sealed), 10, false);
  ASSERT_TRUE(c.HasCondition(eConditionType::Sealed));
  const int before = actorsOnFloor();
  EXPECT_FALSE(bit.PerformAttack());
  EXPECT_FALSE(bit.splitRequest_);
  EXPECT_EQ(actorsOnFloor(), before);

  // Not sealed, the explosion roll missed (25 or more): a copy on a neighbour.
  c.conditions_.RemoveAll();
  // The Sealed attempt has used up the request, so it has to be set again, and the condition must
  // be gone first or this attempt would be refused in the same way.
  bit.splitRequest_ = true;
  // The predicate looks at the remainder by 100: a draw of 124 gives 24 and is turned down, 125
  // gives 25 and is accepted. Without a chosen draw the bit might explode here instead of
  // splitting.
  SeedGameDraws({[](uint32_t d) { return d % 100 >= 25; }});
  EXPECT_TRUE(bit.PerformAttack());
  settle();
  EXPECT_FALSE(bit.splitRequest_);
  ASSERT_EQ(actorsOnFloor(), before + 1);
  CActor* copy = nullptr;
  for (IGameObj* obj : objects_->GetList(eGameObjType::Actor)) {
    // The bit itself is skipped by address because the copy has the same type; what remains of
    // that type is the new one.
    if (obj != &c && static_cast<CActor*>(obj)->actorType_ == kC) copy = static_cast<CActor*>(obj);
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(CDungeonMap::IsAdjacent(copy->GetPoints(), c.GetPoints()));
  EXPECT_EQ(copy->category_, eActorCategory::Enemy);
  EXPECT_EQ(copy->rank_, c.rank_);
  EXPECT_EQ(copy->level_, c.level_);
  EXPECT_TRUE(copy->HasState(ActorState::Summoned));
  // The copy remembers its maker by handle, so the comparison is with GetHandle and not with the
  // actor's address.
  EXPECT_EQ(copy->summoner_, c.GetHandle());
  EXPECT_EQ(copy->partnerTactics_, 2);
  EXPECT_FALSE(behaviourOf<Alienbit>(*copy).splitRequest_) << "the copy starts unarmed";
}

TEST_F(AlienbitTest, AnArmedBitBesideAFoeExplodesInsteadWhenTheRollIsLow) {
  CActor& c = cast(kC, eActorCategory::Enemy, 0, 3, 2);  // beside the player at (2,2)
  Alienbit& bit = behaviourOf<Alienbit>(c);
  bit.splitRequest_ = true;
  // A roll of 10 lies under the limit of 25 that the split test stays above, and the player on the
  // next cell gives the blast somebody to hit.
  SeedGameDraws({PercentDraw(10)});
  EXPECT_TRUE(bit.PerformAttack());
  settle();
  EXPECT_FALSE(onFloor(c)) << "it blew itself up";
  EXPECT_LT(player_->hp_, player_->maxHp_);
  EXPECT_TRUE(TurnManager::getInstance()->GetRunner().GetDeaths().empty()) << "no death record for the bit";
}

TEST_F(AlienbitTest, TheSplitIsRefusedWhenBoxedInAndShowsOnlyTheMotionWhenEverySpawnFails) {
  CActor& a = cast(kA, eActorCategory::Enemy, 0, 5, 3);
  AlienbitDivision& split = *methodAt<AlienbitDivision>(a, 1);
  EXPECT_TRUE(split.CanUse(&a));
  for (int d = 0; d < DirectionCount; ++d) {
    // The offsets follow the direction numbers clockwise from north, with rows growing downward.
    // Around (5,3), direction 0 gives (5,2), 2 gives (6,3) and 7 gives (4,2).
    static constexpr int kDx[] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int kDy[] = {-1, -1, 0, 1, 1, 1, 0, -1};
    cast(1, eActorCategory::Enemy, 0, 5 + kDx[d], 3 + kDy[d]);
  }
  EXPECT_FALSE(split.CanUse(&a)) << "all eight neighbours taken";

  // Free neighbours but no way to make an actor: only the user's motion and sound.
  CActor& lone = cast(kA, eActorCategory::Enemy, 0, 2, 5);
  FloorPopulation none;
  map_.SetPopulation(none);
  const int before = actorsOnFloor();
  CCommandController sequence;
  AlienbitDivision& lonely = *methodAt<AlienbitDivision>(lone, 1);
  // The skill is driven by hand in its own order, Prepare, CanExecute, Execute, with a local
  // sequence, so that the steps it adds can be read afterwards instead of being played.
  lonely.Prepare(&lone, nullptr, &sequence);
  ASSERT_TRUE(lonely.CanExecute());
  lonely.shown_ = true;
  lonely.Execute();
  EXPECT_EQ(actorsOnFloor(), before);
  // SetVisibility and MoveLocation belong to showing a new copy. If either turned up after a
  // failed spawn, the sequence would be moving an actor that was never made.
  for (size_t i = 0; i < sequence.GetStepCount(); ++i) {
    const eCommandType kind = sequence.GetStep(i)->GetType();
    EXPECT_NE(kind, eCommandType::SetVisibility);
    EXPECT_NE(kind, eCommandType::MoveLocation);
  }
  EXPECT_GE(sequence.GetStepCount(), 2u) << "the motion and the sound";
}

// The spared actors stand within 3 steps of both bits, counted as columns plus rows: (7,3) is 1
// from the first at (6,3) and 1 + 2 = 3 from the other at (6,5). Their full HP therefore speaks
// for both blasts.
TEST_F(AlienbitTest, TheExplosionSparesItsSideButHitsAnotherBitWhichExplodesAfter) {
  CActor& c = cast(kC, eActorCategory::Enemy, 0, 6, 3, 100);
  std::vector<CActor*> sameSide = {&cast(kA, eActorCategory::Enemy, 0, 6, 2), &cast(kB, eActorCategory::Enemy, 0, 7, 3),
                                   &cast(1, eActorCategory::Boss, 0, 5, 3)};
  CActor& other = cast(kC, eActorCategory::Enemy, 0, 6, 5, 95);
  use(c, Alienbit::kExplosionIndex);
  for (CActor* spared : sameSide) EXPECT_EQ(spared->hp_, 100) << spared->actorType_;
  EXPECT_FALSE(onFloor(c));
  EXPECT_FALSE(onFloor(other)) << "hit by an explosion, it went off in turn";
  bool hitLine = false;
  // The other bit has 95 HP, and a tenth of that is 9.5, which is cut to 9. Its HP cannot be read
  // for this, since it explodes right after the hit, so the log line has to prove the amount.
  for (const std::string& line : lines()) hitLine = hitLine || line.find("for 9") != std::string::npos;
  EXPECT_TRUE(hitLine) << "a tenth of 95";
  for (CActor* spared : sameSide) EXPECT_EQ(spared->hp_, 100) << "the second blast spares them too";
}

TEST_F(AlienbitTest, OneTargetGetsAnOnScreenLineSeveralGetBacklogLinesAndTheAverage) {
  struct Case {
    const char* name;
    int targets;
  };
  for (const Case& k : {Case{"one", 1}, Case{"two", 2}}) {
    // A fatal failure inside a helper ends just that helper. The wrapper passes it on, so the case
    // does not go on with a half-built floor.
    ASSERT_NO_FATAL_FAILURE(freshFloor());
    CActor& c = cast(kC, eActorCategory::Enemy, 0, 5, 4);
    cast(1, eActorCategory::Friend, 0, 5, 3, 50);
    if (k.targets == 2) cast(1, eActorCategory::Friend, 0, 5, 5, 50);
    GameRandom::Instance().setSeed(3);
    use(c, Alienbit::kExplosionIndex);
    std::vector<std::string> hits;
    int averages = 0;
    for (const std::string& line : lines()) {
      if (line.find(" hits ") != std::string::npos) hits.push_back(line);
      if (line.find("on average") != std::string::npos) ++averages;
    }
    ASSERT_EQ(static_cast<int>(hits.size()), k.targets) << k.name;
    // A leading '~' marks a line that goes to the backlog alone. With one target no hit line may
    // have it; with two, both must.
    for (const std::string& line : hits) EXPECT_EQ(line[0] == '~', k.targets > 1) << k.name << ": " << line;
    EXPECT_EQ(averages, k.targets > 1 ? 1 : 0) << k.name;
  }
}

TEST_F(AlienbitTest, ChainsAlwaysEndAndEachBitExplodesOnce) {
  for (const bool seen : {true, false}) {
    // Two bits beside a third: the first blast reaches both, the second's
    // reaches the third again, so two of its replies wait in the queue at
    // once; it goes off once, and the friend beside it alone loses a tenth once.
    ASSERT_NO_FATAL_FAILURE(freshFloor());
    if (!seen) hideEverything();
    CActor& first = cast(kC, eActorCategory::Enemy, 0, 4, 4);
    CActor& second = cast(kC, eActorCategory::Enemy, 0, 5, 5);
    CActor& third = cast(kC, eActorCategory::Enemy, 0, 6, 4);
    CActor& friendly = cast(1, eActorCategory::Friend, 0, 8, 4, 100);
    TurnPhaseRunner& runner = TurnManager::getInstance()->GetRunner();
    const auto queuedFor = [&runner](const CActor& bit) {
      return std::count_if(runner.GetReactions().begin(), runner.GetReactions().end(),
                           [&bit](const ReactionRecord& record) { return record.actor == &bit; });
    };
    // The action is queued and run without settling, so the replies of the bits that were hit stay
    // in the reaction queue, where they can be counted and reordered.
    CActionManager::GetInstance()->Add(std::make_unique<CAttackAction>(
        &first, nullptr, first.GetBehaviour()->GetAttackMethod(Alienbit::kExplosionIndex)));
    runQueued();
    ASSERT_EQ(runner.GetReactions().size(), 2u) << "seen " << seen;
    ASSERT_EQ(runner.GetReactions().front().actor, &second);
    // Both records are copied by value before the queue is cleared; references into it would
    // dangle. Putting the third bit's record back and then running the second's by hand leaves the
    // third with two replies, the old one and the new one.
    const ReactionRecord secondsTurn = runner.GetReactions().front();
    const ReactionRecord thirdsTurn = runner.GetReactions().back();
    runner.ClearReactions();
    runner.QueueReaction(thirdsTurn);
    EXPECT_TRUE(second.RunReaction(secondsTurn));
    runQueued();
    EXPECT_EQ(queuedFor(third), 2) << "seen " << seen;
    settle();
    EXPECT_FALSE(onFloor(third));
    // The third bit alone reaches the friend: it is 2 cells away, while the other two are 4 steps
    // away with a range of 3. One blast takes 100 to 90, and a second one would leave less.
    EXPECT_EQ(friendly.hp_, 90) << "one blast of the third bit, seen " << seen;

    // A cluster of twenty: the whole chain ends with every bit gone.
    ASSERT_NO_FATAL_FAILURE(freshFloor());
    if (!seen) hideEverything();
    std::vector<CActor*> cluster;
    // Four rows of five columns give the twenty bits, packed so closely that each has others in
    // range and the replies overlap heavily.
    for (int row = 1; row <= 4; ++row) {
      for (int col = 3; col <= 7; ++col) cluster.push_back(&cast(kC, eActorCategory::Enemy, 0, col, row));
    }
    use(*cluster.front(), Alienbit::kExplosionIndex);
    for (CActor* bit : cluster) EXPECT_FALSE(onFloor(*bit)) << "seen " << seen;
    EXPECT_TRUE(TurnManager::getInstance()->GetRunner().GetReactions().empty());
  }
}

TEST_F(AlienbitTest, AShotAtAFloatingTargetIsCriticalUnlessTheShooterIsSealed) {
  struct Case {
    bool floating;
    bool sealed;
    int critical;
  };
  // The three cases isolate the rule: a floating target gives 100, the same target with a Sealed
  // shooter gives 0, and a free shooter without a floating target gives 0 as well.
  for (const Case& k : {Case{true, false, 100}, Case{true, true, 0}, Case{false, false, 0}}) {
    ASSERT_NO_FATAL_FAILURE(freshFloor());
    hideEverything();
    CActor& b = cast(kB, eActorCategory::Enemy, 0, 6, 2);
    if (k.floating) player_->conditions_.Add(static_cast<int>(eConditionType::Float), 10, false);
    if (k.sealed) b.conditions_.Add(static_cast<int>(eConditionType::Sealed), 10, false);
    AlienbitBarrage& shot = *methodAt<AlienbitBarrage>(b, 0);
    // The shooter shares row 2 with the player, which the line reach needs. The sequence is null,
    // so this is the unseen form and Execute must work without one.
    shot.Prepare(&b, player_, nullptr);
    ASSERT_TRUE(shot.CanExecute());
    shot.Execute();
    EXPECT_EQ(shot.criticalRate_, k.critical) << k.floating << k.sealed;
    EXPECT_EQ(b.facing_, CDungeonMap::GetDirection(b.GetPoints(), player_->GetPoints()));
  }
}

TEST_F(AlienbitTest, SeenAndUnseenEndAlike) {
  // SkillRun plays the scene twice from the same seed, first seen and then unseen, so the lambda
  // has to cast its actors anew each time and return them in the same order for the comparison.
  const auto explosion = SkillRun(21, [this]() {
    std::vector<CActor*> watched = {&cast(kC, eActorCategory::Enemy, 0, 5, 3), &cast(kC, eActorCategory::Enemy, 0, 5, 5),
                                 &cast(1, eActorCategory::Friend, 0, 4, 3, 60), &cast(kA, eActorCategory::Enemy, 0, 6, 3)};
    use(*watched[0], Alienbit::kExplosionIndex);
    return watched;
  });
  // Two runs in which nothing happened would also be alike, so the seen run must first show that
  // the blast had an effect.
  EXPECT_FALSE(explosion.first.lines.empty()) << "the blast says whom it hit";
  ExpectSeenAndUnseenAlike(explosion, "the explosion");

  const auto split = SkillRun(22, [this]() {
    std::vector<CActor*> watched = {&cast(kB, eActorCategory::Enemy, 0, 5, 3)};
    use(*watched[0], 1);
    return watched;
  });
  EXPECT_EQ(split.first.actors, split.second.actors);
  // Equal actor lists prove nothing if the split failed in both runs, so the seen one must name a
  // new actor.
  EXPECT_NE(split.first.actors.find("new 135"), std::string::npos) << split.first.actors;

  // The shot down the player's row: seen it flies and lands later, unseen at once.
  std::vector<ActionAdded> forms;
  // The lambda notes how each run's action was taken, in a vector that outlives both calls. The
  // seen run comes first, which fixes the order Queued, AppliedUnseen.
  const auto shot = SkillRun(24, [this, &forms]() {
    CActor& b = cast(kB, eActorCategory::Enemy, 0, 6, 2);
    forms.push_back(use(b, 0, player_));
    return std::vector<CActor*>{&b, player_};
  });
  EXPECT_EQ(forms, (std::vector<ActionAdded>{ActionAdded::Queued, ActionAdded::AppliedUnseen}));
  EXPECT_FALSE(shot.first.lines.empty()) << "the shot says whom it hit";
  ExpectSeenAndUnseenAlike(shot, "the shot");
}

}  // namespace
}  // namespace orrin::test
