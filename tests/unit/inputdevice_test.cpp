/*
 * Checks the base input device, its place in the event chain and the key-state buffer that real
 * devices build on. Events travel through the event handler manager to a device, which writes them
 * into the live half of its buffer; update then flips that half into the frame that the queries
 * read. Pressed and released come from comparing this frame with the one before, so no query
 * changes until the next update. Clearing a key touches the frame but not the live half. The
 * fixture creates the manager before each test body and destroys it afterwards, as devices take
 * part in its dispatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/window_stub.h"
#include "vx/input/inputdevice.h"
#include "vx/system/eventhandlermanager.h"

namespace {

class InputDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { vx::EventHandlerManager::create(); }
  void TearDown() override { vx::EventHandlerManager::destroy(); }

  // Returns whether some handler consumed the event. The pointer is moved on so that this helper
  // keeps no reference, which the use count check further down depends on.
  bool post(std::shared_ptr<vx::Event> event) {
    return vx::EventHandlerManager::get()->dispatch(window_, std::move(event));
  }

  std::shared_ptr<vx::Window> window_ = orrin::test::placeholderWindow();
};

TEST_F(InputDeviceTest, NullDeviceAnswersEveryQueryWithTheBaseBehaviour) {
  auto device = std::make_shared<vx::InputDevice>();
  device->update();

  EXPECT_TRUE(device->isConnected());
  EXPECT_EQ(device->getKeyCount(), 0);
  EXPECT_EQ(device->getAnalogCount(), 0);
  EXPECT_EQ(device->getPovCount(), 0);
  EXPECT_EQ(device->getTouchCount(), 0);
  EXPECT_FALSE(device->supportsTouch());
  // The codes run from below the range to 145, the last one in use; a device with no keys must
  // turn each of them down.
  for (int code : {-1, 0, 4, 108, 114, 145}) {
    EXPECT_FALSE(device->isDown(code)) << code;
    EXPECT_FALSE(device->isPressed(code)) << code;
    EXPECT_FALSE(device->isReleased(code)) << code;
  }
  for (int index : {-1, 0, 3}) {
    // With no direction to report the answer is -1, not the 0 that an axis gives.
    EXPECT_EQ(device->getPov(index), -1.0f);
    EXPECT_EQ(device->getAnalog(index), 0.0f);
    EXPECT_EQ(&device->getTouch(index), &vx::DefaultTouchPoint);
  }
  device->clearKey(4);
  device->clearPov(0);
  device->clearAnalog(0);
  device->clearTouch();
  EXPECT_TRUE(device->isConnected());
}

// The phase None is 4 and the id is -1, so a zero-filled TouchPoint would not read as no point;
// code that resets a touch has to assign the default one.
TEST(TouchPoints, DefaultPointIsNoPoint) {
  const vx::TouchPoint& point = vx::DefaultTouchPoint;
  EXPECT_EQ(point.id, -1);
  EXPECT_EQ(point.phase, vx::TouchPhase::None);
  EXPECT_EQ(static_cast<int32_t>(point.phase), 4);
  EXPECT_EQ(point.x, 0.0f);
  EXPECT_EQ(point.y, 0.0f);
  EXPECT_EQ(point.dx, 0.0f);
  EXPECT_EQ(point.dy, 0.0f);
}

// The numbers are used as indexes, so reordering the values would mix up devices. The reserved
// entry takes 2, the pads follow from 3 to 6, and Max is the table size, 7.
TEST(InputDeviceTypes, AreTableIndexes) {
  EXPECT_EQ(static_cast<int>(vx::InputDeviceType::Keyboard), 0);
  EXPECT_EQ(static_cast<int>(vx::InputDeviceType::Mouse), 1);
  EXPECT_EQ(static_cast<int>(vx::InputDeviceType::Reserved), 2);
  EXPECT_EQ(static_cast<int>(vx::InputDeviceType::GamePad1), 3);
  EXPECT_EQ(static_cast<int>(vx::InputDeviceType::GamePad4), 6);
  EXPECT_EQ(static_cast<int>(vx::InputDeviceType::Max), 7);
}

// Counts the events that reach it and consumes each one, so a handler behind the device can prove
// that the device let the event pass.
class Witness : public vx::EventHandler {
 public:
  explicit Witness(int32_t priority) : EventHandler(priority) {}
  bool onEvent(std::shared_ptr<vx::Window>, std::shared_ptr<vx::Event>) override {
    ++seen;
    return true;
  }
  int seen = 0;
};

TEST_F(InputDeviceTest, DevicesRegisterAtPriorityZeroAndNeverConsume) {
  Witness application(1);
  std::weak_ptr<vx::InputDevice> weak;
  {
    // The inner scope ends the device's life while the manager and the witness live on, so its
    // removal can be checked afterwards.
    auto device = std::make_shared<vx::InputDevice>();
    weak = device;
    EXPECT_EQ(device->getPriority(), 0);
    EXPECT_TRUE(vx::EventHandlerManager::get()->contains(device.get()));

    auto event = std::make_shared<vx::KeyDown>(4, false);
    EXPECT_TRUE(post(event));  // the device passes it on; the witness behind it consumes it
    EXPECT_EQ(application.seen, 1);
    EXPECT_EQ(event.use_count(), 1);  // the base device keeps no reference
  }
  // The manager must not own the device: once the last shared_ptr here is gone the object dies and
  // takes itself off the handler list.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(vx::EventHandlerManager::get()->size(), 1u);  // only the witness is left
}

// A minimal keyboard over the shared key-state buffer: raw key events go to
// the live state, update flips the frame.
class TestKeyboard : public vx::InputDevice {
 public:
  bool onEvent(std::shared_ptr<vx::Window>, std::shared_ptr<vx::Event> event) override {
    if (event->type == vx::EventType::RawKeyDown || event->type == vx::EventType::RawKeyUp) {
      // The cast relies on the type check above it, as both raw key events derive from
      // KeyboardMessage.
      const auto& key = static_cast<const vx::KeyboardMessage&>(*event);
      // Written straight to the live half without a queue, so two changes of a key between updates
      // leave just the last one.
      keys_.setLive(key.keyCode, event->type == vx::EventType::RawKeyDown);
    }
    return false;
  }
  bool isDown(int code) const override { return keys_.isDown(code); }
  bool isPressed(int code) const override { return keys_.isPressed(code); }
  bool isReleased(int code) const override { return keys_.isReleased(code); }
  void clearKey(int code) override { keys_.clearKey(code); }
  int getKeyCount() const override { return keys_.count(); }
  void update() override { keys_.flip(); }

 private:
  vx::KeyStateBuffer keys_{vx::KeyKeyboardFirst, vx::KeyKeyboardCount};
};

class KeyFrameTest : public InputDeviceTest {
 protected:
  void press(int code) { post(std::make_shared<vx::RawKeyDown>(code)); }
  void release(int code) { post(std::make_shared<vx::RawKeyUp>(code)); }

  // "D", "P", "R" for down, pressed, released; "-" for none.
  std::string state(int code) const {
    // The letters come in the fixed order D, P, R, so a key that went down in this frame reads
    // "DP".
    std::string s;
    if (keyboard.isDown(code)) s += 'D';
    if (keyboard.isPressed(code)) s += 'P';
    if (keyboard.isReleased(code)) s += 'R';
    return s.empty() ? "-" : s;
  }

  // As a member it is built before SetUp creates the manager and destroyed after TearDown has
  // removed it, so a device has to cope with both.
  TestKeyboard keyboard;
};

TEST_F(KeyFrameTest, StateFollowsTheFramesNotTheEvents) {
  struct Frame {
    const char* events;  // applied before the frame's update: '+' press, '-' release
    const char* seen;
  };
  // One continuous run, not separate cases: each frame starts from the state the previous one
  // left.
  const Frame frames[] = {
      {"", "-"},  {"+", "DP"}, {"", "D"},   {"-", "R"},   {"", "-"},
      {"+-", "-"},            // pressed and released between two updates: the live state says up
      {"+", "DP"}, {"-+", "D"},  // released and pressed again between two updates: still down
      {"-", "R"},
  };
  const int key = vx::KeySpace;
  std::string previous = "-";
  for (size_t n = 0; n < std::size(frames); ++n) {
    for (const char* e = frames[n].events; *e; ++e) *e == '+' ? press(key) : release(key);
    // Asked after the events but before the update, so the answer must still be that of the frame
    // before.
    EXPECT_EQ(state(key), previous) << "events alone changed frame " << n;
    keyboard.update();
    EXPECT_EQ(state(key), frames[n].seen) << "frame " << n;
    previous = state(key);
  }
}

TEST_F(KeyFrameTest, PressedAndReleasedAreNeverBothTrue) {
  const int keys[] = {vx::KeyA, vx::KeyReturn, vx::KeyLShift};
  unsigned pattern = 0x2d6b;  // fixed sequence of presses and releases over the frames
  // The pattern repeats after 16 frames and the choice of press or release after 3, so the mix
  // would first recur after 48 frames, beyond the 40 run here.
  for (int frame = 0; frame < 40; ++frame) {
    for (int i = 0; i < 3; ++i) {
      if ((pattern >> ((frame + i) % 16)) & 1) {
        (frame + i) % 3 ? press(keys[i]) : release(keys[i]);
      }
    }
    keyboard.update();
    // Clears a key on frames 2, 7, 12 and so on, after the flip and before the check, so the rule
    // is also tested on frames changed by a clear.
    if (frame % 5 == 2) keyboard.clearKey(keys[frame % 3]);
    for (int key : keys) EXPECT_FALSE(keyboard.isPressed(key) && keyboard.isReleased(key)) << frame;
  }
}

TEST_F(KeyFrameTest, ClearKeyOfAHeldKeyLastsForTheRestOfTheFrameOnly) {
  press(vx::KeyEscape);
  keyboard.update();
  ASSERT_EQ(state(vx::KeyEscape), "DP");

  // The key vanishes from this frame and the one before, hence "-" and not "R". The next flip
  // brings it back from the live half against an empty past, which reads as a new press.
  keyboard.clearKey(vx::KeyEscape);
  EXPECT_EQ(state(vx::KeyEscape), "-");
  keyboard.update();  // still held
  EXPECT_EQ(state(vx::KeyEscape), "DP");
  keyboard.update();
  EXPECT_EQ(state(vx::KeyEscape), "D");
}

TEST_F(KeyFrameTest, ClearKeyOfAReleasedKeyHidesTheRelease) {
  press(vx::KeyTab);
  keyboard.update();
  release(vx::KeyTab);
  keyboard.update();
  ASSERT_EQ(state(vx::KeyTab), "R");
  keyboard.clearKey(vx::KeyTab);
  EXPECT_EQ(state(vx::KeyTab), "-");
  // The live half is up and the cleared frame is empty, so the hidden release doesn't turn up
  // late.
  keyboard.update();
  EXPECT_EQ(state(vx::KeyTab), "-");
}

TEST_F(KeyFrameTest, ClearKeyTouchesOnlyThatKey) {
  press(vx::KeyA);
  press(vx::KeyLShift);
  keyboard.update();
  keyboard.clearKey(vx::KeyA);
  EXPECT_EQ(state(vx::KeyA), "-");
  EXPECT_EQ(state(vx::KeyLShift), "DP");
}

TEST_F(KeyFrameTest, CodesOutsideTheDeviceRangeAreNeverDown) {
  const int outside[] = {vx::KeyNone, vx::KeyMouse0, vx::KeyJoystickButton0, 145, 146, 1000, -1000};
  // Codes such as -1000 and 1000 must be dropped before they are used as an index, both here and
  // in the queries and clears below.
  for (int code : outside) press(code);
  keyboard.update();
  for (int code : outside) {
    EXPECT_EQ(state(code), "-") << code;
    keyboard.clearKey(code);
  }
  EXPECT_EQ(keyboard.getKeyCount(), 108);
}

TEST(KeyStateBuffer, RangesAreCutToTheCodeSpace) {
  struct Case {
    int first, count;
    int expectFirst, expectCount;
  };
  // The code space ends at 114 + 32 = 146. A range of 100 from 114 is cut to 146 - 114 = 32, and a
  // start of 200 is pulled back to 146 with nothing left. A start of -5 moves to 0 and keeps its
  // count of 10, while a negative count becomes 0.
  const Case cases[] = {
      {0, 108, 0, 108},    // keyboard
      {108, 6, 108, 6},    // mouse
      {114, 32, 114, 32},  // joystick buttons 0..31
      {114, 100, 114, 32},
      {-5, 10, 0, 10},
      {200, 4, 146, 0},
      {0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    const vx::KeyStateBuffer keys(c.first, c.count);
    EXPECT_EQ(keys.firstCode(), c.expectFirst) << c.first << "," << c.count;
    EXPECT_EQ(keys.count(), c.expectCount) << c.first << "," << c.count;
  }
}

TEST(KeyStateBuffer, MouseRangeAndLiveState) {
  vx::KeyStateBuffer buttons(vx::KeyMouseFirst, vx::KeyMouseCount);
  buttons.setLive(vx::KeyMouse0, true);
  // 108 + 5 = 113 is the last mouse code, so both ends of the range are covered.
  buttons.setLive(vx::KeyMouse0 + 5, true);
  buttons.setLive(vx::KeyA, true);  // not a mouse code: ignored
  EXPECT_TRUE(buttons.isLiveDown(vx::KeyMouse0));
  EXPECT_FALSE(buttons.isLiveDown(vx::KeyA));

  buttons.flip();
  EXPECT_TRUE(buttons.isPressed(vx::KeyMouse0));
  EXPECT_TRUE(buttons.isDown(113));
  EXPECT_FALSE(buttons.isDown(vx::KeyA));

  // Lets go of the live half alone, so the release appears with the next flip like an ordinary
  // one; this is what a device needs on focus loss.
  buttons.releaseAllLive();
  EXPECT_TRUE(buttons.isDown(vx::KeyMouse0));  // the frame's state holds until the next flip
  buttons.flip();
  EXPECT_TRUE(buttons.isReleased(vx::KeyMouse0));
  EXPECT_TRUE(buttons.isReleased(113));
}

}  // namespace
