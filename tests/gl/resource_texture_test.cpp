/*
 * Creates GL textures from descriptions and from image files, writes their surfaces through locks
 * or range writes, and reads them back. A texture is split into one surface for each mip level of
 * each slice, and the tests reach the texels through those surfaces. They also fix what happens
 * around the data: refused descriptions and failed loads keep the old texture, loaded images are
 * immutable, and storage is counted while a texture is real. The helpers at the top produce byte
 * patterns and PNG files in memory, so no image files on disk are needed.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/gl/gltexture.h"
#include "support/dds_file.h"
#include "vx/system/heldmemory.h"

namespace {

using vx::LockMode;
using vx::PixelFormat;
using vx::ResourceUsage;
using vx::TextureDesc;
using vx::TextureType;

// The usage for textures created without texels and written afterwards. GpuRead alone is refused
// by create, as a test below shows.
constexpr ResourceUsage kDefault = ResourceUsage::GpuRead | ResourceUsage::GpuWrite;

class GLTextureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device.initialize()); }

  // Writes `bytes` into a surface and reads them back.
  static std::vector<uint8_t> roundTrip(vx::SurfaceBuffer& surface, const std::vector<uint8_t>& bytes) {
    // The old content may be lost under this mode, so the caller should pass bytes for the whole
    // surface, and never more than its size.
    auto* p = static_cast<uint8_t*>(surface.lock(nullptr, LockMode::WriteDiscard));
    // An empty result differs from the non-empty bytes the caller passed in, so a refused lock
    // shows up as a failed comparison and not as a write through null.
    if (p == nullptr) return {};
    std::memcpy(p, bytes.data(), bytes.size());
    surface.unlock(nullptr);
    std::vector<uint8_t> back(bytes.size());
    surface.readRange(nullptr, 0, back.size(), back.data());
    return back;
  }

  vx::gl::GLGraphicsDevice device;
};

// Values wrap at 256: with seed 0, byte 36 is 252 and byte 37 is 3. Different seeds below 256
// differ in each byte, so data that landed in the wrong surface is noticed.
std::vector<uint8_t> pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = uint8_t(seed + i * 7);
  return v;
}

// Encodes tightly packed RGBA rows as a PNG in memory. The encoder hands its output to the
// callback, which appends it to the vector passed as context; the lambda captures nothing because
// it must convert to a plain function pointer.
std::vector<uint8_t> png(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out;
  auto append = [](void* context, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(context);
    v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  };
  stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

// The 0 in the description asks for the full mip chain, which is three levels for 5x3.
TEST_F(GLTextureTest, MipChainOfA5x3TextureRoundTrips) {
  auto texture = device.createTexture(1, {TextureType::Texture2D, PixelFormat::R8G8B8A8_UNORM, kDefault, 5, 3, 1, 0, 1});
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->getDesc().mipLevels, 3);
  auto* gl = static_cast<vx::gl::GLTexture*>(texture.get());
  EXPECT_EQ(gl->getSurfaceCount(), 3u);
  // GL starts this parameter at 1000, so reading 2 proves that it was set to the last level of
  // this chain.
  GLint maxLevel = -1;
  glBindTexture(GL_TEXTURE_2D, gl->getGLName());
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(maxLevel, 2);
  // Each level halves the one before, rounded down but never below 1: 5 to 2 to 1, and 3 to 1 to
  // 1.
  const uint32_t sizes[3][2] = {{5, 3}, {2, 1}, {1, 1}};
  for (uint32_t level = 0; level < 3; ++level) {
    vx::SurfaceBuffer* surface = texture->getSurface(level, 0);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getWidth(), sizes[level][0]);
    EXPECT_EQ(surface->getHeight(), sizes[level][1]);
    // The seeds 0, 50 and 100 give each level its own bytes.
    const auto bytes = pattern(size_t(surface->getSize()), uint8_t(level * 50));
    EXPECT_EQ(roundTrip(*surface, bytes), bytes) << level;
  }
  EXPECT_EQ(texture->getSurface(3, 0), nullptr);
}

TEST_F(GLTextureTest, EveryTextureKindRoundTripsItsSurfaces) {
  struct Case {
    const char* what;
    TextureDesc desc;
    // Mip levels times slices. The depth of a 3D texture does not count: 4 deep with two levels is
    // still two surfaces, each holding all the depth layers of its level.
    uint32_t surfaces;
  };
  const Case cases[] = {
      {"1D", {TextureType::Texture1D, PixelFormat::R8G8B8A8_UNORM, kDefault, 8, 1, 1, 2, 1}, 2},
      {"1D array", {TextureType::Texture1D, PixelFormat::R16_UNORM, kDefault, 8, 1, 1, 1, 3}, 3},
      {"2D array", {TextureType::Texture2D, PixelFormat::R8G8B8A8_UNORM, kDefault, 4, 4, 1, 3, 2}, 6},
      {"cube", {TextureType::TextureCube, PixelFormat::R8G8B8A8_UNORM, kDefault, 4, 4, 1, 1, 6}, 6},
      {"3D", {TextureType::Texture3D, PixelFormat::R8_UNORM, kDefault, 4, 4, 4, 2, 1}, 2},
      {"target", {TextureType::Texture2DTarget, PixelFormat::R32_FLOAT, kDefault, 3, 3, 1, 1, 1}, 1},
      {"float", {TextureType::Texture2D, PixelFormat::R16G16B16A16_FLOAT, kDefault, 2, 2, 1, 1, 1}, 1},
      {"integer", {TextureType::Texture2D, PixelFormat::R8G8B8A8_UINT, kDefault, 2, 2, 1, 1, 1}, 1},
      {"BC1", {TextureType::Texture2D, PixelFormat::BC1_UNORM, kDefault, 8, 8, 1, 2, 1}, 2},
      {"BC3 array", {TextureType::Texture2D, PixelFormat::BC3_UNORM, kDefault, 4, 4, 1, 1, 2}, 2},
  };
  for (const Case& c : cases) {
    auto texture = device.createTexture(1, c.desc);
    ASSERT_TRUE(texture) << c.what;
    // Cube and target are kinds one can ask for, but the finished texture reports another type, so
    // code reading the description back must not look for them.
    EXPECT_NE(texture->getDesc().type, TextureType::TextureCube) << c.what;
    EXPECT_NE(texture->getDesc().type, TextureType::Texture2DTarget) << c.what;
    auto* gl = static_cast<vx::gl::GLTexture*>(texture.get());
    ASSERT_EQ(gl->getSurfaceCount(), c.surfaces) << c.what;
    // Fill every surface first, then read them all: slices must not overwrite each other.
    std::vector<std::vector<uint8_t>> written;
    for (uint32_t s = 0; s < c.surfaces; ++s) {
      // Surfaces are numbered mip first, then slice. In the 2D array with three levels, s = 4 is
      // level 4 % 3 = 1 of slice 4 / 3 = 1.
      vx::SurfaceBuffer* surface = texture->getSurface(s % uint32_t(c.desc.mipLevels), s / uint32_t(c.desc.mipLevels));
      ASSERT_NE(surface, nullptr) << c.what;
      // The size is asked of the surface, so the same loop serves block-compressed, float and 3D
      // cases. The seed changes with s, giving 1, 32, 63 and so on.
      written.push_back(pattern(size_t(surface->getSize()), uint8_t(s * 31 + 1)));
      surface->writeRange(nullptr, 0, written.back().size(), written.back().data());
    }
    for (uint32_t s = 0; s < c.surfaces; ++s) {
      vx::SurfaceBuffer* surface = texture->getSurface(s % uint32_t(c.desc.mipLevels), s / uint32_t(c.desc.mipLevels));
      std::vector<uint8_t> back(written[s].size());
      surface->readRange(nullptr, 0, back.size(), back.data());
      EXPECT_EQ(back, written[s]) << c.what << " surface " << s;
    }
  }
}

TEST_F(GLTextureTest, SurfacesAreIndexedByMipAndSlice) {
  auto texture = device.createTexture(1, {TextureType::Texture2D, PixelFormat::R8_UNORM, kDefault, 8, 8, 1, 3, 2});
  ASSERT_TRUE(texture);
  auto* surface = static_cast<vx::gl::GLSurfaceBuffer*>(texture->getSurface(1, 1));
  ASSERT_NE(surface, nullptr);
  // Level 1 plus slice 1 times 3 levels gives 4. The width is that of level 1, 8 / 2 = 4.
  EXPECT_EQ(surface->getSubresource(), 4u);
  EXPECT_EQ(surface->getWidth(), 4u);
  // Both requests would work out to index 6, one past the last of the 3 * 2 surfaces, and must
  // give null.
  EXPECT_EQ(texture->getSurface(0, 2), nullptr);
  EXPECT_EQ(texture->getSurface(6, 0), nullptr);
}

TEST_F(GLTextureTest, RefusedDescriptionsLeaveTheTextureAsItWas) {
  auto texture = device.createTexture(1, {TextureType::Texture2D, PixelFormat::R8G8B8A8_UNORM, kDefault, 4, 2, 1, 1, 1});
  ASSERT_TRUE(texture);
  // Remembered so that the end of the test can tell whether any refused create replaced the GL
  // texture.
  const GLuint name = static_cast<vx::gl::GLTexture*>(texture.get())->getGLName();
  const PixelFormat refusedFormats[] = {PixelFormat::UNKNOWN,      PixelFormat::UNMAPPED_16BPP, PixelFormat::D32_FLOAT,
                                        PixelFormat::D16_UNORM,    PixelFormat::PVRTC_2BPP_A,   PixelFormat::PVRTC_4BPP_C,
                                        PixelFormat::YUY2,         PixelFormat::NV12,           PixelFormat::OPAQUE_420,
                                        static_cast<PixelFormat>(68)};
  // Each format is tried both ways: on a texture that already exists, which must survive, and for
  // a new one, where the device must return null.
  for (PixelFormat format : refusedFormats) {
    EXPECT_FALSE(texture->create({TextureType::Texture2D, format, kDefault, 4, 4, 1, 1, 1})) << int(format);
    EXPECT_FALSE(device.createTexture(2, {TextureType::Texture2D, format, kDefault, 4, 4, 1, 1, 1})) << int(format);
  }
  EXPECT_FALSE(texture->create({TextureType::None, PixelFormat::R8_UNORM, kDefault, 4, 4, 1, 1, 1}));
  EXPECT_FALSE(texture->create({static_cast<TextureType>(6), PixelFormat::R8_UNORM, kDefault, 4, 4, 1, 1, 1}));
  // This usage is what a loaded image ends up with. Here create gets no texels, and an immutable
  // texture could never be filled later.
  EXPECT_FALSE(texture->create({TextureType::Texture2D, PixelFormat::R8_UNORM, ResourceUsage::GpuRead, 4, 4, 1, 1, 1}));
  // BC1 stores blocks of 4x4 texels, which a one-dimensional texture cannot hold. The next line
  // asks for a width one above 16384.
  EXPECT_FALSE(texture->create({TextureType::Texture1D, PixelFormat::BC1_UNORM, kDefault, 4, 1, 1, 1, 1}));
  EXPECT_FALSE(texture->create({TextureType::Texture2D, PixelFormat::R8_UNORM, kDefault, 16385, 4, 1, 1, 1}));
  EXPECT_EQ(static_cast<vx::gl::GLTexture*>(texture.get())->getGLName(), name);
  EXPECT_EQ(texture->getDesc().format, PixelFormat::R8G8B8A8_UNORM);
  EXPECT_EQ(texture->getWidth(), 4);

  // Releasing drops the GL texture and the surfaces, so surface pointers taken earlier must not be
  // used after this.
  texture->release();
  EXPECT_EQ(static_cast<vx::gl::GLTexture*>(texture.get())->getGLName(), 0u);
  EXPECT_EQ(texture->getSurface(0, 0), nullptr);
  EXPECT_EQ(texture->getWidth(), 4);  // the description stays
}

TEST_F(GLTextureTest, LoadedImagesKeepTheirTopRowFirst) {
  // 2x2: top-left red, top-right green, bottom-left blue, bottom-right white.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  const auto file = png(2, 2, rgba);
  auto texture = device.createTexture(5);
  ASSERT_TRUE(texture->loadFromMemory(file.data(), file.size()));
  // Loading chooses the usage and format itself; the texture was created without a description.
  EXPECT_EQ(texture->getDesc().usage, ResourceUsage::GpuRead);
  EXPECT_EQ(texture->getDesc().format, PixelFormat::R8G8B8A8_UNORM);

  // Texel (0, 0) is the first in memory; a framebuffer over the texture reads
  // it at the top-left, as the upper-left clip origin puts row 0 at the top.
  std::vector<uint8_t> back(16);
  texture->getSurface(0, 0)->readRange(nullptr, 0, 16, back.data());
  EXPECT_EQ(back, rgba);
  // The key names the texture as the first color attachment, and the cache supplies a framebuffer
  // for it.
  vx::gl::FramebufferKey key;
  key.colors[0] = static_cast<vx::gl::GLTexture*>(texture.get())->getGLName();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, device.getFboCache().get(key));
  uint8_t pixel[4] = {};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Red 255 rules out the green and blue texels and green 0 rules out the white one, so only the
  // top-left texel passes. An image stored upside down would give blue here.
  EXPECT_EQ(pixel[0], 255);
  EXPECT_EQ(pixel[1], 0);

  // Writes to an immutable texture are dropped; reads still work.
  auto* p = static_cast<uint8_t*>(texture->getSurface(0, 0)->lock(nullptr, LockMode::ReadWrite));
  // The lock is granted even though the texture is immutable, and its memory holds the current
  // texels. The 7 written below is lost at unlock.
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 255);
  p[0] = 7;
  texture->getSurface(0, 0)->unlock(nullptr);
  texture->getSurface(0, 0)->readRange(nullptr, 0, 16, back.data());
  EXPECT_EQ(back[0], 255);

  // A stream that nothing decodes keeps the old image.
  const uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  // Decoding has to succeed before the old image is given up, so size and texels are both checked
  // afterwards.
  EXPECT_FALSE(texture->loadFromMemory(garbage, sizeof garbage));
  EXPECT_EQ(texture->getWidth(), 2);
  texture->getSurface(0, 0)->readRange(nullptr, 0, 16, back.data());
  EXPECT_EQ(back, rgba);
}

TEST_F(GLTextureTest, LoadedMipChainsAreRegeneratedFromTheTopLevel) {
  // A DDS of 4x4 RGBA8 with three levels: level 0 white, lower levels black
  // in the file; the loader makes them again from level 0.
  std::vector<uint8_t> texels(64, 255);
  // Level 1 is 2x2 with 16 bytes and level 2 is 1x1 with 4 bytes, following the 64 bytes of level
  // 0.
  texels.insert(texels.end(), 16 + 4, 0);
  orrin::test::Dds file = orrin::test::Dds::Rgba8(4, 4, std::move(texels));
  file.mips = 3;
  const std::vector<uint8_t> dds = file.bytes();
  auto texture = device.createTexture(5);
  ASSERT_TRUE(texture->loadFromMemory(dds.data(), dds.size()));
  EXPECT_EQ(texture->getDesc().mipLevels, 3);
  uint8_t texel[4] = {};
  // The 1x1 level averages an all-white image and so must be white. A 0 would mean the file's own
  // black level had been uploaded.
  texture->getSurface(2, 0)->readRange(nullptr, 0, 4, texel);
  EXPECT_EQ(texel[0], 255);
  EXPECT_EQ(texel[3], 255);
}

// The memory account's texture storage: a texture counts every level once it
// is real and gives it back with its end; a picture's decoded pixels are gone
// once uploaded.
TEST_F(GLTextureTest, TexturesCountTheirStorageWhileTheyAreReal) {
  const auto held = [](vx::HeldMemory owner) { return vx::getHeldMemory(owner); };
  // The counters may already include memory held elsewhere, so the test compares differences from
  // these starting values.
  const int64_t storage = held(vx::HeldMemory::TextureStorage);
  const int64_t pixels = held(vx::HeldMemory::PixelBlocks);
  orrin::test::Dds file = orrin::test::Dds::Rgba8(4, 4, std::vector<uint8_t>(64 + 16 + 4, 255));
  file.mips = 3;
  const std::vector<uint8_t> dds = file.bytes();
  const auto flat = png(2, 2, std::vector<uint8_t>(16, 9));
  {
    auto mipped = device.createTexture(5);
    ASSERT_TRUE(mipped->loadFromMemory(dds.data(), dds.size()));
    // The name is checked before the count because storage counts only once the GL texture is
    // real.
    ASSERT_NE(static_cast<vx::gl::GLTexture*>(mipped.get())->getGLName(), 0u);
    // 4x4, 2x2 and 1x1 texels of 4 bytes each: 84 in all.
    EXPECT_EQ(held(vx::HeldMemory::TextureStorage) - storage, 64 + 16 + 4);
    auto plain = device.createTexture(6);
    ASSERT_TRUE(plain->loadFromMemory(flat.data(), flat.size()));
    ASSERT_NE(static_cast<vx::gl::GLTexture*>(plain.get())->getGLName(), 0u);
    EXPECT_EQ(held(vx::HeldMemory::TextureStorage) - storage, 84 + 16);
    // The decoded pixels of both loads must be freed by now, so this counter is back at its
    // starting value.
    EXPECT_EQ(held(vx::HeldMemory::PixelBlocks), pixels);
    auto empty = device.createTexture(7, {TextureType::Texture2D, PixelFormat::R8G8B8A8_UNORM, kDefault, 8, 8, 1, 1, 1});
    ASSERT_TRUE(empty);
    ASSERT_NE(static_cast<vx::gl::GLTexture*>(empty.get())->getGLName(), 0u);
    // Storage counts even when no texels were supplied: 8 * 8 * 4 = 256.
    EXPECT_EQ(held(vx::HeldMemory::TextureStorage) - storage, 84 + 16 + 256);
    // Loaded again, the old storage goes and the new one counts.
    ASSERT_TRUE(plain->loadFromMemory(dds.data(), dds.size()));
    ASSERT_NE(static_cast<vx::gl::GLTexture*>(plain.get())->getGLName(), 0u);
    // The second texture went from 16 bytes to 84. Had the old storage stayed counted, the sum
    // would be 16 too high.
    EXPECT_EQ(held(vx::HeldMemory::TextureStorage) - storage, 84 + 84 + 256);
  }
  // The block above ends the three textures, so the count must return exactly to where it began.
  EXPECT_EQ(held(vx::HeldMemory::TextureStorage), storage);
}

TEST_F(GLTextureTest, DynamicTexturesTakeOnlyDiscardingWrites) {
  auto texture = device.createTexture(
      1, {TextureType::Texture2D, PixelFormat::R8_UNORM, ResourceUsage::GpuRead | ResourceUsage::CpuWrite, 4, 2, 1, 1, 1});
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->getDesc().usage, ResourceUsage::GpuRead | ResourceUsage::CpuWrite);
  vx::SurfaceBuffer* surface = texture->getSurface(0, 0);
  // A plain Write lock would have to keep the bytes the caller leaves alone, and this usage
  // refuses it.
  EXPECT_EQ(surface->lock(nullptr, LockMode::Write), nullptr);
  auto* p = static_cast<uint8_t*>(surface->lock(nullptr, LockMode::WriteDiscard));
  ASSERT_NE(p, nullptr);
  // With a pitch equal to the width of 4, the two rows lie directly after each other, so the eight
  // values below fill the whole surface and the last texel becomes 8.
  EXPECT_EQ(surface->getRowPitch(), 4u);
  std::iota(p, p + 8, uint8_t(1));
  surface->unlock(nullptr);
  uint8_t back[8] = {};
  surface->readRange(nullptr, 0, 8, back);
  EXPECT_EQ(back[7], 8);
}

}  // namespace
