/*
 * Exercises the GL graphics device on a live context, from start-up and capabilities through depth
 * buffers, render targets and screenshots to textures filled on other threads. Test bodies run on
 * the thread that initialized the device, so raw gl calls and the device's own methods meet in one
 * context. Textures made on a worker stay pending until that thread realizes them or asks for
 * their GL name, and a texture released on a worker keeps its GL name until the next realize.
 * Workers are joined before their results are looked at. A finalized device can be initialized
 * again, which two of the tests do.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/gl/glrendertarget.h"
#include "platform/gl/gltexture.h"
#include "support/dds_file.h"
#include "support/temp_dir.h"
#include "vx/graphics/depthbuffer.h"
#include "vx/graphics/resourcefactory.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/system/heldmemory.h"

namespace {

using vx::PixelFormat;
using vx::gl::GLGraphicsDevice;

// googletest builds a new fixture for each test, so each starts with its own freshly initialized
// device and none inherits another's pending textures.
class GLDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An override inherited from the environment would replace the capabilities derived from the
    // context, so it goes before any test asks for them.
    unsetenv("VX_GL_CAPS");
    ASSERT_TRUE(device.initialize());
  }
  GLGraphicsDevice device;
};

TEST_F(GLDeviceTest, StartsA33CoreContextWithClipControl) {
  const vx::gl::GLFeatures& features = device.getFeatures();
  EXPECT_TRUE(features.atLeast(3, 3));
  EXPECT_TRUE(features.clipControl);
  EXPECT_EQ(GLGraphicsDevice::current(), &device);
  EXPECT_TRUE(device.isGLThread());
  GLint origin = 0, depth = 0;
  glGetIntegerv(GL_CLIP_ORIGIN, &origin);
  glGetIntegerv(GL_CLIP_DEPTH_MODE, &depth);
  // GL starts with a lower-left origin and a depth range of -1 to 1, so these two values can only
  // be there because the device set them.
  EXPECT_EQ(origin, GL_UPPER_LEFT);
  EXPECT_EQ(depth, GL_ZERO_TO_ONE);
  // With true no context comes back; the built-in program test below passes false and gets one.
  EXPECT_FALSE(device.createGraphicsContext(true));
  EXPECT_TRUE(device.hookA());
  EXPECT_TRUE(device.hookB());

  // Finalizing clears the current-device pointer and the adapter list, yet leaves the object fit
  // for another initialize.
  device.finalize();
  EXPECT_EQ(GLGraphicsDevice::current(), nullptr);
  EXPECT_TRUE(device.getDisplayAdapters().empty());
  EXPECT_TRUE(device.initialize());
}

TEST_F(GLDeviceTest, CapabilitiesFollowTheContextUnlessOverridden) {
  const vx::gl::GLFeatures& features = device.getFeatures();
  const vx::GraphicsCapabilities caps = device.getCapabilities();
  EXPECT_EQ(caps, vx::capabilitiesForGL(features.majorVersion, features.minorVersion, features.maxTextureSize));
  EXPECT_GE(caps.featureClass, 1);
  EXPECT_LE(caps.maxTextureSize, 16384);
  // The three numbers land in the fields in order. The device was initialized before the variable
  // was set, so the override is looked up when the capabilities are asked for and not only at
  // start-up.
  setenv("VX_GL_CAPS", "0,0,4096", 1);
  EXPECT_EQ(device.getCapabilities(), (vx::GraphicsCapabilities{0, 0, 4096}));
  // The environment belongs to the process, so the override would otherwise outlive this test.
  unsetenv("VX_GL_CAPS");
}

TEST_F(GLDeviceTest, HeadlessDisplayStandsForTheVirtualOne) {
  const vx::DisplayAdapterList& adapters = device.getDisplayAdapters();
  ASSERT_EQ(adapters.size(), 1u);
  EXPECT_FALSE(adapters[0]->getDescription().empty());
  const std::vector<vx::DisplayModeDesc>* modes = vx::getPrimaryModes(adapters);
  ASSERT_NE(modes, nullptr);
  // back() on an empty list is undefined, so the test has to stop here if there are no modes.
  ASSERT_FALSE(modes->empty());
  EXPECT_EQ(modes->back().width, 1920u);
  EXPECT_EQ(modes->back().height, 1080u);
  // Neighbours are compared from index 1, which proves widths never fall along the list; the 1920
  // checked at its end is therefore the greatest width.
  for (size_t i = 1; i < modes->size(); ++i) EXPECT_LE((*modes)[i - 1].width, (*modes)[i].width);
}

// A device of another kind made later in the process (the null device of a
// headless run) finds no GL programs to register; a table someone else put
// there stays.
TEST_F(GLDeviceTest, ItsBuiltInProgramsAreOfferedOnlyWhileItRuns) {
  using vx::ShaderProgramCache;
  ASSERT_NE(device.createGraphicsContext(false), nullptr);
  EXPECT_FALSE(ShaderProgramCache::getBuiltinBytecode().empty());
  device.finalize();
  EXPECT_TRUE(ShaderProgramCache::getBuiltinBytecode().empty());

  ASSERT_TRUE(device.initialize());
  ASSERT_NE(device.createGraphicsContext(false), nullptr);
  EXPECT_FALSE(ShaderProgramCache::getBuiltinBytecode().empty());
  static const char kOtherText[] = "other";
  // The cache hands back this very array, as the pointer comparison below shows, so the table and
  // its text need static storage. The size leaves out the terminating zero: 5 bytes for "other",
  // not 6.
  static const vx::ShaderBytecode kOtherTable[] = {
      {u"other_ps", vx::ShaderStage::Pixel, kOtherText, sizeof(kOtherText) - 1}};
  ShaderProgramCache::setBuiltinBytecode(kOtherTable);
  device.finalize();
  // The addresses are compared, not the contents: finalize may take away only the table the device
  // itself registered.
  EXPECT_EQ(ShaderProgramCache::getBuiltinBytecode().data(), kOtherTable);
  // The table is shared by the whole process, so this one is taken out before another test looks
  // for the device's own programs.
  ShaderProgramCache::setBuiltinBytecode({});
  ASSERT_TRUE(device.initialize());
}

TEST_F(GLDeviceTest, DepthBuffersHaveTheirPlaneTextures) {
  auto depth = device.createDepthBuffer(vx::windowDepthBufferId(), 1280, 720, PixelFormat::D32_FLOAT);
  ASSERT_TRUE(depth);
  ASSERT_NE(depth->getTexture(), nullptr);
  EXPECT_EQ(depth->getTexture()->getDesc().format, PixelFormat::R32_FLOAT);
  EXPECT_EQ(depth->getTexture()->getWidth(), 1280);
  EXPECT_EQ(depth->getStencilTexture(), nullptr);
  auto* gl = static_cast<vx::gl::GLDepthBuffer*>(depth.get());
  EXPECT_NE(gl->getGLTexture(), 0u);
  EXPECT_FALSE(gl->hasStencil());

  auto stencil = device.createDepthBuffer(1, 64, 32, PixelFormat::D32_FLOAT_S8X24_UINT);
  ASSERT_TRUE(stencil);
  EXPECT_TRUE(static_cast<vx::gl::GLDepthBuffer*>(stencil.get())->hasStencil());
  EXPECT_EQ(stencil->getTexture()->getDesc().format, PixelFormat::UNKNOWN);  // R32_FLOAT_X8X24_TYPELESS
  // Sampling depth and stencil of one buffer as two textures takes a second view of the same
  // storage and a stencil sampling mode. A context lacking either feature is not held to having
  // the stencil texture.
  if (device.getFeatures().textureView && device.getFeatures().stencilTexturing) {
    EXPECT_NE(stencil->getStencilTexture(), nullptr);
  }
  auto small = device.createDepthBuffer(2, 16, 16, PixelFormat::D16_UNORM);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->getTexture()->getDesc().format, PixelFormat::R16_UNORM);

  // R32_FLOAT is the format a D32_FLOAT buffer's plane texture reports, but it is not itself
  // accepted as a depth format. A zero width is refused as well.
  EXPECT_FALSE(device.createDepthBuffer(3, 16, 16, PixelFormat::R32_FLOAT));
  EXPECT_FALSE(device.createDepthBuffer(3, 0, 16, PixelFormat::D32_FLOAT));
}

TEST_F(GLDeviceTest, DepthPlaneReadsBackTheClearedDepth) {
  auto depth = device.createDepthBuffer(1, 8, 4, PixelFormat::D32_FLOAT);
  ASSERT_TRUE(depth);
  // Only the depth attachment is filled in, so the cache has to give a framebuffer without any
  // colour attachment.
  vx::gl::FramebufferKey key;
  key.depth = static_cast<vx::gl::GLDepthBuffer*>(depth.get())->getGLTexture();
  const GLuint fbo = device.getFboCache().get(key);
  ASSERT_NE(fbo, 0u);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  // 0.25 differs from GL's default clear depth of 1 and is exact in binary floating point, so a
  // clear that never took effect cannot pass for this one.
  glClearDepth(0.25);
  glClear(GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // 8 x 4 texels of one float each make 32 values, read below as 128 bytes.
  std::vector<float> values(32);
  depth->getTexture()->getSurface(0, 0)->readRange(nullptr, 0, 32 * sizeof(float), values.data());
  for (float v : values) EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST_F(GLDeviceTest, RenderTargetsRefuseFormatsThatCannotBeDrawnInto) {
  struct Case {
    PixelFormat format;
    bool made;
  };
  // Integer and sRGB colour formats can be drawn into. Three-channel 32-bit, block-compressed,
  // depth, planar video and unknown formats must give null.
  const Case cases[] = {
      {PixelFormat::R8G8B8A8_UNORM, true},    {PixelFormat::R16G16B16A16_FLOAT, true},
      {PixelFormat::R32_UINT, true},          {PixelFormat::R8G8B8A8_UNORM_SRGB, true},
      {PixelFormat::R32G32B32_FLOAT, false},  {PixelFormat::R32G32B32_UINT, false},
      {PixelFormat::BC1_UNORM, false},        {PixelFormat::D32_FLOAT, false},
      {PixelFormat::NV12, false},             {PixelFormat::UNKNOWN, false},
  };
  for (const Case& c : cases) {
    auto target = device.createRenderTarget(9, 16, 8, c.format);
    EXPECT_EQ(target != nullptr, c.made) << static_cast<int>(c.format);
    // A refused format has no target to look into, and the checks below would dereference null.
    if (!target) continue;
    EXPECT_EQ(target->getId(), 9u);
    ASSERT_NE(target->getTexture(), nullptr);
    EXPECT_EQ(target->getTexture()->getDesc().format, c.format);
    EXPECT_EQ(target->getTexture()->getDesc().usage, vx::ResourceUsage::GpuRead | vx::ResourceUsage::GpuWrite);
  }
  EXPECT_FALSE(device.createRenderTarget(1, 0, 8, PixelFormat::R8G8B8A8_UNORM));
}

TEST_F(GLDeviceTest, TextureFactoryMakesEmptyGLTextures) {
  auto factory = device.createTextureFactory();
  ASSERT_TRUE(factory);
  EXPECT_EQ(factory->getTypeId(), vx::textureTypeId());
  // The factory returns a raw pointer that the caller must give back through destroyResource. The
  // GL name stays 0 because the texture has been given no size, format or contents yet.
  vx::Resource* resource = factory->createResource(77);
  auto* texture = dynamic_cast<vx::gl::GLTexture*>(resource);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getId(), 77u);
  EXPECT_EQ(texture->getGLName(), 0u);
  factory->destroyResource(resource);
}

TEST_F(GLDeviceTest, CaptureSurfaceWritesAnRgbPngWithGamma) {
  auto target = device.createRenderTarget(1, 4, 2, PixelFormat::R8G8B8A8_UNORM);
  ASSERT_TRUE(target);
  // 4 x 2 texels of 4 bytes are 32 bytes. The first two texels are opaque red and green, and the
  // rest are zero.
  const uint8_t texels[32] = {255, 0, 0, 255, 0, 255, 0, 255};
  vx::SurfaceBuffer* surface = target->getTexture()->getSurface(0, 0);
  surface->writeRange(nullptr, 0, sizeof texels, texels);

  orrin::test::TempDir dir;
  const std::string path = dir.path() + "/shot.png";
  device.captureSurface(*target->getTexture(), vx::WString(path.begin(), path.end()));
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4), so
  // anything after the header starts at byte 33.
  ASSERT_GT(png.size(), 33u);
  // IHDR: 4x2, 8 bits, colour type 2 (RGB).
  EXPECT_EQ(png[19], 4);
  // PNG integers are big-endian: the width fills bytes 16 to 19 and the height 20 to 23, so a
  // small value sits in the last byte of each.
  EXPECT_EQ(png[23], 2);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);
  // gAMA follows IHDR, holding 45454.
  ASSERT_EQ(std::string(png.begin() + 37, png.begin() + 41), "gAMA");
  // The chunk's length is at 33, its type at 37 and its value at 41. PNG stores gamma times
  // 100000, and 1 / 2.2 gives 45454.
  const uint32_t gamma = uint32_t(png[41]) << 24 | uint32_t(png[42]) << 16 | uint32_t(png[43]) << 8 | png[44];
  EXPECT_EQ(gamma, 45454u);
}

TEST_F(GLDeviceTest, TexturesMadeOnOtherThreadsBecomeRealOnTheGLThread) {
  auto created = device.createTexture(1);
  auto loaded = device.createTexture(2);
  // 2x1 RGBA8 in a DDS file (DX10 header).
  const std::vector<uint8_t> dds = orrin::test::Dds::Rgba8(2, 1, {10, 20, 30, 40, 50, 60, 70, 80}).bytes();

  bool createdOk = false, loadedOk = false;
  std::thread worker([&] {
    createdOk = created->create({vx::TextureType::Texture2D, PixelFormat::R8_UNORM,
                                 vx::ResourceUsage::GpuRead | vx::ResourceUsage::GpuWrite, 4, 4, 1, 1, 1});
    loadedOk = loaded->loadFromMemory(dds.data(), dds.size());
  });
  // The join makes the two flags and the textures' state visible here; reading them earlier would
  // be a race.
  worker.join();
  ASSERT_TRUE(createdOk);
  ASSERT_TRUE(loadedOk);
  auto* glLoaded = static_cast<vx::gl::GLTexture*>(loaded.get());
  // The size is already known from the file while the GL texture does not exist yet.
  EXPECT_TRUE(glLoaded->isPending());
  EXPECT_EQ(loaded->getWidth(), 2);

  device.realizePendingResources();
  EXPECT_FALSE(glLoaded->isPending());
  EXPECT_NE(glLoaded->getGLName(), 0u);
  EXPECT_NE(static_cast<vx::gl::GLTexture*>(created.get())->getGLName(), 0u);
  uint8_t texels[8] = {};
  loaded->getSurface(0, 0)->readRange(nullptr, 0, 8, texels);
  EXPECT_EQ(texels[0], 10);
  EXPECT_EQ(texels[7], 80);

  // Released on another thread: deleted at the next realize on the GL thread.
  const GLuint name = glLoaded->getGLName();
  std::thread([&] { loaded.reset(); }).join();
  // A GL name can only be deleted where the context is current, so it outlives its texture object
  // until the next realize.
  EXPECT_TRUE(glIsTexture(name));
  device.realizePendingResources();
  EXPECT_FALSE(glIsTexture(name));
}

TEST_F(GLDeviceTest, ABudgetedRealizeMakesSomeRealAndFirstUseMakesRealTheOneItNeeds) {
  std::vector<std::shared_ptr<vx::Texture>> textures;
  for (uint32_t id = 1; id <= 3; ++id) textures.push_back(device.createTexture(id));
  std::thread([&] {
    for (auto& texture : textures) {
      // A failed ASSERT returns from the lambda only, not from the test; the pending check after
      // the join stops the test in that case.
      ASSERT_TRUE(texture->create({vx::TextureType::Texture2D, PixelFormat::R8G8B8A8_UNORM,
                                   vx::ResourceUsage::GpuRead | vx::ResourceUsage::GpuWrite, 64, 64, 1, 1, 1}));
    }
  }).join();
  auto pending = [&](size_t i) { return static_cast<vx::gl::GLTexture*>(textures[i].get())->isPending(); };
  ASSERT_TRUE(pending(0) && pending(1) && pending(2));

  // A spent budget still makes the first real, in the order they came.
  device.realizePendingResources(std::chrono::nanoseconds(0));
  EXPECT_FALSE(pending(0));
  EXPECT_TRUE(pending(1));
  EXPECT_TRUE(pending(2));
  // A texture used before its turn is made real then, alone.
  EXPECT_NE(static_cast<vx::gl::GLTexture*>(textures[2].get())->getGLName(), 0u);
  EXPECT_TRUE(pending(1));
  // What was left waits for the next call; one gone meanwhile is skipped.
  textures[2].reset();
  // The third texture is already real and released, so this spent budget goes to the second.
  device.realizePendingResources(std::chrono::nanoseconds(0));
  EXPECT_FALSE(pending(1));
  device.realizePendingResources();
}

// A DDS file (DX10 header) of `width` x `height` RGBA8 texels, byte i of the
// texels being i * 7 + 1.
std::vector<uint8_t> makeRgbaDds(uint32_t width, uint32_t height) {
  // Widening the first factor keeps the whole product in size_t. The pattern wraps at 256: byte 36
  // is 253 and byte 37 is 4. As 7 is odd, it repeats only every 256 bytes, so texels shifted by
  // less than that do not match.
  std::vector<uint8_t> texels(size_t(width) * height * 4);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint8_t(i * 7 + 1);
  return orrin::test::Dds::Rgba8(width, height, std::move(texels)).bytes();
}

TEST_F(GLDeviceTest, ALargeTextureMadeOnAnotherThreadUploadsAtOnceAndIsRealOnceIn) {
  // 1024 x 1024 RGBA8: 4 MB, handed to the upload context as it is made.
  const std::vector<uint8_t> dds = makeRgbaDds(1024, 1024);
  // Offset of the final two texels, 4194296. The byte expected there is 201, since the offset is
  // 248 modulo 256 and 248 * 7 + 1 is 1737.
  const size_t last = size_t(1024) * 1024 * 4 - 8;
  std::vector<std::shared_ptr<vx::Texture>> large = {device.createTexture(1), device.createTexture(2),
                                                     device.createTexture(3)};
  auto small = device.createTexture(4);
  const auto pixelBlocks = [] { return vx::getHeldMemory(vx::HeldMemory::PixelBlocks); };
  // The counter covers the whole process, so later readings are compared with this one and not
  // with zero. It has to be taken before the worker loads anything.
  const int64_t pixelsBefore = pixelBlocks();
  std::thread([&] {
    for (auto& texture : large) ASSERT_TRUE(texture->loadFromMemory(dds.data(), dds.size()));
    ASSERT_TRUE(small->create({vx::TextureType::Texture2D, PixelFormat::R8G8B8A8_UNORM,
                               vx::ResourceUsage::GpuRead | vx::ResourceUsage::GpuWrite, 64, 64, 1, 1, 1}));
  }).join();
  auto gl = [](const std::shared_ptr<vx::Texture>& t) { return static_cast<vx::gl::GLTexture*>(t.get()); };
  auto texelsAt = [](const std::shared_ptr<vx::Texture>& t, size_t at) {
    std::vector<uint8_t> texels(8);
    t->getSurface(0, 0)->readRange(nullptr, at, 8, texels.data());
    return texels;
  };
  auto expectedAt = [](size_t at) {
    std::vector<uint8_t> texels(8);
    for (size_t i = 0; i < 8; ++i) texels[i] = uint8_t((at + i) * 7 + 1);
    return texels;
  };

  // The first use of one on the GL thread waits for its upload if it must.
  EXPECT_NE(gl(large[1])->getGLName(), 0u);
  EXPECT_EQ(texelsAt(large[1], last), expectedAt(last));
  // The others' decoded pixels go once each is in, with no realize or present
  // between: the GL thread has not taken them yet.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The uploads finish on their own time, so the counter is polled. The deadline turns an upload
  // that never ends into a failed check instead of a hang.
  while (pixelBlocks() > pixelsBefore && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(pixelBlocks(), pixelsBefore);
  EXPECT_TRUE(gl(large[0])->isPending());
  EXPECT_TRUE(gl(large[2])->isPending());
  // A budgeted realize makes real what is in, and the small one. On a loaded
  // machine one budget may not cover all three uploads: realize again until
  // they are in or the deadline passes.
  const auto realizeBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    device.realizePendingResources(std::chrono::seconds(1));
  } while ((gl(small)->isPending() || gl(large[0])->isPending() || gl(large[2])->isPending()) &&
           std::chrono::steady_clock::now() < realizeBy);
  EXPECT_FALSE(gl(small)->isPending());
  EXPECT_FALSE(gl(large[0])->isPending());
  EXPECT_FALSE(gl(large[2])->isPending());
  // Looking at both ends of the data catches an upload that stopped part of the way.
  for (const size_t at : {size_t(0), last}) {
    EXPECT_EQ(texelsAt(large[0], at), expectedAt(at));
    EXPECT_EQ(texelsAt(large[2], at), expectedAt(at));
  }

  // One handed over and released before it is in goes with the device's end.
  auto dropped = device.createTexture(5);
  // The join waits for loadFromMemory to return, not for the upload, which may still be under way
  // when the texture is released below.
  std::thread([&] { ASSERT_TRUE(dropped->loadFromMemory(dds.data(), dds.size())); }).join();
  device.realizePendingResources(std::chrono::seconds(1));
  dropped.reset();
  device.finalize();
}

}  // namespace
