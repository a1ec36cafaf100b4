/*
 * Checks how the bits of a resource usage decide CPU access, first through the pure functions
 * canLock, getUsageKind and planLock, then through real buffers of the null device. The round trip
 * takes the plan from planLock as its expectation and compares it with what lock returns and what
 * ends up in the buffer. Usages are written as plain numbers in which bit 4 grants CPU reads and
 * bit 8 CPU writes. A buffer holds one lock at a time, so each successful lock is ended by unlock
 * before the next one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <numeric>
#include <vector>

#include "platform/null/nullgraphicsdevice.h"
#include "vx/graphics/resourceusage.h"

namespace {

using vx::LockMode;
using vx::LockPath;
using vx::ResourceUsage;

// The cast lets a loop walk through all sixteen combinations of the low four bits without spelling
// them out as flags.
ResourceUsage usage(uint32_t bits) { return static_cast<ResourceUsage>(bits); }

constexpr LockMode kModes[] = {LockMode::Read, LockMode::Write, LockMode::ReadWrite, LockMode::WriteDiscard};

TEST(ResourceUsage, CanLockFollowsCpuAccess) {
  for (uint32_t bits = 0; bits < 16; ++bits) {
    // The two low bits must not change any answer, so the loop runs over them as well. For 9 (8 +
    // 1) write is true and read is false.
    const bool read = bits & 4, write = bits & 8;
    EXPECT_EQ(vx::canLock(usage(bits), LockMode::Read), read) << bits;
    EXPECT_EQ(vx::canLock(usage(bits), LockMode::Write), write) << bits;
    EXPECT_EQ(vx::canLock(usage(bits), LockMode::WriteDiscard), write) << bits;
    // ReadWrite needs both bits: 12 passes, while 4 or 8 alone does not.
    EXPECT_EQ(vx::canLock(usage(bits), LockMode::ReadWrite), read && write) << bits;
    // Mode number 4 is refused whatever the usage, even at 15 where both access bits are set.
    EXPECT_FALSE(vx::canLock(usage(bits), static_cast<LockMode>(4))) << bits;
  }
  EXPECT_TRUE(vx::canLock(usage(9), LockMode::WriteDiscard));
  EXPECT_FALSE(vx::canLock(usage(9), LockMode::Read));
}

TEST(ResourceUsage, KindsAndTheirReadBackUsage) {
  using vx::UsageKind;
  EXPECT_EQ(vx::getUsageKind(usage(1)), UsageKind::Immutable);
  EXPECT_EQ(vx::getUsageKind(usage(0)), UsageKind::Default);
  EXPECT_EQ(vx::getUsageKind(usage(3)), UsageKind::Default);
  EXPECT_EQ(vx::getUsageKind(usage(9)), UsageKind::Dynamic);
  EXPECT_EQ(vx::getUsageKind(usage(8)), UsageKind::Dynamic);
  EXPECT_EQ(vx::getUsageKind(usage(12)), UsageKind::Staging);
  // CPU read alone makes a staging usage: 5 is 4 + 1, without the write bit.
  EXPECT_EQ(vx::getUsageKind(usage(5)), UsageKind::Staging);
  // Going back from a kind gives one fixed usage, not the one it came from: 0 and 3 are both
  // Default, which maps to 3, and 5 and 12 both end up at 15.
  EXPECT_EQ(vx::getUsageOfKind(UsageKind::Default), usage(3));
  EXPECT_EQ(vx::getUsageOfKind(UsageKind::Immutable), usage(1));
  EXPECT_EQ(vx::getUsageOfKind(UsageKind::Dynamic), usage(9));
  EXPECT_EQ(vx::getUsageOfKind(UsageKind::Staging), usage(15));
}

TEST(ResourceUsage, LockPlans) {
  struct Case {
    uint32_t usage;
    LockMode mode;
    LockPath path;
    // fill means the staging memory first receives the buffer's contents, writeBack that the
    // caller's bytes reach the buffer at unlock.
    bool fill, writeBack;
  };
  // WriteDiscard never fills, since the old contents are given up. Usage 1 can be locked for
  // writing but the bytes are not written back. Usage 9 refuses a plain Write, yet takes ReadWrite
  // by way of staging and WriteDiscard directly.
  const Case cases[] = {
      {3, LockMode::Read, LockPath::Staging, true, false},
      {3, LockMode::Write, LockPath::Staging, true, true},
      {3, LockMode::ReadWrite, LockPath::Staging, true, true},
      {3, LockMode::WriteDiscard, LockPath::Staging, false, true},
      {1, LockMode::Read, LockPath::Staging, true, false},
      {1, LockMode::Write, LockPath::Staging, true, false},
      {1, LockMode::WriteDiscard, LockPath::Staging, false, false},
      {9, LockMode::Read, LockPath::Staging, true, false},
      {9, LockMode::Write, LockPath::Refused, false, false},
      {9, LockMode::ReadWrite, LockPath::Staging, true, true},
      {9, LockMode::WriteDiscard, LockPath::Direct, false, true},
      {15, LockMode::Read, LockPath::Refused, false, false},
  };
  for (const Case& c : cases) {
    const vx::LockPlan plan = vx::planLock(usage(c.usage), c.mode);
    EXPECT_EQ(plan.path, c.path) << c.usage << "/" << int(c.mode);
    EXPECT_EQ(plan.fillStaging, c.fill) << c.usage << "/" << int(c.mode);
    EXPECT_EQ(plan.writeBack, c.writeBack) << c.usage << "/" << int(c.mode);
  }
}

// Every usage and lock mode on null-device vertex buffers: what is created,
// what locks, and what a write followed by a read gives back.
TEST(NullBuffers, EveryUsageAndLockModeRoundTrip) {
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  std::array<uint8_t, 16> initial;
  // Byte i holds i + 1, so byte 5 starts as 6 and byte 4 as 5; the checks below rely on both.
  std::iota(initial.begin(), initial.end(), 1);

  for (uint32_t bits = 0; bits < 16; ++bits) {
    const auto u = usage(bits);
    auto buffer = device.createVertexBuffer(u, 4, 4, initial.data());
    const bool creatable = !(bits & 4);  // staging buffers cannot be bound
    ASSERT_EQ(buffer != nullptr, creatable) << bits;
    if (!buffer) continue;
    // Without initial data only usage 1 fails: an immutable buffer could never be given its
    // contents later.
    EXPECT_EQ(device.createVertexBuffer(u, 4, 4, nullptr) != nullptr, bits != 1) << bits;

    for (LockMode mode : kModes) {
      buffer->writeRange(nullptr, 0, 16, initial.data());  // back to the start (dropped when immutable)
      const vx::LockPlan plan = vx::planLock(u, mode);
      auto* p = static_cast<uint8_t*>(buffer->lock(nullptr, mode));
      // This must be fatal, because the pointer is written through below.
      ASSERT_EQ(p != nullptr, plan.path != LockPath::Refused) << bits << "/" << int(mode);
      if (!p) {
        EXPECT_FALSE(buffer->isLocked());
        continue;
      }
      EXPECT_TRUE(buffer->isLocked());
      if (plan.fillStaging) {
        EXPECT_EQ(std::memcmp(p, initial.data(), 16), 0) << bits << "/" << int(mode);
      }
      p[5] = 0xEE;
      buffer->unlock(nullptr);
      EXPECT_FALSE(buffer->isLocked());

      std::array<uint8_t, 16> back{};
      buffer->readRange(nullptr, 0, 16, back.data());
      // The write survives if the mode allows writing and the buffer is not immutable. With usage
      // 1 and Write the lock succeeds, but byte 5 still reads 6 afterwards.
      const bool kept = mode != LockMode::Read && bits != 1;
      EXPECT_EQ(back[5], kept ? 0xEE : 6) << bits << "/" << int(mode);
      // After WriteDiscard the bytes the caller did not write are undefined, so the untouched
      // neighbour is checked for the other modes only.
      if (mode != LockMode::WriteDiscard) {
        EXPECT_EQ(back[4], 5) << bits << "/" << int(mode);
      }
    }
  }
}

TEST(NullBuffers, LockRangesAndDoubleLocks) {
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  auto buffer = device.createConstantBuffer(usage(9), 32, nullptr);
  ASSERT_TRUE(buffer);
  auto* base = static_cast<uint8_t*>(buffer->lockRange(nullptr, 8, 8, LockMode::WriteDiscard));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(buffer->getLockOffset(), 8u);
  EXPECT_EQ(buffer->getLockLength(), 8u);
  EXPECT_EQ(buffer->lock(nullptr, LockMode::WriteDiscard), nullptr);  // already locked
  buffer->unlock(nullptr);
  EXPECT_EQ(buffer->getLockOffset(), 0u);
  EXPECT_EQ(buffer->getLockLength(), 0u);
  EXPECT_EQ(buffer->getRowPitch(), 0u);
  buffer->unlock(nullptr);  // harmless

  // Ranges must lie inside the buffer.
  EXPECT_EQ(buffer->lockRange(nullptr, 30, 4, LockMode::WriteDiscard), nullptr);
  // Even an empty range must not start past the end: 33 is beyond the 32 bytes.
  EXPECT_EQ(buffer->lockRange(nullptr, 33, 0, LockMode::WriteDiscard), nullptr);
  // 8 + UINT64_MAX wraps round to 7, which would look like a valid end, so the range check has to
  // withstand overflow.
  EXPECT_EQ(buffer->lockRange(nullptr, 8, UINT64_MAX, LockMode::WriteDiscard), nullptr);
  EXPECT_FALSE(buffer->isLocked());
  // An empty range that starts exactly at the end is valid and counts as a real lock, so it needs
  // its unlock.
  EXPECT_NE(buffer->lockRange(nullptr, 32, 0, LockMode::WriteDiscard), nullptr);
  buffer->unlock(nullptr);
}

TEST(NullBuffers, CopyFromCopiesTheSmallerSize) {
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  std::vector<uint8_t> big(32), small(8);
  std::iota(big.begin(), big.end(), 100);
  std::iota(small.begin(), small.end(), 1);
  auto target = device.createVertexBuffer(usage(3), 1, 16, nullptr);
  auto larger = device.createVertexBuffer(usage(3), 1, 32, big.data());
  auto smaller = device.createVertexBuffer(usage(3), 1, 8, small.data());

  // The source has 32 bytes and the target 16, so the copy stops at the target's size.
  target->copyFrom(nullptr, *larger);
  std::vector<uint8_t> out(16);
  target->readRange(nullptr, 0, 16, out.data());
  EXPECT_EQ(out, std::vector<uint8_t>(big.begin(), big.begin() + 16));

  target->copyFrom(nullptr, *smaller);
  target->readRange(nullptr, 0, 16, out.data());
  // writeRange discards: only the copied bytes are defined afterwards.
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 8), small);

  target->copyFrom(nullptr, *target);  // copying onto itself changes nothing and does not lock
  EXPECT_FALSE(target->isLocked());
}

TEST(NullBuffers, SizesAndConstantValues) {
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  EXPECT_EQ(device.createIndexBuffer(usage(9), vx::PixelFormat::R16_UINT, 6, nullptr)->getSize(), 12u);
  EXPECT_EQ(device.createIndexBuffer(usage(9), vx::PixelFormat::R32_UINT, 6, nullptr)->getSize(), 24u);
  // 0x40000 indices of 2 bytes give 0x80000 bytes, a count and a size that both exceed 16 bits.
  auto indices = device.createIndexBuffer(usage(9), vx::PixelFormat::R16_UINT, 0x40000, nullptr);
  EXPECT_EQ(indices->getSize(), 0x80000u);
  EXPECT_EQ(indices->getIndexSize(), 2u);
  auto vertices = device.createVertexBuffer(usage(9), 36, 10, nullptr);
  EXPECT_EQ(vertices->getSize(), 360u);
  EXPECT_EQ(vertices->getStride(), 36u);

  // Value 7 takes bytes 0 to 63 and value 9 bytes 64 to 79, so the buffer made from this layout
  // has 80 bytes.
  const vx::ConstantBufferLayout layout = {{7, {0, 64, 0}}, {9, {64, 16, 0}}};
  auto constants = device.createConstantBuffer(usage(3), &layout);
  ASSERT_TRUE(constants);
  EXPECT_EQ(constants->getSize(), 80u);
  const float value[4] = {1, 2, 3, 4};
  constants->setValue(nullptr, 9, value);
  constants->setValue(nullptr, 12345, value);  // not in the layout: nothing
  float back[4] = {};
  constants->readRange(nullptr, 64, 16, back);
  EXPECT_EQ(std::memcmp(back, value, 16), 0);

  auto plain = device.createConstantBuffer(usage(3), 16, nullptr);
  plain->setValue(nullptr, 9, value);  // no layout: nothing
  plain->readRange(nullptr, 0, 16, back);
  // back[0] still held 1 from the read before, so the zero comes from the buffer.
  EXPECT_EQ(back[0], 0.0f);
}

}  // namespace
