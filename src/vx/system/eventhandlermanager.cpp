#include "vx/system/eventhandlermanager.h"

#include <algorithm>

#include "vx/system/eventhandler.h"

namespace vx {

namespace {

EventHandlerManager* g_manager = nullptr;

}  // namespace

void EventHandlerManager::create() {
  if (g_manager == nullptr) g_manager = new EventHandlerManager();
}

EventHandlerManager* EventHandlerManager::get() { return g_manager; }

void EventHandlerManager::destroy() {
  EventHandlerManager* manager = g_manager;
  g_manager = nullptr;
  delete manager;
}

void EventHandlerManager::add(EventHandler* handler) {
  if (handler == nullptr) return;
  const int32_t priority = handler->getPriority();
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), priority,
                                   [](int32_t p, const Entry& e) { return p < e.handler->getPriority(); });
  entries_.insert(at, Entry{handler, nextSerial_++});
  ++changes_;
}

void EventHandlerManager::remove(EventHandler* handler) {
  const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.handler == handler; });
  if (it == entries_.end()) return;
  entries_.erase(it);
  ++changes_;
}

bool EventHandlerManager::contains(const EventHandler* handler) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.handler == handler; });
}

bool EventHandlerManager::isRegistered(uint64_t serial) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.serial == serial; });
}

bool EventHandlerManager::dispatch(std::shared_ptr<Window> window, std::shared_ptr<Event> event) {
  if (!window || !event || entries_.empty()) return false;

  // Walk a snapshot, so that handlers may register or leave from inside onEvent.
  const size_t level = depth_;
  if (walks_.size() <= level) walks_.resize(level + 1);
  walks_[level].assign(entries_.begin(), entries_.end());
  const uint64_t changesAtStart = changes_;

  struct DepthGuard {
    size_t& depth;
    explicit DepthGuard(size_t& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
  } guard(depth_);

  // Indexes, not references: a nested dispatch may grow walks_.
  for (size_t i = 0; i < walks_[level].size(); ++i) {
    const Entry entry = walks_[level][i];
    if (changes_ != changesAtStart && !isRegistered(entry.serial)) continue;
    if (entry.handler->onEvent(window, event)) return true;
  }
  return false;
}

}  // namespace vx
