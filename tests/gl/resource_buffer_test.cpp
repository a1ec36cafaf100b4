/*
 * Writes GL buffers through the device's lock, write and copy calls and compares the result with
 * what GL itself holds. The usage bits given at creation and the lock mode together decide whether
 * a lock is refused, whether old bytes are visible in it and whether changes reach GL; planLock
 * supplies the expected answer for the first two. The remaining tests cover copies between buffers
 * of different sizes, refused descriptions, and buffers created on a thread that cannot reach GL.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/gl/glbuffers.h"
#include "platform/gl/glgraphicsdevice.h"

namespace {

using vx::LockMode;
using vx::LockPath;
using vx::ResourceUsage;

ResourceUsage usage(uint32_t bits) { return static_cast<ResourceUsage>(bits); }

class GLBufferTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device.initialize()); }

  // What GL itself holds, read without going through a lock.
  static std::vector<uint8_t> glContents(GLuint buffer, size_t size) {
    std::vector<uint8_t> out(size);
    // The copy target is used because it leaves the vertex and index bindings alone; the index
    // binding is part of the vertex array state.
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, GLsizeiptr(size), out.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return out;
  }

  // Buffers are locals of the test bodies, so they are gone before the device is destroyed.
  vx::gl::GLGraphicsDevice device;
};

TEST_F(GLBufferTest, EveryUsageAndLockModeRoundTrip) {
  std::array<uint8_t, 32> initial;
  // Byte i holds i + 1, which gives the numbers below: byte 8 is 9, byte 9 is 10 and byte 31 is
  // 32.
  std::iota(initial.begin(), initial.end(), 1);
  const LockMode modes[] = {LockMode::Read, LockMode::Write, LockMode::ReadWrite, LockMode::WriteDiscard};

  // Sixteen values run through each combination of the four usage bits.
  for (uint32_t bits = 0; bits < 16; ++bits) {
    const ResourceUsage u = usage(bits);
    auto buffer = device.createVertexBuffer(u, 8, 4, initial.data());
    ASSERT_EQ(buffer != nullptr, (bits & 4) == 0) << bits;  // staging buffers cannot be bound
    if (!buffer) continue;
    EXPECT_EQ(device.createVertexBuffer(u, 8, 4, nullptr) != nullptr, bits != 1) << bits;  // immutable needs data
    auto* gl = static_cast<vx::gl::GLVertexBuffer*>(buffer.get());
    ASSERT_NE(gl->getGLBuffer(), 0u);

    for (LockMode mode : modes) {
      // Puts the starting bytes back, since the previous mode may have changed or discarded them.
      // With usage 1 the write has no effect, but there the contents never changed.
      buffer->writeRange(nullptr, 0, 32, initial.data());
      const vx::LockPlan plan = vx::planLock(u, mode);
      auto* p = static_cast<uint8_t*>(buffer->lockRange(nullptr, 8, 16, mode));
      ASSERT_EQ(p != nullptr, plan.path != LockPath::Refused) << bits << "/" << int(mode);
      if (!p) continue;
      // Only a plan that fills the staging memory promises the old bytes in the lock; otherwise
      // p[0] may hold anything.
      if (plan.fillStaging) {
        EXPECT_EQ(p[0], 9) << bits << "/" << int(mode);
      }
      // The lock starts at byte 8, so this is byte 9 of the buffer.
      p[1] = 0xEE;
      buffer->unlock(nullptr);

      // Changes made under a Read lock, or to the immutable buffer, must not reach GL, and byte 9
      // then stays 10.
      const bool kept = mode != LockMode::Read && bits != 1;
      const std::vector<uint8_t> held = glContents(gl->getGLBuffer(), 32);
      EXPECT_EQ(held[9], kept ? 0xEE : 10) << bits << "/" << int(mode);
      // A discarding lock may lose the bytes outside the locked range, so they are checked only
      // for the other modes.
      if (mode != LockMode::WriteDiscard) {
        EXPECT_EQ(held[0], 1) << bits << "/" << int(mode);
        EXPECT_EQ(held[31], 32) << bits << "/" << int(mode);
      }
      uint8_t back = 0;
      buffer->readRange(nullptr, 9, 1, &back);
      EXPECT_EQ(back, held[9]) << bits << "/" << int(mode);
    }
  }
}

TEST_F(GLBufferTest, CopyFromTakesTheSmallerSize) {
  std::vector<uint8_t> big(48), small(8);
  std::iota(big.begin(), big.end(), 100);
  std::iota(small.begin(), small.end(), 1);
  // Eight 16-bit indices make 16 bytes: less than the 48-byte source and more than the 8-byte one,
  // so the copy is limited once by each side.
  auto target = device.createIndexBuffer(usage(3), vx::PixelFormat::R16_UINT, 8, nullptr);
  ASSERT_EQ(target->getSize(), 16u);
  auto larger = device.createConstantBuffer(usage(3), 48, big.data());
  auto smaller = device.createVertexBuffer(usage(9), 4, 2, small.data());

  target->copyFrom(nullptr, *larger);
  auto* gl = static_cast<vx::gl::GLIndexBuffer*>(target.get());
  EXPECT_EQ(glContents(gl->getGLBuffer(), 16), std::vector<uint8_t>(big.begin(), big.begin() + 16));
  target->copyFrom(nullptr, *smaller);
  const auto held = glContents(gl->getGLBuffer(), 16);
  EXPECT_EQ(std::vector<uint8_t>(held.begin(), held.begin() + 8), small);
  EXPECT_FALSE(larger->isLocked());
  EXPECT_FALSE(smaller->isLocked());
}

TEST_F(GLBufferTest, SizesAndRefusals) {
  EXPECT_EQ(device.createIndexBuffer(usage(9), vx::PixelFormat::R16_UINT, 6, nullptr)->getSize(), 12u);
  EXPECT_EQ(device.createIndexBuffer(usage(9), vx::PixelFormat::R32_UINT, 6, nullptr)->getSize(), 24u);
  EXPECT_FALSE(device.createVertexBuffer(usage(9), 16, 0, nullptr));  // no bytes
  EXPECT_FALSE(device.createConstantBuffer(usage(12), 16, nullptr));  // staging
  // The size comes from the variable that ends last: 64 + 16 = 80. Setting variable 2 must
  // therefore write at byte 64.
  const vx::ConstantBufferLayout layout = {{1, {0, 64, 0}}, {2, {64, 16, 0}}};
  auto constants = device.createConstantBuffer(usage(9), &layout);
  ASSERT_TRUE(constants);
  EXPECT_EQ(constants->getSize(), 80u);
  const float cutoff[4] = {0.5f, 0, 0, 0};
  constants->setValue(nullptr, 2, cutoff);
  float back = 0;
  constants->readRange(nullptr, 64, 4, &back);
  EXPECT_EQ(back, 0.5f);
}

TEST_F(GLBufferTest, BuffersMadeOnOtherThreadsAreMadeOnFirstUse) {
  std::shared_ptr<vx::VertexBuffer> buffer;
  const uint8_t data[4] = {4, 3, 2, 1};
  // The GL context belongs to the thread that ran SetUp. The join ends the worker before the
  // buffer is used here.
  std::thread([&] {
    buffer = device.createVertexBuffer(usage(3), 4, 1, data);
    // GL is not reachable from here: locks fail.
    EXPECT_EQ(buffer->lock(nullptr, LockMode::Read), nullptr);
  }).join();
  ASSERT_TRUE(buffer);
  uint8_t back[4] = {};
  // The first use on the GL thread creates the GL buffer and must still deliver the bytes passed
  // in on the worker.
  buffer->readRange(nullptr, 0, 4, back);
  EXPECT_EQ(std::memcmp(back, data, 4), 0);
  EXPECT_NE(static_cast<vx::gl::GLVertexBuffer*>(buffer.get())->getGLBuffer(), 0u);
}

}  // namespace
