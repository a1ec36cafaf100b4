#pragma once
// For GL tests of the engine's 2D renderer: the suite's GL graphics system, a
// framework renderer, an initialised engine renderer, textures made from
// pixels, and frames drawn into a target and read back.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/graphics/spritedraw.h"
#include "engine_support.h"
#include "gl_system.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/texture.h"
#include "vx/rendering/renderer.h"

namespace orrin::test {

// The RGBA8 texels of a PNG, rows top first, with its size; none (and a
// failed test) when it does not load.
inline std::vector<Rgba> ReadPngTexels(const std::string& path, int& width, int& height) {
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  std::vector<Rgba> texels;
  if (!data) {
    ADD_FAILURE() << path << ": " << stbi_failure_reason();
    return texels;
  }
  // Sized once: a sprite sheet has millions of texels.
  texels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < texels.size(); ++i) {
    texels[i] = {data[4 * i], data[4 * i + 1], data[4 * i + 2], data[4 * i + 3]};
  }
  stbi_image_free(data);
  return texels;
}

class EngineGLTest : public GLSystemTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(initResult_, 0) << "no GL device";
    context_ = vx::GraphicsSystem::getInstance()->getGraphicsContext(0);
    context_->clearState();
    renderer_ = startEngineRenderer(framework_, 4 << 20);
    ASSERT_NE(renderer_, nullptr);
  }

  void TearDown() override { stopEngineRenderer(framework_, renderer_); }

  vx::GraphicsDevice& device() { return *vx::GraphicsSystem::getInstance()->getGraphicsDevice(); }
  Orrin::Graphics::IOrrinSpriteDraw& sprites() { return *renderer_->getSpriteDraw(); }

  std::shared_ptr<vx::RenderTarget> makeTarget(int width, int height) {
    auto target = device().createRenderTarget(nextId_++, width, height, vx::PixelFormat::R8G8B8A8_UNORM);
    EXPECT_NE(target, nullptr);
    return target;
  }

  // A texture of width x height RGBA8 texels of four bytes each, rows top first.
  std::shared_ptr<vx::Texture> bytesTexture(int width, int height, const uint8_t* bytes) {
    auto texture = device().createTexture(nextId_++, dynamicTextureDesc(width, height));
    EXPECT_NE(texture, nullptr);
    if (!texture) return nullptr;
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    texture->getSurface(0, 0)->writeRange(context_, 0, size, bytes);
    return texture;
  }
  // A texture of RGBA8 texels, rows top first.
  std::shared_ptr<vx::Texture> makeTexture(int width, int height, const std::vector<Rgba>& texels) {
    std::vector<uint8_t> bytes(texels.size() * 4);
    for (size_t i = 0; i < texels.size(); ++i) {
      bytes[4 * i] = static_cast<uint8_t>(texels[i].r);
      bytes[4 * i + 1] = static_cast<uint8_t>(texels[i].g);
      bytes[4 * i + 2] = static_cast<uint8_t>(texels[i].b);
      bytes[4 * i + 3] = static_cast<uint8_t>(texels[i].a);
    }
    return bytesTexture(width, height, bytes.data());
  }
  // A texture of a PNG's texels, uploaded from the decoder's own buffer; null
  // (and a failed test) when it does not load.
  std::shared_ptr<vx::Texture> pngTexture(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
      ADD_FAILURE() << path << ": " << stbi_failure_reason();
      return nullptr;
    }
    std::shared_ptr<vx::Texture> texture = bytesTexture(width, height, data);
    stbi_image_free(data);
    return texture;
  }
  std::shared_ptr<vx::Texture> solidTexture(Rgba color, int width = 4, int height = 4) {
    return makeTexture(width, height, std::vector<Rgba>(static_cast<size_t>(width * height), color));
  }

  // The canvas of `width` x `height` pixels seen as the 1280 x 720 base
  // canvas, as the game manager sets it up for its window.
  void scaleCanvasTo(int width, int height) {
    renderer_->setCanvasSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    renderer_->setThirdTransform(vx::Matrix::scaling(width / 1280.0f, height / 720.0f, 1.0f));
  }

  // One frame into the target, cleared to opaque black, with the sprite
  // drawer begun around `body`; then the framework's flush and a read-back.
  void frame(vx::RenderTarget& target, const std::function<void()>& body) {
    ASSERT_EQ(renderer_->beginFrame(&target, nullptr), Orrin::ResultOk);
    renderer_->clear(0xFF000000);
    ASSERT_EQ(sprites().begin(), Orrin::ResultOk);
    body();
    sprites().end();
    renderer_->endFrame();
    renderer_->present();
    framework_.flush();
    pixels_ = readPixels(context_, target);
    width_ = target.getTexture()->getWidth();
  }

  Rgba at(int x, int y) const { return pixelAt(pixels_, width_, x, y); }

  static void expectNear(const Rgba& got, const Rgba& want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance) << "got " << got << ", want " << want;
    EXPECT_NEAR(got.g, want.g, tolerance) << "got " << got << ", want " << want;
    EXPECT_NEAR(got.b, want.b, tolerance) << "got " << got << ", want " << want;
    EXPECT_NEAR(got.a, want.a, tolerance) << "got " << got << ", want " << want;
  }

  vx::GraphicsContext* context_ = nullptr;
  vx::Renderer framework_;
  Orrin::Graphics::QzRenderer* renderer_ = nullptr;
  std::vector<uint8_t> pixels_;
  int width_ = 0;
  uint32_t nextId_ = 100;
};

}  // namespace orrin::test
