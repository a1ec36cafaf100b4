// The input globals and the device managers: the choice by the input
// setting, the device table each manager builds, rebuilds after device
// changes, and the per-frame input step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include "support/input_fixture.h"
#include "vx/input/dinputgamepad.h"
#include "vx/input/dinputjoystick.h"
#include "vx/input/dinputkeyboard.h"
#include "vx/input/dinputmouse.h"
#include "vx/input/inputglobals.h"
#include "vx/input/rawinputkeyboard.h"
#include "vx/input/rawinputmouse.h"
#include "vx/input/xinputgamepad.h"
#include "vx/platform/backends.h"
#include "vx/text/encoding.h"

namespace {

using Controller = vx::null::FakeInputBackend::Controller;

// Exact class of a table entry; a null device is a plain InputDevice.
template <class T>
bool is(const std::shared_ptr<vx::InputDevice>& device) {
  // The pointer is tested first because dereferencing a null one is undefined. typeid asks for the
  // exact class; a dynamic_cast to InputDevice would also accept the keyboard, mouse and pad
  // classes derived from it and couldn't tell a null device apart.
  return device && typeid(*device) == typeid(T);
}

// SetUp creates the globals without a manager. A test first sets configure_, then calls
// selectInputDeviceManager, which is when the factory runs and fake_ becomes valid.
class InputManagerTest : public orrin::test::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    vx::backends().createInputBackend = [this]() -> std::unique_ptr<vx::InputBackend> {
      // Counts the calls, so a test can show that a setting never asked for hardware.
      ++backendsMade_;
      auto backend = std::make_unique<vx::null::FakeInputBackend>();
      fake_ = backend.get();
      // Has to run before the backend is handed over, since the manager registers and opens
      // devices while it is being selected. Settings made later would miss that.
      configure_(*fake_);
      return backend;
    };
    ASSERT_TRUE(vx::createInputGlobals());
  }

  void TearDown() override {
    // The globals go first, while the factory is still in place. The factory is then cleared
    // because it captured this fixture.
    vx::destroyInputGlobals();
    vx::backends().createInputBackend = nullptr;
    InputTest::TearDown();
  }

  // Needs live globals, and gives null until a manager has been selected. The globals keep
  // ownership.
  vx::InputDeviceManager* manager() { return vx::getInputDeviceManager()->manager.get(); }
  // The type is the position in the table: 0 keyboard, 1 mouse, 3 to 6 controllers. It goes
  // through manager(), so a manager must have been selected.
  std::shared_ptr<vx::InputDevice> device(int type) { return manager()->getDevice(type); }

  // The slot stays at -1 for a controller that isn't XInput capable; capable ones are given the
  // pad slot that setPad() addresses.
  static Controller controller(int id, bool xinput, int slot = -1) {
    Controller c;
    c.id = id;
    c.xinputCapable = xinput;
    c.padSlot = slot;
    return c;
  }

  int windowToken_ = 0;
  int backendsMade_ = 0;
  vx::null::FakeInputBackend* fake_ = nullptr;
  // Does nothing by default, so the factory can call it without a check; an empty std::function
  // would throw.
  std::function<void(vx::null::FakeInputBackend&)> configure_ = [](vx::null::FakeInputBackend&) {};
};

TEST_F(InputManagerTest, AutoAndXInputChooseThePadSlotManager) {
  for (const char16_t* api : {u"Auto", u"XInput"}) {
    // SetUp has already created globals, and each round needs fresh ones, so they are torn down
    // and rebuilt before every choice.
    vx::destroyInputGlobals();
    ASSERT_TRUE(vx::createInputGlobals());
    ASSERT_TRUE(vx::selectInputDeviceManager(api, &windowToken_));
    ASSERT_TRUE(dynamic_cast<vx::XInputDeviceManager*>(manager())) << vx::wideToUtf8(api);
    EXPECT_EQ(manager()->getWindow(), &windowToken_);
    EXPECT_TRUE(is<vx::RawInputKeyboard>(device(0)));
    EXPECT_TRUE(is<vx::RawInputMouse>(device(1)));
    EXPECT_TRUE(is<vx::InputDevice>(device(2)));
    // All four pads are there although no controller was set up: this table is fixed, and types 3
    // to 6 map to user indexes 0 to 3.
    for (int type = 3; type < 7; ++type) {
      auto pad = std::dynamic_pointer_cast<vx::XInputGamePad>(device(type));
      ASSERT_TRUE(pad) << type;
      EXPECT_EQ(pad->getUserIndex(), type - 3);
    }
  }
}

TEST_F(InputManagerTest, DInputChoosesTheScanCodeManager) {
  ASSERT_TRUE(vx::selectInputDeviceManager(u"DInput", &windowToken_));
  ASSERT_TRUE(dynamic_cast<vx::DInputDeviceManager*>(manager()));
  EXPECT_TRUE(is<vx::DInputKeyboard>(device(0)));
  EXPECT_TRUE(is<vx::DInputMouse>(device(1)));
  // The fake lists no controllers here, so the entries from 3 on stay null devices, where the pad
  // slot manager would have put four pads.
  for (int type = 2; type < 7; ++type) EXPECT_TRUE(is<vx::InputDevice>(device(type))) << type;
}

TEST_F(InputManagerTest, OtherSettingsLeaveSevenNullDevices) {
  // The match is exact: lower case, or a space after the name, already counts as a different
  // setting. The selection still succeeds and leaves a working manager of the base class.
  for (const char16_t* api : {u"auto", u"", u"xinput", u"DInput ", u"SDL"}) {
    vx::destroyInputGlobals();
    ASSERT_TRUE(vx::createInputGlobals());
    ASSERT_TRUE(vx::selectInputDeviceManager(api, &windowToken_));
    ASSERT_NE(manager(), nullptr);
    EXPECT_EQ(typeid(*manager()), typeid(vx::InputDeviceManager)) << vx::wideToUtf8(api);
    for (int type = 0; type < 7; ++type) {
      auto d = device(type);
      ASSERT_TRUE(is<vx::InputDevice>(d)) << type;
      // A null device counts as connected and can be updated like the others, so callers need no
      // special case for it.
      EXPECT_TRUE(d->isConnected());
      d->update();
      EXPECT_FALSE(d->isDown(4));
    }
  }
  EXPECT_EQ(backendsMade_, 0) << "no manager asked for hardware";
}

TEST_F(InputManagerTest, WithoutABackendEveryManagerFallsBackToNullDevices) {
  // Overrides the factory from SetUp. With no hardware to ask, the choice ends in the base manager
  // and still reports success.
  vx::backends().createInputBackend = nullptr;
  for (const char16_t* api : {u"XInput", u"DInput"}) {
    vx::destroyInputGlobals();
    ASSERT_TRUE(vx::createInputGlobals());
    ASSERT_TRUE(vx::selectInputDeviceManager(api, &windowToken_));
    EXPECT_EQ(typeid(*manager()), typeid(vx::InputDeviceManager));
    EXPECT_TRUE(is<vx::InputDevice>(device(0)));
  }
}

TEST_F(InputManagerTest, RefusedRegistrationsLeaveNullKeyboardAndMouse) {
  configure_ = [](vx::null::FakeInputBackend& b) {
    b.rawKeyboardRegistration = false;
    b.rawMouseRegistration = false;
  };
  ASSERT_TRUE(vx::selectInputDeviceManager(u"XInput", &windowToken_));
  // Differs from having no backend: the manager keeps its class and only the refused entries
  // become null devices, while the pads still work.
  EXPECT_TRUE(dynamic_cast<vx::XInputDeviceManager*>(manager()));
  EXPECT_TRUE(is<vx::InputDevice>(device(0)));
  EXPECT_TRUE(is<vx::InputDevice>(device(1)));
  EXPECT_TRUE(is<vx::XInputGamePad>(device(3)));
}

TEST_F(InputManagerTest, UnopenableKeyboardAndMouseLeaveNullDevices) {
  // The scan code manager opens its keyboard and mouse where the other one registers for them, and
  // a failure is handled per entry in the same way.
  configure_ = [](vx::null::FakeInputBackend& b) {
    b.keyboardOpenable = false;
    b.mouseOpenable = false;
  };
  ASSERT_TRUE(vx::selectInputDeviceManager(u"DInput", &windowToken_));
  EXPECT_TRUE(is<vx::InputDevice>(device(0)));
  EXPECT_TRUE(is<vx::InputDevice>(device(1)));
}

TEST_F(InputManagerTest, ScanCodeTableFollowsTheEnumerationOrder) {
  configure_ = [](vx::null::FakeInputBackend& b) {
    // Controllers fill the table from entry 3 in the order listed: 10 goes to 3, 11 to 4 and 12 to
    // 5. The XInput capable ones become pads and the other one a joystick.
    b.controllers = {controller(10, true, 0), controller(11, true, 1), controller(12, false)};
  };
  ASSERT_TRUE(vx::selectInputDeviceManager(u"DInput", &windowToken_));
  auto first = std::dynamic_pointer_cast<vx::DInputGamePad>(device(3));
  auto second = std::dynamic_pointer_cast<vx::DInputGamePad>(device(4));
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(first->getPadIndex(), 0);
  EXPECT_EQ(second->getPadIndex(), 1);
  EXPECT_EQ(first->getPadSlot(), 0);
  EXPECT_EQ(second->getPadSlot(), 1);
  EXPECT_TRUE(is<vx::DInputJoystick>(device(5)));
  EXPECT_TRUE(is<vx::InputDevice>(device(6)));
  // Only controller 12 was opened as a joystick. The two pads are read through their slots and
  // need no joystick handle.
  EXPECT_EQ(fake_->openJoystickCount(), 1);
}

TEST_F(InputManagerTest, PadIndexCountsTablePositionsAndThePadReadsItsOwnSlot) {
  // The joystick comes first and takes entry 3, so the pad lands in entry 4 with index 4 - 3 = 1,
  // while its slot is 2. Different numbers show which of the two is used for reading.
  configure_ = [](vx::null::FakeInputBackend& b) { b.controllers = {controller(12, false), controller(10, true, 2)}; };
  ASSERT_TRUE(vx::selectInputDeviceManager(u"DInput", &windowToken_));
  auto pad = std::dynamic_pointer_cast<vx::DInputGamePad>(device(4));
  ASSERT_TRUE(pad);
  EXPECT_EQ(pad->getPadIndex(), 1);

  vx::PadState state;
  state.buttons = vx::PadButton::A;
  // The state goes to slot 2. A pad that read by its table index would look at slot 1 and see
  // nothing.
  fake_->setPad(2, state);
  vx::updateInput();
  EXPECT_TRUE(pad->isDown(124));
}

TEST_F(InputManagerTest, ControllersBeyondTheFourthAreNotOpened) {
  configure_ = [](vx::null::FakeInputBackend& b) {
    // One more than the four entries from 3 to 6 can take. The fifth must not be opened, because
    // no entry would hold it.
    for (int id = 1; id <= 5; ++id) b.controllers.push_back(controller(id, false));
  };
  ASSERT_TRUE(vx::selectInputDeviceManager(u"DInput", &windowToken_));
  for (int type = 3; type < 7; ++type) EXPECT_TRUE(is<vx::DInputJoystick>(device(type))) << type;
  EXPECT_EQ(fake_->joysticks.size(), 4u);
  // 7 is past the end of the table, so this is a null device without keys and not the fifth
  // controller.
  EXPECT_EQ(device(7)->getKeyCount(), 0);
}

TEST_F(InputManagerTest, UnopenableControllerLeavesANullDevice) {
  configure_ = [](vx::null::FakeInputBackend& b) {
    b.controllers = {controller(1, false), controller(2, false)};
    b.controllers[0].openable = false;
  };
  ASSERT_TRUE(vx::selectInputDeviceManager(u"DInput", &windowToken_));
  // The failed controller still uses up entry 3. The next one keeps entry 4 and doesn't move down,
  // so a number doesn't depend on whether the devices before it opened.
  EXPECT_TRUE(is<vx::InputDevice>(device(3)));
  EXPECT_TRUE(is<vx::DInputJoystick>(device(4)));
}

TEST_F(InputManagerTest, DeviceChangeRebuildsTheScanCodeTableAtTheNextUpdate) {
  ASSERT_TRUE(vx::selectInputDeviceManager(u"DInput", &windowToken_));
  auto* dinput = dynamic_cast<vx::DInputDeviceManager*>(manager());
  ASSERT_TRUE(dinput);
  // Holding the old keyboard keeps its memory in use, so the new one can't get the same address
  // and the comparison further down means something.
  const auto keyboardBefore = device(0);
  EXPECT_TRUE(is<vx::InputDevice>(device(3)));

  // The list changes without an event, to show that the table depends on DeviceChanged and isn't
  // compared with the hardware each frame.
  fake_->controllers = {controller(20, false), controller(21, true, 0)};
  vx::updateInput();
  EXPECT_TRUE(is<vx::InputDevice>(device(3))) << "no rescan without a device change";

  post(std::make_shared<vx::DeviceChanged>());
  // The event only sets a flag, and the next update rebuilds the table and clears it. Pointers
  // into the table therefore don't change in the middle of a frame.
  EXPECT_TRUE(dinput->isRescanRequested());
  EXPECT_TRUE(is<vx::InputDevice>(device(3))) << "the table changes only in the update";
  vx::updateInput();
  EXPECT_FALSE(dinput->isRescanRequested());
  EXPECT_TRUE(is<vx::DInputJoystick>(device(3)));
  EXPECT_TRUE(is<vx::DInputGamePad>(device(4)));
  EXPECT_NE(device(0), keyboardBefore) << "every device is replaced";

  // The new devices were updated in the same frame: a button held on the
  // joystick is already down.
  fake_->controller(20)->state.buttons[0] = 0x80;
  post(std::make_shared<vx::DeviceChanged>());
  vx::updateInput();
  // Button 0 has code 114. The device was built in this update and has no earlier state, so a held
  // button counts as newly pressed.
  EXPECT_TRUE(device(3)->isPressed(114));

  // A controller that went away: its joystick is closed and its entry is a null device again.
  fake_->controllers.erase(fake_->controllers.begin());
  post(std::make_shared<vx::DeviceChanged>());
  vx::updateInput();
  // With controller 20 gone, the pad moves from entry 4 to entry 3. The open count is 0 because
  // the remaining controller is a pad, which isn't opened as a joystick.
  EXPECT_TRUE(is<vx::DInputGamePad>(device(3)));
  EXPECT_TRUE(is<vx::InputDevice>(device(4)));
  EXPECT_EQ(fake_->openJoystickCount(), 0);
}

TEST_F(InputManagerTest, DetachedDeviceKeepsItsLastState) {
  configure_ = [](vx::null::FakeInputBackend& b) { b.controllers = {controller(30, false)}; };
  ASSERT_TRUE(vx::selectInputDeviceManager(u"DInput", &windowToken_));
  fake_->controller(30)->state.buttons[1] = 0x80;
  vx::updateInput();
  // A second owner besides the table, so the device survives the rebuild that drops it.
  const auto kept = device(3);
  ASSERT_TRUE(kept->isDown(115));
  post(std::make_shared<vx::DeviceChanged>());
  // Cleared before the update that rebuilds the table, so the old device never sees the release
  // and only its replacement reads it. Button 1 has code 114 + 1 = 115.
  fake_->controller(30)->state.buttons[1] = 0;
  vx::updateInput();
  vx::updateInput();
  EXPECT_TRUE(kept->isDown(115)) << "nobody updates a device the table dropped";
  EXPECT_FALSE(device(3)->isDown(115));
}

TEST_F(InputManagerTest, DeviceChangeLeavesThePadSlotTableAlone) {
  ASSERT_TRUE(vx::selectInputDeviceManager(u"XInput", &windowToken_));
  const auto before = device(3);
  post(std::make_shared<vx::DeviceChanged>());
  vx::updateInput();
  // The same object, not just the same class: the four pad entries don't depend on which
  // controllers are present, so nothing is rebuilt.
  EXPECT_EQ(device(3), before);
}

TEST_F(InputManagerTest, PadSlotManagerUpdatesTheBackendThenTheDevices) {
  ASSERT_TRUE(vx::selectInputDeviceManager(u"XInput", &windowToken_));
  // Compared as a difference, so updates made while the manager was being selected don't count.
  const int updatesBefore = fake_->updates;
  vx::updateInput();
  EXPECT_EQ(fake_->updates, updatesBefore + 1);
  // One read per slot and frame. The count is compared with 1 directly, so selecting the manager
  // must not read the pads either.
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(fake_->padReads[static_cast<size_t>(slot)], 1) << slot;

  post(std::make_shared<vx::RawKeyDown>(vx::KeyEscape));
  vx::updateInput();
  EXPECT_TRUE(device(0)->isPressed(vx::KeyEscape));
}

TEST_F(InputManagerTest, GetDeviceOutsideTheTableGivesAFreshNullDevice) {
  ASSERT_TRUE(vx::selectInputDeviceManager(u"XInput", &windowToken_));
  for (int type : {-1, 7, 100}) {
    auto d = device(type);
    ASSERT_TRUE(d) << type;
    EXPECT_TRUE(is<vx::InputDevice>(d));
    // The first device is still held by d, so a second one at another address proves that it was
    // newly made.
    EXPECT_NE(d, device(type)) << "a new one every time";
  }
}

TEST_F(InputManagerTest, EmptyTableBeforeInitializeAndAfterFinalize) {
  vx::InputDeviceManager manager(nullptr);
  // Index 0 is in range but the table is still empty, so the answer is null. An index outside the
  // range gives a null device in either state, as 7 does after finalize().
  EXPECT_EQ(manager.getDevice(0), nullptr);
  ASSERT_TRUE(manager.initialize());
  EXPECT_TRUE(manager.getDevice(6));
  manager.finalize();
  EXPECT_EQ(manager.getDevice(6), nullptr);
  EXPECT_TRUE(manager.getDevice(7));
  manager.update();  // nothing to update
}

TEST_F(InputManagerTest, TwoClearedVirtualPads) {
  ASSERT_TRUE(vx::selectInputDeviceManager(u"Auto", &windowToken_));
  ASSERT_TRUE(vx::getGamePad(0));
  ASSERT_TRUE(vx::getGamePad(1));
  EXPECT_NE(vx::getGamePad(0), vx::getGamePad(1));
  EXPECT_EQ(vx::getGamePad(0)->getKeyAssignCount(), 0);
  // There are two pads, and other numbers give a null pointer, unlike getDevice(), which makes a
  // null device for them.
  EXPECT_EQ(vx::getGamePad(2), nullptr);
  EXPECT_EQ(vx::getGamePad(-1), nullptr);
}

TEST_F(InputManagerTest, GlobalsLifecycle) {
  EXPECT_NE(vx::getInputDeviceManager(), nullptr);
  EXPECT_EQ(vx::getInputDeviceManager()->manager, nullptr) << "no manager before the choice";
  EXPECT_TRUE(vx::getInputDeviceManager()->getDevice(9)) << "a null device even without a manager";
  // 9 is outside the table and gets a null device. 0 is a valid number with no manager to fill it,
  // so callers must expect null before the choice.
  EXPECT_FALSE(vx::getInputDeviceManager()->getDevice(0));
  vx::updateInput();  // nothing chosen yet: nothing happens

  ASSERT_TRUE(vx::selectInputDeviceManager(u"XInput", &windowToken_));
  // Weak pointers watch without owning, so expiry shows that the globals held the last references.
  std::weak_ptr<vx::InputDevice> keyboard = device(0);
  std::weak_ptr<vx::GamePad> pad = vx::getGamePad(0);
  vx::destroyInputGlobals();
  EXPECT_EQ(vx::getInputDeviceManager(), nullptr);
  EXPECT_TRUE(keyboard.expired());
  EXPECT_TRUE(pad.expired());
  EXPECT_EQ(vx::getGamePad(0), nullptr);
  EXPECT_FALSE(vx::selectInputDeviceManager(u"XInput", &windowToken_)) << "no globals";
  // Without globals the step does nothing. TearDown also destroys them again after this test.
  vx::updateInput();
  vx::destroyInputGlobals();  // twice is harmless
}

TEST_F(InputManagerTest, DevicesKeptByCallersOutliveTheGlobals) {
  configure_ = [](vx::null::FakeInputBackend& b) { b.controllers = {controller(40, false)}; };
  ASSERT_TRUE(vx::selectInputDeviceManager(u"DInput", &windowToken_));
  auto joystick = device(3);
  auto mouse = device(1);
  // Takes away the manager and the table while two of its devices are still held here. They share
  // ownership of the hardware, so the updates below still have something to read.
  vx::destroyInputGlobals();
  // The devices still hold the hardware they read from.
  joystick->update();
  mouse->update();
  post(std::make_shared<vx::Activate>(true));
  // Released after the manager has gone, so the joystick closes without it.
  joystick.reset();
}

TEST_F(InputManagerTest, ManagersNeverConsumeEvents) {
  ASSERT_TRUE(vx::selectInputDeviceManager(u"DInput", &windowToken_));
  // False lets the event go on to other listeners. The scan code manager notes the change for its
  // rescan and still doesn't claim it, and the base manager answers the same.
  EXPECT_FALSE(manager()->onEvent(nullptr, std::make_shared<vx::DeviceChanged>()));
  vx::InputDeviceManager base(nullptr);
  EXPECT_FALSE(base.onEvent(nullptr, std::make_shared<vx::DeviceChanged>()));
}

}  // namespace
