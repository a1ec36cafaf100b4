#pragma once
#include <cstdint>
// The event record a cell or an object owns. Only its ownership is here: the
// events' kinds and contents are added with the event system.
struct EventInfo {
  virtual ~EventInfo() = default;
  int32_t mode = -1;  // the event mode; 20 for a partner's conversation
};
