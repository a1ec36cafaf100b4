#pragma once
// The graphics device: the factory of every GPU object, a capability query
// and a surface capture. Every create operation reports failure with an
// empty pointer; the caller owns what it returns. Created objects hold no
// pointer to the device.
//
// Devices: vx::gl::GLGraphicsDevice (OpenGL 3.3 core) and
// vx::null::NullGraphicsDevice (CPU resources, for tests and headless runs).
// GL devices run every GL call on the thread that initialized them; textures
// created or loaded on other threads are made real there later.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "vx/graphics/displayadapter.h"
#include "vx/graphics/graphicscapabilities.h"
#include "vx/graphics/pixelformat.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/resourceusage.h"
#include "vx/graphics/texture.h"
#include "vx/text/wstring.h"

namespace vx {

class DepthBuffer;
class GraphicsContext;
class RenderTarget;
class ResourceFactory;
class ShaderProgram;
class ShaderProgramData;
class SwapChain;
class VertexDeclaration;

class GraphicsDevice {
 public:
  GraphicsDevice() = default;
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;
  virtual ~GraphicsDevice() = default;

  // Starts the device: gathers the adapters and makes the device's own
  // context. False when the device cannot run here.
  virtual bool initialize() = 0;
  // Drops the device's own context and the adapter list (the destructor does too).
  virtual void finalize() = 0;
  // Reserved; true and nothing else.
  virtual bool hookA() = 0;
  virtual bool hookB() = 0;

  // deferred = false: a context over the device's one command stream.
  // deferred = true: a context of its own; always empty on the GL device.
  virtual std::shared_ptr<GraphicsContext> createGraphicsContext(bool deferred) = 0;
  // The resource manager's factory of texture resources (kind "Texture").
  virtual std::unique_ptr<ResourceFactory> createTextureFactory() = 0;
  // A swap chain for the window (SDL_Window* on the GL device) whose back
  // buffer has the size of the display mode chosen for the request
  // (chooseSwapChainMode); empty when no mode fits.
  virtual std::shared_ptr<SwapChain> createSwapChain(void* window, uint32_t width, uint32_t height,
                                                     int32_t bufferCount) = 0;
  // Depth formats 45, 46 and 47 only.
  virtual std::shared_ptr<DepthBuffer> createDepthBuffer(uint32_t id, int32_t width, int32_t height,
                                                         PixelFormat format) = 0;
  // Never for 96-bit, block-compressed, video or depth formats.
  virtual std::shared_ptr<RenderTarget> createRenderTarget(uint32_t id, int32_t width, int32_t height,
                                                           PixelFormat format) = 0;
  // A texture made with Texture::create (desc); empty when that fails.
  virtual std::shared_ptr<Texture> createTexture(uint32_t id, const TextureDesc& desc) = 0;
  // An empty texture, to be created or loaded later.
  virtual std::shared_ptr<Texture> createTexture(uint32_t id) = 0;
  // A constant buffer whose size is the layout's (the layout must outlive it).
  virtual std::shared_ptr<ConstantBuffer> createConstantBuffer(ResourceUsage usage,
                                                               const ConstantBufferLayout* layout) = 0;
  // `data` (size bytes) or null for no initial contents.
  virtual std::shared_ptr<ConstantBuffer> createConstantBuffer(ResourceUsage usage, uint64_t size,
                                                               const void* data) = 0;
  virtual std::shared_ptr<VertexBuffer> createVertexBuffer(ResourceUsage usage, uint64_t stride,
                                                           uint64_t vertexCount, const void* data) = 0;
  virtual std::shared_ptr<IndexBuffer> createIndexBuffer(ResourceUsage usage, PixelFormat format,
                                                         uint64_t indexCount, const void* data) = 0;
  // Program data over bytecode (on the GL device: GLSL source) that the
  // caller keeps alive, with its constant-buffer layouts; null on failure.
  virtual std::unique_ptr<ShaderProgramData> createShaderProgramData(uint32_t programId, const void* bytecode,
                                                                     size_t bytecodeSize,
                                                                     const VertexDeclaration* declaration) = 0;
  virtual std::shared_ptr<ShaderProgram> createVertexShader(ShaderProgramData& programData) = 0;
  virtual std::shared_ptr<ShaderProgram> createPixelShader(ShaderProgramData& programData) = 0;
  // Writes the texture's first surface as a PNG file. No result is reported.
  virtual void captureSurface(Texture& texture, WStringView path) = 0;
  virtual GraphicsCapabilities getCapabilities() = 0;

  // The adapters found by initialize (empty before).
  virtual const DisplayAdapterList& getDisplayAdapters() const = 0;
};

}  // namespace vx
