/*
 * Feeds hand-built window messages to windowProcedure and checks the events that reach the
 * handlers, the Handled or Default answer and the calls made on the host. A message names its
 * window by handle; FakeHost turns the handle into a window, and the resulting events end in a
 * RecordingHandler, which can consume them. Key and character messages also reach the text input
 * when a test has created one. The handler list and the text input are process-wide, so the
 * fixture creates the list before the handler and removes the handler before the list. The tests
 * at the end check the table from virtual keys to key codes directly, without the fixture.
 */
#include "vx/platform/windowprocedure.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/null/recordinginputmethod.h"
#include "support/window_stub.h"
#include "vx/platform/textinput.h"
#include "vx/system/eventhandler.h"
#include "vx/system/eventhandlermanager.h"

namespace {

using vx::EventType;
using vx::MessageResult;
using vx::WindowMessage;

// The procedure only hands windows on; any non-empty pointer stands in for one.
class FakeHost : public vx::WindowHost {
 public:
  // A null result is how the procedure learns that a message belongs to no window in the list.
  std::shared_ptr<vx::Window> findWindow(vx::NativeWindowHandle handle) override {
    auto it = windows.find(handle);
    return it != windows.end() ? it->second : nullptr;
  }
  void clearWindows() override {
    // The count tells a list that was cleared from one that was empty to begin with.
    ++clearCount;
    windows.clear();
  }
  void destroyWindow(vx::NativeWindowHandle handle, const std::shared_ptr<vx::Window>& window) override {
    destroyed.push_back(handle);
    // This keeps a strong reference, so the window outlives the procedure until the test resets
    // it.
    destroyedWindow = window;
    log.push_back("destroy");
  }
  void postQuit(int exitCode) override {
    quitCodes.push_back(exitCode);
    log.push_back("quit");
  }

  std::map<vx::NativeWindowHandle, std::shared_ptr<vx::Window>> windows;
  int clearCount = 0;
  std::vector<vx::NativeWindowHandle> destroyed;
  std::shared_ptr<vx::Window> destroyedWindow;
  std::vector<int> quitCodes;
  // Shared by destroyWindow and postQuit, so a test can check the order of calls across the two.
  std::vector<std::string> log;
};

// Records every event it is offered; consumes those the predicate picks.
class RecordingHandler : public vx::EventHandler {
 public:
  // Lower priorities are offered an event first. The base constructor does the registering, so a
  // handler starts to receive events as soon as it exists.
  explicit RecordingHandler(int32_t priority) : EventHandler(priority) {}

  // Records first, then runs the hook, then decides. Events caused from inside the hook are
  // therefore listed after the one that caused them. The event is taken by value, so the reference
  // given to the hook stays valid when nested calls grow the vectors.
  bool onEvent(std::shared_ptr<vx::Window> window, std::shared_ptr<vx::Event> event) override {
    windows.push_back(window);
    events.push_back(event);
    if (onEventHook) onEventHook(*event);
    // Calling an empty std::function throws, so it is tested first; without a predicate nothing is
    // consumed.
    return consume && consume(*event);
  }

  std::vector<EventType> types() const {
    std::vector<EventType> out;
    for (const auto& e : events) out.push_back(e->type);
    return out;
  }
  template <typename T>
  const T& at(size_t i) const {
    // Casting to a reference throws on a wrong type and at() throws on a bad index, so a mismatch
    // fails the test instead of reading the wrong object.
    return dynamic_cast<const T&>(*events.at(i));
  }

  std::function<bool(const vx::Event&)> consume;
  std::function<void(const vx::Event&)> onEventHook;
  // These are strong references, so a test that watches a window's lifetime has to clear them.
  std::vector<std::shared_ptr<vx::Window>> windows;
  std::vector<std::shared_ptr<vx::Event>> events;
};

class WindowProcedureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vx::EventHandlerManager::create();
    handler_ = std::make_unique<RecordingHandler>(1);
    // Registers the fixture's window under its handle; messages for any other handle count as
    // being for a window outside the list.
    host_.windows[handle_] = window_;
  }
  void TearDown() override {
    // The handler goes while the list it is registered with still exists. Tests that never made an
    // editor pass through destroyTextInput as well.
    handler_.reset();
    vx::destroyTextInput();
    vx::EventHandlerManager::destroy();
  }

  // Sends to the fixture's own window; tests that need another handle or a raw input packet build
  // the message themselves and use the overload.
  MessageResult send(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0) {
    return vx::windowProcedure(host_, vx::makeWindowMessage(handle_, message, wParam, lParam));
  }
  MessageResult send(const WindowMessage& message) { return vx::windowProcedure(host_, message); }

  // The editor is process-wide and the procedure finds it by itself, so making it here is enough
  // to connect it. It keeps a pointer to keys_, whose query count later shows whether the editor
  // was asked about a key.
  vx::TextInput& makeEditor(bool active = true) {
    vx::TextInput* editor = vx::createTextInput();
    editor->setKeyState(&keys_);
    editor->setActive(active);
    return *editor;
  }

  // Only the address matters: it gives each fixture a unique, non-null handle.
  int windowToken_ = 0;
  vx::NativeWindowHandle handle_ = &windowToken_;
  std::shared_ptr<vx::Window> window_ = orrin::test::placeholderWindow();
  FakeHost host_;
  std::unique_ptr<RecordingHandler> handler_;
  vx::null::RecordingKeyState keys_;
};

// ---- Window messages ----

TEST_F(WindowProcedureTest, WindowMessagesPostTheirEventsWithTheWindow) {
  // makePointParam packs both coordinates into one lParam. The negative x checks that they are
  // read back as signed, as a window left of the origin needs.
  EXPECT_EQ(send(vx::WM_MOVE, 0, vx::makePointParam(-5, 300)), MessageResult::Default);
  EXPECT_EQ(send(vx::WM_SIZE, vx::SIZE_RESTORED, vx::makePointParam(800, 600)), MessageResult::Default);
  EXPECT_EQ(send(vx::WM_ENTERSIZEMOVE), MessageResult::Default);
  EXPECT_EQ(send(vx::WM_EXITSIZEMOVE), MessageResult::Default);
  // Only this device change code posts an event; another one is shown below to post nothing.
  EXPECT_EQ(send(vx::WM_DEVICECHANGE, vx::DBT_DEVNODES_CHANGED), MessageResult::Default);

  ASSERT_EQ(handler_->types(), (std::vector<EventType>{EventType::WindowMove, EventType::WindowResize,
                                                       EventType::WindowEnterSizeMove, EventType::WindowExitSizeMove,
                                                       EventType::DeviceChanged}));
  EXPECT_EQ(handler_->at<vx::WindowMove>(0).x, -5);
  EXPECT_EQ(handler_->at<vx::WindowMove>(0).y, 300);
  EXPECT_EQ(handler_->at<vx::WindowResize>(1).width, 800);
  EXPECT_EQ(handler_->at<vx::WindowResize>(1).height, 600);
  // The events arrive with the window the host found for the handle, not with a null one.
  for (const auto& w : handler_->windows) EXPECT_EQ(w, window_);
}

TEST_F(WindowProcedureTest, ActivateIsActiveForActiveAndClickActiveOnly) {
  struct Case {
    uint64_t wParam;
    bool active;
  };
  const Case cases[] = {
      {vx::WA_ACTIVE, true},
      {vx::WA_CLICKACTIVE, true},
      {vx::WA_INACTIVE, false},
      {0x00010001, true},   // minimised flag in the high word: the low word decides
      {0x00010000, false},
  };
  // The events pile up across the sends, so event i belongs to case i in the checks below.
  for (const Case& c : cases) send(vx::WM_ACTIVATE, c.wParam);
  ASSERT_EQ(handler_->events.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(handler_->at<vx::Activate>(i).active, cases[i].active) << "wParam " << cases[i].wParam;
  }
}

TEST_F(WindowProcedureTest, PowerSaveOnlyForScreenSaverAndMonitorPowerDown) {
  struct Case {
    uint64_t wParam;
    int64_t lParam;
    bool powerSave;
  };
  const Case cases[] = {
      {vx::SC_SCREENSAVE, 0, true},
      {vx::SC_SCREENSAVE | 0x3, 0, true},  // the low four bits are the system's own
      {vx::SC_MONITORPOWER, 1, true},
      {vx::SC_MONITORPOWER, 2, true},
      {vx::SC_MONITORPOWER | 0x2, 2, true},
      {vx::SC_MONITORPOWER, -1, false},  // power on is never blocked
      {0xF060, 0, false},                // SC_CLOSE
  };
  // With PowerSave consumed, the answer tells the two kinds of case apart: Handled where the event
  // was posted, Default where it was not.
  handler_->consume = [](const vx::Event& e) { return e.type == EventType::PowerSave; };
  for (const Case& c : cases) {
    handler_->events.clear();
    const MessageResult result = send(vx::WM_SYSCOMMAND, c.wParam, c.lParam);
    // Handled keeps the system's default action from running, which is how a handler holds back
    // the screen saver or the monitor power down.
    EXPECT_EQ(result, c.powerSave ? MessageResult::Handled : MessageResult::Default) << c.wParam << "/" << c.lParam;
    EXPECT_EQ(handler_->types(), c.powerSave ? std::vector<EventType>{EventType::PowerSave} : std::vector<EventType>{});
  }
}

TEST_F(WindowProcedureTest, MessagesOutsideTheTableGoToTheDefaultWithoutEvents) {
  struct Case {
    uint32_t message;
    uint64_t wParam;
  };
  const Case cases[] = {
      {vx::WM_SIZE, vx::SIZE_MINIMIZED},
      {vx::WM_SIZE, vx::SIZE_MAXIMIZED},
      {vx::WM_DEVICECHANGE, 0x8000},
      {vx::WM_XBUTTONDOWN, 0},
      {vx::WM_XBUTTONUP, 0},
      {vx::WM_LBUTTONDBLCLK, 0},
      {vx::WM_MOUSEHWHEEL, 120u << 16},
      {vx::WM_SYSCHAR, 'a'},
      {vx::WM_QUIT, 0},
      {0x0020 /* WM_SETCURSOR */, 0},
  };
  // No event is posted for these, so the editor and the handlers see nothing of a minimised or
  // maximised size, a double click or a side button; side buttons are reported only through raw
  // input.
  for (const Case& c : cases) {
    EXPECT_EQ(send(c.message, c.wParam), MessageResult::Default) << std::hex << c.message;
  }
  EXPECT_TRUE(handler_->events.empty());
}

// ---- Posting rule ----

TEST_F(WindowProcedureTest, ConsumedEventsAnswerHandledAndUnconsumedOnesGoToTheDefault) {
  // Priority 2 puts this one behind the fixture's handler. As a local it is unregistered before
  // TearDown destroys the list.
  RecordingHandler later(2);
  handler_->consume = [](const vx::Event& e) { return e.type == EventType::WindowMove; };

  EXPECT_EQ(send(vx::WM_MOVE), MessageResult::Handled);
  EXPECT_TRUE(later.events.empty());  // consumed: no later handler sees it

  // The predicate turns this event down, so it travels on to the second handler and the answer
  // falls back to Default.
  EXPECT_EQ(send(vx::WM_ENTERSIZEMOVE), MessageResult::Default);
  EXPECT_EQ(later.types(), std::vector<EventType>{EventType::WindowEnterSizeMove});
}

TEST_F(WindowProcedureTest, MessagesForAWindowOutsideTheListReachNoHandler) {
  int otherToken = 0;
  // Every event that was offered would be consumed, so a Default answer below means that none was
  // offered.
  handler_->consume = [](const vx::Event&) { return true; };

  EXPECT_EQ(send(vx::makeWindowMessage(&otherToken, vx::WM_KEYDOWN, vx::VK_RETURN)), MessageResult::Default);
  EXPECT_EQ(send(vx::makeWindowMessage(nullptr, vx::WM_MOVE)), MessageResult::Default);
  EXPECT_TRUE(handler_->events.empty());
}

TEST_F(WindowProcedureTest, WithoutAHandlerListNothingIsDelivered) {
  // The handler has to go first because it is registered with the list that the next line
  // destroys.
  handler_.reset();
  vx::EventHandlerManager::destroy();
  EXPECT_EQ(send(vx::WM_MOVE), MessageResult::Default);
  // False means not consumed, the same result as when every handler declines the event.
  EXPECT_FALSE(vx::postEventToWindow(host_, handle_, std::make_shared<vx::Close>()));
  EXPECT_EQ(host_.clearCount, 0);
}

TEST_F(WindowProcedureTest, HandlersMayReenterTheProcedure) {
  // A handler that places the window causes nested move and size messages.
  handler_->onEventHook = [&](const vx::Event& e) {
    // Only the key event triggers the nested messages. Without this test the nested events would
    // call the hook again without end.
    if (e.type == EventType::KeyDown) {
      send(vx::WM_MOVE, 0, vx::makePointParam(10, 20));
      send(vx::WM_SIZE, vx::SIZE_RESTORED, vx::makePointParam(640, 480));
    }
  };
  // KeyDown comes first in the record because the handler stores an event before it runs the hook.
  send(vx::WM_KEYDOWN, vx::VK_F1);
  EXPECT_EQ(handler_->types(),
            (std::vector<EventType>{EventType::KeyDown, EventType::WindowMove, EventType::WindowResize}));
}

// ---- Create, destroy, close ----

TEST_F(WindowProcedureTest, CreateHandsTheWindowToTheEditorAndDestroyPostsQuit) {
  vx::TextInput& editor = makeEditor();
  EXPECT_EQ(send(vx::WM_CREATE), MessageResult::Handled);
  // The editor learns its native window from WM_CREATE, so it has to exist before that message
  // arrives.
  EXPECT_EQ(editor.getWindow(), handle_);

  EXPECT_EQ(send(vx::WM_DESTROY), MessageResult::Handled);
  // WM_DESTROY asks for the quit with exit code 0 on the host directly and posts no event.
  EXPECT_EQ(host_.quitCodes, std::vector<int>{0});
  EXPECT_TRUE(handler_->events.empty());
}

TEST_F(WindowProcedureTest, CreateWithoutAnEditorIsHarmless) {
  EXPECT_EQ(send(vx::WM_CREATE), MessageResult::Handled);
}

TEST_F(WindowProcedureTest, ConsumedCloseLeavesTheListAndTheWindow) {
  // Consuming Close vetoes it: the list stays as it was, nothing is destroyed and no quit is
  // posted.
  handler_->consume = [](const vx::Event& e) { return e.type == EventType::Close; };
  EXPECT_EQ(send(vx::WM_CLOSE), MessageResult::Handled);
  EXPECT_EQ(handler_->types(), std::vector<EventType>{EventType::Close});
  EXPECT_EQ(host_.clearCount, 0);
  EXPECT_TRUE(host_.destroyed.empty());
  EXPECT_TRUE(host_.quitCodes.empty());
  EXPECT_EQ(host_.windows.size(), 1u);
}

TEST_F(WindowProcedureTest, UnconsumedCloseEmptiesTheListDestroysTheWindowAndQuits) {
  std::weak_ptr<vx::Window> weak = window_;
  window_.reset();  // the list holds the last reference
  bool aliveWhileDestroyed = false;
  // A local host can look at the window at the very moment destroyWindow is called, which can't be
  // seen once the procedure has returned.
  struct Host : FakeHost {
    std::weak_ptr<vx::Window>* weak = nullptr;
    bool* alive = nullptr;
    void destroyWindow(vx::NativeWindowHandle h, const std::shared_ptr<vx::Window>& w) override {
      *alive = !weak->expired() && w == weak->lock();
      FakeHost::destroyWindow(h, w);
    }
  } host;
  // The map is copied and the fixture's own one emptied, so that this host's list is the only one
  // left holding the window.
  host.windows = host_.windows;
  host_.windows.clear();
  host.weak = &weak;
  host.alive = &aliveWhileDestroyed;

  // The answer is Default because nobody consumed the event, even though the procedure has already
  // destroyed the window.
  EXPECT_EQ(vx::windowProcedure(host, vx::makeWindowMessage(handle_, vx::WM_CLOSE)), MessageResult::Default);

  EXPECT_EQ(handler_->types(), std::vector<EventType>{EventType::Close});
  // The handler recorded the window as a strong reference, which would keep it from expiring at
  // the end of the test.
  handler_->windows.clear();
  handler_->events.clear();
  EXPECT_EQ(host.clearCount, 1);
  EXPECT_TRUE(host.windows.empty());
  EXPECT_EQ(host.destroyed, std::vector<vx::NativeWindowHandle>{handle_});
  // destroyWindow received the window that was closed, still alive, so an implementation can
  // release its resources through that pointer.
  EXPECT_TRUE(aliveWhileDestroyed);
  // The window must be destroyed before the quit is posted.
  EXPECT_EQ(host.log, (std::vector<std::string>{"destroy", "quit"}));
  EXPECT_EQ(host.quitCodes, std::vector<int>{0});
  // The fake host keeps the window it was given, and this is the last strong reference.
  host.destroyedWindow.reset();
  EXPECT_TRUE(weak.expired());  // once the procedure is done, the window goes
}

TEST_F(WindowProcedureTest, CloseOfAWindowOutsideTheListStillDestroysItButKeepsTheList) {
  int otherToken = 0;
  EXPECT_EQ(send(vx::makeWindowMessage(&otherToken, vx::WM_CLOSE)), MessageResult::Default);
  EXPECT_TRUE(handler_->events.empty());
  EXPECT_EQ(host_.clearCount, 0);
  // The handle alone is enough to destroy the native window; the window pointer is null, so hosts
  // have to accept null there.
  EXPECT_EQ(host_.destroyed, std::vector<vx::NativeWindowHandle>{&otherToken});
  EXPECT_EQ(host_.destroyedWindow, nullptr);
  EXPECT_EQ(host_.quitCodes, std::vector<int>{0});
}

// ---- Keyboard ----

TEST_F(WindowProcedureTest, KeyMessagesPostKeyEventsWithTheAltBit) {
  struct Case {
    uint32_t message;
    uint64_t wParam;
    int64_t lParam;
    EventType type;
    int32_t keyCode;
    bool altDown;
  };
  // Alt is read from this bit of lParam and not from the message being a system key. F10 arrives
  // as WM_SYSKEYDOWN without the bit and gives false. For the letter A, 0xC01E0001 gives false and
  // 0xE01E0001, which has the bit, gives true.
  const int64_t alt = vx::KF_ALTDOWN_BIT;
  const Case cases[] = {
      {vx::WM_KEYDOWN, vx::VK_RETURN, 0x001C0001, EventType::KeyDown, 4, false},
      {vx::WM_SYSKEYDOWN, vx::VK_RETURN, 0x001C0001 | alt, EventType::KeyDown, 4, true},
      {vx::WM_SYSKEYDOWN, vx::VK_F10, 0x00440001, EventType::KeyDown, 43, false},
      {vx::WM_KEYUP, 'A', int64_t{0xC01E0001}, EventType::KeyUp, 67, false},
      {vx::WM_SYSKEYUP, vx::VK_MENU, int64_t{0xC0380001}, EventType::KeyUp, 100, false},
      {vx::WM_SYSKEYUP, 'A', int64_t{0xE01E0001}, EventType::KeyUp, 67, true},
      {vx::WM_KEYDOWN, vx::VK_SEPARATOR, 0, EventType::KeyDown, -1, false},
      {vx::WM_KEYDOWN, 0x141, 0, EventType::KeyDown, -1, false},  // the whole wParam is looked up
  };
  for (const Case& c : cases) send(c.message, c.wParam, c.lParam);
  ASSERT_EQ(handler_->events.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& e = handler_->at<vx::KeyboardMessage>(i);
    EXPECT_EQ(e.type, cases[i].type) << i;
    EXPECT_EQ(e.keyCode, cases[i].keyCode) << i;
    EXPECT_EQ(e.altDown, cases[i].altDown) << i;
    // Key events carry a key code and no character; character messages do the reverse.
    EXPECT_EQ(e.character, 0) << i;
  }
}

TEST_F(WindowProcedureTest, CharPostsTheCodeUnitUnchanged) {
  // The last value is wider than 16 bits and is cut to its low word: 0x10041 becomes 0x0041, the
  // letter A. The lone surrogate 0xD83D passes through without waiting for its other half.
  for (uint64_t c : {uint64_t{13}, uint64_t{'a'}, uint64_t{0x3042}, uint64_t{0xD83D}, uint64_t{0x10041}}) {
    send(vx::WM_CHAR, c);
  }
  ASSERT_EQ(handler_->events.size(), 5u);
  const char16_t expected[] = {13, u'a', 0x3042, 0xD83D, u'A'};
  for (size_t i = 0; i < 5; ++i) {
    const auto& e = handler_->at<vx::KeyboardMessage>(i);
    EXPECT_EQ(e.type, EventType::Char);
    EXPECT_EQ(e.character, expected[i]);
    EXPECT_EQ(e.keyCode, -1);
    EXPECT_FALSE(e.altDown);
  }
}

TEST_F(WindowProcedureTest, KeyHookRunsForKeyDownOfAnActiveEditorOnly) {
  vx::TextInput& editor = makeEditor();
  editor.insertText(u"abc");

  send(vx::WM_KEYDOWN, vx::VK_BACK);
  EXPECT_EQ(editor.getText(), u"ab");
  // The editor looks at the key state while it handles a key, so a growing count shows that it was
  // asked. The checks below rely on the count standing still.
  EXPECT_GT(keys_.queryCount(), 0);

  // Alt+Return arrives as a system key: KeyDown{4, Alt}, and the editor never hears of it.
  const int queries = keys_.queryCount();
  send(vx::WM_SYSKEYDOWN, vx::VK_RETURN, vx::KF_ALTDOWN_BIT);
  send(vx::WM_SYSKEYDOWN, vx::VK_BACK, vx::KF_ALTDOWN_BIT);
  send(vx::WM_KEYUP, vx::VK_BACK);
  // The two system keys and the key release left both the count and the text alone, so only a
  // plain WM_KEYDOWN reaches the editor.
  EXPECT_EQ(keys_.queryCount(), queries);
  EXPECT_EQ(editor.getText(), u"ab");

  // Outside 8..90 the editor is not asked.
  send(vx::WM_KEYDOWN, vx::VK_LWIN);
  send(vx::WM_KEYDOWN, vx::VK_F1);
  // This is one below the range and VK_LWIN, 91, is one above it, so both edges are tried.
  send(vx::WM_KEYDOWN, 7);
  EXPECT_EQ(keys_.queryCount(), queries);

  // Inactive: not asked either.
  editor.setActive(false);
  send(vx::WM_KEYDOWN, vx::VK_BACK);
  EXPECT_EQ(editor.getText(), u"ab");
  EXPECT_EQ(keys_.queryCount(), queries);

  // Index 1 is the second key message sent, the Return with Alt.
  const auto& altReturn = handler_->at<vx::KeyboardMessage>(1);
  EXPECT_EQ(altReturn.keyCode, 4);
  EXPECT_TRUE(altReturn.altDown);
  EXPECT_EQ(handler_->events.size(), 8u);  // every key message still posted its event
}

TEST_F(WindowProcedureTest, KeyHookUsesTheLowByteWhileTheEventUsesTheWholeWParam) {
  vx::TextInput& editor = makeEditor();
  editor.insertText(u"abc");
  // The low byte of 0x108 is 8, so the editor sees a backspace and deletes the c. The event looks
  // up the whole 0x108, which is not in the table, and gets -1.
  send(vx::WM_KEYDOWN, 0x100 | vx::VK_BACK);
  EXPECT_EQ(editor.getText(), u"ab");
  EXPECT_EQ(handler_->at<vx::KeyboardMessage>(0).keyCode, -1);
}

TEST_F(WindowProcedureTest, CharHookInsertsPrintableCharactersAndLineFeedsOnlyWhenMultiline) {
  vx::TextInput& editor = makeEditor();

  send(vx::WM_CHAR, 13);  // single line: nothing inserted, Char 13 still posted
  EXPECT_EQ(editor.getText(), u"");
  // Only h and i are kept. Backspace, tab, escape, delete and code 1 arrive as characters too, but
  // they are control codes and must not end up in the text.
  for (uint64_t c : {uint64_t{'h'}, uint64_t{8}, uint64_t{9}, uint64_t{27}, uint64_t{127}, uint64_t{1}, uint64_t{'i'}}) {
    send(vx::WM_CHAR, c);
  }
  EXPECT_EQ(editor.getText(), u"hi");

  editor.setMultiline(true);
  send(vx::WM_CHAR, 13);
  send(vx::WM_CHAR, 10);
  // Codes 13 and 10 each insert a line feed, so a carriage return followed by a line feed makes
  // two breaks, and two breaks make three lines.
  EXPECT_EQ(editor.getText(), u"hi\n\n");
  EXPECT_EQ(editor.getLineCount(), 3u);

  // One message, then seven, then two make ten events. Index 8 is the second 13, still posted as
  // 13 although the editor stored a line feed for it.
  ASSERT_EQ(handler_->events.size(), 10u);
  EXPECT_EQ(handler_->at<vx::KeyboardMessage>(0).character, 13);
  EXPECT_EQ(handler_->at<vx::KeyboardMessage>(8).character, 13);
}

TEST_F(WindowProcedureTest, CharHookActivatesAnAutoActivatingEditor) {
  vx::TextInput& editor = makeEditor(false);
  // An inactive editor without automatic activation ignores the character.
  send(vx::WM_CHAR, 'x');
  EXPECT_EQ(editor.getText(), u"");
  EXPECT_FALSE(editor.isActive());

  editor.setAutoActivate(true);
  send(vx::WM_CHAR, 27);  // a control character switches nothing on
  EXPECT_FALSE(editor.isActive());
  send(vx::WM_CHAR, 'x');
  EXPECT_TRUE(editor.isActive());
  // The character that switches the editor on is also inserted, so the first key typed is not
  // lost.
  EXPECT_EQ(editor.getText(), u"x");
}

// ---- Mouse ----

TEST_F(WindowProcedureTest, MouseMessagesCarryButtonFlagsAndPosition) {
  struct Case {
    uint32_t message;
    EventType type;
    int32_t button;
  };
  const Case cases[] = {
      {vx::WM_MOUSEMOVE, EventType::MouseMove, -1},
      {vx::WM_LBUTTONDOWN, EventType::MouseLButtonDown, 108},
      {vx::WM_LBUTTONUP, EventType::MouseLButtonUp, 108},
      {vx::WM_RBUTTONDOWN, EventType::MouseRButtonDown, 109},
      {vx::WM_RBUTTONUP, EventType::MouseRButtonUp, 109},
      {vx::WM_MBUTTONDOWN, EventType::MouseMButtonDown, 110},
      {vx::WM_MBUTTONUP, EventType::MouseMButtonUp, 110},
  };
  // The second set has the left button flag to show that the event's button comes from the
  // message: a mouse move with that flag still reports -1.
  const uint64_t flagSets[] = {0, vx::MK_SHIFT | vx::MK_LBUTTON, vx::MK_CONTROL, vx::MK_SHIFT | vx::MK_CONTROL};
  for (const Case& c : cases) {
    for (uint64_t flags : flagSets) {
      // Clearing before each send keeps the event under test at index 0.
      handler_->events.clear();
      send(c.message, flags, vx::makePointParam(-3, 70));
      ASSERT_EQ(handler_->events.size(), 1u);
      const auto& e = handler_->at<vx::MouseMessage>(0);
      EXPECT_EQ(e.type, c.type);
      EXPECT_EQ(e.button, c.button);
      EXPECT_EQ(e.shiftDown, (flags & vx::MK_SHIFT) != 0);
      EXPECT_EQ(e.controlDown, (flags & vx::MK_CONTROL) != 0);
      EXPECT_EQ(e.wheelDelta, 0);
      EXPECT_EQ(e.x, -3);
      EXPECT_EQ(e.y, 70);
    }
  }
}

TEST_F(WindowProcedureTest, MouseWheelTakesTheSignedHighWordOfWParam) {
  // Casting -240 to 16 bits gives 0xFF10, which goes into the high word while the low word holds
  // the key flags. Read as unsigned it would come back as 65296, so the procedure has to treat the
  // high word as signed.
  const uint64_t wParam = (uint64_t{static_cast<uint16_t>(-240)} << 16) | vx::MK_CONTROL;
  send(vx::WM_MOUSEWHEEL, wParam, vx::makePointParam(1500, 20));
  const auto& e = handler_->at<vx::MouseMessage>(0);
  EXPECT_EQ(e.type, EventType::MouseWheel);
  EXPECT_EQ(e.button, -1);
  EXPECT_EQ(e.wheelDelta, -240);
  EXPECT_FALSE(e.shiftDown);
  EXPECT_TRUE(e.controlDown);
  EXPECT_EQ(e.x, 1500);
  EXPECT_EQ(e.y, 20);
}

// ---- Raw input ----

vx::WindowMessage rawMouse(vx::NativeWindowHandle h, uint16_t buttonFlags, int16_t buttonData = 0, int32_t dx = 0,
                           int32_t dy = 0, uint16_t flags = vx::MOUSE_MOVE_RELATIVE) {
  vx::RawMouse m;
  m.flags = flags;
  m.buttonFlags = buttonFlags;
  // The packet stores the wheel amount as unsigned 16 bits. The cast keeps the bit pattern, so
  // -120 travels as 65416 and has to be read back as signed.
  m.buttonData = static_cast<uint16_t>(buttonData);
  m.lastX = dx;
  m.lastY = dy;
  return vx::makeRawMouseMessage(h, m);
}

TEST_F(WindowProcedureTest, RawMousePostsButtonsInBitOrderThenWheelThenMove) {
  // Everything is consumed so that the Default answer can't be put down to a handler declining.
  handler_->consume = [](const vx::Event&) { return true; };
  // The flags are written in a different order from the expected events, since the order comes
  // from the bits and not from how the packet was put together. One packet can yield several
  // events.
  const uint16_t flags = vx::RI_MOUSE_WHEEL | vx::RI_MOUSE_RIGHT_BUTTON_UP | vx::RI_MOUSE_LEFT_BUTTON_DOWN;
  // Consumed or not, raw mouse input goes on to the default.
  EXPECT_EQ(send(rawMouse(handle_, flags, -120, 5, -3)), MessageResult::Default);

  ASSERT_EQ(handler_->types(), (std::vector<EventType>{EventType::RawMouseButtonDown, EventType::RawMouseButtonUp,
                                                       EventType::RawMouseWheel, EventType::RawMouseMove}));
  EXPECT_EQ(handler_->at<vx::MouseMessage>(0).button, 108);
  EXPECT_EQ(handler_->at<vx::MouseMessage>(1).button, 109);
  EXPECT_EQ(handler_->at<vx::MouseMessage>(2).wheelDelta, -120);
  EXPECT_EQ(handler_->at<vx::MouseMessage>(2).button, -1);
  const auto& move = handler_->at<vx::MouseMessage>(3);
  EXPECT_EQ(move.button, -1);
  EXPECT_EQ(move.x, 5);
  EXPECT_EQ(move.y, -3);
  EXPECT_EQ(move.wheelDelta, 0);
}

TEST_F(WindowProcedureTest, RawMouseButtonBitsMapToTheFiveButtons) {
  // Ten bits are set, one down and one up for each of five buttons. An even bit is a press, an odd
  // one a release, and the button is 108 plus half the bit index: bit 7 is the release of button
  // 111.
  send(rawMouse(handle_, 0x03FF));
  ASSERT_EQ(handler_->events.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    const auto& e = handler_->at<vx::MouseMessage>(i);
    EXPECT_EQ(e.type, i % 2 == 0 ? EventType::RawMouseButtonDown : EventType::RawMouseButtonUp) << i;
    EXPECT_EQ(e.button, 108 + static_cast<int32_t>(i / 2)) << i;
    EXPECT_FALSE(e.shiftDown);
    EXPECT_EQ(e.x, 0);
  }
}

TEST_F(WindowProcedureTest, RawMouseMoveNeedsRelativeNonZeroMotion) {
  send(rawMouse(handle_, 0, 0, 0, 0));                             // no motion
  // The motion is not zero, yet the absolute flag alone is enough to drop it.
  send(rawMouse(handle_, 0, 0, 300, 200, vx::MOUSE_MOVE_ABSOLUTE));  // touchpad: absolute
  EXPECT_TRUE(handler_->events.empty());

  // One axis is enough: x is 0 and the move is still posted.
  send(rawMouse(handle_, 0, 0, 0, -1));
  // Both values are outside the signed 16-bit range of -32768 to 32767, so they end at its limits
  // and keep their sign.
  send(rawMouse(handle_, 0, 0, 40000, -40000));
  ASSERT_EQ(handler_->events.size(), 2u);
  EXPECT_EQ(handler_->at<vx::MouseMessage>(0).y, -1);
  // Motion beyond 16 bits saturates instead of turning round.
  EXPECT_EQ(handler_->at<vx::MouseMessage>(1).x, 32767);
  EXPECT_EQ(handler_->at<vx::MouseMessage>(1).y, -32768);
}

TEST_F(WindowProcedureTest, UnreadableRawPacketIsDroppedWithoutDefault) {
  // The message carries no packet. It is answered as Handled, so the default never gets to see it,
  // and no event is posted.
  vx::WindowMessage m = vx::makeWindowMessage(handle_, vx::WM_INPUT);
  EXPECT_EQ(send(m), MessageResult::Handled);

  vx::RawInput hid;
  hid.type = vx::RIM_TYPEHID;
  m.rawInput = hid;
  // A readable packet from a device that is neither mouse nor keyboard makes no event but does go
  // on to the default.
  EXPECT_EQ(send(m), MessageResult::Default);
  EXPECT_TRUE(handler_->events.empty());
}

TEST_F(WindowProcedureTest, RawKeyboardFixesLeftAndRightModifiers) {
  struct Case {
    uint16_t vKey;
    uint16_t makeCode;
    uint16_t flags;
    uint32_t message;
    EventType type;
    int32_t code;
  };
  // Raw packets name Shift, Control and Alt without a side. The make code tells the Shift keys
  // apart, 0x2A for left and 0x36 for right, while the E0 flag marks the right Control and Alt.
  // The flag must not change other keys, as the Return and Up rows show.
  const Case cases[] = {
      {vx::VK_SHIFT, 0x2A, 0, vx::WM_KEYDOWN, EventType::RawKeyDown, 96},
      {vx::VK_SHIFT, 0x36, 0, vx::WM_KEYDOWN, EventType::RawKeyDown, 97},
      {vx::VK_SHIFT, 0x36, vx::RI_KEY_BREAK, vx::WM_KEYUP, EventType::RawKeyUp, 97},
      {vx::VK_CONTROL, 0x1D, 0, vx::WM_KEYDOWN, EventType::RawKeyDown, 98},
      {vx::VK_CONTROL, 0x1D, vx::RI_KEY_E0, vx::WM_KEYDOWN, EventType::RawKeyDown, 99},
      {vx::VK_MENU, 0x38, 0, vx::WM_SYSKEYDOWN, EventType::RawKeyDown, 100},
      {vx::VK_MENU, 0x38, vx::RI_KEY_E0 | vx::RI_KEY_BREAK, vx::WM_SYSKEYUP, EventType::RawKeyUp, 101},
      {vx::VK_RETURN, 0x1C, vx::RI_KEY_E0, vx::WM_KEYDOWN, EventType::RawKeyDown, 4},  // keypad Enter stays Return
      {vx::VK_UP, 0x48, vx::RI_KEY_E0, vx::WM_KEYDOWN, EventType::RawKeyDown, 25},
      {0xFF, 0, 0, vx::WM_KEYDOWN, EventType::RawKeyDown, -1},  // unmapped keys still make an event
  };
  for (const Case& c : cases) {
    vx::RawKeyboard k;
    k.vKey = c.vKey;
    k.makeCode = c.makeCode;
    k.flags = c.flags;
    // The message and the break flag agree in each row, as they do in a real packet.
    k.message = c.message;
    send(vx::makeRawKeyboardMessage(handle_, k));
  }
  ASSERT_EQ(handler_->events.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& e = handler_->at<vx::KeyboardMessage>(i);
    EXPECT_EQ(e.type, cases[i].type) << i;
    EXPECT_EQ(e.keyCode, cases[i].code) << i;
    // Alt is not reported for raw keys, not even for the system key messages of the Alt key
    // itself.
    EXPECT_FALSE(e.altDown) << i;
  }
}

TEST_F(WindowProcedureTest, RawKeyboardFollowsThePostingRuleAndIgnoresOtherMessages) {
  vx::RawKeyboard k;
  k.vKey = 'A';
  // The key is valid, but the message is neither a press nor a release, so no event is made.
  k.message = vx::WM_CHAR;
  EXPECT_EQ(send(vx::makeRawKeyboardMessage(handle_, k)), MessageResult::Default);
  EXPECT_TRUE(handler_->events.empty());

  handler_->consume = [](const vx::Event&) { return true; };
  k.message = vx::WM_KEYDOWN;
  // Raw keys differ from raw mouse input here: a consumed key event does answer Handled and keeps
  // the default from running.
  EXPECT_EQ(send(vx::makeRawKeyboardMessage(handle_, k)), MessageResult::Handled);
}

// ---- Virtual keys ----

TEST(VirtualKeyTest, TableEntries) {
  struct Case {
    uint64_t vk;
    int32_t code;
  };
  // Ranges are checked at both ends, such as 0x30 to 0x39 giving 46 to 55. A modifier without a
  // side counts as the left one, so 0x10 and 0xA0 both give 96. The last value would be Return if
  // it were cut to 32 bits, so the lookup has to use all 64.
  const Case cases[] = {
      {0x01, 108}, {0x02, 109}, {0x04, 110}, {0x03, 107}, {0x08, 0},   {0x09, 2},   {0x0C, 3},   {0x0D, 4},
      {0x10, 96},  {0xA0, 96},  {0xA1, 97},  {0x11, 98},  {0xA2, 98},  {0xA3, 99},  {0x12, 100}, {0xA4, 100},
      {0xA5, 101}, {0x13, 5},   {0x14, 94},  {0x1B, 6},   {0x20, 7},   {0x21, 32},  {0x22, 33},  {0x23, 31},
      {0x24, 30},  {0x25, 28},  {0x26, 25},  {0x27, 27},  {0x28, 26},  {0x2C, 105}, {0x2D, 29},  {0x2E, 1},
      {0x2F, 104}, {0x30, 46},  {0x39, 55},  {0x41, 67},  {0x5A, 92},  {0x5B, 102}, {0x5C, 103}, {0x60, 8},
      {0x69, 17},  {0x6A, 20},  {0x6B, 22},  {0x6D, 21},  {0x6E, 18},  {0x6F, 19},  {0x70, 34},  {0x7B, 45},
      {0x90, 93},  {0x91, 95},  {0xBA, 61},  {0xBB, 62},  {0xBC, 57},  {0xBD, 58},  {0xBE, 59},  {0xBF, 60},
      {0xC0, 66},  {0xDB, 63},  {0xDC, 64},  {0xDD, 65},  {0xDE, 56},
      // Not in the table.
      {0x00, -1},  {0x05, -1},  {0x06, -1},  {0x6C, -1},  {0x7C, -1},  {0xE2, -1},  {0xFF, -1},  {0x100, -1},
      {0x10000000D, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(vx::virtualKeyToKeyCode(c.vk), c.code) << std::hex << c.vk;
}

TEST(VirtualKeyTest, NoVirtualKeyGivesTheCodesOnlyOtherDevicesMake) {
  // Covers every value that fits in one byte, so a new table entry that produces a reserved code
  // is caught here.
  for (uint64_t vk = 0; vk < 256; ++vk) {
    const int32_t code = vx::virtualKeyToKeyCode(vk);
    EXPECT_NE(code, 23) << vk;   // keypad Enter
    EXPECT_NE(code, 24) << vk;   // keypad '='
    EXPECT_NE(code, 106) << vk;  // SRq
    // Codes from 111 up include the side buttons 111 and 112, which come from raw mouse input.
    // Their virtual keys 0x05 and 0x06 give -1 in the table above.
    EXPECT_FALSE(code >= 111) << vk;
  }
}

}  // namespace
