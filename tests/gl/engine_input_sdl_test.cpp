// A virtual controller and injected keys through SDL's input backend, the
// framework's devices and input map, the engine's devices and into the
// virtual keys, bound the way the game binds its actions.
#include <SDL.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "engine/input/gamepaddevice.h"
#include "engine/input/inputsystem.h"
#include "engine/input/keyboarddevice.h"
#include "engine/input/virtualkey.h"
#include "platform/sdl/sdlinputbackend.h"
#include "support/sdl_virtual_device.h"
#include "vx/input/inputglobals.h"
#include "vx/platform/backends.h"
#include "vx/system/event.h"
#include "vx/system/eventhandlermanager.h"

namespace {

using namespace Orrin::InputSystem;
using orrin::test::VirtualDevice;

// The engine and the framework number keys differently. bind() takes these engine codes, while
// key() below takes framework codes, so the same Z is kEngineZ in one and kFrameworkZ in the
// other.
constexpr int kEngineZ = 43;
constexpr int kEngineUp = 120;
constexpr int kEngineReturn = 27;
// Letters follow one another from KeyA, and Z is 25 places after A.
constexpr int kFrameworkZ = vx::KeyA + 25;

// Actions as the game numbers them for this test.
enum Action { Decide = 0, MoveUp = 1, Look = 2 };

class EngineSdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("engine input test", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    vx::EventHandlerManager::create();
    // The factory has to be in place before the device manager is selected below, since that is
    // what needs a backend.
    vx::backends().createInputBackend = [] { return std::make_unique<vx::sdl::SdlInputBackend>(); };
    ASSERT_TRUE(vx::createInputGlobals());
    ASSERT_TRUE(vx::selectInputDeviceManager(u"Auto", window_));
    pad_ = VirtualDevice::pad();
    ASSERT_TRUE(pad_->attached());

    // As the game manager sets up its input.
    system_ = std::make_unique<QzInputSystem>();
    keyboard_ = system_->acquire(int(DeviceKind::Keyboard));
    gamePad_ = std::dynamic_pointer_cast<QzGamePadDevice>(system_->acquire(int(DeviceKind::GamePad)));
    ASSERT_TRUE(keyboard_ && gamePad_);
    gamePad_->setStickThresholds(1.0472f, 0.8f);
    gamePad_->setLeftStickButtons(false);
    gamePad_->setRightStickButtons(true);
    // With the left-stick buttons off, the stick reports its directions as the plain direction
    // buttons instead. One binding to PadUp therefore serves both the stick and the direction pad.
    gamePad_->setLeftStickExtraButtons(PadUp, PadDown, PadRight, PadLeft);
    // The order of these two calls numbers the devices: the keyboard is 0 and the pad 1. The first
    // number in each binding below, and in setDeviceDisabled, relies on it.
    ASSERT_TRUE(keys_.addDevice(asKeySource(keyboard_)));
    ASSERT_TRUE(keys_.addDevice(asKeySource(gamePad_)));
    ASSERT_TRUE(keys_.bind(Decide, {{0, kEngineZ, false}}));
    // A second bind to the same action adds an alternative and keeps the first, so either device
    // can trigger it.
    ASSERT_TRUE(keys_.bind(Decide, {{1, PadCircle, false}}));
    ASSERT_TRUE(keys_.bind(MoveUp, {{0, kEngineUp, false}}));
    ASSERT_TRUE(keys_.bind(MoveUp, {{1, PadUp, false}}));
    ASSERT_TRUE(keys_.bindAxis(Look, 1, QzGamePadDevice::RightStick));
  }

  // Users go before what they use: virtual keys, devices, input system and pad, then the globals,
  // with SDL last. googletest also runs this after a failed ASSERT in SetUp, so window_ can still
  // be null.
  void TearDown() override {
    keys_.reset();
    keyboard_.reset();
    gamePad_.reset();
    system_.reset();
    pad_.reset();
    vx::destroyInputGlobals();
    vx::backends().createInputBackend = nullptr;
    vx::EventHandlerManager::destroy();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // One frame: the message pump, the framework's input step, then the game's.
  void frame() {
    SDL_PumpEvents();
    // Pumping refreshes SDL's view of the pad; the queue is then emptied, so no events pile up
    // from frame to frame.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Each step reads what the one before produced: framework state, then engine devices, then
    // actions. In another order an action would lag behind its input by a frame.
    vx::updateInput();
    system_->update();
    keys_.update();
  }

  // A key as the window procedure reports it (framework key code).
  void key(int code, bool down) {
    auto owner = std::make_shared<int>(0);
    // The pointer shares ownership of the int and gives its address as a window. It is non-null
    // but has no Window behind it, so handlers may pass it on or compare it, not use it.
    std::shared_ptr<vx::Window> window(owner, reinterpret_cast<vx::Window*>(owner.get()));
    std::shared_ptr<vx::Event> event;
    if (down) {
      event = std::make_shared<vx::RawKeyDown>(code);
    } else {
      event = std::make_shared<vx::RawKeyUp>(code);
    }
    // The event is handed over at once, but the actions change only with the next frame().
    vx::EventHandlerManager::get()->dispatch(window, event);
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<VirtualDevice> pad_;
  std::unique_ptr<QzInputSystem> system_;
  std::shared_ptr<IOrrinInputDevice> keyboard_;
  std::shared_ptr<QzGamePadDevice> gamePad_;
  QzVirtualKey keys_;
};

TEST_F(EngineSdlInputTest, PadButtonsAndKeysDriveTheSameAction) {
  frame();
  EXPECT_FALSE(keys_.isDown(Decide));

  pad_->button(SDL_CONTROLLER_BUTTON_B, true);  // the pad's "CIRCLE"
  frame();
  EXPECT_TRUE(keys_.isPressed(Decide));
  // With the button still held, the next frame keeps the action down, while pressed was true for
  // the first frame only.
  frame();
  EXPECT_TRUE(keys_.isDown(Decide));
  EXPECT_FALSE(keys_.isPressed(Decide));
  pad_->button(SDL_CONTROLLER_BUTTON_B, false);
  frame();
  EXPECT_TRUE(keys_.isReleased(Decide));

  key(kFrameworkZ, true);
  frame();
  EXPECT_TRUE(keys_.isPressed(Decide));
  EXPECT_TRUE(keys_.isDoublePressed(Decide)) << "a quick second press, from the other device";
  key(kFrameworkZ, false);
  frame();
  EXPECT_TRUE(keys_.isRepeat(Decide)) << "a press let go after one frame is down for a second";
  frame();
  EXPECT_FALSE(keys_.isDown(Decide));
}

// Taps whose press and release both come before the next frame, as key
// automation sends them: the game's action is pressed once per tap and
// repeats once (a cursor moves), with a released frame between the taps.
TEST_F(EngineSdlInputTest, TapsBetweenTwoFramesPressTheActionOncePerTap) {
  frame();
  key(kFrameworkZ, true);
  key(kFrameworkZ, false);
  key(kFrameworkZ, true);
  key(kFrameworkZ, false);
  // Both taps arrive before the first frame, so the last known key state is up. The events must
  // therefore be replayed over time: the first tap takes frames 0 to 2 (pressed, repeat, up) and
  // the second frames 3 to 5.
  const bool pressed[] = {true, false, false, true, false, false};
  const bool repeat[] = {false, true, false, false, true, false};
  const bool down[] = {true, true, false, true, true, false};
  for (size_t i = 0; i < std::size(pressed); ++i) {
    frame();
    EXPECT_EQ(keys_.isPressed(Decide), pressed[i]) << "frame " << i;
    EXPECT_EQ(keys_.isRepeat(Decide), repeat[i]) << "frame " << i;
    EXPECT_EQ(keys_.isDown(Decide), down[i]) << "frame " << i;
  }
}

TEST_F(EngineSdlInputTest, TheLeftStickMovesLikeTheDirectionButtons) {
  pad_->axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // SDL's y grows downwards: full up
  frame();
  EXPECT_TRUE(keys_.isPressed(MoveUp));
  EXPECT_TRUE(gamePad_->isButtonDown(PadUp));
  EXPECT_FALSE(gamePad_->isButtonDown(PadLeftStickUp)) << "the game writes no left-stick buttons";
  // 20000 / 32768 is about 0.61, so the direction lets go although the stick is not centred.
  pad_->axis(SDL_CONTROLLER_AXIS_LEFTY, -20000);  // below the radius of 0.8
  frame();
  EXPECT_TRUE(keys_.isReleased(MoveUp));

  // The stick is centred first, so the press that follows can come only from the direction pad.
  pad_->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  pad_->button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  frame();
  EXPECT_TRUE(keys_.isPressed(MoveUp));
  pad_->button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  // Two frames with nothing held, so the Up arrow counts as a new press and not as a continued
  // one.
  frame();
  frame();
  key(vx::KeyUpArrow, true);
  frame();
  EXPECT_TRUE(keys_.isPressed(MoveUp)) << "the keyboard's Up arrow";
}

TEST_F(EngineSdlInputTest, TheRightStickGivesItsValueAndDirections) {
  pad_->axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  pad_->axis(SDL_CONTROLLER_AXIS_RIGHTY, 0);
  frame();
  EXPECT_GT(keys_.getAnalog(Look).x, 0.99f);
  EXPECT_FLOAT_EQ(keys_.getAnalog(Look).y, 0.0f);
  // The stick is pushed right, so the button two places after its up is the one for right.
  EXPECT_TRUE(gamePad_->isButtonDown(PadRightStickUp + 2));

  // The stick stays pushed over; disabling device 1, the pad, is what brings the value to zero.
  keys_.setDeviceDisabled(1, true);
  frame();
  EXPECT_FLOAT_EQ(keys_.getAnalog(Look).x, 0.0f);
}

TEST_F(EngineSdlInputTest, AltReturnNeverReachesTheGame) {
  // Return has to be bound to an action, or the checks below would pass whatever the input layer
  // did.
  ASSERT_TRUE(keys_.bind(Decide, {{0, kEngineReturn, false}}));
  // Alt gets a frame of its own, so it is already held when Return arrives.
  key(vx::KeyLAlt, true);
  frame();
  key(vx::KeyReturn, true);
  // Three frames are checked, so a press that comes through late is caught too.
  for (int i = 0; i < 3; ++i) {
    frame();
    EXPECT_FALSE(keys_.isDown(Decide)) << "frame " << i;
  }
  // Both keys are let go and a frame passes before Return is tried alone. This last part shows
  // that the binding works and that only the Alt combination was held back.
  key(vx::KeyReturn, false);
  key(vx::KeyLAlt, false);
  frame();
  key(vx::KeyReturn, true);
  frame();
  EXPECT_TRUE(keys_.isPressed(Decide)) << "Return alone reaches the game";
}

}  // namespace
