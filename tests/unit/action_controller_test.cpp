// The command controller over recording steps and real waits and log lines:
// how steps group and start, when a sequence finishes, Start and Clear; and
// deferred calls: arguments kept by value, converted, passed by reference to
// the stored copy, null targets, and the call step's timing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/command/cmdpresent.h"
#include "game/command/commandcontroller.h"
#include "game/command/deferredcall.h"
#include "game/dungeon/messagelog.h"
#include "support/command_steps.h"

namespace {

using orrin::test::RecordedSound;
using orrin::test::RecordingStep;
using orrin::test::kCoarseFrame;

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : " ") + item;
  return out;
}

// A step reports itself finished on its updates-th Update. A blocking step closes its group, so
// the steps pushed after it wait until every step of that group has finished.
struct StepSpec {
  const char* name;
  int updates;
  bool blocking;
};

struct GroupingCase {
  const char* what;
  std::vector<StepSpec> steps;
  std::vector<std::string> frames;  // the log of each Update, until the sequence has finished
};

class ControllerGroupingTest : public testing::TestWithParam<GroupingCase> {};

TEST_P(ControllerGroupingTest, StepsStartAndFinishByGroup) {
  const GroupingCase& c = GetParam();
  std::vector<std::string> log;
  CCommandController controller;
  for (const StepSpec& s : c.steps) controller.Emplace<RecordingStep>(&log, s.name, s.updates, s.blocking);
  controller.Start();
  for (size_t frame = 0; frame < c.frames.size(); ++frame) {
    ASSERT_FALSE(controller.IsFinished()) << "finished before frame " << frame + 1;
    // The log is emptied before each Update, so an entry of frames holds just what that one call
    // did and a step shifted to a neighbouring Update is caught.
    log.clear();
    controller.Update(kCoarseFrame);
    EXPECT_EQ(Join(log), c.frames[frame]) << "frame " << frame + 1;
  }
  EXPECT_TRUE(controller.IsFinished());
  EXPECT_EQ(controller.GetState(), CCommandController::Finished);
  EXPECT_TRUE(controller.GetActive().empty());
  log.clear();
  controller.Update(kCoarseFrame);
  EXPECT_TRUE(log.empty()) << "a finished sequence does nothing";
}

// In the first case c blocks, so a, b and c form one group and d the next: Update 1 ends a and c,
// and Update 2 ends b, which lets d start in the same call. The first Update may begin two groups,
// because it starts the first and, when that ends at once, goes on to the second; later ones begin
// one at most. The instances are named by index since gtest allows only letters, digits and
// underscores in test names, which the sentences in what are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerGroupingTest,
    testing::Values(
        GroupingCase{"every step of a group starts before any is updated, in push order",
                     {{"a", 1, false}, {"b", 2, false}, {"c", 1, true}, {"d", 1, false}},
                     {"a:start b:start c:start a:update a:finish b:update c:update c:finish",
                      "b:update b:finish d:start d:update d:finish"}},
        GroupingCase{"two blocking steps that finish at once run in the first Update, the third in the next",
                     {{"a", 1, true}, {"b", 1, true}, {"c", 1, true}},
                     {"a:start a:update a:finish b:start b:update b:finish", "c:start c:update c:finish"}},
        GroupingCase{"after the first Update, at most one new group starts per Update",
                     {{"a", 2, true}, {"b", 1, true}, {"c", 1, true}, {"d", 1, false}},
                     {"a:start a:update", "a:update a:finish b:start b:update b:finish",
                      "c:start c:update c:finish", "d:start d:update d:finish"}},
        GroupingCase{"the last group finishing finishes the sequence in that Update",
                     {{"a", 3, false}, {"b", 1, false}},
                     {"a:start b:start a:update b:update b:finish", "a:update", "a:update a:finish"}},
        GroupingCase{"an empty sequence finishes on its first Update", {}, {""}}),
    [](const testing::TestParamInfo<GroupingCase>& info) { return "Case" + std::to_string(info.index); });

class ControllerTest : public testing::Test {
 protected:
  void SetUp() override { MessageLog::getInstance().Clear(); }
  void TearDown() override { MessageLog::getInstance().Clear(); }
  static size_t LogLines() { return MessageLog::getInstance().GetLines().size(); }

  RecordedSound sound_;
  CCommandController controller_;
};

TEST_F(ControllerTest, ABlockingWaitHoldsBackTheLogLineAfterIt) {
  // The blocking wait is a group of its own at index 0. The cursor is the index of the next step
  // to start, so it reads 1 while the wait runs and the log line stays unstarted.
  controller_.Emplace<CCmdWait>(0.5f, true);
  controller_.Emplace<CCmdLogMessage>("after the wait", 0.0f);
  controller_.Start();
  controller_.Update(kCoarseFrame);
  controller_.Update(kCoarseFrame);
  EXPECT_EQ(LogLines(), 0u);
  EXPECT_EQ(controller_.GetCursor(), 1u) << "the log line has not started";
  controller_.Update(kCoarseFrame);  // the wait ends; the next group starts in the same Update
  ASSERT_EQ(LogLines(), 1u);
  EXPECT_EQ(MessageLog::getInstance().GetLines()[0].text, "after the wait");
  EXPECT_TRUE(controller_.IsFinished());
}

TEST_F(ControllerTest, StepsThatDoNotBlockStartTogetherAndTheSequenceEndsWithTheLongest) {
  controller_.Emplace<CCmdLogMessage>("hit", 0.0f);
  controller_.Emplace<CCmdWait>(0.5f, false);
  controller_.Emplace<CCmdPlaySE>(12, 0.0f);
  controller_.Start();
  controller_.Update(kCoarseFrame);
  // Nothing blocks, so all three steps form one group and the first Update moves the cursor past
  // them. The log line and the sound have no delay and finish there, which takes them off the
  // active list; the sequence then lasts as long as the wait.
  EXPECT_EQ(controller_.GetCursor(), 3u);
  EXPECT_EQ(LogLines(), 1u);
  EXPECT_EQ(sound_.Plays(), (std::vector{RecordedSound::Of(CSoundManager::SoundEffect, 12)}));
  EXPECT_EQ(controller_.GetActive().size(), 1u) << "only the wait is left";
  controller_.Update(kCoarseFrame);
  EXPECT_FALSE(controller_.IsFinished());
  controller_.Update(kCoarseFrame);
  EXPECT_TRUE(controller_.IsFinished());
}

TEST_F(ControllerTest, StartOnlyFromFinishedAndClearKeepsTheState) {
  std::vector<std::string> log;
  EXPECT_TRUE(controller_.IsFinished()) << "a new controller counts as finished";
  controller_.Push(nullptr);
  EXPECT_EQ(controller_.GetStepCount(), 0u);
  controller_.Emplace<RecordingStep>(&log, "a", 1, true);
  controller_.Emplace<RecordingStep>(&log, "b", 3, true);
  controller_.Start();
  EXPECT_EQ(controller_.GetState(), CCommandController::Started);
  controller_.Update(kCoarseFrame);
  ASSERT_EQ(controller_.GetState(), CCommandController::Running);
  // One Update has run a to its end and begun b: b has had 1 of its 3 updates and the cursor is
  // past both steps. Two more Updates finish it.
  ASSERT_EQ(controller_.GetCursor(), 2u);
  controller_.Start();  // running: nothing changes
  EXPECT_EQ(controller_.GetState(), CCommandController::Running);
  EXPECT_EQ(controller_.GetCursor(), 2u);
  controller_.Update(kCoarseFrame);
  controller_.Update(kCoarseFrame);
  ASSERT_TRUE(controller_.IsFinished());
  EXPECT_EQ(Join(log), "a:start a:update a:finish b:start b:update b:update b:update b:finish");

  // Clear empties the steps and resets the cursor but not the state. Here that state is Finished,
  // so the Start below is accepted and the controller can be used again; after Clear on a running
  // one, Start would still be ignored.
  controller_.Clear();
  EXPECT_EQ(controller_.GetStepCount(), 0u);
  EXPECT_EQ(controller_.GetCursor(), 0u);
  EXPECT_TRUE(controller_.IsFinished()) << "Clear leaves the state alone";
  log.clear();
  controller_.Emplace<RecordingStep>(&log, "c", 1, false);
  controller_.Start();
  controller_.Update(kCoarseFrame);
  EXPECT_EQ(Join(log), "c:start c:update c:finish");
  EXPECT_TRUE(controller_.IsFinished());
}

// A rule that queues a follow-up step on its own sequence while that sequence
// is being updated: the step array grows under the running group.
struct FollowUp {
  CCommandController* controller;
  std::vector<std::string>* log;
  void Queue(int count) {
    // Runs inside the controller's own Update, so the controller must not keep references into its
    // step array across a step's Update: 40 pushes can move that array's storage.
    for (int i = 0; i < count; ++i) controller->Emplace<RecordingStep>(log, "more" + std::to_string(i), 1, false);
  }
};

TEST_F(ControllerTest, ADeferredCallMayPushStepsOntoItsOwnSequence) {
  std::vector<std::string> log;
  FollowUp rule{&controller_, &log};
  controller_.Emplace<CCmdCallFunction>(MakeDelegator(&rule, &FollowUp::Queue, 40), 0.0f);
  controller_.Emplace<RecordingStep>(&log, "beside", 2, true);
  controller_.Start();
  controller_.Update(kCoarseFrame);
  // Finished steps stay in the array until Clear, so the count is the 2 original steps plus 40.
  // The new ones do not join the running group, because beside blocks and had already closed it.
  EXPECT_EQ(controller_.GetStepCount(), 42u);
  EXPECT_EQ(Join(log), "beside:start beside:update");
  controller_.Update(kCoarseFrame);
  // beside logs 4 entries: start, two updates and finish. Its end lets the 40 steps start in the
  // same Update, with start, update and finish each: 4 + 120 = 124.
  EXPECT_EQ(log.size(), 4u + 40u * 3u) << "the pushed steps form the next group";
  EXPECT_TRUE(controller_.IsFinished());
}

// What a rule receives: a damage-like record with owned memory.
struct Record {
  std::string name;
  std::vector<int> values;
};

struct RuleTarget {
  std::string seenName;
  std::vector<int> seenValues;
  const Record* seenAddress = nullptr;
  float seenFloat = 0.0f;
  int seenInt = 0;
  mutable int calls = 0;

  void Apply(Record& record, float amount) {
    seenName = record.name;
    seenValues = record.values;
    seenAddress = &record;
    seenFloat = amount;
    record.name = "changed by the callee";
    ++calls;
  }
  void Count(int) const { ++calls; }
};

int g_functionCalls = 0;
float g_functionSum = 0.0f;
// The sum is overwritten on each call, not accumulated, so running the call twice leaves the same
// value as running it once; only the counter tells the two apart.
void AddUp(float a, int b, const std::string& text) {
  ++g_functionCalls;
  g_functionSum = a + static_cast<float>(b) + static_cast<float>(text.size());
}

TEST(DeferredCallTest, ArgumentsAreCopiedSoTheCallersRecordMayGo) {
  RuleTarget target;
  std::unique_ptr<Delegator> call;
  {
    Record record{"slime", {1, 2, 3}};
    call = MakeDelegator(&target, &RuleTarget::Apply, record, 7);  // an int stored for a float parameter
    record.name = "changed by the caller";
  }  // the caller's record is gone
  call->Run();
  EXPECT_EQ(target.seenName, "slime");
  EXPECT_EQ(target.seenValues, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(target.seenFloat, 7.0f);

  // The reference parameter is the stored copy: what the callee changes stays with the call.
  const auto* bound = dynamic_cast<RunnableMethod<RuleTarget, void (RuleTarget::*)(Record&, float), Record, int>*>(call.get());
  // The cast names Record and int as the stored types: arguments keep the type the caller passed,
  // and 7 becomes a float only when the method is called.
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(target.seenAddress, &std::get<0>(bound->GetArguments()));
  EXPECT_EQ(std::get<0>(bound->GetArguments()).name, "changed by the callee");
}

TEST(DeferredCallTest, FunctionsConvertNarrowerStoredValues) {
  g_functionCalls = 0;
  std::string text = "abcd";
  // Both values convert on each Run, 'a' to 97 in ASCII. The string is a copy, so clearing text
  // afterwards leaves its size at 4 and the sum at 2 + 97 + 4 = 103.
  auto call = MakeDelegator(&AddUp, 2, 'a', text);  // int for float, char for int
  text.clear();
  call->Run();
  call->Run();
  EXPECT_EQ(g_functionCalls, 2);
  EXPECT_FLOAT_EQ(g_functionSum, 2.0f + 97.0f + 4.0f);
}

TEST(DeferredCallTest, ANullFunctionOrObjectDoesNothing) {
  RuleTarget* none = nullptr;
  void (*noFunction)(float, int, const std::string&) = nullptr;
  std::vector<std::unique_ptr<Delegator>> calls;
  calls.push_back(MakeDelegator(none, &RuleTarget::Apply, Record{}, 1.0f));
  calls.push_back(MakeDelegator(noFunction, 1.0f, 2, "x"));
  calls.push_back(MakeDelegator(static_cast<const RuleTarget*>(nullptr), &RuleTarget::Count, 3));
  for (const auto& call : calls) call->Run();  // no crash, nothing to see
  RuleTarget target;
  MakeDelegator(&target, static_cast<void (RuleTarget::*)(Record&, float)>(nullptr), Record{}, 1.0f)->Run();
  EXPECT_EQ(target.calls, 0);

  CCmdCallFunction empty(nullptr, 0.0f);
  EXPECT_EQ(empty.GetType(), eCommandType::CallFunction);
  EXPECT_TRUE(empty.Update(kCoarseFrame));
}

TEST(DeferredCallTest, TheCallStepRunsItsCallOnceWhenItsDelayHasPassed) {
  struct Case {
    float delay;
    int runsIn;  // the Update that runs the call at frames of 0.125 s
  };
  // The elapsed time includes the current frame, and the call runs once it reaches the delay: for
  // 0.3 the frames add up to 0.125, 0.25 and 0.375, so the third Update runs it. 0.125 and 0.25
  // are exact in binary, so those two cases test equality without rounding. A delay of 0 or less
  // runs at once.
  for (const Case c : {Case{0.0f, 1}, Case{-1.0f, 1}, Case{0.125f, 1}, Case{0.25f, 2}, Case{0.3f, 3}}) {
    RuleTarget target;
    CCmdCallFunction step(MakeDelegator(&target, &RuleTarget::Count, 1), c.delay);
    EXPECT_FALSE(step.IsBlocking());
    int n = 0;
    bool done = false;
    while (!done && n < 10) {
      ++n;
      done = step.Update(kCoarseFrame);
      EXPECT_EQ(target.calls, done ? 1 : 0) << "delay " << c.delay << ", Update " << n;
    }
    EXPECT_EQ(n, c.runsIn) << "delay " << c.delay;
    EXPECT_NE(step.GetCall(), nullptr);
    step.OnFinish();
    EXPECT_EQ(step.GetCall(), nullptr) << "the call is dropped once it has run";
    EXPECT_EQ(target.calls, 1);
  }
}

}  // namespace
