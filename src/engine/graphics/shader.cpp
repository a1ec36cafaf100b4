/*
 * Looks up a shader's vertex and pixel programs in the framework's cache by id, and packages its
 * parameter callback so that the renderer can run it later without the shader object.
 */
#include "engine/graphics/shader.h"

#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/shaderprogramcache.h"

namespace Orrin::Graphics {

bool QzShader::initialize(IOrrinRenderer* renderer, uint32_t vertexProgramId, uint32_t pixelProgramId) {
  renderer_ = renderer;
  vertexShader_ = nullptr;
  pixelShader_ = nullptr;
  if (vx::GraphicsSystem* system = vx::GraphicsSystem::getInstance()) {
    vx::ShaderProgramCache& cache = system->getShaderProgramCache();
    vertexShader_ = cache.getVertexShader(vertexProgramId);
    pixelShader_ = cache.getPixelShader(pixelProgramId);
  }
  return onInitialized();
}

ParameterInvocation QzShader::getParameterCallback() const {
  if (!callback_) return {};
  ParameterInvocation run;
  // Each call makes its own heap copy, so a later setParameterCallback cannot change a run already
  // queued. Both invoke and discard free the copy, so exactly one of them must be called, once.
  run.context = new ParameterCallback(callback_);
  run.invoke = [](void* context, vx::LinearAllocator& constants) {
    auto* copy = static_cast<ParameterCallback*>(context);
    (*copy)(constants);
    delete copy;
  };
  run.discard = [](void* context) { delete static_cast<ParameterCallback*>(context); };
  return run;
}

}  // namespace Orrin::Graphics
