/*
 * Checks how events reach handlers: the list walks its handlers by priority, offers them the same
 * window and event, and stops at the first one that returns true. Handlers join the list through
 * their base constructor and leave it in their destructor, so the scope of a local variable
 * decides who is registered. In the dispatch tests the handlers write their names into one log
 * vector, and comparing that log shows the order of calls. The list is one shared instance, which
 * the fixture creates before a test body and destroys after it. The later tests look at the event
 * records alone, without a list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/window_stub.h"
#include "vx/system/event.h"
#include "vx/system/eventhandler.h"
#include "vx/system/eventhandlermanager.h"

namespace {

using vx::Event;
using vx::EventHandlerManager;
using vx::EventType;

// The window type is opaque to dispatch, which only hands the pointer on;
// any non-empty pointer stands in for a window here.
// Appends its name to a shared log for every event it is offered; an optional
// action runs inside onEvent and decides whether the event is consumed.
class RecordingHandler : public vx::EventHandler {
 public:
  using Action = std::function<bool(const std::shared_ptr<Event>&)>;

  // The base constructor enters the handler into the shared list, so the tests need no add() call
  // for it. The log is kept by reference and has to outlive the handler. Without an action the
  // std::function stays empty and the handler records events but never consumes them.
  RecordingHandler(int32_t priority, std::string name, std::vector<std::string>& log, Action action = {})
      : EventHandler(priority), name_(std::move(name)), log_(log), action_(std::move(action)) {}

  // The name is logged before the action runs. An action that dispatches again therefore leaves
  // the outer call's entry ahead of the nested ones, which the nested test relies on.
  bool onEvent(std::shared_ptr<vx::Window> window, std::shared_ptr<Event> event) override {
    log_.push_back(name_);
    lastWindow = window;
    lastEvent = event;
    return action_ ? action_(event) : false;
  }

  // Owning copies of the last arguments. They keep the event alive after dispatch has returned and
  // count towards its use_count().
  std::shared_ptr<vx::Window> lastWindow;
  std::shared_ptr<Event> lastEvent;

 private:
  std::string name_;
  std::vector<std::string>& log_;
  Action action_;
};

// Gives a test a list of its own. Handlers declared in a test body are destroyed when the body
// ends, before TearDown, so their destructors still find the list they registered with.
class EventDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override { EventHandlerManager::create(); }
  void TearDown() override { EventHandlerManager::destroy(); }

  // Sends an event together with the fixture's window and passes on whether a handler consumed it.
  // The default argument is evaluated anew for each call, so two plain dispatch() calls send two
  // separate Startup events.
  bool dispatch(std::shared_ptr<Event> event = std::make_shared<vx::Startup>()) {
    return EventHandlerManager::get()->dispatch(window_, std::move(event));
  }

  // Has to be non-empty, because dispatch delivers nothing for a null window and the log
  // comparisons would then fail.
  std::shared_ptr<vx::Window> window_ = orrin::test::placeholderWindow();
  std::vector<std::string> log_;
};

// Handlers are made in the order a to f with priorities 1, 1, 0, 2, 0, -5. Sorted, that gives f
// (-5), then c and e (0), a and b (1), and d (2). Equal priorities keep the order of creation, so
// the insertion must be stable.
TEST_F(EventDispatchTest, HandlersAreOfferedEventsInAscendingPriorityThenRegistrationOrder) {
  RecordingHandler a(1, "a", log_);
  RecordingHandler b(1, "b", log_);
  RecordingHandler c(0, "c", log_);  // later, but a lower priority: before both
  RecordingHandler d(2, "d", log_);
  RecordingHandler e(0, "e", log_);
  RecordingHandler f(-5, "f", log_);

  EXPECT_FALSE(dispatch());
  EXPECT_EQ(log_, (std::vector<std::string>{"f", "c", "e", "a", "b", "d"}));
  EXPECT_EQ(EventHandlerManager::get()->size(), 6u);
}

// Both b and c would consume and share priority 1. Since b registered first it ends the walk, and
// neither its equal c nor the later d shows up in the log.
TEST_F(EventDispatchTest, FirstConsumingHandlerEndsTheWalk) {
  RecordingHandler a(0, "a", log_);
  RecordingHandler b(1, "b", log_, [](const auto&) { return true; });
  RecordingHandler c(1, "c", log_, [](const auto&) { return true; });
  RecordingHandler d(2, "d", log_);

  EXPECT_TRUE(dispatch());
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventDispatchTest, HandlersReceiveTheSameWindowAndEventAndMayKeepThem) {
  RecordingHandler a(0, "a", log_);
  RecordingHandler b(0, "b", log_);
  // Kept in a local variable so that the test can compare pointers and count owners after the
  // dispatch.
  auto event = std::make_shared<vx::KeyDown>(5, false);
  dispatch(event);

  EXPECT_EQ(a.lastWindow, window_);
  EXPECT_EQ(a.lastEvent, event);
  EXPECT_EQ(b.lastEvent, event);
  // The count also shows that dispatch has let go of its own copies by the time it returns.
  EXPECT_EQ(event.use_count(), 3);  // ours and the two copies the handlers kept
}

TEST_F(EventDispatchTest, EmptyListWindowOrEventIsNotDelivered) {
  EXPECT_FALSE(dispatch());  // no handlers

  // This handler consumes whatever it is offered. A false result from the next two calls therefore
  // means it was never asked, and the empty log confirms that.
  RecordingHandler a(0, "a", log_, [](const auto&) { return true; });
  EXPECT_FALSE(EventHandlerManager::get()->dispatch(nullptr, std::make_shared<vx::Close>()));
  EXPECT_FALSE(EventHandlerManager::get()->dispatch(window_, nullptr));
  EXPECT_TRUE(log_.empty());
}

TEST_F(EventDispatchTest, HandlerLeavesTheListWhenDestroyed) {
  RecordingHandler a(0, "a", log_);
  {
    // Registered between a and c, and gone at the closing brace. Its destructor has to take it out
    // of the list, or the dispatch below would call a dead object.
    RecordingHandler b(0, "b", log_);
    EXPECT_TRUE(EventHandlerManager::get()->contains(&b));
  }
  RecordingHandler c(0, "c", log_);
  dispatch();
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(EventHandlerManager::get()->size(), 2u);
}

// The list holds a, b, then a, b, a after the extra add(). Removing b leaves a, a; removing it
// again changes nothing, so the size stays 2. One remove(&a) leaves a single a, which the dispatch
// logs once, and the last remove empties the list.
TEST_F(EventDispatchTest, RemoveTakesTheFirstEntryOnlyAndIgnoresUnknownHandlers) {
  RecordingHandler a(0, "a", log_);
  RecordingHandler b(0, "b", log_);
  EventHandlerManager* list = EventHandlerManager::get();

  list->add(&a);  // a now stands twice: before and after b
  list->remove(&b);
  list->remove(&b);  // no longer there: nothing changes
  EXPECT_EQ(list->size(), 2u);
  list->remove(&a);
  dispatch();
  EXPECT_EQ(log_, (std::vector<std::string>{"a"}));
  list->remove(&a);
  EXPECT_EQ(list->size(), 0u);  // a's destructor then finds nothing to remove
}

TEST_F(EventDispatchTest, HandlerAddedDuringDispatchSeesOnlyLaterEvents) {
  // Declared before a, whose action refers to it, so it is destroyed after a and the reference
  // stays valid for the whole life of that handler.
  std::unique_ptr<RecordingHandler> added;
  RecordingHandler a(1, "a", log_, [&](const auto&) {
    // Registers a handler while the walk is under way. The list grows in the middle of a dispatch,
    // yet the walk must go on to b and leave the new entry out, although its place is still ahead.
    if (!added) added = std::make_unique<RecordingHandler>(1, "new", log_);  // goes after b
    return false;
  });
  RecordingHandler b(1, "b", log_);

  dispatch();
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "b"}));
  log_.clear();
  dispatch();
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "b", "new"}));
}

// Deletes itself from inside its own onEvent, as a device dropped by its owner would.
class SelfDestroyingHandler : public vx::EventHandler {
 public:
  // Takes the owning pointer by reference, which lets the owner be passed in while it is still
  // empty and filled afterwards with this very object.
  SelfDestroyingHandler(int32_t priority, std::unique_ptr<SelfDestroyingHandler>& owner, std::vector<std::string>& log)
      : EventHandler(priority), owner_(owner), log_(log) {}

  bool onEvent(std::shared_ptr<vx::Window>, std::shared_ptr<Event>) override {
    // Binds to the vector itself, not to the member. Once owner_.reset() has run, log_ belongs to
    // a destroyed object, but this local reference still names the living vector.
    std::vector<std::string>& log = log_;
    owner_.reset();  // no member is touched after this
    log.push_back("self");
    return false;
  }

 private:
  // The unique_ptr that owns this object. It must outlive the handler, and resetting it runs this
  // handler's destructor.
  std::unique_ptr<SelfDestroyingHandler>& owner_;
  std::vector<std::string>& log_;
};

TEST_F(EventDispatchTest, HandlerRemovedDuringDispatchIsNotCalledAgain) {
  // Has priority 2, so the walk would reach it after first (0) and self (1). It is destroyed while
  // first is running and must not be called, which is why its name is missing from the log.
  auto later = std::make_unique<RecordingHandler>(2, "later", log_);
  RecordingHandler first(0, "first", log_, [&](const auto&) {
    later.reset();  // destroyed before its turn
    return false;
  });
  std::unique_ptr<SelfDestroyingHandler> self;
  // The destructor of self runs while dispatch is still inside its onEvent. After the call
  // returns, the walk may not touch that handler and still has to reach last.
  self = std::make_unique<SelfDestroyingHandler>(1, self, log_);
  RecordingHandler last(3, "last", log_);

  EXPECT_FALSE(dispatch());
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "self", "last"}));
  EXPECT_EQ(self, nullptr);
  // Only first and last are left; the other two took themselves out while the walk was running.
  EXPECT_EQ(EventHandlerManager::get()->size(), 2u);
}

TEST_F(EventDispatchTest, ReplacementRegisteredDuringDispatchIsNotMistakenForTheOldHandler) {
  // Destroying a handler and making another may reuse its address; the walk
  // must still skip the old registration and leave the new one for later events.
  auto victim = std::make_unique<RecordingHandler>(1, "victim", log_);
  std::unique_ptr<RecordingHandler> replacement;
  RecordingHandler a(0, "a", log_, [&](const auto& event) {
    // Acts on the Startup event alone. The second dispatch sends a Close event, so the replacement
    // stays in place and can be seen receiving it.
    if (event->type == EventType::Startup) {
      victim.reset();
      replacement = std::make_unique<RecordingHandler>(1, "replacement", log_);
    }
    return false;
  });

  dispatch();
  EXPECT_EQ(log_, (std::vector<std::string>{"a"}));
  log_.clear();
  dispatch(std::make_shared<vx::Close>());
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "replacement"}));
}

TEST_F(EventDispatchTest, NestedDispatchFromInsideAHandler) {
  std::unique_ptr<RecordingHandler> addedInside;
  // Two walks over the same list are active at once here. The inner one ends at b, which consumes
  // moves only, and that must not end or shift the outer walk, which still goes on to b and c with
  // the resize event.
  RecordingHandler a(0, "a", log_, [&](const auto& event) {
    if (event->type == EventType::WindowResize) {
      // A handler's own action can produce a message that is delivered at once.
      EXPECT_TRUE(dispatch(std::make_shared<vx::WindowMove>(1, 2)));
      // Made after the nested dispatch has returned. Its priority 0 places it behind a and ahead
      // of b, so the outer walk has yet to pass that position and must skip it.
      addedInside = std::make_unique<RecordingHandler>(0, "inside", log_);
    }
    return false;
  });
  RecordingHandler b(1, "b", log_, [](const auto& event) { return event->type == EventType::WindowMove; });
  RecordingHandler c(2, "c", log_);

  EXPECT_FALSE(dispatch(std::make_shared<vx::WindowResize>(640, 360)));
  // outer a, nested a b (consumed), outer b c; the handler added inside waits for the next event
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "a", "b", "b", "c"}));
  log_.clear();
  dispatch();
  EXPECT_EQ(log_, (std::vector<std::string>{"a", "inside", "b", "c"}));
}

TEST(EventHandlerList, CreateGetDestroy) {
  // Clears whatever list may exist, so the test does not depend on what ran before. It also means
  // destroy() has to tolerate there being no list.
  EventHandlerManager::destroy();
  EXPECT_EQ(EventHandlerManager::get(), nullptr);
  EventHandlerManager::create();
  EventHandlerManager* list = EventHandlerManager::get();
  ASSERT_NE(list, nullptr);
  EventHandlerManager::create();  // already there: kept
  EXPECT_EQ(EventHandlerManager::get(), list);
  EventHandlerManager::destroy();
  EXPECT_EQ(EventHandlerManager::get(), nullptr);
}

TEST(EventHandlerList, HandlersOutsideTheListsLifetimeAreHarmless) {
  std::vector<std::string> log;
  EventHandlerManager::destroy();
  {
    // Made before any list: one is made for it, so it is not lost.
    RecordingHandler early(0, "early", log);
    ASSERT_NE(EventHandlerManager::get(), nullptr);
    EXPECT_TRUE(EventHandlerManager::get()->contains(&early));
    // The list goes first; the handler's destructor then has nothing to leave.
    EventHandlerManager::destroy();
  }
  // Still null after the handler's destructor has run: leaving must not create a list the way
  // registering does.
  EXPECT_EQ(EventHandlerManager::get(), nullptr);
}

// --- event records ----------------------------------------------------------

TEST(Events, PlainEventsCarryTheirTypeAndPayload) {
  EXPECT_EQ(vx::Startup().type, EventType::Startup);
  EXPECT_EQ(vx::Close().type, EventType::Close);
  EXPECT_EQ(vx::PowerSave().type, EventType::PowerSave);
  EXPECT_EQ(vx::WindowEnterSizeMove().type, EventType::WindowEnterSizeMove);
  EXPECT_EQ(vx::WindowExitSizeMove().type, EventType::WindowExitSizeMove);
  EXPECT_EQ(vx::DeviceChanged().type, EventType::DeviceChanged);

  const vx::Activate on(true), off(false);
  EXPECT_EQ(on.type, EventType::Activate);
  EXPECT_TRUE(on.active);
  EXPECT_FALSE(off.active);

  const vx::WindowMove move(-20, 300);
  EXPECT_EQ(move.type, EventType::WindowMove);
  EXPECT_EQ(move.x, -20);
  EXPECT_EQ(move.y, 300);

  const vx::WindowResize resize(1280, 720);
  EXPECT_EQ(resize.type, EventType::WindowResize);
  EXPECT_EQ(resize.width, 1280);
  EXPECT_EQ(resize.height, 720);
}

// Pins the numeric value of several types, spread over the enumeration. Inserting or moving an
// entry so that one of these numbers shifts makes the test fail.
TEST(Events, TypeIdsAreFixed) {
  EXPECT_EQ(static_cast<int32_t>(EventType::Startup), 0);
  EXPECT_EQ(static_cast<int32_t>(EventType::Activate), 1);
  EXPECT_EQ(static_cast<int32_t>(EventType::Close), 3);
  EXPECT_EQ(static_cast<int32_t>(EventType::Char), 6);
  EXPECT_EQ(static_cast<int32_t>(EventType::MouseWheel), 14);
  EXPECT_EQ(static_cast<int32_t>(EventType::DeviceChanged), 20);
  EXPECT_EQ(static_cast<int32_t>(EventType::RawMouseWheel), 26);
}

// Key events carry a key code and character 0, while Char carries a character and key code -1. The
// last case builds the base class directly, with the same fields as a Char event.
TEST(Events, KeyboardMessages) {
  struct Case {
    std::shared_ptr<vx::KeyboardMessage> event;
    EventType type;
    int32_t keyCode;
    char16_t character;
    bool altDown;
  };
  const Case cases[] = {
      {std::make_shared<vx::KeyDown>(4, true), EventType::KeyDown, 4, 0, true},
      {std::make_shared<vx::KeyDown>(67, false), EventType::KeyDown, 67, 0, false},
      {std::make_shared<vx::KeyUp>(100, true), EventType::KeyUp, 100, 0, true},
      {std::make_shared<vx::Char>(u'\u3042'), EventType::Char, -1, u'\u3042', false},
      {std::make_shared<vx::RawKeyDown>(96), EventType::RawKeyDown, 96, 0, false},
      {std::make_shared<vx::RawKeyUp>(97), EventType::RawKeyUp, 97, 0, false},
      {std::make_shared<vx::KeyboardMessage>(EventType::Char, -1, u'x', false), EventType::Char, -1, u'x', false},
  };
  for (const Case& c : cases) {
    // Adds the numeric event type to failure messages, since the cases share the same
    // expectations.
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(c.event->type, c.type);
    EXPECT_EQ(c.event->keyCode, c.keyCode);
    EXPECT_EQ(c.event->character, c.character);
    EXPECT_EQ(c.event->altDown, c.altDown);
  }
}

// Fields that do not apply to a kind have fixed fillers: moves and wheels have button -1, raw
// records have both modifiers false, and raw buttons and the raw wheel sit at 0, 0. Press and
// release of one button carry the same code, such as 108 for left.
TEST(Events, MouseMessages) {
  struct Case {
    std::shared_ptr<vx::MouseMessage> event;
    EventType type;
    int32_t button;
    bool shift, control;
    int16_t wheel, x, y;
  };
  const Case cases[] = {
      {std::make_shared<vx::MouseLButtonDown>(true, false, 10, 20), EventType::MouseLButtonDown, 108, true, false, 0, 10, 20},
      {std::make_shared<vx::MouseLButtonUp>(false, true, 11, 21), EventType::MouseLButtonUp, 108, false, true, 0, 11, 21},
      {std::make_shared<vx::MouseRButtonDown>(false, false, -1, -2), EventType::MouseRButtonDown, 109, false, false, 0, -1, -2},
      {std::make_shared<vx::MouseRButtonUp>(true, true, 0, 0), EventType::MouseRButtonUp, 109, true, true, 0, 0, 0},
      {std::make_shared<vx::MouseMButtonDown>(false, false, 5, 6), EventType::MouseMButtonDown, 110, false, false, 0, 5, 6},
      {std::make_shared<vx::MouseMButtonUp>(false, true, 7, 8), EventType::MouseMButtonUp, 110, false, true, 0, 7, 8},
      {std::make_shared<vx::MouseMove>(true, false, 640, 360), EventType::MouseMove, -1, true, false, 0, 640, 360},
      {std::make_shared<vx::MouseWheel>(false, true, -120, 1900, 1000), EventType::MouseWheel, -1, false, true, -120, 1900, 1000},
      {std::make_shared<vx::RawMouseButtonDown>(111), EventType::RawMouseButtonDown, 111, false, false, 0, 0, 0},
      {std::make_shared<vx::RawMouseButtonUp>(112), EventType::RawMouseButtonUp, 112, false, false, 0, 0, 0},
      {std::make_shared<vx::RawMouseMove>(-3, 4), EventType::RawMouseMove, -1, false, false, 0, -3, 4},
      {std::make_shared<vx::RawMouseWheel>(240), EventType::RawMouseWheel, -1, false, false, 240, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(c.event->type, c.type);
    EXPECT_EQ(c.event->button, c.button);
    EXPECT_EQ(c.event->shiftDown, c.shift);
    EXPECT_EQ(c.event->controlDown, c.control);
    EXPECT_EQ(c.event->wheelDelta, c.wheel);
    EXPECT_EQ(c.event->x, c.x);
    EXPECT_EQ(c.event->y, c.y);
  }
}

// The values are clamped to the int16_t range instead of being cut to 16 bits. Plain truncation
// would turn 40000 into -25536 and reverse the motion; clamping gives 32767.
TEST(Events, RawMouseMotionBeyondSixteenBitsSaturates) {
  struct Case {
    int32_t in;
    int16_t out;
  };
  const Case cases[] = {{32767, 32767}, {32768, 32767}, {40000, 32767}, {100000, 32767},
                        {-32768, -32768}, {-32769, -32768}, {-40000, -32768}, {0, 0}};
  for (const Case& c : cases) {
    // The negated input goes in as y, so one case covers both ends. For 40000, x becomes 32767 and
    // y becomes -32768.
    const vx::RawMouseMove move(c.in, -c.in);
    EXPECT_EQ(move.x, c.out) << c.in;
    EXPECT_EQ(move.y, vx::RawMouseMove::saturate16(-c.in)) << c.in;
    EXPECT_EQ(move.x > 0, c.in > 0) << "motion keeps its direction";
  }
}

TEST(Events, HandlersTellTheKindByTypeAndCast) {
  const std::shared_ptr<Event> event = std::make_shared<vx::MouseWheel>(false, false, 120, 3, 4);
  ASSERT_EQ(event->type, EventType::MouseWheel);
  // The static cast is valid because the type was asserted just before. The dynamic casts below
  // reach the same answer through run-time type information, giving null for an unrelated class.
  const auto mouse = std::static_pointer_cast<vx::MouseMessage>(event);
  EXPECT_EQ(mouse->wheelDelta, 120);
  EXPECT_NE(std::dynamic_pointer_cast<vx::MouseWheel>(event), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<vx::KeyboardMessage>(event), nullptr);
}

}  // namespace
