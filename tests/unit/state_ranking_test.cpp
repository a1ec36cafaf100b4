// Run results and their ranking: the ten best per dungeon, the pending and
// latest result, the best clear time, unranked runs, the end cause, the
// score and what a result takes from the end of a visit.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/dungeon/dungeon.h"
#include "game/state/gamedata.h"
#include "game/state/playrecord.h"
#include "game/state/rankingtable.h"

namespace {

constexpr uint16_t kDungeon = 4;

// Hands over ownership, so a test that later wants to recognise the result must keep its raw
// pointer before moving it into Rank. Tests that look only at scores leave the outcome, time and
// dungeon at their defaults.
std::unique_ptr<RunResult> Result(int32_t score, RunOutcome outcome = RunOutcome::Defeated, int64_t playTime = 0,
                                  uint16_t dungeon = kDungeon) {
  auto r = std::make_unique<RunResult>();
  r->score = score;
  r->outcome = static_cast<int16_t>(outcome);
  r->playTime = playTime;
  r->dungeon = dungeon;
  return r;
}

// Reads the scores in rank order. The index stays below CountResults, so FindResult is not asked
// for a place beyond the held ones, where it would answer null and the dereference would crash.
std::vector<int32_t> Scores(const RankingTable& table, int32_t dungeon) {
  std::vector<int32_t> scores;
  for (size_t i = 0; i < table.CountResults(dungeon); ++i) scores.push_back(table.FindResult(dungeon, i)->score);
  return scores;
}

TEST(RankingTableTest, AnEleventhResultNotAboveTheTenBecomesPendingAndLatest) {
  struct Case {
    const char* name;
    int32_t newScore;
  };
  // The two scores sit on both sides of the boundary: the tenth place holds 100, so 50 misses it
  // outright and 100 shows that a tie does not displace a result already held.
  for (const Case c : {Case{"below the ten", 50}, Case{"tied with the lowest", 100}}) {
    SCOPED_TRACE(c.name);
    RankingTable table;
    std::vector<const RunResult*> held;
    // Ten results, 1000 down to 100, ranked from best to worst, so held[i] is also the one
    // expected at place i.
    for (int32_t score = 1000; score >= 100; score -= 100) {
      auto r = Result(score);
      held.push_back(r.get());
      table.Rank(std::move(r), true);
    }
    EXPECT_EQ(table.PendingResult(), nullptr);
    auto extra = Result(c.newScore);
    // Comparing addresses rather than scores proves that the table keeps the very object it was
    // given, and in the tied case tells the new 100 from the held one.
    const RunResult* added = extra.get();
    table.Rank(std::move(extra), true);
    EXPECT_EQ(table.PendingResult(), added);
    EXPECT_EQ(table.LatestResult(), added);
    ASSERT_EQ(table.CountResults(kDungeon), 10u);
    for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(table.FindResult(kDungeon, i), held[i]) << i;
  }
}

TEST(RankingTableTest, ABetterResultPushesOutTheLowestAndEqualScoresKeepTheirOrder) {
  RankingTable table;
  for (int32_t score : {500, 300, 300, 100}) table.Rank(Result(score), true);
  auto tie = Result(300);
  const RunResult* added = tie.get();
  table.Rank(std::move(tie), true);
  EXPECT_EQ(Scores(table, kDungeon), (std::vector<int32_t>{500, 300, 300, 300, 100}));
  EXPECT_EQ(table.FindResult(kDungeon, 3), added) << "after the held ones of its score";
  EXPECT_EQ(table.LatestResult(), added);
  EXPECT_EQ(table.PendingResult(), nullptr);

  // Five are held already, so the scores 0 to 4 fill the group to exactly ten: 500, 300, 300, 300,
  // 100, 4, 3, 2, 1, 0. The next better result must therefore push out the 0.
  for (int32_t score = 0; score < 5; ++score) table.Rank(Result(score), true);
  ASSERT_EQ(table.CountResults(kDungeon), 10u);
  auto best = Result(900);
  const RunResult* top = best.get();
  table.Rank(std::move(best), true);
  EXPECT_EQ(table.FindResult(kDungeon, 0), top);
  EXPECT_EQ(table.CountResults(kDungeon), 10u);
  EXPECT_EQ(Scores(table, kDungeon).back(), 1) << "the lowest held result (0) is gone";
  // The result pushed out is not kept as pending; that place is for a new result that found no
  // rank.
  EXPECT_EQ(table.PendingResult(), nullptr);
}

// The time starts at -1, meaning no clear yet. Compared as unsigned, -1 is the largest value, so
// the first clear at 900 replaces it; a signed comparison would keep -1 for good.
TEST(RankingTableTest, BestClearTimeIsTheUnsignedSmallestClearTime) {
  struct Step {
    RunOutcome outcome;
    int64_t playTime;
    int64_t bestAfter;
  };
  const Step steps[] = {
      {RunOutcome::Defeated, 300, -1},  // the group is made by a defeat
      {RunOutcome::Cleared, 900, 900},
      {RunOutcome::Cleared, 1200, 900},
      {RunOutcome::GaveUp, 10, 900},
      {RunOutcome::Cleared, 899, 899},
  };
  // One table goes through all the steps, so their order matters: each expected time builds on the
  // one before. The 10 of the run given up is smaller than 900 and still must not count.
  RankingTable table;
  for (const Step& s : steps) {
    table.Rank(Result(5, s.outcome, s.playTime), true);
    ASSERT_EQ(table.Groups().size(), 1u);
    EXPECT_EQ(table.Groups()[0].bestClearTime, s.bestAfter) << s.playTime;
  }
  // A first clear makes the group with its time; a clear ranked out still counts.
  RankingTable cleared;
  cleared.Rank(Result(5, RunOutcome::Cleared, 700, 9), true);
  EXPECT_EQ(cleared.Groups()[0].bestClearTime, 700);
  // The clear scored 5, so the tenth of these defeats at 100 pushes it out of the group, while its
  // time of 700 remains the one to beat.
  for (int i = 0; i < 10; ++i) cleared.Rank(Result(100, RunOutcome::Defeated, 1, 9), true);
  // Score 1 finds no place among ten results of 100 and becomes pending, yet its 650 still lowers
  // the group's time.
  cleared.Rank(Result(1, RunOutcome::Cleared, 650, 9), true);
  EXPECT_NE(cleared.PendingResult(), nullptr);
  EXPECT_EQ(cleared.Groups()[0].bestClearTime, 650);
}

TEST(RankingTableTest, GroupsFollowTheOrderDungeonsFirstRankedAndLookUpsAnswerNoneOutside) {
  RankingTable table;
  // Dungeon 7 comes before 2, so a table sorted by number would fail here. The third result joins
  // the existing group of 7 instead of making another.
  table.Rank(Result(10, RunOutcome::Defeated, 0, 7), true);
  table.Rank(Result(20, RunOutcome::Defeated, 0, 2), true);
  table.Rank(Result(30, RunOutcome::Defeated, 0, 7), true);
  ASSERT_EQ(table.Groups().size(), 2u);
  EXPECT_EQ(table.Groups()[0].dungeon, 7);
  EXPECT_EQ(table.Groups()[1].dungeon, 2);
  EXPECT_EQ(Scores(table, 7), (std::vector<int32_t>{30, 10}));
  // Dungeon 7 holds two results, so index 2 is the first one past the end.
  EXPECT_EQ(table.FindResult(7, 2), nullptr);
  EXPECT_EQ(table.FindResult(3, 0), nullptr);
  EXPECT_EQ(table.CountResults(3), 0u);
}

// The order of the members matters: game is built from play, and table refers to the ranking
// inside play, so play must be constructed first and destroyed last.
struct RunFixture : ::testing::Test {
  PlayRecord play;
  GameData game{play, [] { return 7u; }};
  RankingTable& table = play.Ranking();

  // The returned sources point at the fixture's game and do not own it. Fields not set here keep
  // their defaults until a test changes them.
  RunSources Sources(uint32_t outcome) const {
    RunSources sources;
    sources.game = &game;
    sources.outcomeFlags = outcome;
    return sources;
  }
};

TEST_F(RunFixture, UnrankedRunsLeaveTheGroupsAlone) {
  game.run.dungeon = kDungeon;
  table.RecordResult(Sources(eGameFlags::GameOver));
  ASSERT_EQ(table.CountResults(kDungeon), 1u);
  const RunResult* held = table.FindResult(kDungeon, 0);
  struct Case {
    const char* name;
    bool recordResult;
    bool unrecordedFlag;
  };
  // Each case turns on one reason alone for leaving a run unranked. The flag is written on both
  // passes, so nothing carries over from one case to the next.
  for (const Case& c : {Case{"record_result false", false, false}, Case{"flag 145", true, true}}) {
    SCOPED_TRACE(c.name);
    game.vars.SetFlag(eGF::unrecorded_result, c.unrecordedFlag);
    RunSources sources = Sources(eGameFlags::GameClear);
    sources.recordResult = c.recordResult;
    table.RecordResult(sources);
    EXPECT_EQ(table.Groups().size(), 1u);
    EXPECT_EQ(table.CountResults(kDungeon), 1u);
    EXPECT_EQ(table.FindResult(kDungeon, 0), held);
    EXPECT_EQ(table.Groups()[0].bestClearTime, -1) << "an unranked clear sets no time";
    ASSERT_NE(table.PendingResult(), nullptr);
    EXPECT_EQ(table.LatestResult(), table.PendingResult());
    EXPECT_EQ(table.PendingResult()->outcome, static_cast<int16_t>(RunOutcome::Cleared));
  }
}

TEST_F(RunFixture, TheEndCauseGoesIntoTheNextResultAndResetPendingForgetsIt) {
  EXPECT_EQ(table.EndCause().causeKind, -1);
  EXPECT_EQ(table.EndCause().causeValue, -1);
  // All six values differ, so two arguments swapped on the way into the result would show.
  table.SetEndCause(3, 12, 140, 4, 2, 57);
  game.run.dungeon = kDungeon;
  table.RecordResult(Sources(eGameFlags::GameOver));
  const RunResult* latest = table.LatestResult();
  ASSERT_NE(latest, nullptr);
  EXPECT_EQ(latest->causeKind, 3);
  EXPECT_EQ(latest->causeValue, 12);
  EXPECT_EQ(latest->killerType, 140);
  EXPECT_EQ(latest->killerKind, 4);
  EXPECT_EQ(latest->killerRank, 2);
  EXPECT_EQ(latest->killerLevel, 57);

  // A new end cause drops the pending result; ResetPending the cause too.
  RunSources unranked = Sources(0);
  unranked.recordResult = false;
  table.RecordResult(unranked);
  ASSERT_NE(table.PendingResult(), nullptr);
  table.SetEndCause(1, 2, -1, 0, 0, 0);
  EXPECT_EQ(table.PendingResult(), nullptr);
  EXPECT_EQ(table.LatestResult(), nullptr);
  EXPECT_EQ(table.EndCause().causeKind, 1);
  table.ResetPending();
  const RunEndCause reset;
  EXPECT_EQ(table.EndCause().causeKind, reset.causeKind);
  EXPECT_EQ(table.EndCause().causeValue, -1);
  EXPECT_EQ(table.EndCause().killerKind, 0);
  EXPECT_EQ(table.EndCause().killerRank, 0);
  EXPECT_EQ(table.EndCause().killerType, -1);
  EXPECT_EQ(table.EndCause().killerLevel, 0);
  EXPECT_EQ(table.CountResults(kDungeon), 1u) << "ResetPending keeps the groups";

  // Puts a pending and latest result back beside the ranked group, so that Clear has something to
  // drop in all three checks below.
  table.RecordResult(unranked);
  play.Clear();
  EXPECT_TRUE(table.Groups().empty());
  EXPECT_EQ(table.PendingResult(), nullptr);
  EXPECT_EQ(table.LatestResult(), nullptr);
}

TEST_F(RunFixture, CaptureTakesTheRunAndTheOutcomeInItsOrder) {
  game.run.dungeon = 11;
  // The run counts from zero here and the result from one: floor 6 is captured as 7, and likewise
  // 499 turns as 500.
  game.run.floor = 6;
  game.run.turns = 499;
  game.run.playTime = 1234;
  game.run.loadCount = 3;
  game.moneyCarried = 777;
  game.SetFuel(55);
  game.SetPower(9);
  game.vars.SetVar(eGV::ending_type, 4);
  struct Case {
    uint32_t flags;
    RunOutcome outcome;
    int32_t outcomeValue;
  };
  // The first three rows each pair a flag with the next weaker one, which fixes the precedence:
  // game over, clear, give up, return. The ending type 4 set above reaches outcomeValue for a
  // clear alone; the other rows give -1.
  const Case cases[] = {
      {eGameFlags::GameOver | eGameFlags::GameClear, RunOutcome::Defeated, -1},
      {eGameFlags::GameClear | eGameFlags::GiveUp, RunOutcome::Cleared, 4},
      {eGameFlags::GiveUp | eGameFlags::Return, RunOutcome::GaveUp, -1},
      {eGameFlags::Return, RunOutcome::ReturnedHome, -1},
      {eGameFlags::NextFloor, RunOutcome::None, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    RunResult r;
    RunSources sources = Sources(c.flags);
    sources.gameVersion = 0x00020005;
    r.Capture(RunEndCause{}, sources);
    EXPECT_EQ(r.Outcome(), c.outcome);
    EXPECT_EQ(r.outcomeValue, c.outcomeValue);
    EXPECT_EQ(r.gameVersion, 0x00020005u);
    EXPECT_EQ(r.dungeon, 11);
    EXPECT_EQ(r.floorReached, 7u);
    EXPECT_EQ(r.turnsTaken, 500u);
    EXPECT_EQ(r.playTime, 1234);
    EXPECT_EQ(r.loadCount, 3);
    EXPECT_EQ(r.moneyCarried, 777u);
    EXPECT_EQ(r.dwimbleCarried, 55u);
    EXPECT_EQ(r.barrageStock, 9);
    EXPECT_EQ(r.maxBarrage, RunResult::kDefaultMaxBarrage) << "no player on the floor";
    EXPECT_EQ(r.player.actorType, -1);
    EXPECT_TRUE(r.partners.empty());
    // Ties the stored score to ComputeScore for the same sources; the actual amounts are checked
    // in the Score test.
    EXPECT_EQ(r.score, r.ComputeScore(sources));
  }
}

TEST_F(RunFixture, Score) {
  struct Case {
    const char* name;
    RunOutcome outcome;
    uint32_t floorReached;
    int64_t playTime;
    uint32_t turnsTaken;
    uint32_t money;
    int32_t playerKills;
    int32_t partnerKills;
    uint16_t floorRules;
    int32_t score;
  };
  // The sums behind the scores: each floor after the first gives 5000, a player kill 50 and a
  // partner kill 100. Floor 3 with 20 kills is 10000 + 1000 = 11000, its money ignored as the run
  // was not cleared. The first row is 1000000 for the clear, 1000000 each for time and turns
  // within their first quarter, 45000 for nine floors and 50000 for money. A clear with zero turns
  // keeps just its floors, and floor 0 must not wrap below zero when one is subtracted.
  const Case cases[] = {
      {"clear on floor 10", RunOutcome::Cleared, 10, 300, 1000, 50000, 0, 0, 0, 3095000},
      {"defeat on floor 3 with 20 kills", RunOutcome::Defeated, 3, 300, 1000, 50000, 20, 0, 0, 11000},
      {"partner kills count double", RunOutcome::GaveUp, 1, 0, 0, 0, 1, 2, 0, 250},
      // Money alone on top of a clear on floor 1 past both limits (1000000).
      {"money 99999", RunOutcome::Cleared, 1, 1000, 1000, 99999, 0, 0, 0, 1000000 + 99999},
      {"money 999999", RunOutcome::Cleared, 1, 1000, 1000, 999999, 0, 0, 0, 1000000 + 199999},
      {"money 1000000", RunOutcome::Cleared, 1, 1000, 1000, 1000000, 0, 0, 0, 1000000 + 200100},
      // Quarters of floor 10's limits (1200 s, 4000 turns): 301 s is the second.
      {"time in its second quarter", RunOutcome::Cleared, 10, 301, 5000, 0, 0, 0, 0, 1000000 + 500000 + 45000},
      {"time at the limit", RunOutcome::Cleared, 10, 1200, 5000, 0, 0, 0, 0, 1000000 + 50000 + 45000},
      {"turns at the limit", RunOutcome::Cleared, 10, 1201, 4000, 0, 0, 0, 0, 1000000 + 50000 + 45000},
      {"a clear without turns", RunOutcome::Cleared, 10, 1, 0, 5000, 0, 0, 0, 45000},
      {"floor rule 0x100", RunOutcome::Cleared, 10, 300, 1000, 50000, 20, 0, 0x100, 0},
      {"floor rule 0x200", RunOutcome::Defeated, 3, 300, 1000, 0, 20, 0, 0x200, 0},
      {"no floor reached", RunOutcome::None, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The score draws on two places: kills and floor rules come from the game's run, the rest from
    // the result. The game is shared by all cases, so these three are set anew on every pass.
    game.run.playerKills = c.playerKills;
    game.run.partnerKills = c.partnerKills;
    game.run.floorState.floorRuleFlags = c.floorRules;
    RunResult r;
    r.outcome = static_cast<int16_t>(c.outcome);
    r.floorReached = c.floorReached;
    r.playTime = c.playTime;
    r.turnsTaken = c.turnsTaken;
    r.moneyCarried = c.money;
    // No outcome flags are passed, since the outcome counted is the one already stored in the
    // result.
    EXPECT_EQ(r.ComputeScore(Sources(0)), c.score);
  }
}

}  // namespace
