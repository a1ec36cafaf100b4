#pragma once
// A shader object: the vertex program and one pixel program of the shader
// program cache, and an optional parameter callback that writes the pixel
// program's own constants. The renderer owns twelve of them (see
// QzRenderer::setShaderByIndex); screen effects select one, install their
// callback on it and draw.
#include <cstdint>
#include <functional>

namespace vx {
class LinearAllocator;
class ShaderProgram;
}  // namespace vx

namespace Orrin::Graphics {

class IOrrinRenderer;

// Appends the program's own constants, in the order of its constant table,
// after the common view constants (each allocation at alignment 1).
using ParameterCallback = std::function<void(vx::LinearAllocator& constants)>;

// One run of a parameter callback, handed to a render command: `invoke` runs
// the heap copy in `context` once and deletes it; `discard` deletes it
// unrun. All null without a callback.
struct ParameterInvocation {
  void (*invoke)(void* context, vx::LinearAllocator& constants) = nullptr;
  void (*discard)(void* context) = nullptr;
  void* context = nullptr;
};

class IOrrinShader {
 public:
  IOrrinShader() = default;
  IOrrinShader(const IOrrinShader&) = delete;
  IOrrinShader& operator=(const IOrrinShader&) = delete;
  virtual ~IOrrinShader() = default;

  // Stores the renderer and fetches both programs from the cache (null for
  // an id that is not registered, which is not a failure).
  virtual bool initialize(IOrrinRenderer* renderer, uint32_t vertexProgramId, uint32_t pixelProgramId) = 0;
  virtual vx::ShaderProgram* getVertexShader() const = 0;
  virtual vx::ShaderProgram* getPixelShader() const = 0;
  // Replaces the callback; an empty one removes it.
  virtual void setParameterCallback(ParameterCallback callback) = 0;
  // A one-shot run of a copy of the callback, or nulls without one.
  virtual ParameterInvocation getParameterCallback() const = 0;
};

}  // namespace Orrin::Graphics
