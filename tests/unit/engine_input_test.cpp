// The engine's input system and devices over the framework's devices: one
// device per kind, the keyboard's translation of engine key codes and its
// Alt+Return rule, the pad's bindings in input map 0, its stick directions and
// the extra buttons a stick presses.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/input/gamepaddevice.h"
#include "engine/input/keyboarddevice.h"
#include "engine/input/keynames.h"
#include "engine/system/singleton.h"
#include "support/engine_input_fixture.h"
#include "vx/input/gamepad.h"

namespace {

using namespace Orrin::InputSystem;
using orrin::test::EngineInputTest;

constexpr int kEngineA = 29;        // "A"
constexpr int kEngineReturn = 27;   // "Return"
constexpr int kEngineOem102 = 83;   // no framework key

std::vector<int> downButtons(const QzGamePadDevice& pad) {
  std::vector<int> out;
  // Indices are collected in ascending order, so expected lists have to be written that way too; a
  // list with a single entry also shows that nothing else is down.
  for (int i = 0; i < PadButtonCount; ++i) {
    if (pad.isButtonDown(i)) out.push_back(i);
  }
  return out;
}

class EngineDevicesTest : public EngineInputTest {
 protected:
  std::shared_ptr<QzLmfKeyboardDevice> keyboard() {
    return std::dynamic_pointer_cast<QzLmfKeyboardDevice>(system_->acquire(int(DeviceKind::Keyboard)));
  }
  std::shared_ptr<QzLmfGamePadDevice> gamePad() {
    return std::dynamic_pointer_cast<QzLmfGamePadDevice>(system_->acquire(int(DeviceKind::GamePad)));
  }
};

TEST_F(EngineDevicesTest, AcquireHandsOutOneDevicePerKind) {
  const auto keyboard = system_->acquire(int(DeviceKind::Keyboard));
  ASSERT_TRUE(keyboard);
  EXPECT_EQ(keyboard->getKind(), DeviceKind::Keyboard);
  EXPECT_EQ(system_->acquire(int(DeviceKind::Keyboard)), keyboard);
  system_->release(keyboard);
  EXPECT_EQ(system_->acquire(int(DeviceKind::Keyboard)), keyboard) << "a released device is handed out again";
  EXPECT_EQ(system_->findFreeKeyboard(), keyboard);

  // Looking for a free pad does not make one: the answer is empty until the first acquire.
  // Afterwards the pad is found although this test has not released it.
  EXPECT_FALSE(system_->findFreeGamePad());
  const auto pad = system_->acquire(int(DeviceKind::GamePad));
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->getKind(), DeviceKind::GamePad);
  EXPECT_EQ(system_->acquire(int(DeviceKind::GamePad)), pad);
  EXPECT_EQ(system_->findFreeGamePad(), pad);

  const auto mouse = system_->acquire(int(DeviceKind::Mouse));
  ASSERT_TRUE(mouse);
  EXPECT_EQ(mouse->getKind(), DeviceKind::Mouse);
  EXPECT_EQ(mouse->getStatus(), DeviceStatus::Idle);
  EXPECT_FALSE(asKeySource(mouse)->isDown(0));
  EXPECT_EQ(system_->acquire(int(DeviceKind::Mouse)), mouse);

  for (int kind : {0, 4, -1, 1000}) EXPECT_FALSE(system_->acquire(kind)) << "kind " << kind;
}

TEST_F(EngineDevicesTest, TheGamesInputSystemIsTheSingletonHoldersOne) {
  using Holder = Orrin::System::singleton<QzInputSystem>;
  QzInputSystem* system = Holder::getInstance();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(Holder::getInstance(), system);
  const auto keyboard = system->acquire(int(DeviceKind::Keyboard));
  EXPECT_EQ(system->acquire(int(DeviceKind::Keyboard)), keyboard);
  // A call to getInstance would make a new system, so the check after the destroy uses
  // findInstance, which only looks.
  Holder::destroyInstance();
  EXPECT_EQ(Holder::findInstance(), nullptr);
}

TEST_F(EngineDevicesTest, KeyboardAnswersByEngineKeyCode) {
  const auto device = keyboard();
  ASSERT_TRUE(device);
  key(vx::KeyA, true);
  EXPECT_FALSE(device->isKeyDown(kEngineA)) << "nothing before the first update";
  EXPECT_EQ(device->clearKey(kEngineA), -1) << "no framework keyboard yet";

  frame();
  EXPECT_TRUE(device->isKeyDown(kEngineA));
  EXPECT_TRUE(device->isDown(kEngineA));
  EXPECT_TRUE(device->isPressed(kEngineA));
  // The key is still held, but pressed marks only the frame in which it went down, so this second
  // frame answers down without pressed.
  frame();
  EXPECT_TRUE(device->isKeyDown(kEngineA));
  EXPECT_FALSE(device->isPressed(kEngineA));
  key(vx::KeyA, false);
  frame();
  EXPECT_FALSE(device->isKeyDown(kEngineA));
  EXPECT_TRUE(device->isReleased(kEngineA));

  // A key without a framework key is never down and cannot be cleared.
  for (int code = 0; code < vx::KeyKeyboardCount; ++code) key(code, true);
  // Each framework key is held now, so a false answer below comes from the missing translation and
  // not from an idle keyboard. Codes 83, 112 and 143 have engine names but no framework key; 144
  // and -1 lie outside the table.
  frame();
  for (int engine : {kEngineOem102, 112, 143, 144, -1}) {
    EXPECT_FALSE(device->isKeyDown(engine)) << engine;
    EXPECT_FALSE(device->isPressed(engine)) << engine;
    EXPECT_EQ(device->clearKey(engine), -1) << engine;
  }
  EXPECT_EQ(device->clearKey(kEngineA), 0);
  EXPECT_FALSE(device->isKeyDown(kEngineA)) << "cleared for the rest of the frame";

  // The key table stays all zero even while keys are held, so it cannot be used to read their
  // state.
  const uint8_t* table = device->getKeyTable();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(table[i], 0) << i;

  system_->detachAll();
  EXPECT_FALSE(device->isKeyDown(kEngineReturn)) << "a detached keyboard reports nothing";
}

TEST_F(EngineDevicesTest, ReturnWithAltHeldNeverReachesTheGame) {
  const auto device = keyboard();
  struct Case {
    const char* name;
    int alt;  // framework code, or -1 for no Alt
  };
  for (const Case& c : {Case{"left Alt", vx::KeyLAlt}, Case{"right Alt", vx::KeyRAlt}, Case{"no Alt", -1}}) {
    SCOPED_TRACE(c.name);
    if (c.alt >= 0) {
      key(c.alt, true);
      // Alt gets a frame of its own, so it is already held when Return goes down.
      frame();
    }
    key(vx::KeyReturn, true);
    for (int i = 0; i < 3; ++i) {
      frame();
      const bool reaches = c.alt < 0;
      // Without Alt, Return is pressed on frame 0 and down on frames 0, 1 and 2. With Alt both
      // stay false for all three, so holding the keys longer does not let Return through.
      EXPECT_EQ(device->isPressed(kEngineReturn), reaches && i == 0) << "frame " << i;
      EXPECT_EQ(device->isKeyDown(kEngineReturn), reaches) << "frame " << i;
    }
    key(vx::KeyReturn, false);
    if (c.alt >= 0) key(c.alt, false);
    frame();
    frame();
  }
}

TEST_F(EngineDevicesTest, PadBindsItsButtonsOnceInInputMapZero) {
  const auto device = gamePad();
  ASSERT_TRUE(device);
  const auto map = vx::getGamePad(0);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->getKeyAssignCount(), 20);
  QzLmfGamePadDevice second(0);  // the names are held already: nothing is added
  EXPECT_EQ(map->getKeyAssignCount(), 20);

  struct Case {
    uint16_t bit;
    int button;
  };
  // The face buttons pair by position: B on the right is Circle, A at the bottom Cross, Y at the
  // top Triangle and X on the left Square.
  const Case cases[] = {
      {vx::PadButton::DPadUp, PadUp},          {vx::PadButton::DPadDown, PadDown},
      {vx::PadButton::DPadRight, PadRight},    {vx::PadButton::DPadLeft, PadLeft},
      {vx::PadButton::B, PadCircle},           {vx::PadButton::A, PadCross},
      {vx::PadButton::Y, PadTriangle},         {vx::PadButton::X, PadSquare},
      {vx::PadButton::Start, PadStart},        {vx::PadButton::Back, PadSelect},
      {vx::PadButton::RightShoulder, PadR1},   {vx::PadButton::LeftShoulder, PadL1},
      {vx::PadButton::RightThumb, PadR3},      {vx::PadButton::LeftThumb, PadL3},
  };
  for (const Case& c : cases) {
    pad(c.bit);
    frame();
    EXPECT_EQ(downButtons(*device), std::vector<int>{c.button}) << "button bit " << c.bit;
    EXPECT_TRUE(device->isDown(c.button));
  }

  // The triggers are buttons beyond 14/127 of their travel.
  pad(0, 0, 0, 0, 0, 0, 255);
  // The last two arguments of pad are the left and the right trigger, so 255 in the final place
  // must press R2 alone.
  frame();
  EXPECT_EQ(downButtons(*device), std::vector<int>{PadR2});
  pad(0, 0, 0, 0, 0, 255, 0);
  frame();
  EXPECT_EQ(downButtons(*device), std::vector<int>{PadL2});
  pad(0, 0, 0, 0, 0, 40, 40);  // past the framework's own threshold, below the binding's
  frame();
  EXPECT_TRUE(downButtons(*device).empty());

  // Index 24 belongs to a stick axis in the name table, not to a button, so asking for it gives
  // false, as -1 does.
  for (int index : {24, 25, -1}) EXPECT_FALSE(device->isButtonDown(index)) << index;
  EXPECT_FALSE(device->isTriggered());
}

TEST_F(EngineDevicesTest, StickDirectionsTurnOnWithinTheirSectorBeyondTheRadius) {
  const auto device = gamePad();
  const float d = 1.0f / std::sqrt(2.0f);
  // The angle runs clockwise from up, so sine gives x and cosine gives y: 50 degrees at length
  // 0.95 is about (0.73, 0.61).
  const auto at = [](float degreesFromUp, float length) {
    const float a = degreesFromUp * 3.14159265f / 180.0f;
    return std::pair<float, float>{length * std::sin(a), length * std::cos(a)};
  };
  struct Case {
    const char* name;
    float x, y;
    std::vector<int> left;  // directions of the left stick: 0 up, 1 down, 2 right, 3 left
  };
  const auto [x50, y50] = at(50.0f, 0.95f);
  const auto [x10, y10] = at(10.0f, 0.95f);
  // Each direction covers a sector wide enough to overlap its neighbours. At 50 degrees from up
  // the stick is 40 from right, and both are on; at 10 it is 80 from right, and only up is. The y
  // of 0.61 in the first of these is under 0.69, yet up is on, so the radius is compared with the
  // stick's length and not with one axis.
  const Case cases[] = {
      {"full up", 0.0f, 0.99f, {0}},
      {"full down", 0.0f, -0.99f, {1}},
      {"full right", 0.99f, 0.0f, {2}},
      {"full left", -0.99f, 0.0f, {3}},
      {"up-right diagonal", d * 0.99f, d * 0.99f, {0, 2}},
      {"down-left diagonal", -d * 0.99f, -d * 0.99f, {1, 3}},
      {"50 degrees from up", x50, y50, {0, 2}},
      {"10 degrees from up", x10, y10, {0}},
      {"just below the radius", 0.0f, 0.69f, {}},
      {"just beyond the radius", 0.0f, 0.71f, {0}},
      {"centre", 0.0f, 0.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> left, right;
    for (int i : c.left) {
      left.push_back(PadLeftStickUp + i);
      right.push_back(PadRightStickUp + i);
    }
    pad(0, c.x, c.y, 0, 0);
    frame();
    EXPECT_EQ(downButtons(*device), left);
    pad(0, 0, 0, c.x, c.y);
    frame();
    EXPECT_EQ(downButtons(*device), right);
  }
  EXPECT_FLOAT_EQ(device->getStick(QzGamePadDevice::RightStick).y, 0.0f);
  EXPECT_FLOAT_EQ(device->getStick(2).x, 0.0f);
}

TEST_F(EngineDevicesTest, GameSetUpLetsTheLeftStickPressTheDirectionButtons) {
  const auto device = gamePad();
  // The game manager's configuration of its pad.
  device->setStickThresholds(1.0472f, 0.8f);
  // The thresholds just set are 1.0472 radians, or 60 degrees to either side of a direction, and a
  // radius of 0.8. The left stick's own buttons now go off, and its directions press the plain
  // direction buttons instead, given in the order up, down, right, left.
  device->setLeftStickButtons(false);
  device->setRightStickButtons(true);
  device->setLeftStickExtraButtons(PadUp, PadDown, PadRight, PadLeft);

  // Neither axis reaches 0.8, but the length is about 0.99 and the angle 45 degrees, within 60 of
  // both up and right.
  pad(0, 0.7f, 0.7f, 0, 0);
  frame();
  EXPECT_EQ(downButtons(*device), (std::vector<int>{PadUp, PadRight})) << "no LSTICK buttons, the extra ones instead";
  pad(0, -0.99f, 0, 0, -0.99f);
  frame();
  EXPECT_EQ(downButtons(*device), (std::vector<int>{PadLeft, PadRightStickUp + 1}));
  pad(0, 0, 0.79f, 0, 0);
  frame();
  EXPECT_TRUE(downButtons(*device).empty()) << "below the radius of 0.8";

  // An extra button outside the pad's buttons presses nothing.
  device->setRightStickExtraButtons(1000, 24, PadCross, -1);
  // Up and left have the extra buttons 1000 and -1, so just the stick's own buttons appear. The
  // next position, right, has PadCross, which is pressed in addition to the stick button.
  pad(0, 0, 0, -0.99f, 0.99f);
  frame();
  EXPECT_EQ(downButtons(*device), (std::vector<int>{PadRightStickUp, PadRightStickUp + 3}));
  pad(0, 0, 0, 0.99f, 0);
  frame();
  EXPECT_EQ(downButtons(*device), (std::vector<int>{PadCross, PadRightStickUp + 2}));
}

}  // namespace
