// Keys pushed through SDL's own queue reach the handlers as the framework's
// events, with the synthetic characters SDL's text input never carries.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/null/recordinginputmethod.h"
#include "platform/sdl/eventtranslator.h"
#include "platform/sdl/sdlclipboard.h"
#include "vx/platform/clipboard.h"
#include "vx/platform/textinput.h"
#include "vx/platform/windowprocedure.h"
#include "vx/platform/clock.h"
#include "vx/system/eventhandler.h"
#include "vx/system/eventhandlermanager.h"

namespace {

// Gives a non-null window pointer without constructing a window: the aliasing constructor shares
// ownership of a heap int and points at its address. It serves for identity and passing on;
// reading it as a real window would be invalid.
std::shared_ptr<vx::Window> makeWindow() {
  auto owner = std::make_shared<int>(0);
  return std::shared_ptr<vx::Window>(owner, reinterpret_cast<vx::Window*>(owner.get()));
}

// The one SDL window of the test stands for the main window of the list.
class Host : public vx::WindowHost {
 public:
  explicit Host(SDL_Window* native) : native_(native) {}
  // Handles are matched by address, and each match returns the same shared pointer, so window
  // identity stays stable between messages. A foreign handle gives null.
  std::shared_ptr<vx::Window> findWindow(vx::NativeWindowHandle handle) override {
    return handle == native_ ? window_ : nullptr;
  }
  void clearWindows() override {}
  void destroyWindow(vx::NativeWindowHandle, const std::shared_ptr<vx::Window>&) override {}
  void postQuit(int) override {}

 private:
  SDL_Window* native_;
  std::shared_ptr<vx::Window> window_ = makeWindow();
};

class Recorder : public vx::EventHandler {
 public:
  Recorder() : EventHandler(1) {}
  // Keeps key-downs and characters and drops other types, so the tests can assert exact event
  // counts without allowing for focus or key-up events.
  bool onEvent(std::shared_ptr<vx::Window>, std::shared_ptr<vx::Event> event) override {
    if (event->type == vx::EventType::KeyDown || event->type == vx::EventType::Char) events.push_back(event);
    return false;
  }
  std::vector<std::shared_ptr<vx::Event>> events;
};

// A test key travels from pushKey into SDL's queue, then drain polls it, the translator turns it
// into window messages, and the window procedure passes those on to the recorder and the editor.
// Nothing arrives until drain is called, so each test pushes first, drains, then checks.
class SdlMessageInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("input", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    // The translator does not exist yet, so this call empties the queue and delivers nothing.
    drain();  // whatever creating the window queued
    vx::EventHandlerManager::create();
    // The manager must exist before a handler is constructed, and TearDown removes the recorder
    // before the manager for the same reason.
    recorder_ = std::make_unique<Recorder>();
    host_ = std::make_unique<Host>(window_);
    queries_ = std::make_unique<vx::sdl::SdlWindowQueries>([this] { return window_; });
    translator_ = std::make_unique<vx::sdl::EventTranslator>(*queries_, vx::systemClock());
    editor_ = vx::createTextInput();
    editor_->setKeyState(&keys_);
    // The creation message is sent by hand because the events of the real window were dropped
    // above. The first test checks that the editor holds this window afterwards.
    vx::windowProcedure(*host_, vx::makeWindowMessage(window_, vx::WM_CREATE));
    editor_->setActive(true);
  }
  void TearDown() override {
    // The editor belongs to the framework and is destroyed through it; editor_ is a plain pointer
    // that dangles from here on.
    vx::destroyTextInput();
    recorder_.reset();
    vx::EventHandlerManager::destroy();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  // The pump: one event at a time, translated and handed to the procedure.
  void drain() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (!translator_) continue;
      // One SDL event may become several messages, handled in order: a plain Return yields a
      // key-down followed by a character.
      std::vector<vx::WindowMessage> messages;
      translator_->translate(event, messages);
      for (const auto& m : messages) vx::windowProcedure(*host_, m);
    }
  }

  void pushKey(SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    // SDL returns 1 for a queued event, 0 for one dropped by a filter and a negative value on
    // error, so comparing with 1 catches both failures.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  // Both steps throw on a mismatch: at() for a missing index, the reference cast for an event that
  // is not a keyboard message. Check the count first.
  const vx::KeyboardMessage& at(size_t i) { return dynamic_cast<const vx::KeyboardMessage&>(*recorder_->events.at(i)); }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<vx::sdl::SdlWindowQueries> queries_;
  std::unique_ptr<vx::sdl::EventTranslator> translator_;
  vx::TextInput* editor_ = nullptr;
  vx::null::RecordingKeyState keys_;
};

TEST_F(SdlMessageInputTest, ReturnGivesKeyDownThenCarriageReturnAndASingleLineEditorInsertsNothing) {
  EXPECT_EQ(editor_->getWindow(), window_);
  editor_->insertText(u"name");
  pushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE);
  drain();

  ASSERT_EQ(recorder_->events.size(), 2u);
  EXPECT_EQ(at(0).type, vx::EventType::KeyDown);
  EXPECT_EQ(at(0).keyCode, 4);
  EXPECT_FALSE(at(0).altDown);
  EXPECT_EQ(at(1).type, vx::EventType::Char);
  EXPECT_EQ(at(1).character, 13);
  EXPECT_EQ(editor_->getText(), u"name");
  EXPECT_GT(keys_.queryCount(), 0);  // the editor heard the key
}

TEST_F(SdlMessageInputTest, AltReturnGivesKeyDownWithAltAndNoCharacter) {
  pushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  drain();

  ASSERT_EQ(recorder_->events.size(), 1u);
  EXPECT_EQ(at(0).type, vx::EventType::KeyDown);
  EXPECT_EQ(at(0).keyCode, 4);
  EXPECT_TRUE(at(0).altDown);
  EXPECT_EQ(keys_.queryCount(), 0);  // a system key never reaches the editor
}

TEST_F(SdlMessageInputTest, BackspaceEditsAndTypedTextInserts) {
  editor_->insertText(u"ab");
  // Backspace is queued before the text, so one drain turns "ab" into "a" and then appends the
  // typed letter.
  pushKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = SDL_GetWindowID(window_);
  // SDL carries text as UTF-8: the two bytes C3 A9 must arrive as the single UTF-16 unit 00E9.
  SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof(text.text.text));
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  drain();
  EXPECT_EQ(editor_->getText(), u"a\u00E9");
}

TEST_F(SdlMessageInputTest, ClipboardRoundTripKeepsTheLineEndRules) {
  vx::sdl::SdlClipboard clipboard;
  // Storing turns a bare line feed into CR LF, which the raw SDL read shows, and reading turns it
  // back. The accented letter makes the same trip between one UTF-16 unit and two UTF-8 bytes.
  ASSERT_TRUE(vx::setClipboardText(&clipboard, u"one\ntw\u00F6"));
  char* raw = SDL_GetClipboardText();
  ASSERT_NE(raw, nullptr);
  EXPECT_STREQ(raw, "one\r\ntw\xC3\xB6");
  SDL_free(raw);
  EXPECT_EQ(vx::getClipboardText(&clipboard), u"one\ntw\u00F6");

  ASSERT_EQ(SDL_SetClipboardText(""), 0);
  EXPECT_EQ(clipboard.getText(), u"");
}

}  // namespace
