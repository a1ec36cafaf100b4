// The pad slots: the button table, stick dead zones and trigger threshold,
// the packet number that keeps an unchanged state (and a cleared key) as it
// was, and connection through the slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "support/input_fixture.h"
#include "vx/input/dinputgamepad.h"
#include "vx/input/inputbackend.h"
#include "vx/input/padreader.h"
#include "vx/input/xinputgamepad.h"

namespace {

using orrin::test::InputTest;

// Code 124 is entry 124 - 114 = 10 of the button table, 0x1000, so each test that sets
// PadButton::A looks for it under this code.
constexpr int kA = 124;  // "JoystickButton10"

// The value past the dead zone is divided by 32768 - deadZone: 7850 gives (7850 - 7849) / 24919.
// Negative input is complemented first, so -32768 becomes 32767 without overflowing, and neither
// end quite reaches 1 or -1.
TEST(PadValues, SticksUseTheirDeadZones) {
  struct Case {
    int16_t value;
    int deadZone;
    float expected;
  };
  const Case cases[] = {
      {7849, 7849, 0.0f},
      {7850, 7849, 1.0f / 24919.0f},
      {-7850, 7849, 0.0f},  // one's complement: -7850 counts as 7849
      {-7851, 7849, -1.0f / 24919.0f},
      {32767, 7849, 24918.0f / 24919.0f},
      {-32768, 7849, -24918.0f / 24919.0f},
      {0, 7849, 0.0f},
      {8689, 8689, 0.0f},
      {8690, 8689, 1.0f / 24079.0f},
      {32767, 8689, 24078.0f / 24079.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(vx::padStickValue(c.value, c.deadZone), c.expected) << c.value << " dead zone " << c.deadZone;
  }
}

// Past the threshold the value is (raw - 30) / 225, so 31 gives 1 / 225 and 255 gives exactly 1.
// The comparisons are exact, so a change in the order of the float arithmetic can show up here.
TEST(PadValues, TriggersStartPastThirty) {
  EXPECT_EQ(vx::padTriggerValue(0), 0.0f);
  EXPECT_EQ(vx::padTriggerValue(30), 0.0f);
  EXPECT_EQ(vx::padTriggerValue(31), 0.0044444446f);
  EXPECT_EQ(vx::padTriggerValue(255), 1.0f);
}

// The bits skip 0x0400 and 0x0800, so from entry 10 on a mask can't be had by shifting 1 by the
// index; the code has to go through the table.
TEST(PadValues, KeyTableCoversCodes114To127) {
  const uint16_t expected[] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040,
                               0x0080, 0x0100, 0x0200, 0x1000, 0x2000, 0x4000, 0x8000};
  for (int i = 0; i < vx::PadKeyCount; ++i) EXPECT_EQ(vx::kPadButtonBits[i], expected[i]) << 114 + i;
}

class XInputPadTest : public InputTest {
 protected:
  // Sets the buttons alone; sticks and triggers keep the defaults of PadState.
  vx::PadState state(uint16_t buttons) {
    vx::PadState s;
    s.buttons = buttons;
    return s;
  }

  // Built while the fixture is constructed, before SetUp runs, so backend_ must already be set by
  // InputTest's own construction.
  std::shared_ptr<vx::XInputGamePad> pad_ = std::make_shared<vx::XInputGamePad>(backend_, 1);
};

TEST_F(XInputPadTest, EmptySlotIsDisconnectedAndSilent) {
  EXPECT_FALSE(pad_->isConnected());
  pad_->update();
  EXPECT_FALSE(pad_->isConnected());
  // One read in total: neither the constructor nor isConnected polls the slot, only update does.
  EXPECT_EQ(backend_->padReads[1], 1);
  for (int code = 114; code < 128; ++code) EXPECT_FALSE(pad_->isDown(code)) << code;
  for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(pad_->getAnalog(axis), 0.0f) << axis;
  EXPECT_EQ(pad_->getKeyCount(), 14);
  EXPECT_EQ(pad_->getAnalogCount(), 6);
  EXPECT_EQ(pad_->getPovCount(), 0);
}

TEST_F(XInputPadTest, HeldButtonIsPressedOnceThenHeld) {
  backend_->setPad(1, state(vx::PadButton::A));
  // The pad is set once and then polled three times. The later updates see the same packet, yet
  // the pressed flag must still drop, so the previous frame's buttons have to move on even when
  // nothing new is read.
  const bool expectedPressed[] = {true, false, false};
  for (bool pressed : expectedPressed) {
    pad_->update();
    EXPECT_TRUE(pad_->isConnected());
    EXPECT_TRUE(pad_->isDown(kA));
    EXPECT_EQ(pad_->isPressed(kA), pressed);
    EXPECT_FALSE(pad_->isReleased(kA));
  }
  backend_->setPad(1, state(0));
  pad_->update();
  EXPECT_FALSE(pad_->isDown(kA));
  EXPECT_TRUE(pad_->isReleased(kA));
}

TEST_F(XInputPadTest, EveryButtonHasItsCode) {
  for (int i = 0; i < vx::PadKeyCount; ++i) {
    // Each round replaces the single held bit, so the button of the round before must go up as the
    // new one comes down.
    backend_->setPad(1, state(vx::kPadButtonBits[i]));
    pad_->update();
    for (int code = 114; code < 128; ++code) EXPECT_EQ(pad_->isDown(code), code == 114 + i) << code;
  }
  // Button 127 is still held here; the codes just outside 114 to 127 must answer false rather than
  // read past the table.
  EXPECT_FALSE(pad_->isDown(113));
  EXPECT_FALSE(pad_->isDown(128));
}

TEST_F(XInputPadTest, ClearedKeyStaysClearedUntilThePadChanges) {
  backend_->setPad(1, state(vx::PadButton::A));
  pad_->update();
  pad_->clearKey(kA);
  EXPECT_FALSE(pad_->isDown(kA));
  EXPECT_FALSE(pad_->isPressed(kA));

  // Nothing changes on the pad: the cleared word is carried on.
  pad_->update();
  pad_->update();
  EXPECT_FALSE(pad_->isDown(kA));
  EXPECT_FALSE(pad_->isPressed(kA));

  // Another button changes the packet: A shows again, as newly pressed.
  backend_->setPad(1, state(vx::PadButton::A | vx::PadButton::B));
  // The new packet reloads the whole button word. A is missing from the carried-on word of the
  // frame before, so it counts as a fresh press although it never went up.
  pad_->update();
  EXPECT_TRUE(pad_->isDown(kA));
  EXPECT_TRUE(pad_->isPressed(kA));
}

TEST_F(XInputPadTest, AxesFollowNewPacketsAndClearedAxesStay) {
  vx::PadState s;
  s.thumbLX = 7850;
  s.thumbLY = -32768;
  s.thumbRX = 8690;
  s.thumbRY = 32767;
  s.leftTrigger = 31;
  s.rightTrigger = 255;
  backend_->setPad(1, s);
  pad_->update();
  EXPECT_FLOAT_EQ(pad_->getAnalog(0), 1.0f / 24919.0f);
  EXPECT_FLOAT_EQ(pad_->getAnalog(1), -24918.0f / 24919.0f);
  EXPECT_FLOAT_EQ(pad_->getAnalog(2), 1.0f / 24079.0f);
  EXPECT_FLOAT_EQ(pad_->getAnalog(3), 24078.0f / 24079.0f);
  EXPECT_EQ(pad_->getAnalog(4), 0.0044444446f);
  EXPECT_EQ(pad_->getAnalog(5), 1.0f);
  // Axes run from 0 to 5; an index on either side of that range reads as 0.
  EXPECT_EQ(pad_->getAnalog(6), 0.0f);
  EXPECT_EQ(pad_->getAnalog(-1), 0.0f);

  pad_->clearAnalog(5);
  pad_->update();
  EXPECT_EQ(pad_->getAnalog(5), 0.0f) << "same packet: the cleared value stays";

  // Moving the left trigger by one step is enough for a new packet, and that reloads every axis,
  // so the cleared right trigger returns to 1 though it never moved.
  s.leftTrigger = 32;
  backend_->setPad(1, s);
  pad_->update();
  EXPECT_EQ(pad_->getAnalog(5), 1.0f);
}

TEST_F(XInputPadTest, DisconnectZeroesTheStateAndReconnectRestoresIt) {
  vx::PadState s = state(vx::PadButton::A);
  s.thumbLX = 20000;
  backend_->setPad(1, s);
  pad_->update();
  ASSERT_TRUE(pad_->isDown(kA));

  backend_->disconnectPad(1);
  pad_->update();
  EXPECT_FALSE(pad_->isConnected());
  EXPECT_FALSE(pad_->isDown(kA));
  // Losing the pad counts as letting go: the zeroed state follows a frame with A held, so the
  // release is reported once instead of the button staying stuck.
  EXPECT_TRUE(pad_->isReleased(kA));
  EXPECT_EQ(pad_->getAnalog(0), 0.0f);

  // Back with a new packet number.
  backend_->setPad(1, state(vx::PadButton::A));
  pad_->update();
  EXPECT_TRUE(pad_->isConnected());
  EXPECT_TRUE(pad_->isPressed(kA));
}

TEST_F(XInputPadTest, IgnoresEvents) {
  EXPECT_FALSE(pad_->onEvent(nullptr, std::make_shared<vx::Activate>(false)));
  backend_->setPad(1, state(vx::PadButton::A));
  pad_->update();
  // Unlike the raw keyboard and mouse, a slot pad is polled, so a deactivation neither releases
  // nor hides its held buttons.
  post(std::make_shared<vx::Activate>(false));
  pad_->update();
  EXPECT_TRUE(pad_->isDown(kA));
}

TEST_F(InputTest, DInputPadReadsItsSlotAndAlwaysReportsConnected) {
  // The two numbers are separate: 1 is the index the pad reports, 2 is the backend slot it reads.
  auto pad = std::make_shared<vx::DInputGamePad>(backend_, 1, 2);
  EXPECT_EQ(pad->getPadIndex(), 1);
  EXPECT_EQ(pad->getKeyCount(), 14);
  EXPECT_EQ(pad->getAnalogCount(), 6);

  pad->update();
  EXPECT_TRUE(pad->isConnected());
  EXPECT_EQ(backend_->padReads[2], 1);

  vx::PadState s;
  s.buttons = vx::PadButton::Y;
  s.thumbLY = 32767;
  backend_->setPad(2, s);
  pad->update();
  EXPECT_TRUE(pad->isPressed(127));
  EXPECT_FLOAT_EQ(pad->getAnalog(1), 24918.0f / 24919.0f);

  pad->clearKey(127);
  pad->update();
  EXPECT_FALSE(pad->isDown(127)) << "sticky until the state changes, as on the slot pads";

  backend_->disconnectPad(2);
  pad->update();
  // The state is zeroed as on a slot pad, but the connected flag stays true, so callers can't use
  // it to notice that this pad is gone.
  EXPECT_TRUE(pad->isConnected());
  EXPECT_EQ(pad->getAnalog(1), 0.0f);
}

}  // namespace
