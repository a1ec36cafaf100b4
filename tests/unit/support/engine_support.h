#pragma once
// Shared by the engine renderer's test fixtures (null device and GL): the
// framework renderer and the engine renderer started and stopped together,
// and the description of a small texture tests fill from the CPU.
#include <cstdint>

#include "engine/graphics/renderer.h"
#include "vx/graphics/texture.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"

namespace orrin::test {

// One mip, one slice, RGBA8, writable from the CPU.
inline vx::TextureDesc dynamicTextureDesc(int width, int height) {
  vx::TextureDesc desc;
  desc.type = vx::TextureType::Texture2D;
  desc.format = vx::PixelFormat::R8G8B8A8_UNORM;
  desc.usage = vx::ResourceUsage::GpuRead | vx::ResourceUsage::CpuWrite;
  desc.width = width;
  desc.height = height;
  desc.depth = 1;
  desc.mipLevels = 1;
  desc.arraySize = 1;
  return desc;
}

// Initialises the framework renderer with `commandSpace` bytes of command
// buffer, then an engine renderer submitting to it; null when either fails.
inline Orrin::Graphics::QzRenderer* startEngineRenderer(vx::Renderer& framework, uint64_t commandSpace) {
  vx::ApplicationSettings settings;
  settings.transientCommandBufferSize = commandSpace;
  settings.dynamicVertexBufferSize = 1 << 20;
  settings.dynamicIndexBufferSize = 1 << 19;
  if (!framework.initialize(settings)) return nullptr;
  auto* renderer = Orrin::Graphics::QzRenderer::createRenderer();
  renderer->setFrameworkRenderer(&framework);
  if (renderer->initialize() != Orrin::ResultOk) {
    renderer->release();
    return nullptr;
  }
  return renderer;
}

// Forgets unflushed commands (they point into the engine renderer's frame
// block), then stops both renderers.
inline void stopEngineRenderer(vx::Renderer& framework, Orrin::Graphics::QzRenderer*& renderer) {
  framework.getQueue().reset();
  if (renderer) {
    renderer->finalize();
    renderer->release();
    renderer = nullptr;
  }
  framework.finalize();
}

}  // namespace orrin::test
