/*
 * Feeds hand-built SDL events to the translator and checks the window messages it returns. The
 * translator reads windows, sizes and the mouse position from FakeQueries and the time from a fake
 * clock, so tests can change either between calls. Most input produces a WM_INPUT raw record first
 * and the ordinary message after it. The translator remembers modifiers, held buttons, recent
 * presses, open move or resize bursts and announced placements, so the order of events within a
 * test matters. Messages that depend on time passing come from poll(), not from translate().
 */
#include "platform/sdl/eventtranslator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "platform/null/fakeclock.h"

namespace {

using vx::WindowMessage;

// SDL events built by hand need no display; the windows are stand-in addresses.
class FakeQueries : public vx::sdl::WindowQueries {
 public:
  // Looks up with find, so an unknown id gives null and does not leave an entry behind in the map.
  SDL_Window* windowFromId(uint32_t windowId) override {
    auto it = ids.find(windowId);
    return it != ids.end() ? it->second : nullptr;
  }
  SDL_Window* mainWindow() override { return main; }
  // Only the presence of the key counts, not the stored bool. A window leaves full screen when its
  // entry is erased, which is why a test clears the map instead of storing false.
  bool isFullscreen(SDL_Window* window) override { return fullscreen.count(window) != 0; }
  // Size in window coordinates. Together with drawableSize it gives the scale from SDL positions
  // to pixels, which is 1 with the default values.
  void windowSize(SDL_Window*, int& width, int& height) override {
    width = windowWidth;
    height = windowHeight;
  }
  void drawableSize(SDL_Window*, int& width, int& height) override {
    width = drawableWidth;
    height = drawableHeight;
  }
  void globalMousePosition(int& x, int& y) override {
    x = globalX;
    y = globalY;
  }

  std::map<uint32_t, SDL_Window*> ids;
  // Receives input that carries no window id, as well as quit and device events. Null stands for
  // having no main window.
  SDL_Window* main = nullptr;
  std::map<SDL_Window*, bool> fullscreen;
  int windowWidth = 1280, windowHeight = 720;
  int drawableWidth = 1280, drawableHeight = 720;
  int globalX = 0, globalY = 0;
};

// Sets up two windows, ids 1 and 2, with the first as the main window. Google Test builds a new
// fixture for each test, so translator state does not leak from one test to another.
class EventTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    queries_.ids[1] = window_;
    queries_.ids[2] = other_;
    queries_.main = window_;
  }

  // Starts with an empty vector, so the result holds only what this one event produced. State kept
  // inside the translator carries over to the next call.
  std::vector<WindowMessage> translate(const SDL_Event& event) {
    std::vector<WindowMessage> out;
    translator_.translate(event, out);
    return out;
  }
  // Collects messages that come due through the clock alone, such as the end of a move or resize
  // burst.
  std::vector<WindowMessage> poll() {
    std::vector<WindowMessage> out;
    translator_.poll(out);
    return out;
  }

  // The modifier mask is passed on exactly as given. A test has to state the modifiers SDL would
  // report with this event, including those of keys pressed earlier.
  static SDL_Event key(bool down, SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = KMOD_NONE,
                       uint8_t repeat = 0, uint32_t windowId = 1) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  }
  static SDL_Event windowEvent(uint8_t kind, int data1 = 0, int data2 = 0, uint32_t windowId = 1) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = kind;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
  }
  // The copy stops one byte short of the buffer's size, so longer text is cut. The input has to be
  // UTF-8, which is what SDL delivers in text events.
  static SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = 1;
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
  }
  // Reduces messages to their numbers, so one comparison checks count, kind and order together.
  static std::vector<uint32_t> ids(const std::vector<WindowMessage>& messages) {
    std::vector<uint32_t> out;
    for (const auto& m : messages) out.push_back(m.message);
    return out;
  }

  // Two array elements supply two distinct non-null addresses. They serve as window handles to
  // compare and must never be dereferenced or given to a real SDL call.
  int tokens_[2] = {};
  SDL_Window* window_ = reinterpret_cast<SDL_Window*>(&tokens_[0]);
  SDL_Window* other_ = reinterpret_cast<SDL_Window*>(&tokens_[1]);
  FakeQueries queries_;
  vx::null::FakeClock clock_;
  // Declared last, since members are constructed in declaration order and the translator is built
  // from the queries and the clock.
  vx::sdl::EventTranslator translator_{queries_, clock_};
};

// ---- Keys ----

TEST_F(EventTranslatorTest, ReturnGivesRawRecordKeyDownThenCarriageReturn) {
  // One press makes three messages: the raw record, the key message, and a character made by the
  // translator itself, because no text event is involved for Return.
  const auto out = translate(key(true, SDL_SCANCODE_RETURN, SDLK_RETURN));
  ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_KEYDOWN, vx::WM_CHAR}));

  // Asserted first because the lines below reach through the optional, which is only valid when it
  // holds a record.
  ASSERT_TRUE(out[0].rawInput.has_value());
  EXPECT_EQ(out[0].rawInput->type, vx::RIM_TYPEKEYBOARD);
  EXPECT_EQ(out[0].rawInput->keyboard.vKey, vx::VK_RETURN);
  EXPECT_EQ(out[0].rawInput->keyboard.makeCode, 0x1C);
  EXPECT_EQ(out[0].rawInput->keyboard.flags, vx::RI_KEY_MAKE);
  EXPECT_EQ(out[0].rawInput->keyboard.message, vx::WM_KEYDOWN);

  EXPECT_EQ(out[1].wParam, vx::VK_RETURN);
  EXPECT_EQ(out[1].lParam & vx::KF_ALTDOWN_BIT, 0);
  // Bits 16 to 23 of lParam hold the scan code, so shifting by 16 and masking a byte must give the
  // same 0x1C as the raw record's makeCode.
  EXPECT_EQ((out[1].lParam >> 16) & 0xFF, 0x1C);
  EXPECT_EQ(out[2].wParam, 13u);
  for (const auto& m : out) EXPECT_EQ(m.window, window_);
}

TEST_F(EventTranslatorTest, KeypadEnterIsReturnWithTheE0Prefix) {
  const auto out = translate(key(true, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER));
  ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_KEYDOWN, vx::WM_CHAR}));
  // Both Enter keys share a virtual key and a character. Only this flag in the raw record and bit
  // 24 in lParam tell them apart.
  EXPECT_EQ(out[0].rawInput->keyboard.flags, vx::RI_KEY_E0);
  EXPECT_EQ(out[1].wParam, vx::VK_RETURN);
  EXPECT_NE(out[1].lParam & (int64_t{1} << 24), 0);  // extended key
  EXPECT_EQ(out[2].wParam, 13u);
}

TEST_F(EventTranslatorTest, AltMakesSystemKeysWithTheAltBitAndNoCharacters) {
  // Return without Alt also yields WM_CHAR; with Alt held that character must be left out and the
  // key message becomes its SYS form, in the raw record too.
  const auto down = translate(key(true, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
  ASSERT_EQ(ids(down), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_SYSKEYDOWN}));
  EXPECT_EQ(down[0].rawInput->keyboard.message, vx::WM_SYSKEYDOWN);
  EXPECT_NE(down[1].lParam & vx::KF_ALTDOWN_BIT, 0);

  // The mask still contains Alt, because Return is let go while Alt stays down.
  const auto up = translate(key(false, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
  ASSERT_EQ(ids(up), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_SYSKEYUP}));
  EXPECT_EQ(up[0].rawInput->keyboard.flags, vx::RI_KEY_BREAK);
  EXPECT_NE(up[1].lParam & vx::KF_ALTDOWN_BIT, 0);
  // The one is widened to int64_t before the shift, since bit 31 is the sign bit of a 32-bit int.
  EXPECT_NE(up[1].lParam & (int64_t{1} << 31), 0);  // transition: released
}

TEST_F(EventTranslatorTest, AltItselfIsASystemKeyDownAndUp) {
  // SDL reports a key's own modifier as set on its press and clear on its release.
  const auto down = translate(key(true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT));
  ASSERT_EQ(ids(down), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_SYSKEYDOWN}));
  EXPECT_EQ(down[1].wParam, vx::VK_MENU);
  // The mask is already empty here, yet the release still has to be a system key. The key itself
  // decides that, not the modifiers, while the Alt bit follows the modifiers and is clear.
  const auto up = translate(key(false, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_NONE));
  ASSERT_EQ(ids(up), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_SYSKEYUP}));
  EXPECT_EQ(up[1].lParam & vx::KF_ALTDOWN_BIT, 0);  // Alt is no longer held
}

TEST_F(EventTranslatorTest, F10IsASystemKeyWithoutTheAltBit) {
  // F10 takes the system form with no modifier held, so WM_SYSKEYDOWN alone does not prove that
  // Alt is down; the Alt bit has to be tested for that.
  const auto down = translate(key(true, SDL_SCANCODE_F10, SDLK_F10));
  ASSERT_EQ(ids(down), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_SYSKEYDOWN}));
  EXPECT_EQ(down[1].wParam, vx::VK_F10);
  EXPECT_EQ(down[1].lParam & vx::KF_ALTDOWN_BIT, 0);
  EXPECT_EQ(ids(translate(key(false, SDL_SCANCODE_F10, SDLK_F10))),
            (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_SYSKEYUP}));
}

TEST_F(EventTranslatorTest, SyntheticCharactersForControlKeys) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    uint16_t mod;
    char16_t character;  // 0: none
  };
  // Ctrl with a letter gives the letter's place in the alphabet: A is 1, C is 3, Z is 26, and
  // Shift makes no difference. The keycode is used and not the position, so the Q position with
  // keycode a gives 1.
  const Case cases[] = {
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, 8},
      {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, 9},
      {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, 9},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 27},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, 1},
      {SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, 26},
      {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_LSHIFT, 3},
      {SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL, 1},  // the layout's letter counts
      {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 0},   // printable text comes as text input
      {SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, 0},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, 0},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL | KMOD_LALT, 0},  // Alt: system key, no character
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_RALT, 0},
  };
  for (const Case& c : cases) {
    const auto out = translate(key(true, c.scancode, c.sym, c.mod));
    if (c.character == 0) {
      // Two messages are the raw record and the key message; a third would be a character.
      EXPECT_EQ(out.size(), 2u) << SDL_GetScancodeName(c.scancode);
    } else {
      ASSERT_EQ(out.size(), 3u) << SDL_GetScancodeName(c.scancode);
      EXPECT_EQ(out[1].message, vx::WM_KEYDOWN);
      EXPECT_EQ(out[2].message, vx::WM_CHAR);
      EXPECT_EQ(out[2].wParam, c.character) << SDL_GetScancodeName(c.scancode);
    }
    // Releases never make characters.
    EXPECT_EQ(translate(key(false, c.scancode, c.sym, c.mod)).size(), 2u);
  }
}

TEST_F(EventTranslatorTest, AutoRepeatRepeatsKeyAndCharacterWithThePreviousStateBit) {
  // No press came before this repeat, so the translator has nothing to measure it against and
  // leaves it a repeat. Bit 30 says the key was already down.
  const auto out = translate(key(true, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, 1));
  ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_KEYDOWN, vx::WM_CHAR}));
  EXPECT_NE(out[1].lParam & (int64_t{1} << 30), 0);
}

// Under X, SDL gives a release and a press of one key that come together as
// a repeat of the first press: a repeat sooner after the press than any
// autorepeat is that release and a new press; a later one, and one of a key
// not pressed through here, stay repeats.
TEST_F(EventTranslatorTest, ARepeatRightAfterThePressIsATapThatSdlMerged) {
  // Stamps an event with a time in milliseconds, the unit SDL uses. The tap check goes by these
  // stamps, as the fake clock is not advanced in this test.
  const auto at = [](SDL_Event e, uint32_t ticks) {
    e.key.timestamp = ticks;
    return e;
  };
  constexpr int64_t kPreviousState = int64_t{1} << 30;
  // The result is unused, but the press must go through the translator so that its time is
  // remembered.
  translate(at(key(true, SDL_SCANCODE_DOWN, SDLK_DOWN), 1000));
  auto out = translate(at(key(true, SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, 1), 1001));
  // The repeat comes 1 ms after the press, so it becomes a release and a new press, each with its
  // own raw record. The release must come first, or a receiver would see two presses in a row.
  ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_KEYUP, vx::WM_INPUT, vx::WM_KEYDOWN}));
  EXPECT_NE(out[0].rawInput->keyboard.flags & vx::RI_KEY_BREAK, 0);
  EXPECT_EQ(out[2].rawInput->keyboard.flags & vx::RI_KEY_BREAK, 0);
  EXPECT_EQ(out[3].lParam & kPreviousState, 0) << "a new press";

  // Comes 599 ms after the new press, long enough for a real autorepeat, so bit 30 is set again.
  out = translate(at(key(true, SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, 1), 1600));
  ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_KEYDOWN})) << "the key held: an autorepeat";
  EXPECT_NE(out[1].lParam & kPreviousState, 0);
  // Only 1 ms after the previous event, but that one was for another key. Press times must be kept
  // per key, or this would be split as well.
  out = translate(at(key(true, SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 1), 1601));
  ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_KEYDOWN})) << "never pressed through here";
}

TEST_F(EventTranslatorTest, VirtualKeysFollowTheLayoutForCharactersAndThePositionOtherwise) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    uint16_t virtualKey;
    uint16_t makeCode;
    uint16_t rawFlags;
  };
  // Letters take their virtual key from the keycode and their make code from the position: the Q
  // position with keycode a gives 'A' and 0x10. Where the keycode has no entry, as with '&' on the
  // 1 key, the position supplies both. Keys that share a virtual key, such as the two Ctrl keys,
  // differ in the E0 flag; the two Shift keys differ in make code.
  const Case cases[] = {
      {SDL_SCANCODE_A, SDLK_a, 'A', 0x1E, 0},
      {SDL_SCANCODE_Q, SDLK_a, 'A', 0x10, 0},                   // a layout with A where Q is
      {SDL_SCANCODE_1, '&', '1', 0x02, 0},                      // a layout with symbols on the digit row
      {SDL_SCANCODE_0, SDLK_0, '0', 0x0B, 0},
      {SDL_SCANCODE_SEMICOLON, 0xF6, vx::VK_OEM_1, 0x27, 0},    // a letter the table lacks: by position
      {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, vx::VK_OEM_4, 0x1A, 0},
      {SDL_SCANCODE_MINUS, SDLK_MINUS, vx::VK_OEM_MINUS, 0x0C, 0},
      {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, vx::VK_OEM_7, 0x28, 0},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, vx::VK_LEFT, 0x4B, vx::RI_KEY_E0},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, vx::VK_DELETE, 0x53, vx::RI_KEY_E0},
      {SDL_SCANCODE_KP_7, SDLK_KP_7, vx::VK_NUMPAD0 + 7, 0x47, 0},
      {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, vx::VK_DIVIDE, 0x35, vx::RI_KEY_E0},
      {SDL_SCANCODE_F1, SDLK_F1, vx::VK_F1, 0x3B, 0},
      {SDL_SCANCODE_F12, SDLK_F12, vx::VK_F12, 0x58, 0},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, vx::VK_SHIFT, 0x2A, 0},
      {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, vx::VK_SHIFT, 0x36, 0},
      {SDL_SCANCODE_LCTRL, SDLK_LCTRL, vx::VK_CONTROL, 0x1D, 0},
      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, vx::VK_CONTROL, 0x1D, vx::RI_KEY_E0},
      {SDL_SCANCODE_RALT, SDLK_RALT, vx::VK_MENU, 0x38, vx::RI_KEY_E0},
      {SDL_SCANCODE_LGUI, SDLK_LGUI, vx::VK_LWIN, 0x5B, vx::RI_KEY_E0},
      {SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY, 0, 0, 0},  // no virtual key: still reported
  };
  for (const Case& c : cases) {
    SDL_Keysym keysym{};
    keysym.scancode = c.scancode;
    keysym.sym = c.sym;
    // Called directly with a keysym, since the identity depends on the key alone and not on
    // anything the translator remembers.
    const vx::sdl::KeyIdentity identity = vx::sdl::identifyKey(keysym);
    EXPECT_EQ(identity.virtualKey, c.virtualKey) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(identity.makeCode, c.makeCode) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(identity.rawFlags, c.rawFlags) << SDL_GetScancodeName(c.scancode);
  }
  // A key without a virtual key still yields the raw record and the key message, so a receiver
  // must be ready for a virtual key of 0.
  EXPECT_EQ(translate(key(true, SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY)).size(), 2u);
}

TEST_F(EventTranslatorTest, KeyStateFollowsTheTranslatedModifiers) {
  EXPECT_FALSE(translator_.isKeyDown(vx::VK_CONTROL));
  translate(key(true, SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_NONE));  // the key's own bit is added
  // The mask given was empty, so this state comes from the pressed key itself. VK_CONTROL answers
  // for either side, while the left and right codes keep the sides apart.
  EXPECT_TRUE(translator_.isKeyDown(vx::VK_CONTROL));
  EXPECT_TRUE(translator_.isKeyDown(vx::VK_RCONTROL));
  EXPECT_FALSE(translator_.isKeyDown(vx::VK_LCONTROL));
  // The right Ctrl bit has to be in this mask too, because the state follows the modifiers of the
  // latest key event.
  translate(key(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_RCTRL | KMOD_LSHIFT));
  EXPECT_TRUE(translator_.isKeyDown(vx::VK_SHIFT));
  EXPECT_FALSE(translator_.isKeyDown('A'));

  // A release SDL makes while resetting the keyboard carries no keycode and stale modifiers.
  translate(key(false, SDL_SCANCODE_LSHIFT, SDLK_UNKNOWN, KMOD_RCTRL | KMOD_LSHIFT));
  // The mask still names Shift, so the translator has to take the released key's own bit out. The
  // key is recognised by its scancode, as the keycode is unknown, and Ctrl stays as it was.
  EXPECT_FALSE(translator_.isKeyDown(vx::VK_SHIFT));
  EXPECT_TRUE(translator_.isKeyDown(vx::VK_CONTROL));

  // Keys let go while another window has the focus may send no release here, so losing the focus
  // clears the modifiers; otherwise Ctrl would seem stuck.
  translate(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(translator_.isKeyDown(vx::VK_CONTROL));
  EXPECT_EQ(translator_.getModifiers(), 0);
}

// ---- Text ----

TEST_F(EventTranslatorTest, TextInputGivesOneCharPerCodeUnit) {
  // The bytes C3 A9 decode to U+00E9, one code unit. F0 9F 98 80 is U+1F600, which needs a
  // surrogate pair: subtracting 0x10000 leaves 0xF600, whose upper ten bits give 0xD83D and lower
  // ten bits 0xDE00. Three characters therefore make four messages.
  const auto out = translate(text("a\xC3\xA9\xF0\x9F\x98\x80"));  // a, e acute, a character outside the BMP
  ASSERT_EQ(ids(out), (std::vector<uint32_t>(4, vx::WM_CHAR)));
  EXPECT_EQ(out[0].wParam, u'a');
  EXPECT_EQ(out[1].wParam, 0xE9u);
  EXPECT_EQ(out[2].wParam, 0xD83Du);
  EXPECT_EQ(out[3].wParam, 0xDE00u);
  for (const auto& m : out) EXPECT_EQ(m.window, window_);
}

TEST_F(EventTranslatorTest, TextInputIsDroppedWhileAltIsHeld) {
  // A text event has no modifier field, so the translator must rely on the Alt state left by
  // earlier key events. Releasing Alt lets the same text through again.
  translate(key(true, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT));
  EXPECT_TRUE(translate(text("x")).empty());
  translate(key(false, SDL_SCANCODE_LALT, SDLK_LALT, KMOD_NONE));
  EXPECT_EQ(translate(text("x")).size(), 1u);
}

// ---- Mouse ----

TEST_F(EventTranslatorTest, MotionGivesRawRecordThenMouseMove) {
  // Motion events do not carry keyboard modifiers. This press makes Shift known to the translator,
  // so that MK_SHIFT can appear in the mouse message.
  translate(key(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT));
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = 1;
  // Held buttons do come with the motion event, as a mask, and no earlier button press is needed
  // for MK_LBUTTON.
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = 100;
  e.motion.y = -4;
  e.motion.xrel = 7;
  e.motion.yrel = -2;
  const auto out = translate(e);
  ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_MOUSEMOVE}));
  EXPECT_EQ(out[0].rawInput->type, vx::RIM_TYPEMOUSE);
  EXPECT_EQ(out[0].rawInput->mouse.flags, vx::MOUSE_MOVE_RELATIVE);
  // The raw record carries the relative motion and the mouse message the position, so swapped
  // fields would show up as 7, -2 against 100, -4.
  EXPECT_EQ(out[0].rawInput->mouse.lastX, 7);
  EXPECT_EQ(out[0].rawInput->mouse.lastY, -2);
  EXPECT_EQ(out[0].rawInput->mouse.buttonFlags, 0);
  EXPECT_EQ(out[1].wParam, vx::MK_SHIFT | vx::MK_LBUTTON);
  // The y value is negative on purpose, since it has to keep its sign when both coordinates are
  // packed into lParam.
  EXPECT_EQ(out[1].lParam, vx::makePointParam(100, -4));
}

TEST_F(EventTranslatorTest, PositionsAreScaledToPixels) {
  // The drawable stays at 1280 by 720, so one window unit is two pixels: 320 becomes 640 and 100
  // becomes 200.
  queries_.windowWidth = 640;
  queries_.windowHeight = 360;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = 1;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 320;
  e.button.y = 100;
  const auto out = translate(e);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].lParam, vx::makePointParam(640, 200));
}

TEST_F(EventTranslatorTest, ButtonsGiveRawFlagsAndTheirMessagesExceptTheExtraButtons) {
  struct Case {
    uint8_t button;
    bool down;
    uint16_t rawFlag;
    uint32_t message;  // 0: raw only
    uint64_t keyFlags;
  };
  // The order matters, because one translator sees all the cases and remembers held buttons. Right
  // goes down while left is held, so both flags are set; left then goes up and only the right flag
  // remains. A press includes its own flag and a release does not.
  const Case cases[] = {
      {SDL_BUTTON_LEFT, true, vx::RI_MOUSE_LEFT_BUTTON_DOWN, vx::WM_LBUTTONDOWN, vx::MK_LBUTTON},
      {SDL_BUTTON_RIGHT, true, vx::RI_MOUSE_RIGHT_BUTTON_DOWN, vx::WM_RBUTTONDOWN, vx::MK_LBUTTON | vx::MK_RBUTTON},
      {SDL_BUTTON_LEFT, false, vx::RI_MOUSE_LEFT_BUTTON_UP, vx::WM_LBUTTONUP, vx::MK_RBUTTON},
      {SDL_BUTTON_RIGHT, false, vx::RI_MOUSE_RIGHT_BUTTON_UP, vx::WM_RBUTTONUP, 0},
      {SDL_BUTTON_MIDDLE, true, vx::RI_MOUSE_MIDDLE_BUTTON_DOWN, vx::WM_MBUTTONDOWN, vx::MK_MBUTTON},
      {SDL_BUTTON_MIDDLE, false, vx::RI_MOUSE_MIDDLE_BUTTON_UP, vx::WM_MBUTTONUP, 0},
      {SDL_BUTTON_X1, true, vx::RI_MOUSE_BUTTON_4_DOWN, 0, 0},
      {SDL_BUTTON_X1, false, vx::RI_MOUSE_BUTTON_4_UP, 0, 0},
      {SDL_BUTTON_X2, true, vx::RI_MOUSE_BUTTON_5_DOWN, 0, 0},
      {SDL_BUTTON_X2, false, vx::RI_MOUSE_BUTTON_5_UP, 0, 0},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = c.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = 1;
    e.button.button = c.button;
    e.button.clicks = 2;  // double clicks are plain presses
    e.button.x = 5;
    e.button.y = 6;
    const auto out = translate(e);
    // Ends the test here if nothing came out, since out[0] is read next.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0].message, vx::WM_INPUT);
    EXPECT_EQ(out[0].rawInput->mouse.buttonFlags, c.rawFlag);
    if (c.message == 0) {
      EXPECT_EQ(out.size(), 1u);
    } else {
      ASSERT_EQ(out.size(), 2u);
      EXPECT_EQ(out[1].message, c.message);
      EXPECT_EQ(out[1].wParam, c.keyFlags);
      EXPECT_EQ(out[1].lParam, vx::makePointParam(5, 6));
    }
  }
}

TEST_F(EventTranslatorTest, WheelInNotchUnitsAtTheScreenPosition) {
  queries_.globalX = 1900;
  queries_.globalY = 30;
  struct Case {
    float preciseY;
    int32_t y;
    uint32_t direction;
    int16_t delta;  // 0: nothing
  };
  // The delta is the precise count times 120, so half a notch gives 60. When the precise count is
  // 0 the whole count is used, so 3 gives 360. A flipped direction changes the sign, and 400
  // notches would be 48000, which is clamped to 32767.
  const Case cases[] = {
      {1.0f, 1, SDL_MOUSEWHEEL_NORMAL, 120},
      {-2.0f, -2, SDL_MOUSEWHEEL_NORMAL, -240},
      {0.5f, 0, SDL_MOUSEWHEEL_NORMAL, 60},
      {1.0f, 1, SDL_MOUSEWHEEL_FLIPPED, -120},
      {0.0f, 3, SDL_MOUSEWHEEL_NORMAL, 360},  // an event with the whole-notch count only
      {0.0f, 0, SDL_MOUSEWHEEL_NORMAL, 0},    // horizontal only
      {400.0f, 400, SDL_MOUSEWHEEL_NORMAL, 32767},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = 1;
    // A horizontal step is present in every case, yet it never affects the delta and yields no
    // message by itself.
    e.wheel.x = 1;
    e.wheel.y = c.y;
    e.wheel.preciseY = c.preciseY;
    e.wheel.direction = c.direction;
    const auto out = translate(e);
    if (c.delta == 0) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_INPUT, vx::WM_MOUSEWHEEL})) << c.preciseY;
    EXPECT_EQ(out[0].rawInput->mouse.buttonFlags, vx::RI_MOUSE_WHEEL);
    // Read back as a signed 16-bit number, so that turns the other way, such as -240, compare as
    // negative values.
    EXPECT_EQ(static_cast<int16_t>(out[0].rawInput->mouse.buttonData), c.delta);
    EXPECT_EQ(vx::signedHighWord(out[1].wParam), c.delta);
    // The position comes from the queries' global mouse position, as the event is given none of
    // its own.
    EXPECT_EQ(out[1].lParam, vx::makePointParam(1900, 30));
  }
}

TEST_F(EventTranslatorTest, InputWithoutAWindowGoesToTheMainWindow) {
  // Window id 0 names no window, so the event falls back to the main one. Id 2 below is known and
  // must not be redirected.
  const auto out = translate(key(true, SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 0, 0));
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].window, window_);
  const auto second = translate(key(true, SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 0, 2));
  EXPECT_EQ(second[0].window, other_);
}

// ---- Window events ----

TEST_F(EventTranslatorTest, UserMovesAndResizesAreBracketedUntilQuiet) {
  // Makes the drawable twice the 500 by 250 of the size event below, so the test can tell which of
  // the two sizes reaches WM_SIZE.
  queries_.drawableWidth = 1000;
  queries_.drawableHeight = 500;
  auto out = translate(windowEvent(SDL_WINDOWEVENT_MOVED, 30, -20));
  ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_ENTERSIZEMOVE, vx::WM_MOVE}));
  EXPECT_EQ(out[1].lParam, vx::makePointParam(30, -20));

  // 200 ms pass, which is still within the burst, so the resize gets no second WM_ENTERSIZEMOVE.
  clock_.advance(200'000'000);
  out = translate(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 250));
  ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_SIZE}));
  EXPECT_EQ(out[0].wParam, vx::SIZE_RESTORED);
  EXPECT_EQ(out[0].lParam, vx::makePointParam(1000, 500));  // the drawable size

  // The quiet time counts from the latest event. At 249 ms after the resize, already 449 ms after
  // the move, nothing is due; one more millisecond ends the burst.
  clock_.advance(249'000'000);
  EXPECT_TRUE(poll().empty());
  clock_.advance(1'000'000);
  out = poll();
  ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_EXITSIZEMOVE}));
  EXPECT_EQ(out[0].window, window_);
  // The burst ends once, and a further poll must not repeat the exit message.
  EXPECT_TRUE(poll().empty());

  // The next move starts a new burst.
  EXPECT_EQ(ids(translate(windowEvent(SDL_WINDOWEVENT_MOVED, 31, -20))),
            (std::vector<uint32_t>{vx::WM_ENTERSIZEMOVE, vx::WM_MOVE}));
}

TEST_F(EventTranslatorTest, FullScreenWindowsGetNoBrackets) {
  queries_.fullscreen[window_] = true;
  EXPECT_EQ(ids(translate(windowEvent(SDL_WINDOWEVENT_MOVED, 0, 0))), (std::vector<uint32_t>{vx::WM_MOVE}));
  EXPECT_EQ(ids(translate(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080))),
            (std::vector<uint32_t>{vx::WM_SIZE}));
  // A full second is well beyond the quiet time, so an exit message would appear here if a burst
  // had been opened unannounced.
  clock_.advance(1'000'000'000);
  EXPECT_TRUE(poll().empty());
}

TEST_F(EventTranslatorTest, ABurstEndsSilentlyWhenTheWindowWentFullScreen) {
  // The window is not yet full screen here, so this move opens a burst that the later poll has to
  // close.
  translate(windowEvent(SDL_WINDOWEVENT_MOVED, 30, 40));
  queries_.fullscreen[window_] = true;  // Alt+Return right after a drag
  clock_.advance(vx::sdl::EventTranslator::SizeMoveQuietNanoseconds);
  EXPECT_TRUE(poll().empty());
  // Leaving full screen shows whether the burst was really ended or just held back. The empty poll
  // below means it was ended.
  queries_.fullscreen.clear();
  clock_.advance(1'000'000'000);
  EXPECT_TRUE(poll().empty());  // the burst is over
}

TEST_F(EventTranslatorTest, OwnPlacementEchoesAreDropped) {
  // Announces the geometry the program is about to set. It has to come before SDL's events for it,
  // since those are compared with the announced values as they arrive.
  translator_.expectPlacement(window_, 100, 50, 800, 600);
  EXPECT_TRUE(translate(windowEvent(SDL_WINDOWEVENT_MOVED, 100, 50)).empty());
  EXPECT_TRUE(translate(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600)).empty());
  clock_.advance(1'000'000'000);
  EXPECT_TRUE(poll().empty());  // no bracket came from the placement

  // Each echo is dropped once; the same geometry later is the user's.
  EXPECT_EQ(ids(translate(windowEvent(SDL_WINDOWEVENT_MOVED, 100, 50))),
            (std::vector<uint32_t>{vx::WM_ENTERSIZEMOVE, vx::WM_MOVE}));
}

TEST_F(EventTranslatorTest, OnlyTheAnnouncedGeometryOfThatWindowIsAnEcho) {
  translator_.expectPlacement(window_, 100, 50, 800, 600);
  // Neither of these two events may use up the announcement: the right position on the wrong
  // window, and a position one unit off. The exact match that follows is still dropped.
  EXPECT_EQ(translate(windowEvent(SDL_WINDOWEVENT_MOVED, 100, 50, 2)).size(), 2u);  // another window
  EXPECT_EQ(translate(windowEvent(SDL_WINDOWEVENT_MOVED, 101, 50)).size(), 2u);     // another position
  EXPECT_TRUE(translate(windowEvent(SDL_WINDOWEVENT_MOVED, 100, 50)).empty());

  // An echo that never came is forgotten after a while.
  translator_.expectPlacement(window_, 7, 7, 640, 480);
  // One nanosecond past the timeout. The size matches the announcement, but it now counts as the
  // user's own resize and is delivered.
  clock_.advance(vx::sdl::EventTranslator::EchoTimeoutNanoseconds + 1);
  EXPECT_FALSE(translate(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480)).empty());
}

TEST_F(EventTranslatorTest, ForgottenWindowsGetNoLateMessages) {
  translate(windowEvent(SDL_WINDOWEVENT_MOVED, 1, 1));
  // Discards the burst opened by the move. Otherwise the poll a second later would send
  // WM_EXITSIZEMOVE to a window that may no longer exist.
  translator_.forgetWindow(window_);
  clock_.advance(1'000'000'000);
  EXPECT_TRUE(poll().empty());
}

TEST_F(EventTranslatorTest, OtherWindowEvents) {
  struct Case {
    uint8_t kind;
    std::vector<uint32_t> messages;
    uint64_t wParam;  // of the last message
  };
  // The clock stands still throughout, so the burst opened by MAXIMIZED is still open when
  // RESTORED arrives, and only WM_SIZE is due then. Reordering the cases or advancing the clock
  // between them could change the expected messages.
  const std::vector<Case> cases = {
      {SDL_WINDOWEVENT_MINIMIZED, {vx::WM_SIZE}, vx::SIZE_MINIMIZED},
      {SDL_WINDOWEVENT_MAXIMIZED, {vx::WM_ENTERSIZEMOVE, vx::WM_SIZE}, vx::SIZE_RESTORED},
      {SDL_WINDOWEVENT_RESTORED, {vx::WM_SIZE}, vx::SIZE_RESTORED},
      {SDL_WINDOWEVENT_RESIZED, {}, 0},  // SIZE_CHANGED follows it
      {SDL_WINDOWEVENT_FOCUS_GAINED, {vx::WM_ACTIVATE}, vx::WA_ACTIVE},
      {SDL_WINDOWEVENT_FOCUS_LOST, {vx::WM_ACTIVATE}, vx::WA_INACTIVE},
      {SDL_WINDOWEVENT_CLOSE, {vx::WM_CLOSE}, 0},
      {SDL_WINDOWEVENT_SHOWN, {}, 0},
      {SDL_WINDOWEVENT_EXPOSED, {}, 0},
      {SDL_WINDOWEVENT_ENTER, {}, 0},
  };
  for (const Case& c : cases) {
    const auto out = translate(windowEvent(c.kind, 10, 10));
    EXPECT_EQ(ids(out), c.messages) << int(c.kind);
    if (!out.empty()) {
      EXPECT_EQ(out.back().wParam, c.wParam) << int(c.kind);
      EXPECT_EQ(out.back().window, window_);
    }
  }
  // Unlike input with id 0, a window event with an unknown id is not redirected to the main
  // window. Closing the wrong window would be the result if it were.
  EXPECT_TRUE(translate(windowEvent(SDL_WINDOWEVENT_CLOSE, 0, 0, 99)).empty());  // unknown window
}

TEST_F(EventTranslatorTest, QuitAndDeviceChangesGoToTheMainWindow) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  auto out = translate(quit);
  ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_CLOSE}));
  EXPECT_EQ(out[0].window, window_);

  // A joystick arriving and one leaving give the same message, so the receiver learns that the
  // devices changed but not how.
  for (uint32_t type : {SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED}) {
    SDL_Event e{};
    e.type = type;
    out = translate(e);
    ASSERT_EQ(ids(out), (std::vector<uint32_t>{vx::WM_DEVICECHANGE}));
    EXPECT_EQ(out[0].wParam, vx::DBT_DEVNODES_CHANGED);
    EXPECT_EQ(out[0].window, window_);
  }
  SDL_Event controller{};
  controller.type = SDL_CONTROLLERDEVICEADDED;  // its joystick event already reported the change
  EXPECT_TRUE(translate(controller).empty());

  // With no main window there is nobody to address, so the quit event yields nothing instead of a
  // message with a null window.
  queries_.main = nullptr;
  EXPECT_TRUE(translate(quit).empty());
}

}  // namespace
