#pragma once
// The engine renderer on the null graphics device with one 1280 x 720 target:
// the engine's own work for a frame, played on a recording context, with
// nothing reaching a GPU.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/graphics/ispritedraw.h"
#include "engine/graphics/renderer.h"
#include "platform/null/nullgraphicsdevice.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/platform/backends.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"

struct NullEngine {
  explicit NullEngine(uint32_t commandBufferSize) : previousDevice_(vx::backends().createGraphicsDevice) {
    vx::backends().createGraphicsDevice = [] { return std::make_unique<vx::null::NullGraphicsDevice>(); };
    if (!vx::GraphicsSystem::createInstance() || vx::GraphicsSystem::getInstance()->initialize(u"Auto") != 0) return;
    vx::ApplicationSettings settings;
    settings.transientCommandBufferSize = commandBufferSize;
    settings.dynamicVertexBufferSize = 1 << 20;
    settings.dynamicIndexBufferSize = 1 << 19;
    if (!framework.initialize(settings)) return;
    renderer = Orrin::Graphics::QzRenderer::createRenderer();
    renderer->setFrameworkRenderer(&framework);
    if (renderer->initialize() != Orrin::ResultOk) return;
    target = vx::GraphicsSystem::getInstance()->getGraphicsDevice()->createRenderTarget(
        1, 1280, 720, vx::PixelFormat::R8G8B8A8_UNORM);
    ready = target != nullptr;
  }
  ~NullEngine() {
    framework.getQueue().reset();
    if (renderer != nullptr) {
      renderer->finalize();
      renderer->release();
    }
    target.reset();
    framework.finalize();
    vx::GraphicsSystem::destroyInstance();
    vx::backends().createGraphicsDevice = previousDevice_;
  }
  NullEngine(const NullEngine&) = delete;

  // One frame on the target: cleared to black, `body` drawn between the
  // sprite drawer's begin and end, played on the null context.
  template <class Body>
  void frame(Body body) {
    renderer->beginFrame(target.get(), nullptr);
    renderer->clear(0xFF000000);
    Orrin::Graphics::IOrrinSpriteDraw* sprites = renderer->getSpriteDraw();
    sprites->begin();
    body();
    sprites->end();
    renderer->endFrame();
    renderer->present();
    framework.flush();  // nothing reaches a GPU
  }
  NullEngine& operator=(const NullEngine&) = delete;

  std::function<std::unique_ptr<vx::GraphicsDevice>()> previousDevice_;
  vx::Renderer framework;
  Orrin::Graphics::QzRenderer* renderer = nullptr;
  std::shared_ptr<vx::RenderTarget> target;
  bool ready = false;
};
