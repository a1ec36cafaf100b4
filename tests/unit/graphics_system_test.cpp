/*
 * Checks how the graphics system chooses, creates and keeps its device, then what the null device
 * reports and builds. The fixture puts a counting factory into the global backends table and
 * creates the singleton; each fixture test then calls initialize() with a kind and reads the
 * result code, the device and the count. The last two tests use a null device directly, without
 * the singleton.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/null/nullgraphicsdevice.h"
#include "vx/graphics/depthbuffer.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/resourcefactory.h"
#include "vx/platform/backends.h"

namespace {

using vx::GraphicsSystem;

class GraphicsSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures the fixture and reads failInitialize only when it is called, so a test
    // can set the flag after SetUp as long as it does so before initialize().
    vx::backends().createGraphicsDevice = [this] {
      auto device = std::make_unique<vx::null::NullGraphicsDevice>();
      device->setFailInitialize(failInitialize);
      ++devicesMade;
      return device;
    };
    ASSERT_TRUE(GraphicsSystem::createInstance());
  }
  void TearDown() override {
    GraphicsSystem::destroyInstance();
    // The table is global and its factory points into this fixture, so it must be cleared before
    // the fixture is gone.
    vx::backends().createGraphicsDevice = nullptr;
  }

  bool failInitialize = false;
  int devicesMade = 0;
};

TEST_F(GraphicsSystemTest, OnlyTheExactKindsAreAccepted) {
  // Matching is by case and by every character: a trailing or leading space is enough to be
  // refused.
  for (const char16_t* kind : {u"auto", u"D3D11 ", u"", u"OpenGL", u"d3d11", u" Auto"}) {
    EXPECT_EQ(GraphicsSystem::getInstance()->initialize(kind), GraphicsSystem::UnsupportedKind);
  }
  // The kind is checked before the factory is called, so a refused name makes no device.
  EXPECT_EQ(devicesMade, 0);
  EXPECT_EQ(GraphicsSystem::getInstance()->getGraphicsDevice(), nullptr);
  EXPECT_EQ(vx::getDisplayAdapters(), nullptr);
}

TEST_F(GraphicsSystemTest, AFailedDeviceStaysInPlace) {
  failInitialize = true;
  EXPECT_EQ(GraphicsSystem::getInstance()->initialize(u"D3D11"), GraphicsSystem::DeviceFailed);
  EXPECT_EQ(devicesMade, 1);
  // DeviceFailed differs from NotCreated here: the device object exists and stays reachable, but
  // it has no contexts.
  EXPECT_NE(GraphicsSystem::getInstance()->getGraphicsDevice(), nullptr);
  EXPECT_EQ(GraphicsSystem::getInstance()->getGraphicsContextCount(), 0);
}

TEST_F(GraphicsSystemTest, NoDeviceFactoryMeansNoDevice) {
  vx::backends().createGraphicsDevice = nullptr;
  EXPECT_EQ(GraphicsSystem::getInstance()->initialize(u"Auto"), GraphicsSystem::NotCreated);
  // A factory that returns null ends the same way as an empty factory slot.
  vx::backends().createGraphicsDevice = [] { return std::unique_ptr<vx::GraphicsDevice>(); };
  EXPECT_EQ(GraphicsSystem::getInstance()->initialize(u"Auto"), GraphicsSystem::NotCreated);
  EXPECT_EQ(GraphicsSystem::getInstance()->getGraphicsDevice(), nullptr);
}

TEST_F(GraphicsSystemTest, InstanceLifecycle) {
  GraphicsSystem* first = GraphicsSystem::getInstance();
  // A second create succeeds and keeps the existing instance, so pointers already handed out stay
  // valid.
  EXPECT_TRUE(GraphicsSystem::createInstance());
  EXPECT_EQ(GraphicsSystem::getInstance(), first);
  EXPECT_EQ(first->getGraphicsContext(0), nullptr);
  EXPECT_EQ(first->getGraphicsContext(-1), nullptr);
  GraphicsSystem::destroyInstance();
  EXPECT_EQ(GraphicsSystem::getInstance(), nullptr);
  GraphicsSystem::destroyInstance();  // harmless
}

TEST(NullGraphicsDevice, CapabilitiesAndTheirOverride) {
  vx::null::NullGraphicsDevice device;
  // The variable is read from the process environment, so a value set outside the test would
  // change the defaults expected here.
  unsetenv("VX_GL_CAPS");
  EXPECT_EQ(device.getCapabilities(), (vx::GraphicsCapabilities{3, 1, 16384}));
  setenv("VX_GL_CAPS", "0,0,4096", 1);
  EXPECT_EQ(device.getCapabilities(), (vx::GraphicsCapabilities{0, 0, 4096}));
  unsetenv("VX_GL_CAPS");
  device.setCapabilities({1, 0, 8192});
  EXPECT_EQ(device.getCapabilities(), (vx::GraphicsCapabilities{1, 0, 8192}));
}

TEST(NullGraphicsDevice, TextureFactoryAndDepthBuffers) {
  vx::null::NullGraphicsDevice device;
  ASSERT_TRUE(device.initialize());
  auto factory = device.createTextureFactory();
  ASSERT_TRUE(factory);
  EXPECT_EQ(factory->getTypeId(), vx::textureTypeId());
  vx::Resource* resource = factory->createResource(42);
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->getId(), 42u);
  EXPECT_EQ(resource->getTypeId(), vx::textureTypeId());
  factory->destroyResource(resource);
  factory->destroyResource(nullptr);

  auto depth = device.createDepthBuffer(vx::windowDepthBufferId(), 1280, 720, vx::PixelFormat::D32_FLOAT);
  ASSERT_TRUE(depth);
  ASSERT_NE(depth->getTexture(), nullptr);
  // The depth texture reports a colour format of the same width, not the depth format asked for.
  EXPECT_EQ(depth->getTexture()->getDesc().format, vx::PixelFormat::R32_FLOAT);
  EXPECT_EQ(depth->getStencilTexture(), nullptr);
  auto withStencil = device.createDepthBuffer(1, 64, 64, vx::PixelFormat::D32_FLOAT_S8X24_UINT);
  ASSERT_TRUE(withStencil);
  EXPECT_NE(withStencil->getStencilTexture(), nullptr);
  // R32_FLOAT is refused as a request even though a depth buffer's own texture reports it.
  EXPECT_FALSE(device.createDepthBuffer(1, 64, 64, vx::PixelFormat::R32_FLOAT));
  EXPECT_FALSE(device.createRenderTarget(1, 64, 64, vx::PixelFormat::R32G32B32_FLOAT));
  EXPECT_TRUE(device.createRenderTarget(1, 64, 64, vx::PixelFormat::R16G16B16A16_FLOAT));
}

}  // namespace
