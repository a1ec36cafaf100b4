/*
 * Reduces a set of usage flags to one of four kinds and derives the creation and locking rules
 * from that kind. getUsageKind is the classifier that canCreateResource and planLock share, while
 * canLock tests the raw flags. The functions keep no state.
 */
#include "vx/graphics/resourceusage.h"

namespace vx {

bool canLock(ResourceUsage usage, LockMode mode) {
  switch (mode) {
    case LockMode::Read: return hasUsage(usage, ResourceUsage::CpuRead);
    case LockMode::Write:
    case LockMode::WriteDiscard: return hasUsage(usage, ResourceUsage::CpuWrite);
    case LockMode::ReadWrite: return hasUsage(usage, ResourceUsage::CpuRead | ResourceUsage::CpuWrite);
  }
  return false;
}

// The order of tests decides: usage 15 has both CPU bits and is Staging because CpuRead is tested
// before CpuWrite. Usage 9 is Dynamic, and 3 or None falls through to Default.
UsageKind getUsageKind(ResourceUsage usage) {
  if (usage == ResourceUsage::GpuRead) return UsageKind::Immutable;
  if (hasUsage(usage, ResourceUsage::CpuRead)) return UsageKind::Staging;
  if (hasUsage(usage, ResourceUsage::CpuWrite)) return UsageKind::Dynamic;
  return UsageKind::Default;
}

ResourceUsage getUsageOfKind(UsageKind kind) {
  switch (kind) {
    case UsageKind::Default: return ResourceUsage::GpuRead | ResourceUsage::GpuWrite;
    case UsageKind::Immutable: return ResourceUsage::GpuRead;
    case UsageKind::Dynamic: return ResourceUsage::GpuRead | ResourceUsage::CpuWrite;
    case UsageKind::Staging:
      return ResourceUsage::GpuRead | ResourceUsage::GpuWrite | ResourceUsage::CpuRead | ResourceUsage::CpuWrite;
  }
  return ResourceUsage::None;
}

bool canCreateResource(ResourceUsage usage, bool hasInitialData) {
  switch (getUsageKind(usage)) {
    case UsageKind::Staging: return false;
    case UsageKind::Immutable: return hasInitialData;
    default: return true;
  }
}

LockPlan planLock(ResourceUsage usage, LockMode mode) {
  LockPlan plan;
  // A value outside the enum keeps the plan's initial Refused path.
  if (static_cast<uint32_t>(mode) > static_cast<uint32_t>(LockMode::WriteDiscard)) return plan;
  const UsageKind kind = getUsageKind(usage);
  if (kind == UsageKind::Staging) return plan;  // never created
  if (kind == UsageKind::Dynamic) {
    if (mode == LockMode::Write) return plan;  // dynamic memory is only ever discarded
    if (mode == LockMode::WriteDiscard) {
      plan.path = LockPath::Direct;
      plan.writeBack = true;
      return plan;
    }
  }
  // ReadWrite on a default resource fills the copy and writes it back; on an immutable one it
  // fills the copy, but the changes are dropped at unlock.
  plan.path = LockPath::Staging;
  plan.fillStaging = mode != LockMode::WriteDiscard;
  plan.writeBack = mode != LockMode::Read && kind != UsageKind::Immutable;
  return plan;
}

}  // namespace vx
