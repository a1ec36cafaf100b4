// The event-driven keyboard and mouse: key codes from raw events, the
// per-frame halves, focus loss, the inside test, wheel sums and the touch
// point emulated with the left button.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/input_fixture.h"
#include "vx/input/rawinputkeyboard.h"
#include "vx/input/rawinputmouse.h"

namespace {

using orrin::test::InputTest;
using vx::TouchPhase;

class RawKeyboardTest : public InputTest {
 protected:
  // The keyboard isn't handed to post, so these helpers also depend on it being registered to
  // receive events.
  void down(int code) { post(std::make_shared<vx::RawKeyDown>(code)); }
  void up(int code) { post(std::make_shared<vx::RawKeyUp>(code)); }

  std::shared_ptr<vx::RawInputKeyboard> keyboard_ = std::make_shared<vx::RawInputKeyboard>();
};

TEST_F(RawKeyboardTest, RegistrationFollowsTheBackend) {
  EXPECT_TRUE(keyboard_->initialize(*backend_));
  backend_->rawKeyboardRegistration = false;
  EXPECT_FALSE(keyboard_->initialize(*backend_));
}

TEST_F(RawKeyboardTest, KeyIsPressedHeldThenReleasedAcrossFrames) {
  down(vx::KeyEscape);
  EXPECT_FALSE(keyboard_->isDown(vx::KeyEscape)) << "events change nothing before the update";
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isDown(vx::KeyEscape));
  EXPECT_TRUE(keyboard_->isPressed(vx::KeyEscape));
  EXPECT_FALSE(keyboard_->isReleased(vx::KeyEscape));

  // No new event arrives, so the live state and the frame before agree: the key stays down, but
  // the pressed flag lasts a single frame.
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isDown(vx::KeyEscape));
  EXPECT_FALSE(keyboard_->isPressed(vx::KeyEscape));

  up(vx::KeyEscape);
  keyboard_->update();
  EXPECT_FALSE(keyboard_->isDown(vx::KeyEscape));
  EXPECT_FALSE(keyboard_->isPressed(vx::KeyEscape));
  EXPECT_TRUE(keyboard_->isReleased(vx::KeyEscape));

  keyboard_->update();
  EXPECT_FALSE(keyboard_->isReleased(vx::KeyEscape));
}

TEST_F(RawKeyboardTest, LeftAndRightModifiersAreSeparateKeys) {
  // The window procedure has already told left from right; each side is its own code.
  down(vx::KeyRShift);
  down(vx::KeyLCtrl);
  down(vx::KeyRAlt);
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isDown(vx::KeyRShift));
  EXPECT_FALSE(keyboard_->isDown(vx::KeyLShift));
  EXPECT_TRUE(keyboard_->isDown(vx::KeyLCtrl));
  EXPECT_FALSE(keyboard_->isDown(vx::KeyRCtrl));
  EXPECT_TRUE(keyboard_->isDown(vx::KeyRAlt));
  EXPECT_FALSE(keyboard_->isDown(vx::KeyLAlt));

  // A press is shown for two frames before its release is taken. This second update uses up that
  // time; without it the release would wait and isReleased would still be false below.
  keyboard_->update();
  up(vx::KeyRShift);
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isReleased(vx::KeyRShift));
  EXPECT_TRUE(keyboard_->isDown(vx::KeyLCtrl));
}

// Events that arrive between two updates, as key automation, remote
// desktops and quick fingers on a slow frame send them: each change of a key
// gets a frame of its own and a tap reads as down for two frames (its press,
// then the frame a cursor repeats on), so every tap is seen; the events keep
// their order across keys.
TEST_F(RawKeyboardTest, TapsShorterThanAFrameAreEachSeenInTheirOrder) {
  struct Event {
    int code;
    bool down;
  };
  struct Case {
    const char* name;
    std::vector<Event> events;                // all before the first update
    std::vector<std::vector<int>> pressed;    // the keys pressed in each update
    std::vector<std::vector<int>> downAfter;  // the keys down in each update
  };
  // Two keys 25 codes apart, enough to show both the per-key rule and the order between keys.
  const int a = vx::KeyA, z = vx::KeyA + 25;
  // An update takes events from the queue until it meets a second change of a key it has already
  // changed. For two taps of a: update 0 takes the press, update 1 holds it, update 2 takes the
  // release, update 3 the second press, update 4 holds, update 5 releases. With two keys, the
  // release of a and the press of z share update 2, as they are different keys. A repeat or a
  // needless release changes nothing, so it doesn't end the frame.
  const Case cases[] = {
      {"one tap", {{a, true}, {a, false}}, {{a}, {}, {}}, {{a}, {a}, {}}},
      {"two taps of one key: a released frame between",
       {{a, true}, {a, false}, {a, true}, {a, false}},
       {{a}, {}, {}, {a}, {}, {}},
       {{a}, {a}, {}, {a}, {a}, {}}},
      {"taps of two keys keep their order",
       {{a, true}, {a, false}, {z, true}, {z, false}},
       {{a}, {}, {z}, {}, {}},
       {{a}, {a}, {z}, {z}, {}}},
      {"a repeat changes nothing", {{a, true}, {a, true}, {z, true}}, {{a, z}, {}}, {{a, z}, {a, z}}},
      {"a release of a key never down is taken", {{z, false}, {a, true}, {a, false}}, {{a}, {}, {}}, {{a}, {a}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new keyboard for each case, so no held key or queued event carries over into the next one.
    keyboard_ = std::make_shared<vx::RawInputKeyboard>();
    for (const Event& e : c.events) e.down ? down(e.code) : up(e.code);
    // The length of pressed sets the number of updates and downAfter is indexed with the same
    // frame, so both lists of a case must be equally long.
    for (size_t frame = 0; frame < c.pressed.size(); ++frame) {
      SCOPED_TRACE("update " + std::to_string(frame));
      keyboard_->update();
      // Both keys are checked in every update, so a key that a list leaves out must be up.
      for (int code : {a, z}) {
        const auto has = [code](const std::vector<int>& codes) {
          return std::find(codes.begin(), codes.end(), code) != codes.end();
        };
        EXPECT_EQ(keyboard_->isPressed(code), has(c.pressed[frame])) << code;
        EXPECT_EQ(keyboard_->isDown(code), has(c.downAfter[frame])) << code;
      }
    }
  }
}

TEST_F(RawKeyboardTest, AnswersOnlyKeyboardCodes) {
  EXPECT_EQ(keyboard_->getKeyCount(), 108);
  // These codes do reach the queue but lie past the 108 keyboard keys, so they must be dropped
  // when taken out, without touching neighbouring state. -1 is only queried below.
  for (int code : std::initializer_list<int>{vx::KeyMouse0, 113, vx::KeyJoystickButton0, 255}) down(code);
  keyboard_->update();
  for (int code : std::initializer_list<int>{-1, vx::KeyMouse0, 113, vx::KeyJoystickButton0, 255}) {
    EXPECT_FALSE(keyboard_->isDown(code)) << code;
    EXPECT_FALSE(keyboard_->isPressed(code)) << code;
  }
  // A code outside the low eight bits wraps as the queue stores bytes: 256 + 6 is Esc.
  down(256 + vx::KeyEscape);
  // 256 + 6 = 262 is cut to its low byte, 6, so the event acts on a real key instead of being
  // ignored.
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isDown(vx::KeyEscape));
}

TEST_F(RawKeyboardTest, FocusLossReleasesHeldKeysAndDropsQueuedEvents) {
  down(vx::KeyA);
  keyboard_->update();
  ASSERT_TRUE(keyboard_->isDown(vx::KeyA));

  // Arrives before the deactivation, so if it were kept, F1 would come down in a window that has
  // no focus and might never see the key go up.
  down(vx::KeyF1);  // queued, then dropped with the deactivation
  post(std::make_shared<vx::Activate>(false));
  EXPECT_TRUE(keyboard_->isDown(vx::KeyA)) << "the frame's state stays until the update";
  // The key has been down for one frame only, yet it goes up now: the two-frame hold for taps
  // doesn't delay a release caused by focus loss.
  keyboard_->update();
  EXPECT_FALSE(keyboard_->isDown(vx::KeyA));
  EXPECT_TRUE(keyboard_->isReleased(vx::KeyA));
  EXPECT_FALSE(keyboard_->isDown(vx::KeyF1));

  // Activation releases nothing.
  down(vx::KeyA);
  // Posted after the key event on purpose: had activation cleared the queue as deactivation does,
  // A would be lost here.
  post(std::make_shared<vx::Activate>(true));
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isDown(vx::KeyA));
}

TEST_F(RawKeyboardTest, ClearedKeyComesBackPressedInTheNextFrame) {
  down(vx::KeyReturn);
  keyboard_->update();
  // Wipes the key from both this frame and the one before, so it reads neither as down nor as just
  // released. The live state, fed by the events, is left alone.
  keyboard_->clearKey(vx::KeyReturn);
  EXPECT_FALSE(keyboard_->isDown(vx::KeyReturn));
  EXPECT_FALSE(keyboard_->isPressed(vx::KeyReturn));
  EXPECT_FALSE(keyboard_->isReleased(vx::KeyReturn));

  // The key is still held in the live state and is taken over again. As the frame before is now
  // empty for it, it counts as pressed, unlike a cleared pad key, which waits for a new packet.
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isDown(vx::KeyReturn));
  EXPECT_TRUE(keyboard_->isPressed(vx::KeyReturn));
}

TEST_F(RawKeyboardTest, FullQueueKeepsTheNewestSixtyFourEvents) {
  // 70 events: 6 downs that fall out of the queue, then 64 that stay.
  for (int code = 0; code < 6; ++code) down(code);
  // 64 events over 26 letters give each letter at least two downs. The second is a repeat that
  // changes nothing, so a single update can take the whole queue.
  for (int i = 0; i < 64; ++i) down(vx::KeyA + i % 26);
  keyboard_->update();
  // When the queue is full the oldest event gives way, so the first six downs leave no trace.
  for (int code = 0; code < 6; ++code) EXPECT_FALSE(keyboard_->isDown(code)) << code;
  for (int i = 0; i < 26; ++i) EXPECT_TRUE(keyboard_->isDown(vx::KeyA + i)) << i;

  // The ring keeps working after wrapping.
  keyboard_->update();
  // Sent once the two frames of the press are over, so the very next update can take the release.
  up(vx::KeyA);
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isReleased(vx::KeyA));
}

// Returning false lets handlers further along see the event too. That holds for the kinds the
// keyboard acts on, for Close, and for a null event, which it must check for before looking at the
// type.
TEST_F(RawKeyboardTest, NeverConsumesEvents) {
  EXPECT_FALSE(keyboard_->onEvent(nullptr, std::make_shared<vx::RawKeyDown>(1)));
  EXPECT_FALSE(keyboard_->onEvent(nullptr, std::make_shared<vx::Activate>(false)));
  EXPECT_FALSE(keyboard_->onEvent(nullptr, std::make_shared<vx::Close>()));
  EXPECT_FALSE(keyboard_->onEvent(nullptr, nullptr));
}

// ---- Mouse -----------------------------------------------------------------

class RawMouseTest : public InputTest {
 protected:
  // The base SetUp runs first. The mouse is given the address of windowToken_ as its window, and
  // the cursor starts well inside the client area so that presses and motion count unless a test
  // moves it out.
  void SetUp() override {
    InputTest::SetUp();
    mouse_ = std::make_shared<vx::RawInputMouse>(backend_);
    ASSERT_TRUE(mouse_->initialize(&windowToken_));
    cursor(100.0f, 100.0f);
  }

  // Changes what the backend reports without posting an event, so the mouse has to ask for the
  // position itself.
  void cursor(float x, float y) {
    backend_->cursorX = x;
    backend_->cursorY = y;
  }
  void press(int button = vx::KeyMouse0) { post(std::make_shared<vx::RawMouseButtonDown>(button)); }
  void release(int button = vx::KeyMouse0) { post(std::make_shared<vx::RawMouseButtonUp>(button)); }

  int windowToken_ = 0;
  std::shared_ptr<vx::RawInputMouse> mouse_;
};

TEST_F(RawMouseTest, RegistrationFailureReportsFalse) {
  backend_->rawMouseRegistration = false;
  auto mouse = std::make_shared<vx::RawInputMouse>(backend_);
  EXPECT_FALSE(mouse->initialize(&windowToken_));
}

TEST_F(RawMouseTest, ReportsItsCounts) {
  EXPECT_EQ(mouse_->getKeyCount(), 6);
  EXPECT_EQ(mouse_->getAnalogCount(), 3);
  EXPECT_TRUE(mouse_->supportsTouch());
  // The axes are 0 and 1 for motion and 2 for the wheel; index 3 is the first one past them and
  // reads as 0.
  EXPECT_EQ(mouse_->getAnalog(3), 0.0f);
}

TEST_F(RawMouseTest, ButtonsAreMouseCodesOnly) {
  press(vx::KeyMouse0 + 1);
  press(vx::KeyMouse0 + 4);
  mouse_->update();
  EXPECT_TRUE(mouse_->isPressed(vx::KeyMouse0 + 1));
  EXPECT_TRUE(mouse_->isDown(vx::KeyMouse0 + 4));
  EXPECT_FALSE(mouse_->isDown(vx::KeyMouse0));
  EXPECT_FALSE(mouse_->isDown(1)) << "a keyboard code";
}

TEST_F(RawMouseTest, PressOutsideTheClientAreaIsIgnoredButReleaseOutsideCounts) {
  // 1280 x 720 client area; its edges count as inside.
  cursor(-1.0f, 10.0f);
  press();
  mouse_->update();
  EXPECT_FALSE(mouse_->isDown(vx::KeyMouse0));

  // The far corner exactly: the inside test includes x = 1280 and y = 720.
  cursor(1280.0f, 720.0f);
  press();
  mouse_->update();
  EXPECT_TRUE(mouse_->isPressed(vx::KeyMouse0));
  mouse_->update();

  // A release must count wherever the cursor is; if it were dropped like a press, dragging out of
  // the window would leave the button stuck down.
  cursor(2000.0f, 10.0f);
  release();
  mouse_->update();
  EXPECT_TRUE(mouse_->isReleased(vx::KeyMouse0));

  // Without a window nothing is inside.
  backend_->hasWindow = false;
  press();
  mouse_->update();
  EXPECT_FALSE(mouse_->isDown(vx::KeyMouse0));
}

// Update 0 takes the press and the motion of 2, then stops at the release. Update 1 holds the
// button. Update 2 takes the release and the motion of 3, then stops at the second press, which
// follows in update 3, is held in update 4 and let go in update 5.
TEST_F(RawMouseTest, ClicksShorterThanAFrameAreEachSeen) {
  press();
  post(std::make_shared<vx::RawMouseMove>(2, 0));
  release();
  post(std::make_shared<vx::RawMouseMove>(3, 0));
  press();
  release();
  const bool down[] = {true, true, false, true, true, false};
  const bool pressed[] = {true, false, false, true, false, false};
  // The motion behind a held-back change waits with it.
  const float moved[] = {2.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f};
  for (size_t frame = 0; frame < std::size(down); ++frame) {
    SCOPED_TRACE(frame);
    mouse_->update();
    EXPECT_EQ(mouse_->isDown(vx::KeyMouse0), down[frame]);
    EXPECT_EQ(mouse_->isPressed(vx::KeyMouse0), pressed[frame]);
    EXPECT_EQ(mouse_->getAnalog(0), moved[frame]);
  }
}

TEST_F(RawMouseTest, MotionAndWheelAreSummedPerFrame) {
  // Sums per axis: 3 + 5 = 8 and -4 + 1 = -3. The wheel adds up raw amounts, 120 + 120 = 240, and
  // isn't turned into steps.
  post(std::make_shared<vx::RawMouseMove>(3, -4));
  post(std::make_shared<vx::RawMouseMove>(5, 1));
  post(std::make_shared<vx::RawMouseWheel>(120));
  post(std::make_shared<vx::RawMouseWheel>(120));
  mouse_->update();
  EXPECT_EQ(mouse_->getAnalog(0), 8.0f);
  EXPECT_EQ(mouse_->getAnalog(1), -3.0f);
  EXPECT_EQ(mouse_->getAnalog(2), 240.0f);

  // The sums start again from zero in each update, so a frame without events reads as no movement
  // instead of repeating the last one.
  mouse_->update();
  EXPECT_EQ(mouse_->getAnalog(0), 0.0f);
  EXPECT_EQ(mouse_->getAnalog(2), 0.0f);

  post(std::make_shared<vx::RawMouseWheel>(-120));
  mouse_->update();
  EXPECT_EQ(mouse_->getAnalog(2), -120.0f);
  mouse_->clearAnalog(2);
  EXPECT_EQ(mouse_->getAnalog(2), 0.0f);

  // Motion and wheel outside the client area are dropped.
  cursor(-5.0f, -5.0f);
  post(std::make_shared<vx::RawMouseMove>(3, 3));
  post(std::make_shared<vx::RawMouseWheel>(120));
  mouse_->update();
  EXPECT_EQ(mouse_->getAnalog(0), 0.0f);
  EXPECT_EQ(mouse_->getAnalog(2), 0.0f);
}

TEST_F(RawMouseTest, FocusLossReleasesHeldButtons) {
  press();
  mouse_->update();
  post(std::make_shared<vx::Activate>(false));
  // As with the keyboard, the forced release shows up in the next update, even after a single
  // frame of holding.
  mouse_->update();
  EXPECT_FALSE(mouse_->isDown(vx::KeyMouse0));
  EXPECT_TRUE(mouse_->isReleased(vx::KeyMouse0));
}

TEST_F(RawMouseTest, TouchFollowsTheLeftButtonThroughItsPhases) {
  backend_->clientWidth = 1280;
  backend_->clientHeight = 720;
  cursor(640.0f, 360.0f);
  press();
  mouse_->update();
  ASSERT_EQ(mouse_->getTouchCount(), 1);
  // A copy, so later updates can't change what is checked; the point is read again after each of
  // them.
  vx::TouchPoint touch = mouse_->getTouch(0);
  EXPECT_EQ(touch.id, 1);
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(touch.x, 0.5f);
  EXPECT_FLOAT_EQ(touch.y, 0.5f);
  // Compared by address: an index past the last touch gives the shared default point itself, not
  // an equal copy.
  EXPECT_EQ(&mouse_->getTouch(1), &vx::DefaultTouchPoint);

  // Held still: stationary.
  mouse_->update();
  EXPECT_EQ(mouse_->getTouch(0).phase, TouchPhase::Stationary);

  // Moved by 64 pixels: the delta shows now, the phase follows the delta of
  // the frame before, so it turns to Moved one frame later.
  cursor(704.0f, 360.0f);
  // Positions and deltas are fractions of the view: 704 / 1280 = 0.55, and 64 / 1280 = 0.05 for
  // the delta.
  mouse_->update();
  touch = mouse_->getTouch(0);
  EXPECT_EQ(touch.phase, TouchPhase::Stationary);
  EXPECT_FLOAT_EQ(touch.dx, 0.05f);
  EXPECT_FLOAT_EQ(touch.x, 0.55f);
  mouse_->update();
  EXPECT_EQ(mouse_->getTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(mouse_->getTouch(0).dx, 0.0f);

  // Dragged outside: the point stays clamped to the view.
  cursor(5000.0f, -300.0f);
  // Once begun, the touch goes on outside the client area; x is cut to 1 and y to 0 instead of the
  // touch ending there.
  mouse_->update();
  EXPECT_FLOAT_EQ(mouse_->getTouch(0).x, 1.0f);
  EXPECT_FLOAT_EQ(mouse_->getTouch(0).y, 0.0f);

  release();
  mouse_->update();
  // The ended point is kept for one frame so that callers can see the Ended phase; the update
  // after it removes the point.
  ASSERT_EQ(mouse_->getTouchCount(), 1);
  EXPECT_EQ(mouse_->getTouch(0).phase, TouchPhase::Ended);

  mouse_->update();
  EXPECT_EQ(mouse_->getTouchCount(), 0);
  EXPECT_EQ(&mouse_->getTouch(0), &vx::DefaultTouchPoint);
}

TEST_F(RawMouseTest, TouchBeginsOnlyInsideTheLetterboxedView) {
  // 1600 x 1000: the 16:9 view is 1600 x 900 starting 50 pixels down.
  backend_->clientWidth = 1600;
  backend_->clientHeight = 1000;
  // The view is 1600 x 9 / 16 = 900 high, which leaves 50 pixels above and below. y = 40 is
  // therefore inside the client area, where the button counts, but above the view, where no touch
  // may begin.
  cursor(800.0f, 40.0f);
  press();
  mouse_->update();
  EXPECT_TRUE(mouse_->isDown(vx::KeyMouse0));
  EXPECT_EQ(mouse_->getTouchCount(), 0);

  // Still held, now in the view: no fresh press, no touch.
  cursor(800.0f, 500.0f);
  mouse_->update();
  EXPECT_EQ(mouse_->getTouchCount(), 0);

  release();
  mouse_->update();
  press();
  mouse_->update();
  ASSERT_EQ(mouse_->getTouchCount(), 1);
  // The offset of the view is taken off first: (500 - 50) / 900 = 0.5.
  EXPECT_FLOAT_EQ(mouse_->getTouch(0).x, 0.5f);
  EXPECT_FLOAT_EQ(mouse_->getTouch(0).y, 0.5f);
}

TEST_F(RawMouseTest, ViewIsTheLargestCentredSixteenByNine) {
  // 1000 x 900: the view keeps the full width, 1000 x 562.5 from y 168.75.
  backend_->clientWidth = 1000;
  backend_->clientHeight = 900;
  // 1000 x 9 / 16 = 562.5 and (900 - 562.5) / 2 = 168.75, so the cursor misses the top edge by
  // less than a pixel.
  cursor(500.0f, 168.0f);  // above the view (top 168.75)
  press();
  mouse_->update();
  EXPECT_EQ(mouse_->getTouchCount(), 0);
  // Lets the press have its second frame; otherwise the release below would be held back and the
  // second press would not start from a button that is up.
  mouse_->update();
  release();
  mouse_->update();

  // A wide window: 2000 x 720 gives a 1280 x 720 view starting at x 360.
  backend_->clientWidth = 2000;
  backend_->clientHeight = 720;
  // 720 x 16 / 9 = 1280 and (2000 - 1280) / 2 = 360: the cursor sits on the top left corner of the
  // view, which counts as inside.
  cursor(360.0f, 0.0f);
  press();
  mouse_->update();
  ASSERT_EQ(mouse_->getTouchCount(), 1);
  EXPECT_NEAR(mouse_->getTouch(0).x, 0.0f, 1e-6f);
  EXPECT_NEAR(mouse_->getTouch(0).y, 0.0f, 1e-6f);
}

TEST_F(RawMouseTest, NoTouchBeginsWithoutAClientArea) {
  backend_->clientWidth = 0;
  backend_->clientHeight = 0;
  // With a client area of 0 x 0 the point (0, 0) lies on its edge, so the press still counts, but
  // there is no view to place a touch in or to divide by.
  cursor(0.0f, 0.0f);
  press();
  mouse_->update();
  EXPECT_TRUE(mouse_->isDown(vx::KeyMouse0));
  EXPECT_EQ(mouse_->getTouchCount(), 0);
}

TEST_F(RawMouseTest, MinimisedWindowDuringATouchKeepsThePoint) {
  cursor(640.0f, 360.0f);
  press();
  mouse_->update();
  backend_->clientWidth = 0;
  backend_->clientHeight = 0;
  // There is no view to measure against, so the point keeps its last place with a delta of 0
  // instead of jumping or dividing by zero.
  mouse_->update();
  const vx::TouchPoint& touch = mouse_->getTouch(0);
  EXPECT_EQ(touch.phase, TouchPhase::Stationary);
  EXPECT_FLOAT_EQ(touch.x, 0.5f);
  EXPECT_EQ(touch.dx, 0.0f);
}

TEST_F(RawMouseTest, ClearedTouchDoesNotRestartWhileTheButtonIsHeld) {
  cursor(640.0f, 360.0f);
  press();
  mouse_->update();
  ASSERT_EQ(mouse_->getTouchCount(), 1);
  mouse_->clearTouch();
  EXPECT_EQ(mouse_->getTouchCount(), 0);
  EXPECT_EQ(&mouse_->getTouch(0), &vx::DefaultTouchPoint);

  // A touch begins with a fresh press, not with a button that is merely down, so holding on can't
  // bring the cleared one back.
  mouse_->update();
  mouse_->update();
  EXPECT_EQ(mouse_->getTouchCount(), 0);

  // The cleared touch is gone for good: the release doesn't produce an Ended point for it.
  release();
  mouse_->update();
  EXPECT_EQ(mouse_->getTouchCount(), 0);
  press();
  mouse_->update();
  EXPECT_EQ(mouse_->getTouchCount(), 1);
  EXPECT_EQ(mouse_->getTouch(0).phase, TouchPhase::Began);
}

TEST_F(RawMouseTest, ClearedButtonComesBackPressed) {
  press(vx::KeyMouse0 + 2);
  mouse_->update();
  mouse_->clearKey(vx::KeyMouse0 + 2);
  EXPECT_FALSE(mouse_->isDown(vx::KeyMouse0 + 2));
  // The live state still has the button down, so the clear lasts for the rest of the frame, just
  // as for a cleared keyboard key.
  mouse_->update();
  EXPECT_TRUE(mouse_->isPressed(vx::KeyMouse0 + 2));
}

}  // namespace
