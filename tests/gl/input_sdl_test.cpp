// The SDL input backend headless: virtual game controllers in the pad slots
// (packet numbers, button table, stick and trigger ranges, slots kept across
// reconnection), virtual joysticks through the scan-code manager, the mouse
// position and wheel, and the keyboard's scan-code table.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/sdl/sdlinputbackend.h"
#include "support/sdl_virtual_device.h"
#include "vx/input/dinputgamepad.h"
#include "vx/input/dinputjoystick.h"
#include "vx/input/inputglobals.h"
#include "vx/input/xinputgamepad.h"
#include "vx/platform/backends.h"
#include "vx/system/event.h"
#include "vx/system/eventhandlermanager.h"

namespace {

using orrin::test::VirtualDevice;

// Runs the SDL input backend against a hidden window and virtual devices, one frame at a time.
// SetUp installs a backend factory and creates the input globals; a test then picks an api with
// select(), changes devices or pushes SDL events, calls frame() and reads the result through
// device(). Reads count: pressed and released states span frames, so an extra or missing frame()
// changes what the next check sees.
class SdlInputTest : public ::testing::Test {
 protected:
  // The factory must be in place before an input device manager is selected, since that is how the
  // backend under test gets in and how backend_ comes to point at it.
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The size matters to the mouse tests: (320, 180) is the centre of the client area, and the
    // client size is checked as 640 by 360.
    window_ = SDL_CreateWindow("input test", 0, 0, 640, 360, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    vx::EventHandlerManager::create();
    vx::backends().createInputBackend = [this]() -> std::unique_ptr<vx::InputBackend> {
      auto backend = std::make_unique<vx::sdl::SdlInputBackend>();
      // The caller owns the backend; the fixture keeps only a plain pointer, to call pad functions
      // that the device interface does not offer.
      backend_ = backend.get();
      return backend;
    };
    vx::createInputGlobals();
  }

  // Also runs when SetUp stopped at a failed assertion, hence the null check on the window. The
  // virtual devices go before SDL_Quit, while SDL's joystick functions still work.
  void TearDown() override {
    vx::destroyInputGlobals();
    // The factory captures this fixture, so it must not outlive the test.
    vx::backends().createInputBackend = nullptr;
    devices_.clear();
    vx::EventHandlerManager::destroy();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // Selects the device manager by api name and checks that the factory ran and that controllers
  // are available, without which the virtual devices could not be seen.
  void select(const char16_t* api) {
    ASSERT_TRUE(vx::selectInputDeviceManager(api, window_));
    ASSERT_NE(backend_, nullptr);
    ASSERT_TRUE(backend_->hasControllers()) << SDL_GetError();
  }

  // Takes ownership and returns a reference that stays valid as the vector grows, because the
  // vector holds pointers. The order of calls decides which slot or device number a controller
  // gets.
  VirtualDevice& add(std::unique_ptr<VirtualDevice> device) {
    devices_.push_back(std::move(device));
    return *devices_.back();
  }

  // Under the DInput api: a pad read as device 3 and a joystick as device 4.
  void addPadAndJoystick(VirtualDevice*& pad, VirtualDevice*& stick) {
    select(u"DInput");
    pad = &add(VirtualDevice::pad());
    stick = &add(VirtualDevice::joystick());
    // The controllers were plugged in after the selection, and the DInput manager looks for new
    // ones only after this event; the next frame then builds devices 3 and 4 in the order of
    // adding.
    post(std::make_shared<vx::DeviceChanged>());
    frame();
    ASSERT_TRUE(std::dynamic_pointer_cast<vx::DInputGamePad>(device(3)));
    ASSERT_TRUE(std::dynamic_pointer_cast<vx::DInputJoystick>(device(4)));
  }

  // One frame as the main loop runs it: the message pump refreshes SDL's
  // device state, then the input step.
  void frame() {
    // The queue is emptied before the input step, so the backend cannot find pushed events by
    // polling there; it has to have noticed them on their way into the queue.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    vx::updateInput();
  }

  // Device 0 is the keyboard, 1 the mouse, and controllers start at 3, so pad slot 0 is device 3.
  // A rescan can put another object behind a number, so tests that rescan look it up again.
  std::shared_ptr<vx::InputDevice> device(int type) { return vx::getInputDeviceManager()->getDevice(type); }

  // Dispatch wants a shared window, and there is no vx::Window here. The aliasing constructor
  // makes a non-null pointer kept alive by a dummy int; it may be passed on or compared, but not
  // dereferenced.
  void post(std::shared_ptr<vx::Event> event) {
    auto owner = std::make_shared<int>(0);
    std::shared_ptr<vx::Window> window(owner, reinterpret_cast<vx::Window*>(owner.get()));
    vx::EventHandlerManager::get()->dispatch(window, std::move(event));
  }

  SDL_Window* window_ = nullptr;
  vx::sdl::SdlInputBackend* backend_ = nullptr;
  // Owns the devices in the order they were added. A detached one stays in the list, so indices
  // and references remain valid.
  std::vector<std::unique_ptr<VirtualDevice>> devices_;
};

// The code of the pad's A button, as in the table of ButtonsMapToTheirCodes.
constexpr int kA = 124;

TEST_F(SdlInputTest, HeldButtonIsPressedOnceThenHeld) {
  select(u"XInput");
  VirtualDevice& pad = add(VirtualDevice::pad());
  frame();
  auto slot = device(3);
  EXPECT_TRUE(slot->isConnected());
  EXPECT_FALSE(slot->isDown(kA));

  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  // Down holds on all three reads, pressed on the first alone.
  const bool pressed[] = {true, false, false};
  for (bool expected : pressed) {
    frame();
    EXPECT_TRUE(slot->isDown(kA));
    EXPECT_EQ(slot->isPressed(kA), expected);
  }
  // The button has been down for three reads, so its release shows at once; after a single read it
  // would stay down for one more.
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  frame();
  EXPECT_TRUE(slot->isReleased(kA));
}

TEST_F(SdlInputTest, ClearedKeyStaysClearedUntilThePadChanges) {
  select(u"XInput");
  VirtualDevice& pad = add(VirtualDevice::pad());
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  frame();
  auto slot = device(3);
  ASSERT_TRUE(slot->isPressed(kA));
  // The button is still physically held; with the pad's state unchanged, the next frames must not
  // bring the cleared key back.
  slot->clearKey(kA);
  for (int i = 0; i < 3; ++i) {
    frame();
    EXPECT_FALSE(slot->isDown(kA)) << "frame " << i;
  }
  // Moving the stick is enough: the pad's state is new, so the held button is read again, and it
  // counts as a fresh press because the key had been cleared.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);
  frame();
  EXPECT_TRUE(slot->isDown(kA));
  EXPECT_TRUE(slot->isPressed(kA));
}

TEST_F(SdlInputTest, ButtonsMapToTheirCodes) {
  select(u"XInput");
  VirtualDevice& pad = add(VirtualDevice::pad());
  struct Case {
    SDL_GameControllerButton button;
    int code;  // -1: no code
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 114},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 115},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 116},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 117},
      {SDL_CONTROLLER_BUTTON_START, 118},       {SDL_CONTROLLER_BUTTON_BACK, 119},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, 120},   {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 121},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 122}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 123},
      {SDL_CONTROLLER_BUTTON_A, 124},           {SDL_CONTROLLER_BUTTON_B, 125},
      {SDL_CONTROLLER_BUTTON_X, 126},           {SDL_CONTROLLER_BUTTON_Y, 127},
      {SDL_CONTROLLER_BUTTON_GUIDE, -1},
  };
  for (const Case& c : cases) {
    pad.button(c.button, true);
    frame();
    // Checks the whole range 114 to 133, so a button that also set a neighbour's code would fail.
    // The guide button's -1 matches no code, so all twenty must be up.
    for (int code = 114; code < 134; ++code) {
      EXPECT_EQ(device(3)->isDown(code), code == c.code) << "button " << c.button << " code " << code;
    }
    // The press was read once, so the frame after this release still reads it down. The next
    // case's frame then finds it up and sees only its own button.
    pad.button(c.button, false);
    frame();  // a press is down for two reads
  }
}

TEST_F(SdlInputTest, SticksPointUpAndTriggersSpanZeroToOne) {
  select(u"XInput");
  VirtualDevice& pad = add(VirtualDevice::pad());
  struct Case {
    SDL_GameControllerAxis axis;
    int16_t value;
    int analog;
    float expected;
  };
  // Sticks leave out a dead zone and scale the rest: left 7850 gives (7850 - 7849) / (32768 -
  // 7849) = 1/24919, right uses 8689. A negative reading counts one less than its size, so -32768
  // gives 32767 - 7849 = 24918. Triggers become 0 to 255 first, and 30 is the last value read as
  // zero: 31 gives 1/225 and 128 gives 98/225.
  const Case cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 7849, 0, 0.0f},
      {SDL_CONTROLLER_AXIS_LEFTX, 7850, 0, 1.0f / 24919.0f},
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, 0, -24918.0f / 24919.0f},
      {SDL_CONTROLLER_AXIS_LEFTY, -7850, 1, 1.0f / 24919.0f},  // pushed up reads positive
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, 1, 24918.0f / 24919.0f},
      {SDL_CONTROLLER_AXIS_LEFTY, 32767, 1, -24917.0f / 24919.0f},
      {SDL_CONTROLLER_AXIS_RIGHTX, 8690, 2, 1.0f / 24079.0f},
      {SDL_CONTROLLER_AXIS_RIGHTY, 20000, 3, -(19999.0f - 8689.0f) / 24079.0f},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, 4, 0.0f},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 3850, 4, 0.0f},            // 30 of 255
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 3985, 4, 0.0044444446f},   // 31 of 255
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16400, 5, 98.0f / 225.0f},  // 128 of 255
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 5, 1.0f},
  };
  for (const Case& c : cases) {
    const bool trigger = c.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || c.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    if (trigger) {
      pad.trigger(c.axis, c.value);
    } else {
      pad.axis(c.axis, c.value);
    }
    frame();
    EXPECT_FLOAT_EQ(device(3)->getAnalog(c.analog), c.expected) << "axis " << c.axis << " value " << c.value;
    const float v = device(3)->getAnalog(c.analog);
    // Analogs 0 to 3 are the signed stick axes, 4 and 5 the triggers, which have no negative side.
    if (c.analog < 4) {
      EXPECT_LE(std::fabs(v), 1.0f);
    } else {
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
    // Back to rest, so that the next case starts from a pad with nothing moved.
    if (trigger) {
      pad.trigger(c.axis, 0);
    } else {
      pad.axis(c.axis, 0);
    }
  }
}

TEST_F(SdlInputTest, PacketNumbersChangeOnlyWithTheState) {
  select(u"XInput");
  VirtualDevice& pad = add(VirtualDevice::pad());
  frame();
  vx::PadState first, again, changed;
  ASSERT_TRUE(backend_->readPad(0, first));
  // Nothing was pumped or changed between the two reads, so reading by itself must not advance the
  // number.
  ASSERT_TRUE(backend_->readPad(0, again));
  EXPECT_EQ(first.packetNumber, again.packetNumber);
  pad.trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  // Refreshes SDL's device state without the input step, so the new state is read here directly
  // through readPad.
  SDL_PumpEvents();
  ASSERT_TRUE(backend_->readPad(0, changed));
  EXPECT_NE(changed.packetNumber, first.packetNumber);
  EXPECT_EQ(changed.rightTrigger, 255);
  vx::PadState none;
  // Slot 1 has no pad, while 4 and -1 are out of range; each must report failure.
  EXPECT_FALSE(backend_->readPad(1, none));
  EXPECT_FALSE(backend_->readPad(4, none));
  EXPECT_FALSE(backend_->readPad(-1, none));
}

TEST_F(SdlInputTest, PadThatReconnectsTakesItsSlotBack) {
  select(u"XInput");
  add(VirtualDevice::pad());
  VirtualDevice& second = add(VirtualDevice::pad());
  frame();
  EXPECT_TRUE(device(3)->isConnected());
  EXPECT_TRUE(device(4)->isConnected());
  EXPECT_FALSE(device(5)->isConnected());
  // The device numbers cannot tell which controller fills a slot, so the SDL id is compared as
  // well.
  EXPECT_EQ(backend_->padSlotController(1), second.id());

  // Frees slot 0 while slot 1 stays taken. The pads must not move up, or the second player's pad
  // would become the first's.
  devices_[0]->detach();
  frame();
  EXPECT_FALSE(device(3)->isConnected());
  EXPECT_TRUE(device(4)->isConnected());
  EXPECT_EQ(backend_->padSlotController(1), second.id()) << "the other pad stays where it was";

  // To SDL this is a new controller with a new id. It has to fill the free slot 0 rather than open
  // slot 2, and the held B button proves that device 3 really reads from it.
  VirtualDevice& back = add(VirtualDevice::pad());
  back.button(SDL_CONTROLLER_BUTTON_B, true);
  frame();
  EXPECT_TRUE(device(3)->isConnected());
  EXPECT_EQ(backend_->padSlotController(0), back.id());
  EXPECT_TRUE(device(3)->isPressed(125));
  EXPECT_FALSE(device(4)->isDown(125));
  EXPECT_FALSE(device(5)->isConnected());
}

TEST_F(SdlInputTest, ReconnectedPadShowsAHeldButtonAtOnce) {
  select(u"XInput");
  VirtualDevice& pad = add(VirtualDevice::pad());
  frame();
  pad.detach();
  // This frame lets the backend see the pad gone; without it, the removal and the return would
  // fall into one read.
  frame();
  ASSERT_FALSE(device(3)->isConnected());
  // The pad comes back in exactly the state it left in (nothing held): its
  // packet number must still differ, or its first state would be ignored.
  VirtualDevice& back = add(VirtualDevice::pad());
  back.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  frame();
  EXPECT_TRUE(device(3)->isConnected());
  // Full travel gives (32767 - 7849) / 24919, just under 1.
  EXPECT_GT(device(3)->getAnalog(0), 0.99f);
}

// The devices are plugged in before the selection, so the first scan finds them and no
// DeviceChanged is needed. They take numbers 3, 4 and 5 in the order of adding.
TEST_F(SdlInputTest, ScanCodeManagerSortsControllersIntoPadsAndJoysticks) {
  add(VirtualDevice::pad());
  VirtualDevice& other = add(VirtualDevice::pad(false));
  VirtualDevice& stick = add(VirtualDevice::joystick());
  select(u"DInput");

  auto pad = std::dynamic_pointer_cast<vx::DInputGamePad>(device(3));
  ASSERT_TRUE(pad) << "the standard pad";
  EXPECT_EQ(pad->getPadSlot(), 0);
  ASSERT_TRUE(std::dynamic_pointer_cast<vx::DInputJoystick>(device(4))) << "a pad of another kind";
  auto joystick = std::dynamic_pointer_cast<vx::DInputJoystick>(device(5));
  ASSERT_TRUE(joystick);
  EXPECT_EQ(joystick->getKeyCount(), 12);
  EXPECT_EQ(joystick->getPovCount(), 1);
  EXPECT_EQ(joystick->getAnalogCount(), 6);
  // Compares the exact type, because a cast to the base class would succeed for a joystick too. A
  // plain InputDevice stands at a number with no controller.
  EXPECT_EQ(typeid(*device(6)), typeid(vx::InputDevice));

  // The joystick: Y pushed up is positive, a quarter of the travel is dead zone.
  stick.axis(0, 8191);
  stick.axis(1, -32768);
  stick.axis(2, 32767);
  // Half the travel with a quarter as dead zone: (0.5 - 0.25) / 0.75 is about 0.333, and the axis
  // is reversed, so the negative input reads positive.
  stick.axis(5, -16384);
  stick.hat(0, SDL_HAT_RIGHT);
  stick.button(3, true);
  other.button(SDL_CONTROLLER_BUTTON_A, true);
  frame();
  EXPECT_EQ(joystick->getAnalog(0), 0.0f);
  EXPECT_FLOAT_EQ(joystick->getAnalog(1), 1.0f);
  EXPECT_FLOAT_EQ(joystick->getAnalog(4), 1.0f) << "SDL axis 2 is lZ, axis 4 here";
  EXPECT_NEAR(joystick->getAnalog(5), (0.5f - 0.25f) / 0.75f, 1e-4f) << "lRz is turned round";
  // Right is a quarter turn clockwise from up, given in radians: pi / 2.
  EXPECT_NEAR(joystick->getPov(0), 1.5707963f, 1e-5f);
  // Joystick buttons count up from code 114, so button 3 is 117.
  EXPECT_TRUE(joystick->isPressed(117));
  EXPECT_TRUE(device(4)->isPressed(114)) << "SDL button 0 of the other pad";

  stick.hat(0, SDL_HAT_CENTERED);
  frame();
  // Up is angle 0, so a centred hat needs a value outside the circle.
  EXPECT_EQ(joystick->getPov(0), -1.0f);
}

TEST_F(SdlInputTest, DeviceChangeBringsANewControllerIntoTheScanCodeTable) {
  select(u"DInput");
  EXPECT_EQ(typeid(*device(3)), typeid(vx::InputDevice));
  VirtualDevice& stick = add(VirtualDevice::joystick());
  frame();
  EXPECT_EQ(typeid(*device(3)), typeid(vx::InputDevice)) << "only a device change rescans";

  // The rescan and the button press fall into the same frame, so the new joystick must already
  // report the button on its first read.
  post(std::make_shared<vx::DeviceChanged>());
  stick.button(0, true);
  frame();
  ASSERT_TRUE(std::dynamic_pointer_cast<vx::DInputJoystick>(device(3)));
  EXPECT_TRUE(device(3)->isDown(114));

  // Unplugged: the joystick reads nothing until the rescan drops it.
  stick.detach();
  frame();
  // The press had been read only once, and a plain release would still read as down here. Losing
  // the device drops that second read.
  EXPECT_FALSE(device(3)->isDown(114));
  post(std::make_shared<vx::DeviceChanged>());
  frame();
  EXPECT_EQ(typeid(*device(3)), typeid(vx::InputDevice));
}

TEST_F(SdlInputTest, MousePositionAxesAndWheel) {
  select(u"DInput");
  SDL_WarpMouseInWindow(window_, 320, 180);
  frame();
  auto mouse = device(1);
  // Mouse axes run from the centre of the client area, so (320, 180) is zero. Below, 160 gives
  // (160 - 320) / 320 = -0.5; unlike the sticks, up is negative.
  EXPECT_FLOAT_EQ(mouse->getAnalog(0), 0.0f);
  EXPECT_FLOAT_EQ(mouse->getAnalog(1), 0.0f);

  SDL_WarpMouseInWindow(window_, 160, 90);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  wheel.wheel.preciseY = 2.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  ASSERT_EQ(SDL_PushEvent(&wheel), 1);
  // A flipped wheel event counts with its sign turned, so the frame's sum is 2 - 1 = 1 notch, or
  // 120.
  wheel.wheel.y = 1;
  wheel.wheel.preciseY = 1.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  ASSERT_EQ(SDL_PushEvent(&wheel), 1);
  frame();
  EXPECT_FLOAT_EQ(mouse->getAnalog(0), -0.5f);
  EXPECT_FLOAT_EQ(mouse->getAnalog(1), -0.5f);
  EXPECT_EQ(mouse->getAnalog(2), 120.0f) << "two notches up, one flipped";
  // The wheel reports movement since the last read, so without new events it falls back to zero,
  // while a position would stay.
  frame();
  EXPECT_EQ(mouse->getAnalog(2), 0.0f);
}

// Presses SDL reports between two frames, let go before the next read:
// each device reads its key or button as pressed in the next frame, down in
// the one after and released in the third, as the game must see a tap.
TEST_F(SdlInputTest, PressesLetGoBetweenTwoFramesAreReadOnce) {
  VirtualDevice* pad = nullptr;
  VirtualDevice* stick = nullptr;
  // A fatal assertion in the helper only returns from the helper; this check ends the test before
  // the two pointers could be used while still null.
  ASSERT_NO_FATAL_FAILURE(addPadAndJoystick(pad, stick));

  // Pushes the down and the up event back to back, with the same fields filled in. Pushed events
  // do not change SDL's own key and button state, so the press can only be known from the events.
  const auto tap = [](SDL_EventType downType, SDL_EventType upType, const std::function<void(SDL_Event&)>& fill) {
    for (const SDL_EventType type : {downType, upType}) {
      SDL_Event event{};
      event.type = type;
      fill(event);
      ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
  };
  struct Case {
    const char* name;
    int device;
    int code;
    std::function<void()> send;
  };
  const Case cases[] = {
      {"a key", 0, vx::KeyA + 25,
       [&] { tap(SDL_KEYDOWN, SDL_KEYUP, [](SDL_Event& e) { e.key.keysym.scancode = SDL_SCANCODE_Z; }); }},
      {"a mouse button", 1, vx::KeyMouse0,
       [&] { tap(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, [](SDL_Event& e) { e.button.button = SDL_BUTTON_LEFT; }); }},
      {"a pad button", 3, kA,
       [&] {
         tap(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, [&](SDL_Event& e) {
           // Controller events name their device by instance id; it decides which slot or joystick
           // the press belongs to.
           e.cbutton.which = pad->id();
           e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
         });
       }},
      {"a joystick button", 4, 114,
       [&] {
         tap(SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP, [&](SDL_Event& e) {
           e.jbutton.which = stick->id();
           e.jbutton.button = 0;
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send();
    frame();
    EXPECT_TRUE(device(c.device)->isPressed(c.code));
    frame();
    EXPECT_TRUE(device(c.device)->isDown(c.code));
    EXPECT_FALSE(device(c.device)->isPressed(c.code));
    frame();
    EXPECT_TRUE(device(c.device)->isReleased(c.code));
  }

  // Presses of a pad that went away are forgotten with it.
  tap(SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP, [&](SDL_Event& e) {
    e.jbutton.which = stick->id();
    e.jbutton.button = 0;
  });
  // The removal follows the tap before any read. The frame must then show nothing, or the press
  // would appear on a device that is gone.
  SDL_Event removed{};
  removed.type = SDL_JOYDEVICEREMOVED;
  removed.jdevice.which = stick->id();
  ASSERT_EQ(SDL_PushEvent(&removed), 1);
  frame();
  EXPECT_FALSE(device(4)->isDown(114));
}

// Buttons seen down by one read and let go before the next, as a short press
// across a slow frame's end: the next read still shows them down, so the
// game sees them pressed, then down (the frame a cursor repeats on), then
// released, as it sees a tap.
TEST_F(SdlInputTest, PressesLetGoAfterOneReadAreReadTwice) {
  VirtualDevice* pad = nullptr;
  VirtualDevice* stick = nullptr;
  ASSERT_NO_FATAL_FAILURE(addPadAndJoystick(pad, stick));

  struct Case {
    const char* name;
    // Here the device's state itself is changed, through the virtual device, where the test above
    // pushed events.
    VirtualDevice& source;
    int button;
    int device;
    int code;
  };
  const Case cases[] = {
      {"a pad button", *pad, SDL_CONTROLLER_BUTTON_A, 3, kA},
      {"a joystick button", *stick, 0, 4, 114},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.source.button(c.button, true);
    frame();
    EXPECT_TRUE(device(c.device)->isPressed(c.code));
    // Let go after a single read: the next frame still reads down but not pressed, the one after
    // reads released.
    c.source.button(c.button, false);
    frame();
    EXPECT_TRUE(device(c.device)->isDown(c.code)) << "a press is down for two reads";
    EXPECT_FALSE(device(c.device)->isPressed(c.code));
    frame();
    EXPECT_TRUE(device(c.device)->isReleased(c.code));
    // A fourth read checks that the extended press has ended and leaves nothing for the next case.
    frame();
    EXPECT_FALSE(device(c.device)->isDown(c.code));
  }
}

// Taps of one key that come faster than the reads are each read as a tap of
// its own, a read up between them; under X, SDL reports a release and a press
// that come together as a repeat of the first press. A held key's
// autorepeat is no tap.
TEST_F(SdlInputTest, QuickTapsOfOneKeyAreEachReadAndAnAutorepeatIsNot) {
  select(u"DInput");
  const auto key = [](SDL_EventType type, bool repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = SDL_SCANCODE_Z;
    event.key.repeat = repeat ? 1 : 0;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  };
  struct Case {
    const char* name;
    std::function<void()> send;
    // How many separate taps the game must see, each taking three reads: pressed, down, released.
    int taps;
  };
  const Case cases[] = {
      {"two taps between two reads",
       [&] {
         for (int i = 0; i < 2; ++i) {
           key(SDL_KEYDOWN, false);
           key(SDL_KEYUP, false);
         }
       },
       2},
      {"three taps, the later two merged into repeats",
       [&] {
         // One press, two repeats and one release stand for three taps, because the repeats follow
         // at once, far too soon for a held key.
         key(SDL_KEYDOWN, false);
         key(SDL_KEYDOWN, true);
         key(SDL_KEYDOWN, true);
         key(SDL_KEYUP, false);
       },
       3},
      {"a press, its autorepeat, its release",
       [&] {
         key(SDL_KEYDOWN, false);
         // The wait tells this repeat from the merged ones above: a repeat that comes 40 ms after
         // the press is the key being held, so it adds no tap.
         SDL_Delay(40);
         key(SDL_KEYDOWN, true);
         key(SDL_KEYUP, false);
       },
       1},
  };
  constexpr int kZ = vx::KeyA + 25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send();
    for (int tap = 0; tap < c.taps; ++tap) {
      frame();
      EXPECT_TRUE(device(0)->isPressed(kZ)) << "tap " << tap;
      frame();
      EXPECT_TRUE(device(0)->isDown(kZ)) << "tap " << tap;
      EXPECT_FALSE(device(0)->isPressed(kZ)) << "tap " << tap;
      frame();
      EXPECT_TRUE(device(0)->isReleased(kZ)) << "tap " << tap;
    }
    // One read beyond the expected taps, to catch a tap counted too many.
    frame();
    EXPECT_FALSE(device(0)->isDown(kZ)) << "no further tap";
  }
}

TEST_F(SdlInputTest, CursorAndClientAreaOfTheWindow) {
  // A backend of its own, used without selecting a device manager: these two queries need only the
  // window.
  vx::sdl::SdlInputBackend backend;
  int width = 0, height = 0;
  ASSERT_TRUE(backend.clientSize(window_, width, height));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 360);
  SDL_WarpMouseInWindow(window_, 100, 50);
  float x = 0, y = 0;
  ASSERT_TRUE(backend.cursorClientPosition(window_, x, y));
  EXPECT_EQ(x, 100.0f);
  EXPECT_EQ(y, 50.0f);
  EXPECT_FALSE(backend.cursorClientPosition(nullptr, x, y));
  EXPECT_FALSE(backend.clientSize(nullptr, width, height));
  // The width was 640 before, so a failed query must reset it to 0 and not leave the old size
  // behind.
  EXPECT_EQ(width, 0);
}

TEST_F(SdlInputTest, RawMouseTouchUsesTheWindowsClientArea) {
  select(u"XInput");
  SDL_WarpMouseInWindow(window_, 320, 180);
  // The event carries the button but no position, so the touch point has to come from the cursor:
  // 320 / 640 and 180 / 360 are both 0.5. Touches run from 0 to 1 over the client area, unlike the
  // mouse axes.
  post(std::make_shared<vx::RawMouseButtonDown>(vx::KeyMouse0));
  frame();
  auto mouse = device(1);
  ASSERT_EQ(mouse->getTouchCount(), 1);
  EXPECT_FLOAT_EQ(mouse->getTouch(0).x, 0.5f);
  EXPECT_FLOAT_EQ(mouse->getTouch(0).y, 0.5f);
}

// Uses the table function alone, with no fixture and no SDL_Init. A result of 0 means that the key
// is not read.
TEST(SdlKeyboardTable, ScanCodesOfTheReadKeys) {
  struct Case {
    SDL_Scancode sdl;
    uint8_t scanCode;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, vx::ScanCode::Escape},  {SDL_SCANCODE_A, vx::ScanCode::A},
      {SDL_SCANCODE_1, vx::ScanCode::D1},           {SDL_SCANCODE_0, vx::ScanCode::D0},
      {SDL_SCANCODE_LSHIFT, vx::ScanCode::LShift},  {SDL_SCANCODE_RSHIFT, vx::ScanCode::RShift},
      {SDL_SCANCODE_LCTRL, vx::ScanCode::LControl}, {SDL_SCANCODE_RCTRL, vx::ScanCode::RControl},
      {SDL_SCANCODE_LALT, vx::ScanCode::LMenu},     {SDL_SCANCODE_RALT, vx::ScanCode::RMenu},
      {SDL_SCANCODE_KP_ENTER, vx::ScanCode::NumpadEnter}, {SDL_SCANCODE_RETURN, vx::ScanCode::Return},
      {SDL_SCANCODE_KP_DIVIDE, vx::ScanCode::Divide}, {SDL_SCANCODE_PRINTSCREEN, vx::ScanCode::SysRq},
      {SDL_SCANCODE_F11, vx::ScanCode::F11},        {SDL_SCANCODE_PAGEDOWN, vx::ScanCode::Next},
      {SDL_SCANCODE_LGUI, 0},                       {SDL_SCANCODE_RGUI, 0},
      {SDL_SCANCODE_APPLICATION, 0},                {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(vx::sdl::scanCodeOfSdlScancode(c.sdl), c.scanCode) << c.sdl;

  std::set<int> read;
  for (int sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl) {
    if (const uint8_t code = vx::sdl::scanCodeOfSdlScancode(sdl)) {
      // The insert fails on a code already seen, so two SDL keys sharing one scan code are
      // reported with the second key's number.
      EXPECT_TRUE(read.insert(code).second) << sdl;
    }
  }
  // Ties the test to the size of the table: a key added or removed there changes this count.
  EXPECT_EQ(read.size(), 102u);
}

TEST(SdlAxisValues, JoystickRangeDeadZoneAndHats) {
  // Range and dead zone, the latter in ten-thousandths of the travel: 2500 of 65536 is 16384. An
  // input of 8191 scales to about 16382 and reads 0; 16384 scales to 32769 and gives (32769 -
  // 16384) / 49152 * 65536, about 21846.
  const vx::JoystickConfig config{-65536, 65536, 2500};
  EXPECT_EQ(vx::sdl::joystickAxisValue(0, config), 0);
  EXPECT_EQ(vx::sdl::joystickAxisValue(8191, config), 0);
  EXPECT_EQ(vx::sdl::joystickAxisValue(32767, config), 65536);
  // The negative side of the input has one step more, yet both ends must land exactly on the
  // limits.
  EXPECT_EQ(vx::sdl::joystickAxisValue(-32768, config), -65536);
  EXPECT_NEAR(vx::sdl::joystickAxisValue(16384, config), 21846, 2);
  const vx::JoystickConfig noDeadZone{-65536, 65536, 0};
  // With no dead zone only the scaling is left: 16384 * 65536 / 32767 is about 32769.
  EXPECT_EQ(vx::sdl::joystickAxisValue(16384, noDeadZone), 32769);

  // Negating -32768 would give 32768, which does not fit in 16 bits, so the result stops at 32767.
  EXPECT_EQ(vx::sdl::padStickUp(-32768), 32767);
  EXPECT_EQ(vx::sdl::padStickUp(32767), -32767);
  EXPECT_EQ(vx::sdl::padStickUp(0), 0);
  EXPECT_EQ(vx::sdl::padTrigger(32767), 255);
  EXPECT_EQ(vx::sdl::padTrigger(0), 0);
  // A trigger has no negative side, so a value below zero reads as released.
  EXPECT_EQ(vx::sdl::padTrigger(-5), 0);

  // Angles are in hundredths of a degree, clockwise from up, in steps of 4500. Up is 0, so the
  // centred hat has a value of its own with all bits set.
  const std::pair<uint8_t, uint32_t> hats[] = {
      {SDL_HAT_UP, 0},         {SDL_HAT_RIGHTUP, 4500},  {SDL_HAT_RIGHT, 9000},  {SDL_HAT_RIGHTDOWN, 13500},
      {SDL_HAT_DOWN, 18000},   {SDL_HAT_LEFTDOWN, 22500}, {SDL_HAT_LEFT, 27000}, {SDL_HAT_LEFTUP, 31500},
      {SDL_HAT_CENTERED, 0xFFFFFFFFu},
  };
  for (const auto& [hat, value] : hats) EXPECT_EQ(vx::sdl::joystickPovValue(hat), value) << int(hat);
}

}  // namespace
