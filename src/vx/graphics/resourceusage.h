#pragma once
// Usage flags given to every texture and buffer at creation, the lock modes,
// and the rules that decide which creations and locks a device accepts. The
// rules are those of the Direct3D 11 resource kinds the usage stood for, so a
// resource behaves alike on every device:
//   usage exactly GpuRead       -> immutable: needs its data at creation;
//                                  writes through a lock are dropped
//   CpuRead set                 -> staging: cannot be bound, so creation fails
//   CpuWrite set (no CpuRead)   -> dynamic: WriteDiscard maps it directly,
//                                  Write is refused, Read and ReadWrite go
//                                  through a copy
//   anything else               -> default: every lock goes through a copy
#include <cstdint>

namespace vx {

enum class ResourceUsage : uint32_t {
  None = 0,
  GpuRead = 1,
  GpuWrite = 2,
  CpuRead = 4,
  CpuWrite = 8,
};

constexpr ResourceUsage operator|(ResourceUsage a, ResourceUsage b) {
  return static_cast<ResourceUsage>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr ResourceUsage operator&(ResourceUsage a, ResourceUsage b) {
  return static_cast<ResourceUsage>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool hasUsage(ResourceUsage usage, ResourceUsage bits) {
  return (static_cast<uint32_t>(usage) & static_cast<uint32_t>(bits)) == static_cast<uint32_t>(bits);
}

enum class LockMode : uint32_t {
  Read = 0,
  Write = 1,
  ReadWrite = 2,
  WriteDiscard = 3,
};

// Whether the usage's CPU access covers the mode: Read needs CpuRead, Write
// and WriteDiscard need CpuWrite, ReadWrite needs both; any other mode false.
bool canLock(ResourceUsage usage, LockMode mode);

// The resource kind a usage stands for (see above).
enum class UsageKind : uint32_t { Default, Immutable, Dynamic, Staging };
UsageKind getUsageKind(ResourceUsage usage);

// The usage a resource of a kind reads back as: default 3, immutable 1,
// dynamic 9, staging 15.
ResourceUsage getUsageOfKind(UsageKind kind);

// Whether a buffer or texture of this usage can be created: never for
// staging; immutable only with initial data.
bool canCreateResource(ResourceUsage usage, bool hasInitialData);

// How a lock of a resource proceeds.
enum class LockPath : uint32_t {
  Refused,  // the lock fails
  Direct,   // the resource's own memory is mapped
  Staging,  // a temporary copy is mapped
};
struct LockPlan {
  LockPath path = LockPath::Refused;
  // The staging copy starts with the resource's contents (all modes but WriteDiscard).
  bool fillStaging = false;
  // The staging copy is written back at unlock (writing modes, unless immutable).
  bool writeBack = false;
};
LockPlan planLock(ResourceUsage usage, LockMode mode);

}  // namespace vx
