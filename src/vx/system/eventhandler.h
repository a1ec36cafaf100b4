#pragma once
// The base of every event receiver. A handler joins the process-wide handler
// list when constructed and leaves it when destroyed; lower priorities are
// offered events first.
#include <cstdint>
#include <memory>

#include "vx/system/event.h"

namespace vx {

class Window;

class EventHandler {
 public:
  explicit EventHandler(int32_t priority);
  virtual ~EventHandler();

  EventHandler(const EventHandler&) = delete;
  EventHandler& operator=(const EventHandler&) = delete;

  // Returns true to consume the event: no later handler sees it.
  virtual bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) = 0;

  int32_t getPriority() const { return priority_; }

 private:
  const int32_t priority_;
};

}  // namespace vx
