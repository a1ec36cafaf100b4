#pragma once
// A graphics device without a GPU: resources live in CPU memory and follow
// the same creation and lock rules as on the GL device, swap chains present
// nothing, and the device records what it was asked to do in a call log.
// For unit tests and headless runs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vx/graphics/depthbuffer.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/swapchain.h"

namespace vx {
struct DecodedImage;
}

namespace vx::null {

class NullGraphicsDevice;

class NullSurfaceBuffer final : public SurfaceBuffer {
 public:
  // Zeroed, or the first bytes of `initial` (the rest zeroed): a decoded
  // image is copied once, never cleared first.
  NullSurfaceBuffer(TextureType type, ResourceUsage usage, PixelFormat format, uint32_t width, uint32_t height,
                    uint32_t depth, std::span<const uint8_t> initial = {});
  // Zeroed, its bytes allocated only when first locked or asked for.
  struct Deferred {};
  NullSurfaceBuffer(TextureType type, ResourceUsage usage, PixelFormat format, uint32_t width, uint32_t height,
                    uint32_t depth, Deferred);
  // The surface's bytes (tightly packed rows).
  std::vector<uint8_t>& bytes();

 protected:
  void* mapPlatform(GraphicsContext* context, uint64_t& rowPitch) override;
  void unmapPlatform(GraphicsContext* context) override;

 private:
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> staging_;
  bool stagedLock_ = false;
  bool writeBack_ = false;
  bool deferred_ = false;
};

class NullTexture final : public Texture {
 public:
  // Without keepsPictures an image loaded into it is read up to its pixels
  // only: it keeps its description and canvas offset, not its pixels or
  // visible texels (unknown), and its surfaces read as zero (for headless
  // runs, which never read a picture back). A file whose pixels are damaged
  // past a sound header loads there.
  explicit NullTexture(uint32_t id, bool keepsPictures = true) : Texture(id), keepsPictures_(keepsPictures) {}
  void release() override;
  SurfaceBuffer* getSurface(uint32_t mipLevel, uint32_t arraySlice) override;
  bool create(const TextureDesc& desc) override;
  bool loadFromMemory(const void* data, size_t size) override;
  size_t getSurfaceCount() const { return surfaces_.size(); }
  // Takes a resolved description as it is (depth-buffer planes), with empty surfaces.
  void adopt(const TextureDesc& desc) { build(desc, nullptr); }

 private:
  // Surfaces of the image's pixels, or zeroed ones (allocated when first
  // used when `deferred`).
  void build(const TextureDesc& desc, const DecodedImage* image, bool deferred = false);

  std::vector<std::unique_ptr<NullSurfaceBuffer>> surfaces_;
  bool keepsPictures_ = true;
};

// CPU memory with the lock paths of resourceusage.h.
class NullBufferMemory {
 public:
  bool create(ResourceUsage usage, uint64_t size, const void* data);
  void* map(ResourceUsage usage, LockMode mode, uint64_t& rowPitch);
  void unmap();
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> staging_;
  bool staged_ = false;
  bool writeBack_ = false;
};

template <class Base>
class NullBuffer final : public Base {
 public:
  using Base::Base;
  bool createBuffer(const void* data) { return memory_.create(this->usage_, this->size_, data); }
  // The whole buffer, its capacity, whatever part of it is in use.
  const std::vector<uint8_t>& bytes() const { return memory_.bytes(); }
  // The bytes from the start up to the end of what the writes left defined:
  // a write-discard lock leaves only its own range defined (the renderer's
  // pooled uploads fill the start of a larger buffer); other writes extend it.
  // The whole buffer until the first write.
  std::vector<uint8_t> definedBytes() const {
    const std::vector<uint8_t>& all = memory_.bytes();
    return {all.begin(), all.begin() + std::ptrdiff_t(std::min<uint64_t>(definedEnd_, all.size()))};
  }

 protected:
  void* mapPlatform(GraphicsContext*, uint64_t& rowPitch) override {
    void* address = memory_.map(this->usage_, this->lockMode_, rowPitch);
    if (address != nullptr && this->lockMode_ != LockMode::Read) {
      const uint64_t end = this->lockOffset_ + this->lockLength_;
      definedEnd_ = this->lockMode_ == LockMode::WriteDiscard ? end : std::max(definedEnd_, end);
    }
    return address;
  }
  void unmapPlatform(GraphicsContext*) override { memory_.unmap(); }

 private:
  NullBufferMemory memory_;
  uint64_t definedEnd_ = this->size_;
};

using NullConstantBuffer = NullBuffer<ConstantBuffer>;
using NullVertexBuffer = NullBuffer<VertexBuffer>;
using NullIndexBuffer = NullBuffer<IndexBuffer>;

class NullRenderTarget final : public RenderTarget {
 public:
  explicit NullRenderTarget(uint32_t id) : RenderTarget(id) {}
  bool create(int32_t width, int32_t height, PixelFormat format);
};

class NullDepthBuffer final : public DepthBuffer {
 public:
  explicit NullDepthBuffer(uint32_t id) : DepthBuffer(id) {}
  bool initialize(int32_t width, int32_t height, PixelFormat format);
};

class NullSwapChain final : public SwapChain {
 public:
  explicit NullSwapChain(NullGraphicsDevice& device) : device_(device) {}
  bool initialize(const SwapChainDescription& description);
  bool resize(uint32_t width, uint32_t height) override;
  std::shared_ptr<RenderTarget> getBackBuffer() override { return backBuffer_; }
  void present(uint32_t syncInterval) override;

  uint32_t getPresentCount() const { return presentCount_; }
  uint32_t getLastSyncInterval() const { return lastSyncInterval_; }

 private:
  NullGraphicsDevice& device_;
  std::shared_ptr<NullRenderTarget> backBuffer_;
  uint32_t presentCount_ = 0;
  uint32_t lastSyncInterval_ = 0;
};

class NullGraphicsDevice final : public GraphicsDevice {
 public:
  // One virtual 1920x1080 display at 60 Hz unless setDisplays says otherwise.
  NullGraphicsDevice();
  ~NullGraphicsDevice() override;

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
  // No shaders without a GPU: null and empty results.
  std::unique_ptr<ShaderProgramData> createShaderProgramData(uint32_t programId, const void* bytecode,
                                                             size_t bytecodeSize,
                                                             const VertexDeclaration* declaration) override;
  std::shared_ptr<ShaderProgram> createVertexShader(ShaderProgramData& programData) override;
  std::shared_ptr<ShaderProgram> createPixelShader(ShaderProgramData& programData) override;
  // Only recorded.
  void captureSurface(Texture& texture, WStringView path) override;
  // {3, 1, 16384}, or VX_GL_CAPS, or what setCapabilities says.
  GraphicsCapabilities getCapabilities() override;
  const DisplayAdapterList& getDisplayAdapters() const override { return adapters_; }

  // Set before initialize.
  void setDisplays(std::vector<DisplayInfo> displays) { displays_ = std::move(displays); }
  void setCapabilities(const GraphicsCapabilities& capabilities) { capabilities_ = capabilities; }
  // Makes initialize fail.
  void setFailInitialize(bool fail) { failInitialize_ = fail; }
  // Makes createTexture(id, desc) fail for that id.
  void setFailTexture(std::optional<uint32_t> id) { failTexture_ = id; }
  // False: the textures made by createTexture(id) keep no pixels of the
  // images loaded into them (NullTexture). Headless runs draw nothing, so a
  // picture's pixels would only be memory held.
  void setKeepsPictures(bool keep) { keepsPictures_ = keep; }

  // One line per call, e.g. "initialize", "createTexture 5 ok", "present 1";
  // the most recent ones only, as the context's logs (a headless run presents
  // a frame after another without end).
  void log(std::string line);
  std::vector<std::string> getCallLog() const;
  void clearCallLog();

 private:
  std::vector<DisplayInfo> displays_;
  DisplayAdapterList adapters_;
  std::shared_ptr<GraphicsContext> ownContext_;
  std::optional<GraphicsCapabilities> capabilities_;
  bool failInitialize_ = false;
  std::optional<uint32_t> failTexture_;
  bool keepsPictures_ = true;
  mutable std::mutex logMutex_;
  std::vector<std::string> callLog_;
};

// Made by the null graphics context's own code; the null device forwards to it.
std::shared_ptr<GraphicsContext> createNullGraphicsContext(NullGraphicsDevice& device);

}  // namespace vx::null
