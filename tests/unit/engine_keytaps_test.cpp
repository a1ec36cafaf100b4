// Short presses through the whole keyboard path the game reads: raw key
// events, the event-fed keyboard's frames, the engine keyboard and the
// virtual keys. However short a press is, and however the frames fall
// across it, the game's key tests see it as one press: pressed once, and
// repeating once (the frame a cursor moves on), then released.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/keyboarddevice.h"
#include "engine/input/keynames.h"
#include "engine/input/virtualkey.h"
#include "support/engine_input_fixture.h"

namespace {

using namespace Orrin::InputSystem;
using orrin::test::EngineInputTest;

constexpr int kAction = 25;  // the menus' and the story choice's cursor down

int engineCodeOf(int frameworkCode) {
  for (int code = 0; code < 256; ++code) {
    if (lookupKeyCode(code) == frameworkCode) return code;
  }
  return -1;
}

class EngineKeyTapsTest : public EngineInputTest {
 protected:
  void SetUp() override {
    EngineInputTest::SetUp();
    ASSERT_TRUE(keys_.addDevice(asKeySource(system_->acquire(int(DeviceKind::Keyboard)))));
    const int down = engineCodeOf(vx::KeyDownArrow);
    ASSERT_GE(down, 0);
    ASSERT_TRUE(keys_.bind(kAction, Chord{KeyBinding{0, down, false}}));
  }

  // One frame of the game: the input system, then the virtual keys.
  void gameFrame() {
    frame();
    keys_.update();
  }

  QzVirtualKey keys_;
};

TEST_F(EngineKeyTapsTest, EveryPressIsPressedAndRepeatsOnceHoweverShort) {
  struct Case {
    const char* name;
    // The key events that come before each update: 'd' down, 'u' up.
    std::vector<std::string> events;
    // What each test answers in each update, '1' for true.
    std::string pressed, held, repeat, released;
  };
  const Case cases[] = {
      {"a tap within one frame", {"du", "", "", ""}, "1000", "1100", "0100", "0010"},
      {"a tap across one frame's end", {"d", "u", "", ""}, "1000", "1100", "0100", "0010"},
      {"a press of two frames", {"d", "", "u", ""}, "1000", "1100", "0100", "0010"},
      {"a hold of four frames", {"d", "", "", "", "u", ""}, "100000", "111100", "010000", "000010"},
      {"two taps within one frame", {"dudu", "", "", "", "", ""}, "100100", "110110", "010010", "001001"},
      {"a tap across a frame's end, the next one straight after",
       {"d", "ud", "u", "", "", "", ""},
       "1001000",
       "1101100",
       "0100100",
       "0010010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pressed, held, repeat, released;
    for (const std::string& events : c.events) {
      for (char e : events) key(vx::KeyDownArrow, e == 'd');
      gameFrame();
      pressed += keys_.isPressed(kAction) ? '1' : '0';
      held += keys_.isDown(kAction) ? '1' : '0';
      repeat += keys_.isRepeat(kAction) ? '1' : '0';
      released += keys_.isReleased(kAction) ? '1' : '0';
    }
    EXPECT_EQ(pressed, c.pressed) << "pressed";
    EXPECT_EQ(held, c.held) << "held";
    EXPECT_EQ(repeat, c.repeat) << "repeating";
    EXPECT_EQ(released, c.released) << "released";
    // Up and quiet again for the next case.
    for (int i = 0; i < 3; ++i) gameFrame();
    ASSERT_FALSE(keys_.isDown(kAction));
  }
}

}  // namespace
