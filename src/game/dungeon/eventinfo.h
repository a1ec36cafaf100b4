#pragma once
// The event record a cell or an object owns. Only its ownership is here: the
// events' kinds and contents are added with the event system.
struct EventInfo {
  virtual ~EventInfo() = default;
};
