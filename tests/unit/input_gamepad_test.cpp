// The virtual pad: assignments by name, buttons with two sources, hat
// directions, analog thresholds, stick buttons, button-driven axes, touch
// forwarding and the auto-repeat timing on the frame timer.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/null/fakeclock.h"
#include "support/input_fixture.h"
#include "vx/input/gamepad.h"
#include "vx/input/inputglobals.h"
#include "vx/platform/backends.h"
#include "vx/system/frametimer.h"
#include "vx/text/encoding.h"

namespace {

// These numbers index the device table that ScriptedManager::initialize fills, so they must follow
// its order: keyboard at 0, mouse at 1, first pad at 3. 255 lies outside the seven entries, and a
// source that names it is inactive.
constexpr uint8_t kKeyboard = 0;
constexpr uint8_t kMouse = 1;
constexpr uint8_t kPad = 3;
constexpr uint8_t kNoDevice = 255;

// A device whose every answer a test sets.
class ScriptedDevice : public vx::InputDevice {
 public:
  bool isDown(int code) const override { return down.count(code) != 0 && down.at(code); }
  float getPov(int index) const override { return pov.count(index) != 0 ? pov.at(index) : -1.0f; }
  float getAnalog(int axis) const override { return analog.count(axis) != 0 ? analog.at(axis) : 0.0f; }
  int getTouchCount() const override { return touchCount; }
  // The bound is the array and not touchCount, so a test must set both the count and the points it
  // wants the pad to copy.
  const vx::TouchPoint& getTouch(int index) const override {
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<size_t>(index)]
                                                                   : vx::DefaultTouchPoint;
  }

  std::map<int, bool> down;
  std::map<int, float> pov;
  std::map<int, float> analog;
  int touchCount = 0;
  // Larger than the 16 points a pad keeps, which lets a test report more touches than fit.
  std::array<vx::TouchPoint, 20> touches{};
};

// A manager whose keyboard, mouse and first pad are scripted devices.
class ScriptedManager : public vx::InputDeviceManager {
 public:
  ScriptedManager() : InputDeviceManager(nullptr) {}
  bool initialize() override {
    // The position in this list is the device number that assignments use. Entries 2 and 4 to 6
    // are plain devices that report nothing, so scripted input comes from numbers 0, 1 and 3.
    devices_ = {keyboard, mouse, std::make_shared<vx::InputDevice>(), pad, std::make_shared<vx::InputDevice>(),
                std::make_shared<vx::InputDevice>(), std::make_shared<vx::InputDevice>()};
    return true;
  }

  // Created with the manager and shared with its table, so a change made through these pointers is
  // what the pad reads at its next update.
  std::shared_ptr<ScriptedDevice> keyboard = std::make_shared<ScriptedDevice>();
  std::shared_ptr<ScriptedDevice> mouse = std::make_shared<ScriptedDevice>();
  std::shared_ptr<ScriptedDevice> pad = std::make_shared<ScriptedDevice>();
};

// An InputSource is filled by position: device, kind, key code, hat index, hat direction, axis,
// threshold. Kind 1 reads a key, 2 a hat and 3 an analog threshold. This one is a key source whose
// device number matches nothing.
vx::InputSource none() { return {kNoDevice, 1, 0, 0, 0, 0, 0}; }
// The code is narrowed to eight bits, so it has to be at most 255; a larger one would wrap to a
// different key.
vx::InputSource key(uint8_t device, int code) { return {device, 1, static_cast<uint8_t>(code), 0, 0, 0, 0}; }
vx::InputSource povDirection(uint8_t device, uint8_t pov, uint8_t direction) {
  return {device, 2, 0, pov, direction, 0, 0};
}
// The sign picks the side: a positive value is active above value / 127, a negative one below it.
// For example 64 gives 64 / 127 = 0.504, and -64 gives -0.504.
vx::InputSource threshold(uint8_t device, uint8_t axis, int8_t value) { return {device, 3, 0, 0, 0, axis, value}; }

// Clears the whole record first, so what a test leaves alone is zero. A zeroed source still names
// device 0, the keyboard, which is why the builders below write none() into the sources they don't
// use.
vx::KeyAssign blank(const char16_t* name, vx::KeyAssignType type) {
  vx::KeyAssign assign;
  std::memset(static_cast<void*>(&assign), 0, sizeof(assign));
  assign.id = vx::makeStringId(vx::WStringView(name));
  assign.type = static_cast<uint32_t>(type);
  return assign;
}

vx::KeyAssign button(const char16_t* name, vx::InputSource a, vx::InputSource b = none()) {
  vx::KeyAssign assign = blank(name, vx::KeyAssignType::Button);
  assign.button = {a, b};
  return assign;
}

// Fills the A pair of sources from the arguments and switches the B pair off. A test that needs
// positiveB or negativeB sets them on the returned record before adding it.
vx::KeyAssign axis(const char16_t* name, uint8_t speed, uint8_t gravity, vx::InputSource positive,
                   vx::InputSource negative, uint8_t analogDevice = kNoDevice, uint8_t analogAxis = 0) {
  vx::KeyAssign assign = blank(name, vx::KeyAssignType::Axis);
  assign.axis = {analogDevice, analogAxis, speed, gravity, positive, negative, none(), none()};
  return assign;
}

uint32_t id(const char16_t* name) { return vx::makeStringId(vx::WStringView(name)); }

// The pad under test belongs to the fixture and isn't one of the two in the input globals, so the
// tests update it themselves through frame(). It still finds its devices through the global
// manager, which is why that manager is swapped for a scripted one.
class GamePadTest : public orrin::test::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    vx::createInputGlobals();
    auto manager = std::make_unique<ScriptedManager>();
    // The manager is put in place by hand and not through selectInputDeviceManager, so its table
    // has to be built here, before the pad first reads it.
    manager->initialize();
    // Taken before the move, which leaves the local pointer empty. The globals own the manager
    // from then on, and devices_ is valid only as long as they keep it.
    devices_ = manager.get();
    vx::getInputDeviceManager()->manager = std::move(manager);
    vx::FrameTimer::create(clock_, 0, true);
    pad_.clearKeyAssigns();
  }

  void TearDown() override {
    // Undoes SetUp in reverse. The timer was created on clock_, a member of the fixture, so it has
    // to go before the fixture does.
    vx::FrameTimer::destroy();
    vx::destroyInputGlobals();
    InputTest::TearDown();
  }

  // One frame of the given length, then the pad's update.
  void frame(int64_t microseconds = 50'000) {
    // The order matters: the clock moves first, pace() then measures the step, and update() uses
    // that step for axis movement and repeat timing. Updating before pace() would work with the
    // previous frame's length.
    clock_.advanceMicroseconds(microseconds);
    vx::FrameTimer::get()->pace();
    pad_.update();
  }

  vx::null::FakeClock clock_;
  ScriptedManager* devices_ = nullptr;
  // Set only by the test that builds a real manager. That manager's side owns the backend, so the
  // pointer must not be used after the manager is gone.
  vx::null::FakeInputBackend* fake_ = nullptr;
  vx::GamePad pad_;
};

TEST_F(GamePadTest, AssignmentsByNameFromTheSettings) {
  // The engine names its assignments and stores keys by their names.
  ASSERT_TRUE(pad_.addKeyAssign(button(u"DECIDE", key(kKeyboard, vx::getKeyCode(u"Return")),
                                       key(kPad, vx::getKeyCode(u"JoystickButton10")))));
  ASSERT_TRUE(pad_.addKeyAssign(button(u"CANCEL", key(kKeyboard, vx::getKeyCode(u"Esc")))));

  // 124 is the code of JoystickButton10: joystick button codes start at 114, and 114 + 10 = 124.
  // The keyboard source of DECIDE stays up, so the second source alone triggers it.
  devices_->pad->down[124] = true;
  frame();
  EXPECT_TRUE(pad_.isDown(id(u"DECIDE")));
  EXPECT_TRUE(pad_.isPressed(id(u"DECIDE")));
  EXPECT_FALSE(pad_.isDown(id(u"CANCEL")));

  pad_.removeKeyAssign(u"DECIDE");
  // No frame runs in between: a removed id stops answering at once, not at the next update.
  EXPECT_FALSE(pad_.isDown(id(u"DECIDE")));
  EXPECT_EQ(pad_.getKeyAssignCount(), 1);
  devices_->keyboard->down[vx::KeyEscape] = true;
  frame();
  EXPECT_TRUE(pad_.isDown(id(u"CANCEL")));

  // A name without an assignment is ignored, and the count stays at 1.
  pad_.removeKeyAssign(u"UNKNOWN");
  pad_.removeKeyAssign(u"");
  EXPECT_EQ(pad_.getKeyAssignCount(), 1);
}

TEST_F(GamePadTest, SixtyFourAssignmentsAndNoDuplicateIds) {
  vx::KeyAssign first = button(u"X", key(kKeyboard, vx::KeyA));
  ASSERT_TRUE(pad_.addKeyAssign(first));
  // An id can be held once. The second record is refused and not merged, so holding Space must do
  // nothing: X still listens to A, which is up.
  EXPECT_FALSE(pad_.addKeyAssign(button(u"X", key(kKeyboard, vx::KeySpace))));
  devices_->keyboard->down[vx::KeySpace] = true;
  frame();
  EXPECT_FALSE(pad_.isDown(id(u"X"))) << "the first record stays";

  // Starts at 1 because X already fills one slot; the 63 records added here bring the table to its
  // limit of 64.
  for (int i = 1; i < vx::GamePad::MaxKeyAssigns; ++i) {
    vx::KeyAssign assign = button(u"", key(kKeyboard, vx::KeyA));
    // Replaces the id made from the name, giving 1001 to 1063, since equal ids would be refused as
    // duplicates long before the table is full.
    assign.id = 1000 + static_cast<uint32_t>(i);
    ASSERT_TRUE(pad_.addKeyAssign(assign)) << i;
  }
  vx::KeyAssign extra = button(u"", key(kKeyboard, vx::KeyA));
  // An id not used so far, so the refusal below can only come from the full table. The same record
  // is accepted once the table is cleared.
  extra.id = 5000;
  EXPECT_FALSE(pad_.addKeyAssign(extra));
  EXPECT_EQ(pad_.getKeyAssignCount(), 64);

  pad_.clearKeyAssigns();
  EXPECT_EQ(pad_.getKeyAssignCount(), 0);
  EXPECT_TRUE(pad_.addKeyAssign(extra));
}

TEST_F(GamePadTest, UnknownIdsAnswerNothing) {
  // Runs an update first, so the answers below come from a pad that has already worked out a
  // frame.
  frame();
  const uint32_t unknown = id(u"NEVER_ADDED");
  EXPECT_FALSE(pad_.isDown(unknown));
  EXPECT_FALSE(pad_.isPressed(unknown));
  EXPECT_FALSE(pad_.isReleased(unknown));
  EXPECT_FALSE(pad_.isRepeat(unknown));
  EXPECT_EQ(pad_.getAnalog(unknown), 0.0f);
}

// Either source holds the button down, and pressed and released come from the combined state.
// Changing from one source to the other without a gap is therefore neither a release nor a new
// press.
TEST_F(GamePadTest, ButtonChordOfTwoSources) {
  ASSERT_TRUE(pad_.addKeyAssign(button(u"OK", key(kKeyboard, vx::KeyReturn), key(kMouse, vx::KeyMouse0))));
  ASSERT_TRUE(pad_.addKeyAssign(button(u"EMPTY", none(), none())));
  struct Step {
    bool keyboard, mouse, down, pressed, released;
  };
  // The steps build on each other, since each frame is compared with the one before. Keyboard down
  // gives a press, adding the mouse gives nothing new, dropping the keyboard keeps the button
  // down, and dropping the mouse too gives the release. The last step is a fresh press from the
  // mouse alone.
  const Step steps[] = {
      {false, false, false, false, false}, {true, false, true, true, false},   {true, true, true, false, false},
      {false, true, true, false, false},   {false, false, false, false, true}, {false, true, true, true, false},
  };
  for (const Step& s : steps) {
    devices_->keyboard->down[vx::KeyReturn] = s.keyboard;
    devices_->mouse->down[vx::KeyMouse0] = s.mouse;
    frame();
    EXPECT_EQ(pad_.isDown(id(u"OK")), s.down) << s.keyboard << s.mouse;
    EXPECT_EQ(pad_.isPressed(id(u"OK")), s.pressed) << s.keyboard << s.mouse;
    EXPECT_EQ(pad_.isReleased(id(u"OK")), s.released) << s.keyboard << s.mouse;
    EXPECT_FALSE(pad_.isDown(id(u"EMPTY")));
  }
}

// Adding doesn't check the kind or the type, so both records are accepted. A is held during the
// frame, which leaves the unknown kind 7 and the unknown type 9 as the reason that nothing is
// down.
TEST_F(GamePadTest, SourceKindsOutsideTheThreeAreNeverActive) {
  vx::InputSource odd = key(kKeyboard, vx::KeyA);
  odd.kind = 7;
  ASSERT_TRUE(pad_.addKeyAssign(button(u"ODD", odd)));
  vx::KeyAssign unknownType = button(u"TYPE9", key(kKeyboard, vx::KeyA));
  unknownType.type = 9;
  ASSERT_TRUE(pad_.addKeyAssign(unknownType));
  devices_->keyboard->down[vx::KeyA] = true;
  frame();
  EXPECT_FALSE(pad_.isDown(id(u"ODD")));
  EXPECT_FALSE(pad_.isDown(id(u"TYPE9")));
  EXPECT_FALSE(pad_.isRepeat(id(u"TYPE9")));
}

TEST_F(GamePadTest, HatDirectionsAreEightSectors) {
  for (uint8_t direction = 0; direction < 8; ++direction) {
    // Uses hat 1 and not hat 0, so a pad that ignored the hat index would read -1 and fail.
    vx::KeyAssign assign = button(u"", povDirection(kPad, 1, direction));
    assign.id = direction + 1;
    ASSERT_TRUE(pad_.addKeyAssign(assign));
  }
  // Each direction covers pi/4, centred on its own multiple of pi/4, so the border between 0 and 1
  // lies at pi/8. For 7 * pi / 4, adding half a sector and dividing by pi/4 gives 7.5, which is
  // sector 7.
  constexpr float pi = 3.14159265f;
  struct Case {
    float angle;
    int direction;  // -1: none
  };
  // Exactly -1 means no direction, while other negative angles wrap: -pi/2 becomes 3 * pi / 2 and
  // gives 6. Just past 15 * pi / 8 the division gives 8.01, so direction 0 does not extend below a
  // full turn. NAN must select nothing.
  const Case cases[] = {
      {-1.0f, -1},          {0.0f, 0},           {pi / 8 - 0.001f, 0}, {pi / 8 + 0.001f, 1},
      {pi / 2, 2},          {pi, 4},             {3 * pi / 2, 6},      {7 * pi / 4, 7},
      {-pi / 2, 6},         {2 * pi + pi / 2, 2}, {15 * pi / 8 + 0.01f, -1},  // sector 8 matches nothing
      {NAN, -1},            {1e30f, -1},
  };
  for (const Case& c : cases) {
    devices_->pad->pov[1] = c.angle;
    frame();
    for (int direction = 0; direction < 8; ++direction) {
      // Near 1e30 neighbouring floats lie far more than 2 * pi apart, so subtracting a turn leaves
      // the value unchanged and a loop that wraps that way would never end. The frame() call above
      // has to return.
      if (c.angle == 1e30f) continue;  // only checked not to hang
      EXPECT_EQ(pad_.isDown(static_cast<uint32_t>(direction + 1)), direction == c.direction)
          << "angle " << c.angle << " direction " << direction;
    }
  }
}

TEST_F(GamePadTest, AnalogThresholdsAboveAndBelow) {
  ASSERT_TRUE(pad_.addKeyAssign(button(u"RIGHT", threshold(kPad, 0, 64))));   // > 0.504
  ASSERT_TRUE(pad_.addKeyAssign(button(u"LEFT", threshold(kPad, 0, -64))));   // < -0.504
  ASSERT_TRUE(pad_.addKeyAssign(button(u"ANY", threshold(kPad, 0, 0))));      // > 0
  struct Case {
    float value;
    bool right, left, any;
  };
  // The limits are strict and sit close to the rows around them: 0.5 is under 0.504 and 0.51 is
  // over. A threshold of 0 ignores tiny values, so 0.0005 is still off while 0.002 is on.
  const Case cases[] = {
      {0.0f, false, false, false},   {0.0005f, false, false, false}, {0.002f, false, false, true},
      {0.5f, false, false, true},    {0.51f, true, false, true},     {1.0f, true, false, true},
      {-0.51f, false, true, false},  {-0.5f, false, false, false},   {-0.0005f, false, false, false},
  };
  for (const Case& c : cases) {
    devices_->pad->analog[0] = c.value;
    frame();
    EXPECT_EQ(pad_.isDown(id(u"RIGHT")), c.right) << c.value;
    EXPECT_EQ(pad_.isDown(id(u"LEFT")), c.left) << c.value;
    EXPECT_EQ(pad_.isDown(id(u"ANY")), c.any) << c.value;
  }
}

TEST_F(GamePadTest, StickButtonByRadius) {
  vx::KeyAssign stick = blank(u"STICK", vx::KeyAssignType::StickButton);
  // The two axes each name their own device, followed by the radius. The button compares the
  // distance of the stick from its centre with that radius, whatever the direction.
  stick.stickButton = {kPad, 0, kPad, 1, 0.5f};
  vx::KeyAssign always = blank(u"ALWAYS", vx::KeyAssignType::StickButton);
  // Without devices both axes read 0, and a radius of 0 is still reached because the comparison
  // includes equality.
  always.stickButton = {kNoDevice, 0, kNoDevice, 1, 0.0f};
  ASSERT_TRUE(pad_.addKeyAssign(stick));
  ASSERT_TRUE(pad_.addKeyAssign(always));
  struct Case {
    float x, y;
    bool down;
  };
  // The second row has length sqrt(0.09 + 0.1521) = 0.492, just inside the radius. The third is
  // sqrt(0.09 + 0.16) = 0.5, which lies on it and counts as down.
  const Case cases[] = {{0.0f, 0.0f, false}, {0.3f, 0.39f, false}, {0.3f, 0.4f, true}, {-0.6f, 0.0f, true}};
  for (const Case& c : cases) {
    devices_->pad->analog[0] = c.x;
    devices_->pad->analog[1] = c.y;
    frame();
    EXPECT_EQ(pad_.isDown(id(u"STICK")), c.down) << c.x << "," << c.y;
    EXPECT_TRUE(pad_.isDown(id(u"ALWAYS")));
  }
}

// Speed moves the value while one direction is held, and gravity pulls it back to 0 when neither
// is. The value carries over between frames, so the steps below depend on their order.
TEST_F(GamePadTest, ButtonDrivenAxisWithSpeedAndGravity) {
  ASSERT_TRUE(pad_.addKeyAssign(axis(u"LEFT_X", 6, 3, key(kKeyboard, vx::KeyRightArrow),
                                     key(kKeyboard, vx::KeyLeftArrow))));
  auto& keys = devices_->keyboard->down;
  const uint32_t x = id(u"LEFT_X");

  keys[vx::KeyRightArrow] = true;
  frame(100'000);  // 6 units/s for 0.1 s
  EXPECT_NEAR(pad_.getAnalog(x), 0.6f, 1e-5f);
  EXPECT_FALSE(pad_.isDown(x)) << "axes are never down";
  frame(100'000);
  // 0.6 + 0.6 would be 1.2. The clamp stores exactly 1, so an exact comparison works here, while
  // the accumulated values need a tolerance.
  EXPECT_EQ(pad_.getAnalog(x), 1.0f) << "clamped";

  keys[vx::KeyLeftArrow] = true;  // both held: no change
  frame(100'000);
  EXPECT_EQ(pad_.getAnalog(x), 1.0f);

  // Both go up in the same frame. With one still held, speed and not gravity would move the value.
  // At 3 units/s, 0.1 s takes off 0.3 and 0.2 s takes off 0.6.
  keys[vx::KeyRightArrow] = false;
  keys[vx::KeyLeftArrow] = false;
  frame(100'000);  // gravity 3 units/s
  EXPECT_NEAR(pad_.getAnalog(x), 0.7f, 1e-5f);
  frame(200'000);
  EXPECT_NEAR(pad_.getAnalog(x), 0.1f, 1e-5f);
  frame(100'000);  // less than one gravity step left: straight to 0
  // The step would be 0.3 with 0.1 left. Stopping at 0 keeps the axis from overshooting and
  // swinging around the centre.
  EXPECT_EQ(pad_.getAnalog(x), 0.0f);

  keys[vx::KeyLeftArrow] = true;
  frame(50'000);
  EXPECT_NEAR(pad_.getAnalog(x), -0.3f, 1e-5f);
}

TEST_F(GamePadTest, AxisWithoutGravityKeepsItsValueAndOneFastFrameFillsIt) {
  ASSERT_TRUE(pad_.addKeyAssign(axis(u"AXIS", 60, 0, key(kKeyboard, vx::KeyUpArrow), none())));
  devices_->keyboard->down[vx::KeyUpArrow] = true;
  // 60 * 0.016667 is slightly above 1, so a single frame takes the axis from rest to its end.
  frame(16'667);  // speed 60 at 1/60 s moves it by 1.0
  EXPECT_NEAR(pad_.getAnalog(id(u"AXIS")), 1.0f, 1e-4f);
  devices_->keyboard->down[vx::KeyUpArrow] = false;
  // With gravity 0 a released axis has no pull to the centre, so two more frames leave it where it
  // was.
  frame();
  frame();
  EXPECT_NEAR(pad_.getAnalog(id(u"AXIS")), 1.0f, 1e-4f);
}

// The result is the button-driven part plus the analog reading, clamped to -1..1. Only the
// button-driven part is carried to the next frame; the analog part is read anew.
TEST_F(GamePadTest, AxisAddsTheAnalogInputAndTheBSources) {
  vx::KeyAssign assign = axis(u"RIGHT_X", 10, 10, none(), none(), kPad, 2);
  assign.axis.positiveB = key(kKeyboard, vx::KeyA);
  assign.axis.negativeB = threshold(kPad, 0, -64);
  ASSERT_TRUE(pad_.addKeyAssign(assign));
  const uint32_t x = id(u"RIGHT_X");

  devices_->pad->analog[2] = 0.25f;
  frame();
  EXPECT_FLOAT_EQ(pad_.getAnalog(x), 0.25f);

  devices_->keyboard->down[vx::KeyA] = true;  // positive B
  frame(50'000);
  // 10 units/s for 0.05 s gives 0.5 from the key, plus 0.25 from the stick.
  EXPECT_NEAR(pad_.getAnalog(x), 0.75f, 1e-5f);
  devices_->pad->analog[2] = 0.9f;
  // A frame of length 0 leaves the key's part at 0.5 while the new stick value is read: 0.5 + 0.9
  // = 1.4, clamped to 1.
  frame(0);
  EXPECT_EQ(pad_.getAnalog(x), 1.0f) << "the sum is clamped";

  devices_->keyboard->down[vx::KeyA] = false;
  devices_->pad->analog[2] = 0.0f;
  devices_->pad->analog[0] = -0.9f;  // negative B through a threshold
  frame(100'000);
  // The kept part is 0.5 and not the clamped 1, so 0.1 s of negative movement gives 0.5 - 1.0 =
  // -0.5. Had the clamped sum been stored, the result would be 0.
  EXPECT_NEAR(pad_.getAnalog(x), -0.5f, 1e-5f);
}

TEST_F(GamePadTest, TouchPointsAreCopiedFromTheDevice) {
  vx::KeyAssign touch = blank(u"TOUCH", vx::KeyAssignType::Touch);
  touch.touch.device = kMouse;
  ASSERT_TRUE(pad_.addKeyAssign(touch));
  frame();
  EXPECT_EQ(pad_.getTouchCount(), 0);
  // Compares addresses: an index at or past the count returns the shared default point, so callers
  // get a valid reference even when nothing touches.
  EXPECT_EQ(&pad_.getTouch(0), &vx::DefaultTouchPoint);

  devices_->mouse->touchCount = 1;
  devices_->mouse->touches[0] = {1, vx::TouchPhase::Moved, 0.25f, 0.75f, 0.01f, 0.0f};
  frame();
  ASSERT_EQ(pad_.getTouchCount(), 1);
  EXPECT_EQ(pad_.getTouch(0).id, 1);
  EXPECT_EQ(pad_.getTouch(0).phase, vx::TouchPhase::Moved);
  EXPECT_EQ(pad_.getTouch(0).y, 0.75f);
  EXPECT_EQ(pad_.getTouch(1).id, -1);
  EXPECT_EQ(pad_.getTouch(1).phase, vx::TouchPhase::None);
  EXPECT_FALSE(pad_.isDown(id(u"TOUCH")));

  devices_->mouse->touchCount = 20;
  frame();
  // The pad keeps at most 16 points and reports that number, not the device's 20, so index 16 is
  // already out of range.
  EXPECT_EQ(pad_.getTouchCount(), 16);
  EXPECT_EQ(&pad_.getTouch(16), &vx::DefaultTouchPoint);
}

TEST_F(GamePadTest, RepeatOnTheFirstFrameAfterAThirdOfASecondThenEveryTenth) {
  ASSERT_TRUE(pad_.addKeyAssign(button(u"MOVE", key(kKeyboard, vx::KeyDownArrow))));
  devices_->keyboard->down[vx::KeyDownArrow] = true;
  // 50 ms frames: 1/3 s has passed by frame 8, then 0.1 s every two frames.
  std::vector<int> repeats;
  // The press falls on frame 1 with no time held yet, so frame f comes (f - 1) * 50 ms later.
  // Frame 7 is at 300 ms, still under a third of a second, and frame 8 at 350 ms is the first past
  // it.
  for (int f = 1; f <= 20; ++f) {
    frame(50'000);
    if (pad_.isRepeat(id(u"MOVE"))) repeats.push_back(f);
  }
  EXPECT_EQ(repeats, (std::vector<int>{1, 8, 10, 12, 14, 16, 18, 20}));

  devices_->keyboard->down[vx::KeyDownArrow] = false;
  // A frame with the key up ends the repeat, so the following press starts the sequence over and
  // doesn't continue the old interval.
  frame();
  EXPECT_FALSE(pad_.isRepeat(id(u"MOVE")));
  devices_->keyboard->down[vx::KeyDownArrow] = true;
  frame();
  EXPECT_TRUE(pad_.isRepeat(id(u"MOVE"))) << "a new press repeats at once";
}

TEST_F(GamePadTest, SlowFrameGivesOneRepeatNotSeveral) {
  ASSERT_TRUE(pad_.addKeyAssign(button(u"MOVE", key(kKeyboard, vx::KeyDownArrow))));
  devices_->keyboard->down[vx::KeyDownArrow] = true;
  frame(10'000);
  ASSERT_TRUE(pad_.isRepeat(id(u"MOVE")));
  frame(400'000);  // past the first third of a second: now every tenth
  ASSERT_TRUE(pad_.isRepeat(id(u"MOVE")));
  frame(1'000'000);  // a one-second stall: ten tenths, one repeat
  EXPECT_TRUE(pad_.isRepeat(id(u"MOVE")));
  frame(10'000);
  EXPECT_FALSE(pad_.isRepeat(id(u"MOVE"))) << "the stall leaves no repeats owed";
  // An hour is 36,000 tenths of a second, and it still counts as one repeat. In microseconds it is
  // more than 32 bits hold, hence the 64-bit parameter of frame().
  frame(3'600'000'000);  // an hour-long stall ends too
  EXPECT_TRUE(pad_.isRepeat(id(u"MOVE")));
}

TEST_F(GamePadTest, NoFrameTimerMeansNoTimePasses) {
  vx::FrameTimer::destroy();
  ASSERT_TRUE(pad_.addKeyAssign(button(u"MOVE", key(kKeyboard, vx::KeyDownArrow))));
  devices_->keyboard->down[vx::KeyDownArrow] = true;
  // Calls update() directly because frame() needs a timer to pace. The first repeat comes with the
  // press and needs no time; the later ones wait for time that never passes, while the button
  // itself still works.
  pad_.update();
  EXPECT_TRUE(pad_.isRepeat(id(u"MOVE")));
  for (int i = 0; i < 100; ++i) pad_.update();
  EXPECT_FALSE(pad_.isRepeat(id(u"MOVE")));
  EXPECT_TRUE(pad_.isDown(id(u"MOVE")));
}

TEST_F(GamePadTest, ClearStateKeepsTheAssignments) {
  ASSERT_TRUE(pad_.addKeyAssign(button(u"OK", key(kKeyboard, vx::KeyReturn))));
  // Both assignments share one key, so one press sets a button state and an axis value for
  // clearState to wipe.
  ASSERT_TRUE(pad_.addKeyAssign(axis(u"AXIS", 10, 0, key(kKeyboard, vx::KeyReturn), none())));
  devices_->keyboard->down[vx::KeyReturn] = true;
  frame();
  ASSERT_TRUE(pad_.isDown(id(u"OK")));
  pad_.clearState();
  EXPECT_FALSE(pad_.isDown(id(u"OK")));
  EXPECT_EQ(pad_.getAnalog(id(u"AXIS")), 0.0f);
  EXPECT_EQ(pad_.getKeyAssignCount(), 2);
  frame();
  // The key was held throughout, but the cleared state remembers the button as up, so the next
  // frame sees a new press and a first repeat. The axis reads 10 * 0.05 = 0.5; without the reset
  // it would have reached 1.
  EXPECT_TRUE(pad_.isPressed(id(u"OK")));
  EXPECT_TRUE(pad_.isRepeat(id(u"OK")));
  EXPECT_NEAR(pad_.getAnalog(id(u"AXIS")), 0.5f, 1e-5f) << "the axis starts again from 0";
}

// State is kept by slot and not by id. Removing FIRST moves LAST into slot 0 but leaves that
// slot's state as it was, so LAST reads as down although Space is up.
TEST_F(GamePadTest, RemovedSlotIsTakenOverByTheLastAssignment) {
  ASSERT_TRUE(pad_.addKeyAssign(button(u"FIRST", key(kKeyboard, vx::KeyA))));
  ASSERT_TRUE(pad_.addKeyAssign(button(u"SECOND", key(kKeyboard, vx::KeyTab))));
  ASSERT_TRUE(pad_.addKeyAssign(button(u"LAST", key(kKeyboard, vx::KeySpace))));
  devices_->keyboard->down[vx::KeyA] = true;
  frame();
  pad_.removeKeyAssign(u"FIRST");
  EXPECT_EQ(pad_.getKeyAssignCount(), 2);
  // LAST now sits in FIRST's slot and carries on with what that slot held.
  EXPECT_TRUE(pad_.isDown(id(u"LAST")));
  devices_->keyboard->down[vx::KeyA] = false;
  devices_->keyboard->down[vx::KeySpace] = true;
  frame();
  EXPECT_TRUE(pad_.isDown(id(u"LAST")));
  // The slot was already down in the frame before, so holding Space now only continues that state
  // and produces no press.
  EXPECT_FALSE(pad_.isPressed(id(u"LAST")));
  EXPECT_FALSE(pad_.isDown(id(u"FIRST")));
  EXPECT_FALSE(pad_.isDown(id(u"SECOND")));
}

TEST_F(GamePadTest, VirtualPadsReadTheChosenManagersDevicesEveryFrame) {
  // Through the input globals: the manager's update first, then the pads'.
  vx::getInputDeviceManager()->manager.reset();
  vx::backends().createInputBackend = [this]() -> std::unique_ptr<vx::InputBackend> {
    auto backend = std::make_unique<vx::null::FakeInputBackend>();
    fake_ = backend.get();
    return backend;
  };
  int windowToken = 0;
  ASSERT_TRUE(vx::selectInputDeviceManager(u"XInput", &windowToken));
  // The factory captured this fixture, so it is cleared as soon as the manager has its backend; a
  // later call would reach a fixture that no longer exists.
  vx::backends().createInputBackend = nullptr;
  // One of the pads in the globals, which updateInput() updates. The fixture's own pad_ takes no
  // part here.
  auto pad = vx::getGamePad(0);
  ASSERT_TRUE(pad->addKeyAssign(button(u"DECIDE", key(kKeyboard, vx::KeyReturn), key(kPad, 124))));

  post(std::make_shared<vx::RawKeyDown>(vx::KeyReturn));
  vx::updateInput();
  EXPECT_TRUE(pad->isPressed(id(u"DECIDE")));

  // Key up and pad A down arrive before the same update, so the button passes from one source to
  // the other: still down, but not pressed again. Code 124 on device 3 is button A of pad slot 0.
  post(std::make_shared<vx::RawKeyUp>(vx::KeyReturn));
  vx::PadState a;
  a.buttons = vx::PadButton::A;
  fake_->setPad(0, a);
  vx::updateInput();
  EXPECT_TRUE(pad->isDown(id(u"DECIDE")));
  EXPECT_FALSE(pad->isPressed(id(u"DECIDE")));
}

}  // namespace
