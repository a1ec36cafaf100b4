#pragma once
// The process-wide list of event handlers, kept in ascending priority (equal
// priorities in registration order). There is no queue: dispatching an event
// offers it to the handlers at once, on the calling (main) thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "vx/system/event.h"

namespace vx {

class EventHandler;
class Window;

class EventHandlerManager {
 public:
  // Creates the empty list when there is none.
  static void create();
  // The list, or null before create and after destroy.
  static EventHandlerManager* get();
  // Deletes the list. Handlers still alive then simply stop receiving events.
  static void destroy();

  EventHandlerManager() = default;
  EventHandlerManager(const EventHandlerManager&) = delete;
  EventHandlerManager& operator=(const EventHandlerManager&) = delete;

  // Inserts after every handler of the same or a lower priority.
  void add(EventHandler* handler);
  // Removes the first entry of the handler; an unknown handler changes nothing.
  void remove(EventHandler* handler);

  // Offers the event to the handlers in list order until one consumes it.
  // False without calling anyone when the window or the event is empty.
  //
  // The walk covers the handlers registered when it begins: a handler added
  // from inside onEvent sees the next event, not this one, and a handler
  // removed (or destroyed) from inside onEvent is not called any more.
  // Nested dispatches from inside onEvent follow the same rules.
  bool dispatch(std::shared_ptr<Window> window, std::shared_ptr<Event> event);

  size_t size() const { return entries_.size(); }
  bool contains(const EventHandler* handler) const;

 private:
  struct Entry {
    EventHandler* handler;
    uint64_t serial;  // unique per registration, so a reused address is told apart
  };

  bool isRegistered(uint64_t serial) const;

  std::vector<Entry> entries_;
  uint64_t nextSerial_ = 1;
  uint64_t changes_ = 0;  // bumped by every add and remove
  size_t depth_ = 0;      // nesting level of dispatch
  std::vector<std::vector<Entry>> walks_;  // one reused snapshot per nesting level
};

}  // namespace vx
