/*
 * Holds the single GraphicsSystem and brings up its parts in order: device, first context, then
 * shader-program cache. Teardown runs the other way round. Callers need createInstance before
 * getInstance returns anything, and initialize before a device or context is available.
 */
#include "vx/graphics/graphicssystem.h"

#include <new>

#include "vx/graphics/graphicscontext.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/platform/backends.h"

namespace vx {

namespace {

std::unique_ptr<GraphicsSystem> gGraphicsSystem;

}  // namespace

GraphicsSystem::GraphicsSystem() = default;

GraphicsSystem::~GraphicsSystem() {
  shaderProgramCache_.finalize();
  contexts_.clear();
  device_.reset();
}

bool GraphicsSystem::createInstance() {
  // With nothrow, a failed allocation leaves the pointer null and shows up as a false result, not
  // an exception.
  if (!gGraphicsSystem) gGraphicsSystem.reset(new (std::nothrow) GraphicsSystem());
  return gGraphicsSystem != nullptr;
}

GraphicsSystem* GraphicsSystem::getInstance() { return gGraphicsSystem.get(); }

void GraphicsSystem::destroyInstance() {
  // Moving the pointer out first makes getInstance return null while the destructor runs.
  std::unique_ptr<GraphicsSystem> instance = std::move(gGraphicsSystem);
  instance.reset();
}

int GraphicsSystem::initialize(WStringView kind) {
  if (kind != u"Auto" && kind != u"D3D11") return UnsupportedKind;

  const auto& factory = backends().createGraphicsDevice;
  // The old device is destroyed before the factory runs, so the two never exist together.
  device_.reset();
  if (factory) device_ = factory();
  if (!device_) return NotCreated;
  if (!device_->initialize()) return DeviceFailed;

  std::shared_ptr<GraphicsContext> context = device_->createGraphicsContext(false);
  if (!context) return NotCreated;
  const int result = context->initialize();
  // A context that fails to initialize is never appended; this function's reference to it ends
  // here.
  if (result != 0) return result;

  contexts_.push_back(std::move(context));
  shaderProgramCache_.initialize();
  return Success;
}

GraphicsContext* GraphicsSystem::getGraphicsContext(int32_t index) const {
  if (index < 0 || index >= getGraphicsContextCount()) return nullptr;
  return contexts_[static_cast<size_t>(index)].get();
}

const DisplayAdapterList* getDisplayAdapters() {
  GraphicsSystem* system = GraphicsSystem::getInstance();
  GraphicsDevice* device = system ? system->getGraphicsDevice() : nullptr;
  return device ? &device->getDisplayAdapters() : nullptr;
}

}  // namespace vx
