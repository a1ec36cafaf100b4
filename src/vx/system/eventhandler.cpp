#include "vx/system/eventhandler.h"

#include "vx/system/eventhandlermanager.h"

namespace vx {

EventHandler::EventHandler(int32_t priority) : priority_(priority) {
  // The run function makes the list before any handler; a handler made
  // earlier (a test, a static) gets one made for it rather than being lost.
  EventHandlerManager::create();
  EventHandlerManager::get()->add(this);
}

EventHandler::~EventHandler() {
  if (EventHandlerManager* manager = EventHandlerManager::get()) manager->remove(this);
}

}  // namespace vx
