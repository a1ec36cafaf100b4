// The virtual keys over stand-in key sources: binding and its limits, chords,
// disabled devices, press / repeat / release / double-press timing,
// suspension, stick values, and indices outside the arrays.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/input/gamepaddevice.h"
#include "engine/input/virtualkey.h"

namespace {

using namespace Orrin::InputSystem;

// Drives virtual keys from a fake keyboard and a fake pad whose held keys a test sets directly. A
// test binds numbered actions to device keys or sticks, changes what is held, calls update() once
// per simulated step and then asks about the action. Timing is counted in updates, not in seconds,
// so the results do not depend on the clock. Device numbers come from the order in which the
// fixture adds the devices, and the bindings rely on it.
class FakeKeys final : public IOrrinKeyBase {
 public:
  bool isDown(int code) const override { return down.count(code) != 0; }
  std::set<int> down;
};

// A pad whose buttons and sticks a test sets directly.
class FakePad final : public QzGamePadDevice {
 public:
  void detach() override {}
  DeviceStatus getStatus() const override { return DeviceStatus::Polled; }
  void setUseState(UseState) override {}
  int getIndex() const override { return 0; }
  void update() override {}
  // Key codes and button indices are the same numbers here, so a key bound on the pad is looked up
  // directly in buttons.
  bool isDown(int code) const override { return isButtonDown(code); }
  bool isTriggered() const override { return false; }
  bool isButtonDown(int index) const override { return buttons.count(index) != 0; }
  void setStickThresholds(float, float) override {}
  void setRightStickButtons(bool) override {}
  void setLeftStickButtons(bool) override {}
  void setRightStickExtraButtons(int, int, int, int) override {}
  void setLeftStickExtraButtons(int, int, int, int) override {}
  // A stick number other than 0 or 1 gives a default StickValue.
  StickValue getStick(int which) const override { return which == 0 ? left : which == 1 ? right : StickValue{}; }

  std::set<int> buttons;
  StickValue left, right;
};

class EngineVirtualKeyTest : public ::testing::Test {
 protected:
  // A binding names its device by number, so swapping these two calls would point the tests'
  // bindings at the wrong device.
  void SetUp() override {
    ASSERT_TRUE(keys_.addDevice(keyboard_));  // device 0
    ASSERT_TRUE(keys_.addDevice(pad_));       // device 1
  }

  // Runs updates with the keyboard key held as `held` says, and records which
  // updates (counted from 1) a query answered true in.
  template <class Query>
  std::vector<int> run(int action, int keyCode, const std::vector<bool>& held, Query query) {
    std::vector<int> hits;
    for (size_t i = 0; i < held.size(); ++i) {
      if (held[i]) {
        keyboard_->down.insert(keyCode);
      } else {
        keyboard_->down.erase(keyCode);
      }
      keys_.update();
      if (query(action)) hits.push_back(static_cast<int>(i) + 1);
    }
    return hits;
  }

  // The fixture keeps its own pointers to both devices, so a test can change the input after they
  // have been added.
  std::shared_ptr<FakeKeys> keyboard_ = std::make_shared<FakeKeys>();
  std::shared_ptr<FakePad> pad_ = std::make_shared<FakePad>();
  QzVirtualKey keys_;
};

TEST_F(EngineVirtualKeyTest, BindingGrowsTheActionsUpTo128) {
  EXPECT_EQ(keys_.getActionCount(), 0);
  EXPECT_TRUE(keys_.bindKey(3, 0, 10));
  // The count is the highest index bound plus one, so binding action 3 also creates actions 0 to
  // 2, without chords.
  EXPECT_EQ(keys_.getActionCount(), 4);
  EXPECT_TRUE(keys_.bindKey(127, 0, 10));
  EXPECT_EQ(keys_.getActionCount(), 128);
  EXPECT_FALSE(keys_.bindKey(128, 0, 10));
  EXPECT_FALSE(keys_.bind(128, {{0, 10, false}}));
  EXPECT_FALSE(keys_.bindAxis(-1, 1, 0));
  // The refused calls change nothing: 127 stays the highest action.
  EXPECT_EQ(keys_.getActionCount(), 128);

  keys_.clearActions();
  EXPECT_EQ(keys_.getActionCount(), 0);
  EXPECT_EQ(keys_.getDeviceCount(), 2) << "devices stay";

  // A refused chord leaves the arrays grown but binds nothing.
  EXPECT_FALSE(keys_.bind(5, {{0, 10, false}, {2, 10, false}})) << "device 2 does not exist";
  EXPECT_FALSE(keys_.bind(5, {{1, 0, true}})) << "bind takes digital keys only";
  EXPECT_FALSE(keys_.bindKey(5, -1, 10));
  EXPECT_FALSE(keys_.bindAxis(5, 2, 0));
  // Action 5 now exists, 5 + 1 = 6, although all four bindings for it were refused.
  EXPECT_EQ(keys_.getActionCount(), 6);
  // Key 10 on device 0 was the valid half of the first refused chord. Had that half been kept,
  // action 5 would now read as down.
  keyboard_->down = {10};
  keys_.update();
  EXPECT_FALSE(keys_.isDown(5));

  EXPECT_FALSE(keys_.addDevice(nullptr));
  EXPECT_EQ(keys_.getDeviceCount(), 2);
  EXPECT_EQ(keys_.getDevice(0), keyboard_.get());
  EXPECT_EQ(keys_.getDevice(2), nullptr);
  EXPECT_EQ(keys_.getDevice(-1), nullptr);

  // Unlike clearActions(), this drops the devices as well.
  keys_.reset();
  EXPECT_EQ(keys_.getDeviceCount(), 0);
  EXPECT_EQ(keys_.getActionCount(), 0);
}

TEST_F(EngineVirtualKeyTest, AChordHoldsWhenAllItsKeysAreDownAndAnActionWhenAnyChordHolds) {
  ASSERT_TRUE(keys_.bind(0, {{0, 10, false}, {0, 11, false}}));  // both keyboard keys
  ASSERT_TRUE(keys_.bindKey(1, 0, 10));                           // either key 10 ...
  // A second binding on the same action adds an alternative and does not replace the first.
  ASSERT_TRUE(keys_.bindKey(1, 1, PadCross));                     // ... or the pad's cross
  ASSERT_TRUE(keys_.bind(2, {}));                                 // an empty chord never holds
  struct Case {
    std::set<int> keys;
    std::set<int> buttons;
    bool chord, either;
  };
  // The last row shows the difference: key 11 alone does not complete the chord of 10 and 11,
  // while the pad's cross is enough for action 1.
  const Case cases[] = {
      {{}, {}, false, false},       {{10}, {}, false, true},      {{11}, {}, false, false},
      {{10, 11}, {}, true, true},   {{}, {PadCross}, false, true}, {{11}, {PadCross}, false, true},
  };
  for (const Case& c : cases) {
    keyboard_->down = c.keys;
    pad_->buttons = c.buttons;
    keys_.update();
    EXPECT_EQ(keys_.isDown(0), c.chord) << c.keys.size() << " keys, " << c.buttons.size() << " buttons";
    EXPECT_EQ(keys_.isDown(1), c.either) << c.keys.size() << " keys, " << c.buttons.size() << " buttons";
    EXPECT_FALSE(keys_.isDown(2));
  }
}

TEST_F(EngineVirtualKeyTest, ADisabledDeviceHoldsNoChordAndGivesNoStick) {
  ASSERT_TRUE(keys_.bindKey(0, 1, PadCircle));
  ASSERT_TRUE(keys_.bindKey(1, 0, 10));
  ASSERT_TRUE(keys_.bindAxis(2, 1, QzGamePadDevice::LeftStick));
  pad_->buttons = {PadCircle};
  pad_->left = {0.5f, -0.25f};
  keyboard_->down = {10};

  // The call returns the whole mask of disabled devices; device 1 is bit 1, so 0x2.
  EXPECT_EQ(keys_.setDeviceDisabled(1, true), 0x2u);
  keys_.update();
  EXPECT_FALSE(keys_.isDown(0));
  EXPECT_TRUE(keys_.isDown(1));
  // The pad's stick still stands at 0.5, so the zero comes from the device being disabled.
  EXPECT_FLOAT_EQ(keys_.getAnalog(2).x, 0.0f);

  EXPECT_EQ(keys_.setDeviceDisabled(1, false), 0x0u);
  keys_.update();
  EXPECT_TRUE(keys_.isDown(0));
  EXPECT_FLOAT_EQ(keys_.getAnalog(2).x, 0.5f);
  EXPECT_FLOAT_EQ(keys_.getAnalog(2).y, -0.25f);

  // 65 modulo 64 is 1, so this sets the same bit as device 1.
  EXPECT_EQ(keys_.setDeviceDisabled(65, true), 0x2u) << "the mask bit is the index modulo 64";
}

TEST_F(EngineVirtualKeyTest, HeldKeyIsPressedOnceThenRepeatsAfterTheDelay) {
  ASSERT_TRUE(keys_.bindKey(0, 0, 10));
  const std::vector<bool> held(40, true);
  EXPECT_EQ(run(0, 10, held, [&](int a) { return keys_.isPressed(a); }), std::vector<int>{1});
  // Clearing and binding again starts the action with fresh records. The two updates with the key
  // up that follow make the next run begin with a new press.
  keys_.clearActions();
  ASSERT_TRUE(keys_.bindKey(0, 0, 10));
  keyboard_->down.clear();
  keys_.update();
  keys_.update();
  // The hold count is 0 in the update of the press, so update n has count n - 1. The hits are
  // counts 1, 24, 30 and 36: one just after the press, one after the delay of 24, then one every
  // 6.
  EXPECT_EQ(run(0, 10, held, [&](int a) { return keys_.isRepeat(a); }), (std::vector<int>{2, 25, 31, 37}));
  EXPECT_EQ(keys_.getHoldCount(0), 39);
  // The key was still held when the last run ended, so the first update here is the release.
  EXPECT_EQ(run(0, 10, {false, false}, [&](int a) { return keys_.isReleased(a); }), std::vector<int>{1});
  EXPECT_EQ(keys_.getHoldCount(0), 0);

  keys_.setRepeatDelay(4);
  keys_.setRepeatInterval(2);
  // With delay 4 and interval 2, the hits are counts 1, 4, 6 and 8, which are updates 2, 5, 7 and
  // 9.
  EXPECT_EQ(run(0, 10, std::vector<bool>(9, true), [&](int a) { return keys_.isRepeat(a); }),
            (std::vector<int>{2, 5, 7, 9}));
  keys_.setRepeatInterval(0);
  EXPECT_EQ(keys_.getRepeatInterval(), 2) << "an interval of 0 is refused";
  // No update has run since the ninth, so the count is still 8 = 4 + 2 * 2 and the answer is still
  // true.
  EXPECT_TRUE(keys_.isRepeat(0));
}

TEST_F(EngineVirtualKeyTest, QuickSecondPressIsADoublePressButAThirdIsNot) {
  const auto doubles = [&](int a) { return keys_.isDoublePressed(a); };
  const auto soon = [&](int a) { return keys_.isDownSoonAfterRelease(a); };
  const bool T = true, F = false;
  // The two lists hold the updates, counted from 1, in which each query must answer true.
  struct Case {
    const char* name;
    std::vector<bool> held;
    std::vector<int> doubles;
    std::vector<int> soon;
  };
  // Seven updates up still count as quick, eight do not. In the second row the key stays down for
  // updates 9 and 10: the double press shows only in the first of them, while
  // isDownSoonAfterRelease() answers in both.
  const Case cases[] = {
      // The third quick press is not double; the fourth is again.
      {"four quick presses", {T, F, T, F, T, F, T}, {3, 7}, {3, 7}},
      {"up for seven updates", {T, F, F, F, F, F, F, F, T, T}, {9}, {9, 10}},
      {"up for eight updates", {T, F, F, F, F, F, F, F, F, T}, {}, {}},
      {"a single press", {T, T, T, F, F}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys_.clearActions();
    ASSERT_TRUE(keys_.bindKey(0, 0, 10));  // fresh records: never released
    keyboard_->down.clear();
    EXPECT_EQ(run(0, 10, c.held, doubles), c.doubles);
    // The first run used up the press history, so the second query needs fresh records to see the
    // same sequence from its start.
    keys_.clearActions();
    ASSERT_TRUE(keys_.bindKey(0, 0, 10));
    keyboard_->down.clear();
    EXPECT_EQ(run(0, 10, c.held, soon), c.soon);
  }
}

TEST_F(EngineVirtualKeyTest, ResetStateMakesTheNextQuickPressADoublePress) {
  ASSERT_TRUE(keys_.bindKey(0, 0, 10));
  // Ten updates with the key up are more than the seven a double press allows, so the hit below
  // has to come from the reset, which acts like a fresh release.
  for (int i = 0; i < 10; ++i) keys_.update();
  keys_.resetState(0);
  EXPECT_EQ(run(0, 10, {false, false, true}, [&](int a) { return keys_.isDoublePressed(a); }),
            std::vector<int>{3});
  // Key 10 is still held and no update follows, so the false below is the reset's own doing.
  keys_.resetAllStates();
  EXPECT_FALSE(keys_.isDown(0));
}

TEST_F(EngineVirtualKeyTest, SuspensionLastsUntilEveryKeyIsUp) {
  ASSERT_TRUE(keys_.bindKey(0, 0, 10));
  ASSERT_TRUE(keys_.bindKey(1, 0, 11));
  keyboard_->down = {10};
  keys_.update();
  ASSERT_TRUE(keys_.isPressed(0));
  keys_.suspend();
  // The first pass brings the hold count to 1, where isRepeat() would otherwise answer true.
  // Counting goes on, but the answers are withheld.
  for (int i = 0; i < 3; ++i) {
    keys_.update();
    EXPECT_FALSE(keys_.isDown(0));
    EXPECT_FALSE(keys_.isRepeat(0));
    EXPECT_EQ(keys_.getHoldCount(0), i + 1) << "counted on while suspended";
  }
  // Key 10 goes up in the same step, so there is no update in which both bound keys are up.
  keyboard_->down = {11};  // a new key held keeps the suspension
  keys_.update();
  EXPECT_FALSE(keys_.isPressed(1));
  EXPECT_TRUE(keys_.isSuspended());
  keyboard_->down.clear();
  keys_.update();
  EXPECT_FALSE(keys_.isSuspended());
  // Once the suspension has ended, the same key counts as a new press.
  keyboard_->down = {10};
  keys_.update();
  EXPECT_TRUE(keys_.isPressed(0));

  keys_.suspend();
  keys_.resetAllStates();
  EXPECT_FALSE(keys_.isSuspended()) << "a reset ends it at once";
}

// Actions 0 and 1 are held when 0..2 are held over; 2 is up, 3 lies outside
// the range. Each held-over action reads as up, its release too, until it has
// been let go; the others answer at once.
TEST_F(EngineVirtualKeyTest, AHeldOverActionReadsAsUpUntilItIsLetGo) {
  // Action n is bound to key 10 + n, so the key sets below can be read as action numbers.
  for (int action = 0; action < 4; ++action) ASSERT_TRUE(keys_.bindKey(action, 0, 10 + action));
  keyboard_->down = {10, 11, 13};
  keys_.update();
  // Both ends of the range are included: action 2 is covered, but it is up at this moment.
  keys_.holdOver(0, 2);
  EXPECT_TRUE(keys_.isHeldOver(0));
  EXPECT_TRUE(keys_.isHeldOver(1));
  EXPECT_FALSE(keys_.isHeldOver(2)) << "an action that is up is not held over";
  EXPECT_FALSE(keys_.isHeldOver(3)) << "outside the range";
  for (int i = 0; i < 30; ++i) {
    keys_.update();
    EXPECT_FALSE(keys_.isDown(0));
    EXPECT_FALSE(keys_.isRepeat(0)) << "update " << i;
    EXPECT_EQ(keys_.getHoldCount(0), i + 1) << "counted on while held over";
  }
  EXPECT_TRUE(keys_.isDown(3));
  // The count has reached 30, the delay of 24 plus one interval of 6, which is why the loop runs
  // exactly 30 times.
  EXPECT_TRUE(keys_.isRepeat(3)) << "held 30 updates: the action outside the range repeats";

  keyboard_->down = {11, 12, 13};  // 0 let go, 2 pressed afresh
  keys_.update();
  EXPECT_FALSE(keys_.isReleased(0)) << "the release of a held-over action is swallowed";
  EXPECT_FALSE(keys_.isHeldOver(0));
  EXPECT_TRUE(keys_.isPressed(2)) << "a key pressed after the hold-over acts at once";
  EXPECT_FALSE(keys_.isDown(1)) << "1 is still held from before";

  keyboard_->down = {10, 12, 13};  // 0 pressed again, 1 let go
  keys_.update();
  // The hold-over ended in the update that saw key 10 up, so this press is reported as usual.
  EXPECT_TRUE(keys_.isPressed(0));
  EXPECT_FALSE(keys_.isReleased(1));
  keyboard_->down = {12, 13};
  keys_.update();
  EXPECT_TRUE(keys_.isReleased(0)) << "a release after the hold-over counts";

  // Action 2 is held at this point, so the part of the range that does exist still takes effect.
  keys_.holdOver(-5, 200);  // indices outside the arrays are skipped
  EXPECT_TRUE(keys_.isHeldOver(2));
  keys_.resetAllStates();
  EXPECT_FALSE(keys_.isHeldOver(2)) << "a reset ends it";
}

TEST_F(EngineVirtualKeyTest, StickActionsReadThePadsStickAndTheLastChordWins) {
  // Both stick bindings go to action 0. The right stick is bound second, so its values are the
  // ones reported and the left stick's are not added.
  ASSERT_TRUE(keys_.bindAxis(0, 1, QzGamePadDevice::LeftStick));
  ASSERT_TRUE(keys_.bindAxis(0, 1, QzGamePadDevice::RightStick));
  // The binding itself is accepted; the action then simply reads zero.
  ASSERT_TRUE(keys_.bindAxis(1, 0, QzGamePadDevice::LeftStick));  // the keyboard has no stick
  pad_->left = {0.1f, 0.2f};
  pad_->right = {-0.5f, 0.75f};
  keys_.update();
  EXPECT_FLOAT_EQ(keys_.getAnalog(0).x, -0.5f);
  EXPECT_FLOAT_EQ(keys_.getAnalog(0).y, 0.75f);
  EXPECT_FALSE(keys_.isDown(0)) << "a stick binding is never down";
  EXPECT_FLOAT_EQ(keys_.getAnalog(1).x, 0.0f);
  // No update is needed: getAnalog() gives zero as soon as the keys are suspended.
  keys_.suspend();
  EXPECT_FLOAT_EQ(keys_.getAnalog(0).x, 0.0f);
}

TEST_F(EngineVirtualKeyTest, AnActionWithoutChordsKeepsWhatSetDownWrote) {
  ASSERT_TRUE(keys_.bindKey(1, 0, 10));  // action 0 exists without chords
  // The value goes into one of two state arrays that update() swaps. With no chords to evaluate,
  // update() does not overwrite either, so the written value shows in every second update, and the
  // hold count stays 5.
  keys_.setDown(0, true);
  keys_.setHoldCount(0, 5);
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    keys_.update();
    seen.push_back(keys_.isDown(0));
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true})) << "the two arrays take turns";
  EXPECT_EQ(keys_.getHoldCount(0), 5);
}

TEST_F(EngineVirtualKeyTest, IndicesOutsideTheArraysAreRefused) {
  ASSERT_TRUE(keys_.bindKey(2, 0, 10));
  keyboard_->down = {10};
  keys_.update();
  // Three actions exist, 0 to 2. The indices tried are a negative one, the first past the end, the
  // highest that could be bound, the limit itself and a very large one.
  for (int action : {-1, 3, 127, 128, 1 << 30}) {
    SCOPED_TRACE(action);
    keys_.setDown(action, true);
    keys_.setHoldCount(action, 7);
    keys_.resetState(action);
    EXPECT_FALSE(keys_.isDown(action));
    EXPECT_FALSE(keys_.isPressed(action));
    EXPECT_FALSE(keys_.isReleased(action));
    EXPECT_FALSE(keys_.isRepeat(action));
    EXPECT_FALSE(keys_.isDoublePressed(action));
    EXPECT_FALSE(keys_.isDownSoonAfterRelease(action));
    EXPECT_EQ(keys_.getHoldCount(action), 0);
    EXPECT_FLOAT_EQ(keys_.getAnalog(action).x, 0.0f);
  }
  // The writes above did not grow the arrays, and action 2 kept its state.
  EXPECT_EQ(keys_.getActionCount(), 3);
  EXPECT_TRUE(keys_.isDown(2));
}

}  // namespace
