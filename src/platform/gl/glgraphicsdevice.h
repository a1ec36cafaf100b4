#pragma once
// The OpenGL 3.3 core graphics device. It owns a hidden 1x1 SDL window with
// the GL context every window shares, with clip control set to upper-left
// origin and depth 0..1 so that memory row 0 is the top row, as everywhere in
// the framework. GL runs only on the thread that initialized the device;
// textures created or loaded on other threads keep their pixels and are made
// real on that thread (realizePendingResources, or their first use there).
//
// Conventions shared with the graphics context: resource code binds textures
// only on the last texture unit (getScratchTextureUnit) and buffers only to
// GL_COPY_READ_BUFFER / GL_COPY_WRITE_BUFFER, and restores the active texture
// unit and the framebuffer bindings it touches; GL_PACK_ALIGNMENT and
// GL_UNPACK_ALIGNMENT stay 1.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gl/fbocache.h"
#include "platform/gl/gluploader.h"
#include "vx/graphics/graphicsdevice.h"

namespace vx {
class Clock;
}

namespace vx::gl {

class GLTextureStorage;
class SwapControl;

// What the context offers beyond GL 3.3.
struct GLFeatures {
  int majorVersion = 0;
  int minorVersion = 0;
  int maxTextureSize = 0;
  int maxVertexAttribs = 0;
  int maxCombinedTextureUnits = 0;
  bool clipControl = false;
  bool textureStorage = false;
  bool textureView = false;
  bool stencilTexturing = false;
  bool drawBuffersBlend = false;
  bool anisotropic = false;
  bool mirrorClampToEdge = false;
  bool s3tc = false;
  bool rgtc = false;
  bool bptc = false;
  bool debugOutput = false;

  bool atLeast(int major, int minor) const {
    return majorVersion > major || (majorVersion == major && minorVersion >= minor);
  }
};

class GLGraphicsDevice final : public GraphicsDevice {
 public:
  GLGraphicsDevice();
  ~GLGraphicsDevice() override;

  // Needs SDL video, a 3.3 core context and clip control; false otherwise.
  bool initialize() override;
  void finalize() override;
  bool hookA() override { return true; }
  bool hookB() override { return true; }

  std::shared_ptr<GraphicsContext> createGraphicsContext(bool deferred) override;
  std::unique_ptr<ResourceFactory> createTextureFactory() override;
  std::shared_ptr<SwapChain> createSwapChain(void* window, uint32_t width, uint32_t height,
                                             int32_t bufferCount) override;
  std::shared_ptr<DepthBuffer> createDepthBuffer(uint32_t id, int32_t width, int32_t height,
                                                 PixelFormat format) override;
  std::shared_ptr<RenderTarget> createRenderTarget(uint32_t id, int32_t width, int32_t height,
                                                   PixelFormat format) override;
  std::shared_ptr<Texture> createTexture(uint32_t id, const TextureDesc& desc) override;
  std::shared_ptr<Texture> createTexture(uint32_t id) override;
  std::shared_ptr<ConstantBuffer> createConstantBuffer(ResourceUsage usage,
                                                       const ConstantBufferLayout* layout) override;
  std::shared_ptr<ConstantBuffer> createConstantBuffer(ResourceUsage usage, uint64_t size,
                                                       const void* data) override;
  std::shared_ptr<VertexBuffer> createVertexBuffer(ResourceUsage usage, uint64_t stride, uint64_t vertexCount,
                                                   const void* data) override;
  std::shared_ptr<IndexBuffer> createIndexBuffer(ResourceUsage usage, PixelFormat format, uint64_t indexCount,
                                                 const void* data) override;
  std::unique_ptr<ShaderProgramData> createShaderProgramData(uint32_t programId, const void* bytecode,
                                                             size_t bytecodeSize,
                                                             const VertexDeclaration* declaration) override;
  std::shared_ptr<ShaderProgram> createVertexShader(ShaderProgramData& programData) override;
  std::shared_ptr<ShaderProgram> createPixelShader(ShaderProgramData& programData) override;
  void captureSurface(Texture& texture, WStringView path) override;
  GraphicsCapabilities getCapabilities() override;
  const DisplayAdapterList& getDisplayAdapters() const override { return adapters_; }

  // The initialized device, or null.
  static GLGraphicsDevice* current();

  const GLFeatures& getFeatures() const { return features_; }
  // True on the thread that initialized the device.
  bool isGLThread() const { return std::this_thread::get_id() == glThread_; }
  SDL_GLContext getGLContext() const { return glContext_; }
  SDL_Window* getHiddenWindow() const { return hiddenWindow_; }
  // Makes the context current on the window, or on the hidden window for null.
  bool makeCurrent(SDL_Window* window);
  // The texture unit resource code binds on (the last one).
  GLenum getScratchTextureUnit() const;
  FboCache& getFboCache() { return fboCache_; }
  // Changes with every initialize: GL objects made under another serial
  // belong to a context that is gone.
  uint64_t getSerial() const { return serial_; }

  // Deletes the GL objects released on other threads and makes real the
  // textures created there: all of them, or those begun within `budget` (at
  // least one; the rest wait for a later call or their first use). GL thread only; the graphics context deletes at the
  // start of every frame and makes real within a budget after each present,
  // so a frame waits only for the textures it draws. Large ones
  // (GLTextureStorage::kHandOffBytes) go to the upload context when they are
  // made (handOffNow): a budgeted call makes them real once they are in; an
  // unbudgeted one, or a texture's first use, waits for them.
  void realizePendingResources();
  void realizePendingResources(std::chrono::nanoseconds budget);
  void deletePendingResources();
  // Registration of a texture waiting to be made real (any thread).
  void addPendingTexture(const std::shared_ptr<GLTextureStorage>& storage);
  // Hands a large pending texture made on another thread to the upload
  // context at once, so its decoded pixels go as soon as it is in instead of
  // waiting for a present. False, the storage left as it was, without a
  // working upload context. Any thread.
  bool handOffNow(const std::shared_ptr<GLTextureStorage>& storage);
  // Deletes a texture now on the GL thread, else at the next realize.
  void deleteTexture(GLuint name);
  void deleteBuffer(GLuint name);
  // GL buffer objects made since initialize (GL thread; a diagnostic for
  // code that must not create buffers once warm).
  uint64_t getCreatedBufferCount() const { return createdBuffers_; }
  void countCreatedBuffer() { ++createdBuffers_; }

  // Seams for tests: how swap intervals are set and buffers swapped, and the
  // clock that paces presents whose interval was refused. Set before
  // creating swap chains; null restores SDL and the frame clock.
  void setSwapControl(SwapControl* control) { swapControl_ = control; }
  void setPresentClock(Clock* clock) { presentClock_ = clock; }
  SwapControl& getSwapControl();
  Clock& getPresentClock();

 private:
  bool createContext();
  void queryFeatures();
  void gatherAdapters();

  DisplayAdapterList adapters_;
  std::shared_ptr<GraphicsContext> ownContext_;
  SDL_Window* hiddenWindow_ = nullptr;
  SDL_GLContext glContext_ = nullptr;
  bool videoInitialized_ = false;
  GLFeatures features_;
  std::thread::id glThread_;
  uint64_t serial_ = 0;
  uint64_t createdBuffers_ = 0;
  FboCache fboCache_;

  std::mutex pendingMutex_;
  std::vector<std::weak_ptr<GLTextureStorage>> pendingTextures_;
  std::vector<GLuint> pendingTextureDeletes_;
  std::vector<GLuint> pendingBufferDeletes_;
  // Made at initialize, null when it was refused (logged). Set and reset on
  // the GL thread under uploaderMutex_, which other threads' hand-overs take.
  std::mutex uploaderMutex_;
  std::unique_ptr<GLUploader> uploader_;

  SwapControl* swapControl_ = nullptr;
  Clock* presentClock_ = nullptr;
};

// Made by the drawing half (shader programs); the device forwards to them.
std::unique_ptr<ShaderProgramData> createGLShaderProgramData(GLGraphicsDevice& device, uint32_t programId,
                                                             const void* bytecode, size_t bytecodeSize,
                                                             const VertexDeclaration* declaration);
std::shared_ptr<ShaderProgram> createGLVertexShader(GLGraphicsDevice& device, ShaderProgramData& programData);
std::shared_ptr<ShaderProgram> createGLPixelShader(GLGraphicsDevice& device, ShaderProgramData& programData);

}  // namespace vx::gl
