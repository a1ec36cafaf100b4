// The polled keyboard, mouse and joystick: the scan-code table, reads that
// fail until the device is acquired again, the mouse's position axes and
// pixel touch point, joystick axes, hats and buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "support/input_fixture.h"
#include "vx/input/dinputjoystick.h"
#include "vx/input/dinputkeyboard.h"
#include "vx/input/dinputmouse.h"
#include "vx/input/inputbackend.h"

namespace {

using orrin::test::InputTest;
using vx::TouchPhase;
namespace sc = vx::ScanCode;

// ---- Keyboard --------------------------------------------------------------

class DInputKeyboardTest : public InputTest {
 protected:
  // The keyboard is built from backend_ while the fixture is constructed, before SetUp runs; SetUp
  // then only opens it. A failed ASSERT_TRUE here stops the test body from running on an unopened
  // keyboard.
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_TRUE(keyboard_->initialize(nullptr));
  }

  std::shared_ptr<vx::DInputKeyboard> keyboard_ = std::make_shared<vx::DInputKeyboard>(backend_);
};

// A set drops repeats, so in a table of 102 rows a scan code or key code used twice would leave
// fewer than 102 entries. The 102 mapped codes and the six unmapped ones make 108, and the mouse
// tests start at code 108.
TEST(DInputKeyboardTable, PairsDistinctScanCodesWithDistinctKeyboardCodes) {
  std::set<int> scanCodes, keyCodes;
  for (const vx::ScanCodeKey& key : vx::kDInputKeyboardKeys) {
    EXPECT_NE(key.scanCode, 0);
    EXPECT_LT(key.keyCode, vx::KeyKeyboardCount);
    scanCodes.insert(key.scanCode);
    keyCodes.insert(key.keyCode);
  }
  EXPECT_EQ(scanCodes.size(), 102u);
  EXPECT_EQ(keyCodes.size(), 102u);
  // The six keys without a scan code here.
  for (const char16_t* name : {u"Clear", u"LWin", u"RWin", u"Help", u"SRq", u"Break"}) {
    EXPECT_EQ(keyCodes.count(vx::getKeyCode(name)), 0u) << vx::getKeyCode(name);
  }
}

TEST_F(DInputKeyboardTest, MakeCodesBecomeKeyCodes) {
  struct Case {
    uint8_t scanCode;
    const char16_t* name;
  };
  // The names are lookup keys for getKeyCode and must match exactly, including the trailing space
  // in "keypad0 " and "keypad9 ".
  const Case cases[] = {
      {sc::Escape, u"Esc"},         {sc::D1, u"1"},          {sc::D0, u"0"},
      {sc::A, u"A"},                {sc::Z, u"Z"},           {sc::Return, u"Return"}, {sc::Back, u"BS"},
      {sc::LShift, u"LShift"},      {sc::RShift, u"RShift"}, {sc::LControl, u"LCtrl"}, {sc::RControl, u"RCtrl"},
      {sc::LMenu, u"LAlt"},         {sc::RMenu, u"RAlt"},    {sc::F1, u"F1"},         {sc::F12, u"F12"},
      {sc::Numpad0, u"keypad0 "},   {sc::Numpad9, u"keypad9 "}, {sc::NumpadEnter, u"Enter"},
      {sc::SysRq, u"PSc"},          {sc::Pause, u"Pause"},   {sc::Prior, u"PgUp"},    {sc::Left, u"LeftArrow"},
      {sc::Grave, u"`"},            {sc::Capital, u"Caps"},
  };
  for (const Case& c : cases) {
    // The backend keeps keys down until told otherwise, so the last case's key must be wiped or
    // the count below would find two.
    backend_->keyboard.fill(0);
    backend_->pressKey(c.scanCode, true);
    keyboard_->update();
    const int code = vx::getKeyCode(c.name);
    EXPECT_TRUE(keyboard_->isDown(code)) << "scan code " << int(c.scanCode);
    int downCount = 0;
    // Counting over the whole keyboard range catches a scan code that sets a second key code
    // besides the expected one.
    for (int k = 0; k < vx::KeyKeyboardCount; ++k) downCount += keyboard_->isDown(k) ? 1 : 0;
    EXPECT_EQ(downCount, 1) << "scan code " << int(c.scanCode);
  }
  // The keypad keys that share a name with a main-keyboard key are their own codes.
  struct Pair {
    uint8_t keypad, main;
    int keypadCode, mainCode;
  };
  // The codes are written as numbers because a name shared by two keys cannot tell them apart.
  // Subtract must set 21 and leave 58 alone, and Minus the other way round.
  const Pair pairs[] = {{sc::Subtract, sc::Minus, 21, 58},
                        {sc::NumpadEquals, sc::Equals, 24, 62},
                        {sc::Decimal, sc::Period, 18, 59},
                        {sc::Divide, sc::Slash, 19, 60}};
  for (const Pair& p : pairs) {
    backend_->keyboard.fill(0);
    backend_->pressKey(p.keypad, true);
    keyboard_->update();
    EXPECT_TRUE(keyboard_->isDown(p.keypadCode));
    EXPECT_FALSE(keyboard_->isDown(p.mainCode));
    backend_->keyboard.fill(0);
    backend_->pressKey(p.main, true);
    keyboard_->update();
    EXPECT_FALSE(keyboard_->isDown(p.keypadCode));
    EXPECT_TRUE(keyboard_->isDown(p.mainCode));
  }
}

TEST_F(DInputKeyboardTest, WindowsKeysSetNoCode) {
  backend_->pressKey(sc::LWin, true);
  backend_->pressKey(sc::RWin, true);
  keyboard_->update();
  // The range starts below the first code and runs through the keyboard, the mouse codes from 108
  // and the joystick codes from 114 to 145, so a stray write to another device's code would show
  // too.
  for (int k = -1; k < 146; ++k) EXPECT_FALSE(keyboard_->isDown(k)) << k;
}

// isPressed holds only for the update in which a key goes from up to down, while isDown lasts as
// long as the key is held.
TEST_F(DInputKeyboardTest, PressedHeldReleasedAndCleared) {
  EXPECT_EQ(keyboard_->getKeyCount(), backend_->keyboardKeyCount);
  backend_->pressKey(sc::Space, true);
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isPressed(vx::KeySpace));
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isDown(vx::KeySpace));
  EXPECT_FALSE(keyboard_->isPressed(vx::KeySpace));
  // clearKey makes the key count as up, but the device still reports it held. The next update
  // therefore sees a new up-to-down change and reports a second press.
  keyboard_->clearKey(vx::KeySpace);
  EXPECT_FALSE(keyboard_->isDown(vx::KeySpace));
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isPressed(vx::KeySpace));
  backend_->pressKey(sc::Space, false);
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isReleased(vx::KeySpace));
}

TEST_F(DInputKeyboardTest, FocusGivesTheKeyboardUpAndAFailedReadAcquiresAgain) {
  backend_->pressKey(sc::A, true);
  // Space for a stale state is left on purpose: A stays held in the backend, so the later "not
  // down" result can only come from the failed read.
  post(std::make_shared<vx::Activate>(false));
  EXPECT_FALSE(backend_->keyboardAcquired);

  // In the background acquiring fails: the frame reads all keys up.
  backend_->keyboardAcquireFails = true;
  const int acquiresBefore = backend_->keyboardAcquireCalls;
  keyboard_->update();
  EXPECT_EQ(backend_->keyboardAcquireCalls, acquiresBefore + 1);
  EXPECT_FALSE(keyboard_->isDown(vx::KeyA));

  // Back in front: the next read acquires again and succeeds.
  backend_->keyboardAcquireFails = false;
  // The read, the acquire and the repeated read all fit in one update, so no frame is lost. A was
  // up in the failed frame, which is why it now counts as pressed and not merely down.
  keyboard_->update();
  EXPECT_TRUE(keyboard_->isPressed(vx::KeyA));

  // The update above left the keyboard acquired, so it has to be given up first. The check then
  // shows that the activation message acquires it by itself, with no update in between.
  post(std::make_shared<vx::Activate>(false));
  post(std::make_shared<vx::Activate>(true));
  EXPECT_TRUE(backend_->keyboardAcquired);
}

// This uses the plain InputTest fixture because DInputKeyboardTest::SetUp asserts that opening
// succeeds. The flag has to be set before initialize is called.
TEST_F(InputTest, DInputKeyboardThatCannotOpenFails) {
  backend_->keyboardOpenable = false;
  auto keyboard = std::make_shared<vx::DInputKeyboard>(backend_);
  EXPECT_FALSE(keyboard->initialize(nullptr));
}

// ---- Mouse -----------------------------------------------------------------

class DInputMouseTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_TRUE(mouse_->initialize(&windowToken_));
    // The half sizes, 400 and 300, are the divisors behind the expected axis values below.
    backend_->clientWidth = 800;
    backend_->clientHeight = 600;
  }

  void cursor(float x, float y) {
    backend_->cursorX = x;
    backend_->cursorY = y;
  }
  // DirectInput marks a button as down with the high bit of its byte, hence 0x80 and not 1.
  void left(bool down) { backend_->mouse.buttons[0] = down ? 0x80 : 0; }

  int windowToken_ = 0;
  std::shared_ptr<vx::DInputMouse> mouse_ = std::make_shared<vx::DInputMouse>(backend_);
};

TEST_F(DInputMouseTest, CountsComeFromTheDevice) {
  EXPECT_EQ(mouse_->getKeyCount(), 5);
  EXPECT_EQ(mouse_->getAnalogCount(), 3);
  EXPECT_TRUE(mouse_->supportsTouch());
}

TEST_F(DInputMouseTest, ButtonBytesBecomeMouseCodes) {
  // Byte b becomes code 108 + b for bytes 0 to 5. Bytes 6 and 7 are set as well because byte 6
  // would otherwise land on 114, the joystick's first button.
  backend_->mouse.buttons = {0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x80};
  mouse_->update();
  const bool expected[] = {true, false, true, false, true, false};
  for (int b = 0; b < 6; ++b) EXPECT_EQ(mouse_->isDown(108 + b), expected[b]) << b;
  EXPECT_FALSE(mouse_->isDown(114)) << "byte 6 is no code";
}

TEST_F(DInputMouseTest, AxesAreThePositionAcrossTheClientAreaAndTheWheel) {
  struct Case {
    float x, y, ax, ay;
  };
  // An axis is the distance from the centre divided by half the client size, with y growing
  // downwards. Outside the window it is not clamped: x = 1200 gives (1200 - 400) / 400 = 2, and y
  // = -300 gives (-300 - 300) / 300 = -2.
  const Case cases[] = {{400, 300, 0, 0}, {0, 0, -1, -1}, {800, 600, 1, 1}, {1200, -300, 2, -2}};
  for (const Case& c : cases) {
    cursor(c.x, c.y);
    mouse_->update();
    EXPECT_FLOAT_EQ(mouse_->getAnalog(0), c.ax) << c.x;
    EXPECT_FLOAT_EQ(mouse_->getAnalog(1), c.ay) << c.y;
  }
  // The wheel is passed on as raw counts, unlike the two position axes, which are scaled.
  backend_->mouse.wheel = -240;
  mouse_->update();
  EXPECT_EQ(mouse_->getAnalog(2), -240.0f);
  mouse_->update();
  EXPECT_EQ(mouse_->getAnalog(2), 0.0f) << "the wheel is per read";

  // A minimised window has no client area: the position axes read 0.
  backend_->clientWidth = 0;
  backend_->clientHeight = 0;
  mouse_->update();
  EXPECT_EQ(mouse_->getAnalog(0), 0.0f);
  EXPECT_EQ(mouse_->getAnalog(1), 0.0f);
}

TEST_F(DInputMouseTest, TouchInPixelsWithAFivePixelThreshold) {
  cursor(100, 100);
  left(true);
  mouse_->update();
  ASSERT_EQ(mouse_->getTouchCount(), 1);
  EXPECT_EQ(mouse_->getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(mouse_->getTouch(0).x, 100.0f);
  EXPECT_EQ(mouse_->getTouch(0).id, 1);

  // A step of exactly 5 pixels on each axis is still Stationary, yet dx reports it. Callers
  // therefore cannot take Stationary to mean a zero delta.
  cursor(105, 95);
  mouse_->update();
  EXPECT_EQ(mouse_->getTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(mouse_->getTouch(0).dx, 5.0f);

  // dx is measured from the previous update, not from where the touch began: 111 - 105 = 6, not
  // 11.
  cursor(111, 95);
  mouse_->update();
  EXPECT_EQ(mouse_->getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(mouse_->getTouch(0).dx, 6.0f);
  EXPECT_EQ(mouse_->getTouch(0).x, 111.0f);

  left(false);
  mouse_->update();
  EXPECT_EQ(mouse_->getTouch(0).phase, TouchPhase::Ended);
  // Ended lasts for one update so that callers can see it. After that the touch is gone, and index
  // 0 yields the shared default point, compared here by address.
  mouse_->update();
  EXPECT_EQ(mouse_->getTouchCount(), 0);
  EXPECT_EQ(&mouse_->getTouch(0), &vx::DefaultTouchPoint);
}

TEST_F(DInputMouseTest, FailedReadAcquiresAgainOrReadsNothing) {
  // The button stays held throughout, so it reads as up only because the failed read counts as an
  // empty state, and as newly pressed once reading works again.
  left(true);
  post(std::make_shared<vx::Activate>(false));
  backend_->mouseAcquireFails = true;
  mouse_->update();
  EXPECT_FALSE(mouse_->isDown(108));
  backend_->mouseAcquireFails = false;
  mouse_->update();
  EXPECT_TRUE(mouse_->isPressed(108));
}

// ---- Joystick --------------------------------------------------------------

class DInputJoystickTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    vx::null::FakeInputBackend::Controller controller;
    controller.id = 42;
    controller.caps = {12, 2, 6};
    // The controller must be listed before initialize, which opens it by its id, 42. The caps are
    // 12 buttons, 2 hats and 6 axes.
    backend_->controllers.push_back(controller);
    ASSERT_TRUE(joystick_->initialize(42, nullptr));
  }

  // This refers to the state the backend polls, so a change made here shows up at the next update
  // and not before.
  vx::JoystickState& state() { return backend_->controller(42)->state; }

  std::shared_ptr<vx::DInputJoystick> joystick_ = std::make_shared<vx::DInputJoystick>(backend_);
};

TEST_F(DInputJoystickTest, OpensWithTheFullRangeAndAQuarterDeadZone) {
  ASSERT_EQ(backend_->joysticks.size(), 1u);
  EXPECT_EQ(backend_->joysticks[0].config.rangeMin, -65536);
  EXPECT_EQ(backend_->joysticks[0].config.rangeMax, 65536);
  // DirectInput measures the dead zone in ten-thousandths of the range, so 2500 is a quarter.
  EXPECT_EQ(backend_->joysticks[0].config.deadZone, 2500u);
  EXPECT_TRUE(backend_->joysticks[0].acquired);
  EXPECT_EQ(joystick_->getKeyCount(), 12);
  EXPECT_EQ(joystick_->getPovCount(), 2);
  EXPECT_EQ(joystick_->getAnalogCount(), 6);
}

TEST_F(DInputJoystickTest, ClosesItsControllerWhenDestroyed) {
  EXPECT_EQ(backend_->openJoystickCount(), 1);
  // Anything else holding a shared reference to the joystick, such as its message registration,
  // would keep the controller open and fail this test.
  joystick_.reset();
  EXPECT_EQ(backend_->openJoystickCount(), 0);
}

TEST_F(InputTest, DInputJoystickThatCannotOpenFails) {
  auto joystick = std::make_shared<vx::DInputJoystick>(backend_);
  EXPECT_FALSE(joystick->initialize(7, nullptr)) << "no such controller";
}

TEST_F(DInputJoystickTest, AxesScaleToPlusMinusOneWithYAndRzTurned) {
  state().x = 65536;
  state().y = -65536;  // stick fully up
  state().rx = -32768;
  state().ry = 16384;
  state().z = 65536;
  state().rz = 65536;
  state().vx = 65536;
  state().vrz = -65536;
  joystick_->update();
  // Values are divided by 65536. Index 1 (y) and index 5 (rz) also change sign, so a stick pushed
  // up, -65536, reads 1. The velocity axes start at index 6 and the last one, vrz, keeps its sign.
  // All twelve slots can be read although the device reports six axes.
  const float expected[12] = {1.0f, 1.0f, -0.5f, 0.25f, 1.0f, -1.0f, 1.0f, 0, 0, 0, 0, -1.0f};
  for (int a = 0; a < 12; ++a) EXPECT_FLOAT_EQ(joystick_->getAnalog(a), expected[a]) << a;
  EXPECT_EQ(joystick_->getAnalog(12), 0.0f);

  joystick_->clearAnalog(1);
  EXPECT_EQ(joystick_->getAnalog(1), 0.0f);
}

TEST_F(DInputJoystickTest, HatsInRadiansFromUpClockwise) {
  struct Case {
    uint32_t value;
    float expected;
  };
  // Hats arrive in hundredths of a degree: 27000 is 270 degrees, or 4.712389 radians. Up is 0, so
  // a centred hat needs a value of its own, -1. Centred is recognised by a low word of 0xFFFF,
  // whatever the high word holds.
  const Case cases[] = {{0, 0.0f},
                        {9000, 1.5707963f},
                        {27000, 4.712389f},
                        {0xFFFFFFFFu, -1.0f},
                        {0x0000FFFFu, -1.0f}};
  for (const Case& c : cases) {
    state().pov[1] = c.value;
    joystick_->update();
    EXPECT_NEAR(joystick_->getPov(1), c.expected, 1e-5f) << c.value;
  }
  joystick_->clearPov(1);
  EXPECT_EQ(joystick_->getPov(1), -1.0f);
  EXPECT_EQ(joystick_->getPov(4), -1.0f);
  EXPECT_EQ(joystick_->getPov(-1), -1.0f);
}

TEST_F(DInputJoystickTest, ThirtyTwoButtonsButOnlyNamedOnesClear) {
  state().buttons[0] = 0x80;
  // Button n has code 114 + n, so button 31 is 145, the last code. It is read even though the
  // device reports only 12 buttons.
  state().buttons[31] = 0x80;
  state().buttons[32] = 0x80;  // beyond what the device reads
  joystick_->update();
  EXPECT_TRUE(joystick_->isPressed(114));
  EXPECT_TRUE(joystick_->isDown(145));
  EXPECT_FALSE(joystick_->isDown(146));
  EXPECT_FALSE(joystick_->isDown(0)) << "a keyboard code on a joystick";

  joystick_->clearKey(145);
  EXPECT_TRUE(joystick_->isDown(145)) << "unnamed buttons 20..31 are not cleared";
  joystick_->clearKey(114);
  EXPECT_FALSE(joystick_->isDown(114));
}

TEST_F(DInputJoystickTest, FailedPollClearsTheStateAndRetriesAcquireABoundedNumberOfTimes) {
  state().buttons[2] = 0x80;
  state().x = 65536;
  state().pov[0] = 9000;
  joystick_->update();
  ASSERT_TRUE(joystick_->isDown(116));

  backend_->controller(42)->pollFails = true;
  // The queue holds far more InputLost results than the 8 attempts allowed below, so the retry
  // loop has to stop at its own limit and not because the results ran out.
  backend_->controller(42)->acquireResults.assign(100, vx::AcquireResult::InputLost);
  const int before = backend_->joysticks[0].acquireCalls;
  joystick_->update();
  EXPECT_FALSE(joystick_->isDown(116));
  EXPECT_TRUE(joystick_->isReleased(116));
  EXPECT_EQ(joystick_->getAnalog(0), 0.0f);
  // A cleared hat must read -1. Simply zeroing the state would give 0, which means up.
  EXPECT_EQ(joystick_->getPov(0), -1.0f);
  const int attempts = backend_->joysticks[0].acquireCalls - before;
  EXPECT_GE(attempts, 2) << "input lost asks again";
  EXPECT_LE(attempts, 8) << "but never stalls the frame";

  // A plain failure is not repeated.
  backend_->controller(42)->acquireResults.assign(1, vx::AcquireResult::Failed);
  const int before2 = backend_->joysticks[0].acquireCalls;
  joystick_->update();
  EXPECT_EQ(backend_->joysticks[0].acquireCalls - before2, 1);

  backend_->controller(42)->pollFails = false;
  backend_->controller(42)->acquireResults.clear();
  // Button 2 was held all along, but the failed frames counted it as up, so the first good poll
  // reports a new press.
  joystick_->update();
  EXPECT_TRUE(joystick_->isPressed(116));
}

TEST_F(DInputJoystickTest, DeactivationGivesTheJoystickUp) {
  post(std::make_shared<vx::Activate>(false));
  EXPECT_FALSE(backend_->joysticks[0].acquired);
  state().buttons[0] = 0x80;
  // Unlike the keyboard, the joystick does not poll again in the update that reacquires it. That
  // frame reads as empty, and the held button appears one update later.
  joystick_->update();  // the poll fails, acquiring again succeeds
  EXPECT_FALSE(joystick_->isDown(114));
  joystick_->update();
  EXPECT_TRUE(joystick_->isDown(114));
}

}  // namespace
