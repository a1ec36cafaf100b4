/*
 * Answers the graphics device interface from ordinary memory and logs a text line for the
 * resources it creates. Textures hold a list of surfaces, one for each mip of each slice, while
 * buffers hold one block of bytes; both lock through mapMemory() and unmapMemory(), which share
 * the staging copy and its flags between the two calls. Creation that fails returns a null
 * pointer, so callers must test the result. Swap chains log through the device that made them, so
 * the device has to outlive them. The call log has a mutex of its own.
 */
#include "platform/null/nullgraphicsdevice.h"

#include <algorithm>
#include <cstring>

#include "platform/null/nullgraphicscontext.h"
#include "vx/graphics/imagedecoder.h"
#include "vx/graphics/resourcefactory.h"
#include "vx/graphics/shaderprogram.h"
#include "vx/text/encoding.h"

namespace vx::null {

namespace {

// One limit serves image decoding, texture and depth buffer creation and the default capabilities,
// so the size reported there matches what creation accepts.
constexpr int32_t kMaxTextureSize = 16384;

// The leading space lets the result follow directly on the last word of a log line.
std::string okText(bool ok) { return ok ? " ok" : " failed"; }

// Locks through CPU memory with the plan of resourceusage.h.
void* mapMemory(std::vector<uint8_t>& bytes, std::vector<uint8_t>& staging, bool& staged, bool& writeBack,
                ResourceUsage usage, LockMode mode) {
  // The plan made from usage and mode decides everything below. staged and writeBack go back to
  // the caller, who must keep them unchanged until unmapMemory().
  const LockPlan plan = planLock(usage, mode);
  writeBack = plan.writeBack;
  staged = false;
  switch (plan.path) {
    case LockPath::Refused:
      return nullptr;
    case LockPath::Direct:
      return bytes.data();
    case LockPath::Staging:
      staged = true;
      // A filled staging copy lets the caller see the current bytes. Otherwise it starts as zeros,
      // and bytes the caller does not write are lost on write-back: with {1, 2, 3, 4} stored,
      // writing only a 9 at the start leaves {9, 0, 0, 0}.
      if (plan.fillStaging) {
        staging = bytes;
      } else {
        staging.assign(bytes.size(), 0);
      }
      return staging.data();
  }
  return nullptr;
}

void unmapMemory(std::vector<uint8_t>& bytes, std::vector<uint8_t>& staging, bool& staged, bool writeBack) {
  // Without write-back, whatever was written to the staging copy is dropped here. After a direct
  // lock there is nothing to copy, as the caller worked on the real bytes.
  if (staged && writeBack) bytes = staging;
  staged = false;
  staging.clear();
}

// createResource() hands out a raw new object, and destroyResource() is the delete that belongs to
// it.
class NullTextureFactory final : public ResourceFactory {
 public:
  Resource* createResource(uint32_t id) override { return new NullTexture(id); }
  void destroyResource(Resource* resource) override { delete resource; }
  uint32_t getTypeId() const override { return textureTypeId(); }
};

}  // namespace

// Surfaces --------------------------------------------------------------------

NullSurfaceBuffer::NullSurfaceBuffer(TextureType type, ResourceUsage usage, PixelFormat format, uint32_t width,
                                     uint32_t height, uint32_t depth, std::span<const uint8_t> initial)
    : SurfaceBuffer(type, usage, format, width, height, depth),
      bytes_(initial.begin(), initial.begin() + std::ptrdiff_t(std::min(initial.size(), size_t(getSize())))) {
  // The initial data is cut to the surface size above and padded with zeros here: 10 bytes for a
  // surface of 16 keep their place and gain 6 zeros. getSize() can be used in the initializer
  // because the base class is built first.
  bytes_.resize(size_t(getSize()), 0);
}

NullSurfaceBuffer::NullSurfaceBuffer(TextureType type, ResourceUsage usage, PixelFormat format, uint32_t width,
                                     uint32_t height, uint32_t depth, Deferred)
    : SurfaceBuffer(type, usage, format, width, height, depth), deferred_(true) {}

std::vector<uint8_t>& NullSurfaceBuffer::bytes() {
  // A deferred surface knows its shape but holds no memory until someone asks for its bytes; from
  // then on it acts like any other, starting as zeros.
  if (deferred_) {
    deferred_ = false;
    bytes_.resize(size_t(getSize()), 0);
  }
  return bytes_;
}

void* NullSurfaceBuffer::mapPlatform(GraphicsContext*, uint64_t& rowPitch) {
  // Called for its side effect: mapMemory() gets bytes_ itself, which would still be empty for a
  // deferred surface.
  static_cast<void>(bytes());
  bool staged = false;
  void* address = mapMemory(bytes_, staging_, staged, writeBack_, usage_, lockMode_);
  // A refused lock returns null and leaves the caller's row pitch untouched.
  if (address) rowPitch = getSurfaceRowPitch(getFormat(), getWidth());
  // A direct or refused lock has no staging copy, so the flag is dropped whatever the plan said.
  if (!staged) writeBack_ = false;
  stagedLock_ = staged;
  return address;
}

void NullSurfaceBuffer::unmapPlatform(GraphicsContext*) { unmapMemory(bytes_, staging_, stagedLock_, writeBack_); }

// Textures --------------------------------------------------------------------

void NullTexture::release() { surfaces_.clear(); }

SurfaceBuffer* NullTexture::getSurface(uint32_t mipLevel, uint32_t arraySlice) {
  // The mips of one slice lie side by side: with 4 levels, mip 1 of slice 2 is entry 1 + 2 * 4 =
  // 9. The sum is 64 bits wide so that large arguments cannot wrap round to a valid entry, and an
  // index past the list gives null, as any does after release().
  const uint64_t index = uint64_t(mipLevel) + uint64_t(arraySlice) * uint64_t(std::max(desc_.mipLevels, 0));
  return index < surfaces_.size() ? surfaces_[size_t(index)].get() : nullptr;
}

void NullTexture::build(const TextureDesc& desc, const DecodedImage* image, bool deferred) {
  desc_ = desc;
  // What was known about the former contents is reset here, so loadFromMemory() must set its
  // visible texels, opacity and canvas offset after build(), not before.
  visibleTexels_.reset();
  opaque_ = false;
  canvasOffset_ = {};
  surfaces_.clear();
  // Slices outside and mips inside is the order getSurface() counts on; with 3 levels, slice 1
  // starts at entry 3.
  for (int32_t slice = 0; slice < desc.arraySize; ++slice) {
    for (int32_t mip = 0; mip < desc.mipLevels; ++mip) {
      std::span<const uint8_t> pixels;
      if (image) {
        const auto subresource = uint32_t(mip + slice * desc.mipLevels);
        // The span only borrows the decoded pixels and the surface copies them, so the image may
        // go once build() returns. Without an image the span stays empty and the surface is filled
        // with zeros.
        pixels = {image->pixels.data() + image->surfaceOffset(subresource), image->surfaceSize(subresource)};
      }
      const auto width = uint32_t(mipSize(desc.width, mip)), height = uint32_t(mipSize(desc.height, mip)),
                 depth = uint32_t(mipSize(desc.depth, mip));
      // Deferred surfaces get their sizes but no bytes, so a texture whose pixels are never locked
      // costs little memory.
      if (deferred) {
        surfaces_.push_back(std::make_unique<NullSurfaceBuffer>(desc.type, desc.usage, desc.format, width, height,
                                                                depth, NullSurfaceBuffer::Deferred{}));
      } else {
        surfaces_.push_back(
            std::make_unique<NullSurfaceBuffer>(desc.type, desc.usage, desc.format, width, height, depth, pixels));
      }
    }
  }
}

bool NullTexture::create(const TextureDesc& desc) {
  const std::optional<TextureDesc> resolved = resolveTextureDesc(desc, kMaxTextureSize);
  // A refused description returns before build(), so the texture keeps the surfaces it had. On
  // success the resolved description is stored, not the one passed in.
  if (!resolved) return false;
  build(*resolved, nullptr);
  return true;
}

bool NullTexture::loadFromMemory(const void* data, size_t size) {
  // Without pictures only the header is read: decoding pixels nobody reads
  // was most of a headless run's time.
  const std::optional<DecodedImage> image =
      keepsPictures_ ? decodeImage(data, size, kMaxTextureSize) : readImageShape(data, size, kMaxTextureSize);
  // The checks all come before build(), so a failed load leaves the former contents in place.
  if (!image || !isTextureFormat(image->format)) return false;
  const TextureDesc desc = image->textureDesc();
  if (desc.width > kMaxTextureSize || desc.height > kMaxTextureSize || desc.depth > kMaxTextureSize) return false;
  if (keepsPictures_) {
    build(desc, &*image);
    setVisibleTexels(findVisibleTexels(*image));
    setOpaque(allTexelsOpaque(*image));
  } else {
    // Unknown visible texels: any texel may show.
    build(desc, nullptr, true);
    setVisibleTexels(std::nullopt);
  }
  setCanvasOffset(image->canvasOffset);
  return true;
}

// Buffers ---------------------------------------------------------------------

bool NullBufferMemory::create(ResourceUsage usage, uint64_t size, const void* data) {
  // An empty buffer is refused, and canCreateResource() decides whether this usage may start with
  // or without data.
  if (size == 0 || !canCreateResource(usage, data != nullptr)) return false;
  bytes_.assign(size_t(size), 0);
  // data must hold at least size bytes; when it is null the buffer stays zeroed.
  if (data && size) std::memcpy(bytes_.data(), data, size_t(size));
  return true;
}

void* NullBufferMemory::map(ResourceUsage usage, LockMode mode, uint64_t& rowPitch) {
  void* address = mapMemory(bytes_, staging_, staged_, writeBack_, usage, mode);
  // A buffer counts as a single row, so its pitch is its whole size.
  if (address) rowPitch = bytes_.size();
  return address;
}

void NullBufferMemory::unmap() { unmapMemory(bytes_, staging_, staged_, writeBack_); }

// Render targets, depth buffers, swap chains -----------------------------------

bool NullRenderTarget::create(int32_t width, int32_t height, PixelFormat format) {
  if (!isRenderTargetFormat(format)) return false;
  const TextureDesc desc = renderSurfaceDesc(TextureType::Texture2DTarget, format, width, height);
  // The texture is built to one side and moved in only on success, so a failed create() keeps the
  // former one.
  auto texture = std::make_unique<NullTexture>(id_);
  if (!texture->create(desc)) return false;
  texture_ = std::move(texture);
  return true;
}

bool NullDepthBuffer::initialize(int32_t width, int32_t height, PixelFormat format) {
  if (!isDepthFormat(format) || width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize) {
    return false;
  }
  // The texture takes the format through which a shader reads the depth, not the depth format
  // itself.
  TextureDesc desc = renderSurfaceDesc(TextureType::Texture2D, fromDXGIFormat(getDepthShaderViewFormat(format)),
                                       width, height);
  auto depth = std::make_unique<NullTexture>(id_);
  depth->adopt(desc);
  depthTexture_ = std::move(depth);
  // This format also carries a stencil, which gets a texture of its own; the description is
  // reused, so only the view format differs.
  if (format == PixelFormat::D32_FLOAT_S8X24_UINT) {
    desc.format = fromDXGIFormat(getStencilShaderViewFormat(format));
    auto stencil = std::make_unique<NullTexture>(id_);
    stencil->adopt(desc);
    stencilTexture_ = std::move(stencil);
  }
  return true;
}

bool NullSwapChain::initialize(const SwapChainDescription& description) {
  // The first back buffer comes from resize() too, so creating a swap chain logs a resize line
  // ahead of its createSwapChain line.
  return resize(description.mode.width, description.mode.height);
}

bool NullSwapChain::resize(uint32_t width, uint32_t height) {
  // A use count above 1 means someone besides the swap chain still holds the back buffer. As with
  // DXGI, such references must be released before a resize.
  const bool held = backBuffer_ && backBuffer_.use_count() > 1;
  // The swap chain lets go of its buffer even when the resize is refused. It then has none, and
  // the next resize() no longer counts the old holder.
  backBuffer_.reset();
  // Logged before the new target is made, so the ok here tells only that nobody else held the old
  // buffer.
  device_.log("resize " + std::to_string(width) + "x" + std::to_string(height) + okText(!held));
  if (held) return false;
  auto target = std::make_shared<NullRenderTarget>(backBufferId());
  // A size of 0x0 becomes a 1x1 target, while the log line above keeps the size that was asked
  // for.
  if (!target->create(int32_t(std::max(width, 1u)), int32_t(std::max(height, 1u)), PixelFormat::R8G8B8A8_UNORM)) {
    return false;
  }
  backBuffer_ = std::move(target);
  return true;
}

void NullSwapChain::present(uint32_t syncInterval) {
  ++presentCount_;
  lastSyncInterval_ = syncInterval;
  device_.log("present " + std::to_string(syncInterval));
}

// Device ----------------------------------------------------------------------

NullGraphicsDevice::NullGraphicsDevice() {
  // One made-up display gives initialize() something to enumerate, and with it createSwapChain() a
  // list of modes to choose from without hardware.
  DisplayInfo display;
  display.name = "Null display";
  display.desktop.width = 1920;
  display.desktop.height = 1080;
  display.desktop.refreshRate = {60, 1};
  displays_.push_back(display);
}

// Running finalize() again after an explicit call does no harm, as both of its steps accept what
// is already empty.
NullGraphicsDevice::~NullGraphicsDevice() { finalize(); }

bool NullGraphicsDevice::initialize() {
  // The outcome is logged before the early return, so a start that was told to fail also leaves a
  // line.
  log(std::string("initialize") + okText(!failInitialize_));
  if (failInitialize_) return false;
  adapters_ = enumerateAdapters("Null device", displays_);
  ownContext_ = createGraphicsContext(false);
  return true;
}

void NullGraphicsDevice::finalize() {
  ownContext_.reset();
  adapters_.clear();
}

std::shared_ptr<GraphicsContext> NullGraphicsDevice::createGraphicsContext(bool deferred) {
  // Deferred contexts are not offered; the caller gets a null pointer and no log line.
  if (deferred) return {};
  return createNullGraphicsContext(*this);
}

std::unique_ptr<ResourceFactory> NullGraphicsDevice::createTextureFactory() {
  return std::make_unique<NullTextureFactory>();
}

std::shared_ptr<SwapChain> NullGraphicsDevice::createSwapChain(void*, uint32_t width, uint32_t height,
                                                               int32_t bufferCount) {
  // The chosen mode can differ from the size asked for, and the log shows both: 800x600 matched to
  // 1024x768 reads "createSwapChain 800x600 -> 1024x768 ok". When no mode is found, the arrow part
  // is left out and the line ends in "failed".
  const std::optional<DisplayModeDesc> mode = chooseSwapChainMode(adapters_, width, height);
  std::shared_ptr<NullSwapChain> swapChain;
  if (mode) {
    swapChain = std::make_shared<NullSwapChain>(*this);
    if (!swapChain->initialize(SwapChainDescription{*mode, bufferCount})) swapChain.reset();
  }
  log("createSwapChain " + std::to_string(width) + "x" + std::to_string(height) +
      (mode ? " -> " + std::to_string(mode->width) + "x" + std::to_string(mode->height) : std::string()) +
      okText(swapChain != nullptr));
  return swapChain;
}

std::shared_ptr<DepthBuffer> NullGraphicsDevice::createDepthBuffer(uint32_t id, int32_t width, int32_t height,
                                                                   PixelFormat format) {
  // The resource creators share one pattern: make the object, try to give it memory, log the
  // result, and return null on failure so that a half-built object does not get out.
  auto buffer = std::make_shared<NullDepthBuffer>(id);
  const bool ok = buffer->initialize(width, height, format);
  log("createDepthBuffer " + std::to_string(id) + okText(ok));
  return ok ? buffer : nullptr;
}

std::shared_ptr<RenderTarget> NullGraphicsDevice::createRenderTarget(uint32_t id, int32_t width, int32_t height,
                                                                     PixelFormat format) {
  auto target = std::make_shared<NullRenderTarget>(id);
  const bool ok = target->create(width, height, format);
  log("createRenderTarget " + std::to_string(id) + okText(ok));
  return ok ? target : nullptr;
}

std::shared_ptr<Texture> NullGraphicsDevice::createTexture(uint32_t id, const TextureDesc& desc) {
  auto texture = std::make_shared<NullTexture>(id);
  // A texture whose id equals failTexture_ fails on demand; create() is then not even tried, but
  // the line is logged as for a real failure.
  const bool ok = failTexture_ != id && texture->create(desc);
  log("createTexture " + std::to_string(id) + okText(ok));
  return ok ? texture : nullptr;
}

std::shared_ptr<Texture> NullGraphicsDevice::createTexture(uint32_t id) {
  // This overload has no contents to check, so its line has neither ok nor failed. The texture
  // comes back empty, and keepsPictures_ settles whether a later loadFromMemory() decodes pixels
  // or reads only the header.
  log("createTexture " + std::to_string(id));
  return std::make_shared<NullTexture>(id, keepsPictures_);
}

std::shared_ptr<ConstantBuffer> NullGraphicsDevice::createConstantBuffer(ResourceUsage usage,
                                                                         const ConstantBufferLayout* layout) {
  auto buffer = std::make_shared<NullConstantBuffer>(usage, layout);
  const bool ok = buffer->createBuffer(nullptr);
  // The caller gives a layout here and no size, so the logged size is asked from the buffer.
  log("createConstantBuffer " + std::to_string(buffer->getSize()) + okText(ok));
  return ok ? buffer : nullptr;
}

std::shared_ptr<ConstantBuffer> NullGraphicsDevice::createConstantBuffer(ResourceUsage usage, uint64_t size,
                                                                         const void* data) {
  auto buffer = std::make_shared<NullConstantBuffer>(usage, size);
  const bool ok = buffer->createBuffer(data);
  log("createConstantBuffer " + std::to_string(size) + okText(ok));
  return ok ? buffer : nullptr;
}

std::shared_ptr<VertexBuffer> NullGraphicsDevice::createVertexBuffer(ResourceUsage usage, uint64_t stride,
                                                                     uint64_t vertexCount, const void* data) {
  auto buffer = std::make_shared<NullVertexBuffer>(usage, stride, vertexCount);
  const bool ok = buffer->createBuffer(data);
  log("createVertexBuffer " + std::to_string(buffer->getSize()) + okText(ok));
  return ok ? buffer : nullptr;
}

std::shared_ptr<IndexBuffer> NullGraphicsDevice::createIndexBuffer(ResourceUsage usage, PixelFormat format,
                                                                   uint64_t indexCount, const void* data) {
  auto buffer = std::make_shared<NullIndexBuffer>(usage, format, indexCount);
  const bool ok = buffer->createBuffer(data);
  log("createIndexBuffer " + std::to_string(buffer->getSize()) + okText(ok));
  return ok ? buffer : nullptr;
}

std::unique_ptr<ShaderProgramData> NullGraphicsDevice::createShaderProgramData(uint32_t programId, const void*,
                                                                               size_t, const VertexDeclaration*) {
  // The shader bytes and the vertex declaration are ignored. Code running on this device must
  // accept null here and from the two shader creators below.
  log("createShaderProgramData " + std::to_string(programId));
  return nullptr;
}

std::shared_ptr<ShaderProgram> NullGraphicsDevice::createVertexShader(ShaderProgramData&) {
  log("createVertexShader");
  return {};
}

std::shared_ptr<ShaderProgram> NullGraphicsDevice::createPixelShader(ShaderProgramData&) {
  log("createPixelShader");
  return {};
}

void NullGraphicsDevice::captureSurface(Texture& texture, WStringView path) {
  // No picture is written; the texture id and the path, turned into UTF-8, go to the log instead.
  log("captureSurface " + std::to_string(texture.getId()) + " " + wideToUtf8(path));
}

GraphicsCapabilities NullGraphicsDevice::getCapabilities() {
  // Capabilities set on the device win over the general override, and the fixed defaults apply
  // only when neither is present.
  if (capabilities_) return *capabilities_;
  if (std::optional<GraphicsCapabilities> forced = capabilitiesOverride()) return *forced;
  return GraphicsCapabilities{3, 1, kMaxTextureSize};
}

void NullGraphicsDevice::log(std::string line) {
  // The lock covers both steps, because making room moves the entries that another thread might be
  // adding to or copying.
  std::lock_guard<std::mutex> lock(logMutex_);
  makeLogRoom(callLog_);
  callLog_.push_back(std::move(line));
}

std::vector<std::string> NullGraphicsDevice::getCallLog() const {
  std::lock_guard<std::mutex> lock(logMutex_);
  // The returned copy is made before the lock is released, so the caller can read it while other
  // threads go on logging.
  return callLog_;
}

void NullGraphicsDevice::clearCallLog() {
  std::lock_guard<std::mutex> lock(logMutex_);
  callLog_.clear();
}

}  // namespace vx::null
