/*
 * Brings up and tears down the GL context the rest of the layer draws with, and makes its buffers,
 * textures, targets, shader programs and swap chains. initialize works in a fixed order: video,
 * context, feature query, global GL state, then the thread id, serial and current pointer, and
 * last the graphics context and uploader. Texture storages and GL names that arrive from other
 * threads wait in lists under pendingMutex_ until a call on the GL thread drains them, while large
 * storages can go to the uploader under uploaderMutex_. finalize undoes all of this and is also
 * the cleanup path of a failed initialize.
 */
#include "platform/gl/glgraphicsdevice.h"
#include "vx/rendering/screenshot.h"


#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gl/glbuffers.h"
#include "platform/gl/glformats.h"
#include "platform/gl/glgraphicscontext.h"
#include "platform/gl/glrendertarget.h"
#include "platform/gl/glshadersources.h"
#include "platform/gl/glswapchain.h"
#include "platform/gl/gltexture.h"
#include "vx/graphics/resourcefactory.h"
#include "vx/graphics/shaderprogram.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/platform/backends.h"
#include "vx/platform/clock.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace vx::gl {

namespace {

// Atomic because current() reads it without a lock. It is published late in initialize, and
// finalize clears it only while it still points at that device, so finalizing an older device
// leaves a newer one in place.
std::atomic<GLGraphicsDevice*> gCurrent{nullptr};
// Counts initializations across all devices in the process. It is incremented before use, so the
// first serial is 1 and 0 means never initialized.
std::atomic<uint64_t> gSerial{0};

class GLTextureFactory final : public ResourceFactory {
 public:
  // The new texture has nothing but its id. It leaves as a raw pointer, so the caller owns it
  // until destroyResource deletes it.
  Resource* createResource(uint32_t id) override { return new GLTexture(id); }
  void destroyResource(Resource* resource) override { delete resource; }
  uint32_t getTypeId() const override { return textureTypeId(); }
};

#ifndef NDEBUG
// Logs a message if it is of high severity or is an error of any severity; the rest, such as
// performance hints and notifications, is dropped.
void GLAPIENTRY debugMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message,
                             const void*) {
  if (severity == GL_DEBUG_SEVERITY_HIGH || type == GL_DEBUG_TYPE_ERROR) {
    VX_LOG_ERROR << "GL: " << message;
  }
}
#endif

// Sizes that are not positive become 0, and a refresh rate SDL does not know (0) leaves the
// default in place. A 1920x1080 mode at 60 Hz gives the rate 60/1.
DisplayModeDesc toDisplayMode(const SDL_DisplayMode& mode) {
  DisplayModeDesc out;
  out.width = mode.w > 0 ? uint32_t(mode.w) : 0;
  out.height = mode.h > 0 ? uint32_t(mode.h) : 0;
  if (mode.refresh_rate > 0) out.refreshRate = {uint32_t(mode.refresh_rate), 1};
  return out;
}

}  // namespace

GLGraphicsDevice::GLGraphicsDevice() = default;

// finalize tests each handle before it releases it, so this finds nothing left to do after an
// explicit finalize.
GLGraphicsDevice::~GLGraphicsDevice() { finalize(); }

GLGraphicsDevice* GLGraphicsDevice::current() { return gCurrent.load(); }

bool GLGraphicsDevice::initialize() {
  // A repeated initialize starts from nothing: the earlier context, its queues and its features go
  // first.
  finalize();
  // SDL counts the users of a subsystem. videoInitialized_ records that this device holds one
  // count, which finalize gives back exactly once.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    VX_LOG_ERROR << "Failed to start SDL video for the graphics device: " << SDL_GetError();
    return false;
  }
  videoInitialized_ = true;
  if (!createContext()) {
    // The SDL error is read before finalize runs, since the SDL calls in there could replace it.
    // finalize then removes whichever of window and context was made.
    VX_LOG_ERROR << "Failed to make an OpenGL 3.3 core context: " << SDL_GetError();
    finalize();
    return false;
  }
  queryFeatures();
  // Clip control became core in 4.5, so older contexts pass only with the extension: 3.3 with
  // GL_ARB_clip_control is accepted, 4.1 without it is refused.
  if (!features_.clipControl || !features_.atLeast(3, 3)) {
    // Both strings belong to the context, so they are logged before finalize deletes it, and
    // either may be null.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    VX_LOG_ERROR << "The OpenGL driver is too old: it offers " << (version ? version : "no version") << " on "
                 << (renderer ? renderer : "an unknown renderer") << ", and OpenGL 3.3 with clip control is needed.";
    finalize();
    return false;
  }

  // Memory row 0 is the top row and depth runs 0..1, as in every other part of the framework.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  // Rows are packed without padding. With GL's default alignment of 4, a row of three one-byte
  // texels would be read and written as 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Lets filtering blend across the edges of cube faces, where seams would otherwise show.
  glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  // Writes into sRGB targets are encoded, as sRGB render-target views do.
  glEnable(GL_FRAMEBUFFER_SRGB);
#ifndef NDEBUG
  if (features_.debugOutput) {
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(debugMessage, nullptr);
  }
#endif

  // From here isGLThread() is true on this thread. Until then a delete would be queued and a
  // realize would return at once.
  glThread_ = std::this_thread::get_id();
  // A fresh serial lets holders of GL objects, such as the present pass, see that theirs came from
  // an earlier context.
  serial_ = ++gSerial;
  createdBuffers_ = 0;
  gCurrent = this;
  gatherAdapters();
  ownContext_ = createGraphicsContext(false);
  // Made now rather than at the first large texture: its thread also warms
  // the shader compiler while the window and the rest of the start are made.
  std::unique_ptr<GLUploader> uploader = GLUploader::start(*this);
  {
    // The uploader is started before the lock is taken and only moved in under it, so a handOffNow
    // on another thread never waits for the start. It sees either no uploader or a complete one.
    std::lock_guard<std::mutex> lock(uploaderMutex_);
    uploader_ = std::move(uploader);
  }
  return true;
}

bool GLGraphicsDevice::createContext() {
  // SDL reads these attributes when it makes a GL window or context, so they have to be set before
  // both calls below.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
#ifndef NDEBUG
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
#endif
  // SDL makes a context only for a window, and this one lets the context exist before any visible
  // window does. On failure the members keep what was made, for finalize to remove.
  hiddenWindow_ = SDL_CreateWindow("vx", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (hiddenWindow_ == nullptr) return false;
  glContext_ = SDL_GL_CreateContext(hiddenWindow_);
  if (glContext_ == nullptr) return false;
  return SDL_GL_MakeCurrent(hiddenWindow_, glContext_) == 0;
}

// Needs the context to be current. A feature counts as present when the version has it in core or
// the driver lists an extension for it: textureView is true on any 4.3 context, but on 3.3 only
// with GL_ARB_texture_view.
void GLGraphicsDevice::queryFeatures() {
  features_ = GLFeatures{};
  glGetIntegerv(GL_MAJOR_VERSION, &features_.majorVersion);
  glGetIntegerv(GL_MINOR_VERSION, &features_.minorVersion);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &features_.maxTextureSize);
  glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &features_.maxVertexAttribs);
  glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &features_.maxCombinedTextureUnits);
  auto has = [](const char* name) { return epoxy_has_gl_extension(name); };
  // An alias of features_, not a copy, so atLeast sees the version numbers read above. Those reads
  // must stay ahead of the flags.
  const GLFeatures& f = features_;
  features_.clipControl = f.atLeast(4, 5) || has("GL_ARB_clip_control");
  features_.textureStorage = f.atLeast(4, 2) || has("GL_ARB_texture_storage");
  features_.textureView = f.atLeast(4, 3) || has("GL_ARB_texture_view");
  features_.stencilTexturing = f.atLeast(4, 3) || has("GL_ARB_stencil_texturing");
  features_.drawBuffersBlend = f.atLeast(4, 0) || has("GL_ARB_draw_buffers_blend");
  features_.anisotropic = f.atLeast(4, 6) || has("GL_EXT_texture_filter_anisotropic") ||
                          has("GL_ARB_texture_filter_anisotropic");
  features_.mirrorClampToEdge = f.atLeast(4, 4) || has("GL_ARB_texture_mirror_clamp_to_edge") ||
                                has("GL_EXT_texture_mirror_clamp");
  // S3TC has no core version to test for, so the extension alone decides.
  features_.s3tc = has("GL_EXT_texture_compression_s3tc");
  features_.rgtc = true;  // core since 3.0
  features_.bptc = f.atLeast(4, 2) || has("GL_ARB_texture_compression_bptc");
  features_.debugOutput = f.atLeast(4, 3) || has("GL_KHR_debug");
}

// Builds the adapter list from the GL renderer's name and the displays SDL reports. It needs the
// current context for the name, so it runs after createContext.
void GLGraphicsDevice::gatherAdapters() {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::vector<DisplayInfo> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    DisplayInfo info;
    if (const char* name = SDL_GetDisplayName(i)) info.name = name;
    SDL_DisplayMode desktop{};
    // When the query fails the desktop mode keeps its defaults and the display is still listed.
    if (SDL_GetDesktopDisplayMode(i, &desktop) == 0) info.desktop = toDisplayMode(desktop);
    const int modes = SDL_GetNumDisplayModes(i);
    for (int m = 0; m < modes; ++m) {
      SDL_DisplayMode mode{};
      if (SDL_GetDisplayMode(i, m, &mode) == 0 && mode.w > 0 && mode.h > 0) info.modes.push_back(toDisplayMode(mode));
    }
    // Drivers without a screen (offscreen) list no mode with a size: such a
    // display stands for the virtual display size.
    if (info.modes.empty()) info.desktop.width = info.desktop.height = 0;
    displays.push_back(std::move(info));
  }
  // A driver without displays still stands for one (virtual) display.
  if (displays.empty()) displays.push_back(DisplayInfo{"virtual", DisplayModeDesc{}, {}});
  adapters_ = enumerateAdapters(renderer ? renderer : "OpenGL", displays);
}

// The order matters: whatever needs GL calls goes while the context is current, then the context,
// then its window, then SDL video.
void GLGraphicsDevice::finalize() {
  ownContext_.reset();
  // The built-in programs go with the device: a device of another kind made
  // later in the process must not try to register this layer's programs.
  if (ShaderProgramCache::getBuiltinBytecode().data() == builtinShaderSources().data()) {
    ShaderProgramCache::setBuiltinBytecode({});
  }
  if (glContext_ != nullptr) {
    // The context may be current on another window, so it is moved to the hidden one before the
    // cleanup below.
    SDL_GL_MakeCurrent(hiddenWindow_, glContext_);
    // The uploader first: stopped, it has finished or given back every
    // storage it held, so realizing them waits for nothing.
    {
      std::lock_guard<std::mutex> lock(uploaderMutex_);
      uploader_.reset();
    }
    // Without a budget this realizes handed-off storages too and puts none back. It also runs the
    // queued deletes while their context still exists.
    if (isGLThread()) realizePendingResources();
    // Runs with the context still current. The abandon further down comes when there is no
    // context, including when none was ever made.
    fboCache_.clear();
    if (gCurrent.load() == this) gCurrent = nullptr;
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(glContext_);
    glContext_ = nullptr;
  }
  fboCache_.abandon();
  // Covers a device that had no context. After the branch above, the pointer is already null or
  // names another device.
  if (gCurrent.load() == this) gCurrent = nullptr;
  {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    // Whatever is still queued refers to the context that is gone. Kept, an old name could delete
    // an unrelated object of the next context that was given the same number.
    pendingTextures_.clear();
    pendingTextureDeletes_.clear();
    pendingBufferDeletes_.clear();
  }
  if (hiddenWindow_ != nullptr) {
    SDL_DestroyWindow(hiddenWindow_);
    hiddenWindow_ = nullptr;
  }
  if (videoInitialized_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInitialized_ = false;
  }
  adapters_.clear();
  features_ = GLFeatures{};
  // The default id matches no running thread, so isGLThread() is now false everywhere. serial_
  // keeps its value, so a matching serial alone does not prove that the context still exists.
  glThread_ = std::thread::id();
}

bool GLGraphicsDevice::makeCurrent(SDL_Window* window) {
  if (glContext_ == nullptr) return false;
  return SDL_GL_MakeCurrent(window ? window : hiddenWindow_, glContext_) == 0;
}

// The count is 0 before the features are queried, and the floor of 16 keeps the index valid then.
// With 96 units the result is GL_TEXTURE0 + 95, with none known GL_TEXTURE0 + 15.
GLenum GLGraphicsDevice::getScratchTextureUnit() const {
  const int units = std::max(features_.maxCombinedTextureUnits, 16);
  return GL_TEXTURE0 + GLenum(units - 1);
}

// The list holds weak pointers, so waiting here does not keep a texture alive. One released in the
// meantime is skipped when the list is realized.
void GLGraphicsDevice::addPendingTexture(const std::shared_ptr<GLTextureStorage>& storage) {
  std::lock_guard<std::mutex> lock(pendingMutex_);
  pendingTextures_.push_back(storage);
}

void GLGraphicsDevice::deleteTexture(GLuint name) {
  if (name == 0) return;
  if (isGLThread()) {
    // Cached framebuffers that use the texture go first. GL may give the same name to a later
    // texture, which would then match a stale entry.
    fboCache_.purgeTexture(name);
    glDeleteTextures(1, &name);
    return;
  }
  std::lock_guard<std::mutex> lock(pendingMutex_);
  pendingTextureDeletes_.push_back(name);
}

// Works like deleteTexture without the purge, since buffers are not framebuffer attachments. Name
// 0 is GL's "no object" and is ignored.
void GLGraphicsDevice::deleteBuffer(GLuint name) {
  if (name == 0) return;
  if (isGLThread()) {
    glDeleteBuffers(1, &name);
    return;
  }
  std::lock_guard<std::mutex> lock(pendingMutex_);
  pendingBufferDeletes_.push_back(name);
}

void GLGraphicsDevice::realizePendingResources() { realizePendingResources(std::chrono::nanoseconds::max()); }

// The longest possible duration stands for "no budget". Off the GL thread nothing happens and the
// queues stay as they are.
void GLGraphicsDevice::realizePendingResources(std::chrono::nanoseconds budget) {
  if (!isGLThread()) return;
  deletePendingResources();
  std::vector<std::weak_ptr<GLTextureStorage>> textures;
  {
    // The list is taken in one swap and worked through without the lock, so other threads can go
    // on registering textures during slow uploads.
    std::lock_guard<std::mutex> lock(pendingMutex_);
    textures.swap(pendingTextures_);
  }
  // Only a budgeted call leaves a storage with the uploader when it is not in yet; an unbudgeted
  // one goes on to realize it.
  const bool handOffs = budget != std::chrono::nanoseconds::max();
  std::vector<std::weak_ptr<GLTextureStorage>> uploading;
  const auto start = std::chrono::steady_clock::now();
  size_t done = 0;
  for (; done < textures.size(); ++done) {
    // The first entry is exempt, so even a budget of zero makes progress. Time is checked between
    // textures, not during one, so a single large texture can overrun the budget.
    if (done > 0 && std::chrono::steady_clock::now() - start >= budget) break;
    std::shared_ptr<GLTextureStorage> storage = textures[done].lock();
    if (!storage) continue;
    if (handOffs && storage->isHandedOff()) {
      if (!storage->adoptHandOff(false)) uploading.push_back(storage);
      continue;
    }
    storage->realize(*this);
  }
  // With nothing to put back, pendingTextures_ already holds just what was registered during the
  // loop.
  if (done == textures.size() && uploading.empty()) return;
  // The rest go back ahead of any registered meanwhile, in their order.
  std::lock_guard<std::mutex> lock(pendingMutex_);
  // Say A, B and C were waiting, D was registered meanwhile, and the budget ran out after A: done
  // is 1, A is erased, and the list becomes B, C, D. Storages still uploading go in front of
  // those.
  textures.erase(textures.begin(), textures.begin() + static_cast<std::ptrdiff_t>(done));
  textures.insert(textures.begin(), uploading.begin(), uploading.end());
  textures.insert(textures.end(), pendingTextures_.begin(), pendingTextures_.end());
  pendingTextures_.swap(textures);
}

// The lock is held from the checks to the submit, so finalize cannot take the uploader away in
// between.
bool GLGraphicsDevice::handOffNow(const std::shared_ptr<GLTextureStorage>& storage) {
  std::lock_guard<std::mutex> lock(uploaderMutex_);
  if (!uploader_ || !uploader_->isWorking() || !storage->wantsHandOff()) return false;
  // The storage is marked with this context's serial before the submit, because the uploader may
  // start on it at once.
  storage->beginHandOff(serial_);
  uploader_->submit(storage);
  return true;
}

// Takes both lists under the lock and makes the GL calls after it. Textures go one at a time
// because each needs its framebuffers purged first; buffers go in one call.
void GLGraphicsDevice::deletePendingResources() {
  if (!isGLThread()) return;
  std::vector<GLuint> textureDeletes, bufferDeletes;
  {
    std::lock_guard<std::mutex> lock(pendingMutex_);
    textureDeletes.swap(pendingTextureDeletes_);
    bufferDeletes.swap(pendingBufferDeletes_);
  }
  for (GLuint name : textureDeletes) {
    fboCache_.purgeTexture(name);
    glDeleteTextures(1, &name);
  }
  if (!bufferDeletes.empty()) glDeleteBuffers(GLsizei(bufferDeletes.size()), bufferDeletes.data());
}

SwapControl& GLGraphicsDevice::getSwapControl() { return swapControl_ ? *swapControl_ : sdlSwapControl(); }

// Chosen anew at each call, in the order test clock, backend clock, system clock, so a backend
// clock set later is picked up.
Clock& GLGraphicsDevice::getPresentClock() {
  if (presentClock_) return *presentClock_;
  if (Clock* clock = backends().clock) return *clock;
  return systemClock();
}

// There is a single command stream, so deferred contexts are refused with an empty pointer, as is
// any request without a GL context.
std::shared_ptr<GraphicsContext> GLGraphicsDevice::createGraphicsContext(bool deferred) {
  if (deferred || glContext_ == nullptr) return {};
  return createGLGraphicsContext(*this);
}

std::unique_ptr<ResourceFactory> GLGraphicsDevice::createTextureFactory() {
  return std::make_unique<GLTextureFactory>();
}

std::shared_ptr<SwapChain> GLGraphicsDevice::createSwapChain(void* window, uint32_t width, uint32_t height,
                                                             int32_t bufferCount) {
  if (window == nullptr || glContext_ == nullptr || !isGLThread()) return {};
  // The size is a request: the chain gets the mode picked from the gathered adapters, and an empty
  // pointer is returned when none is found.
  const std::optional<DisplayModeDesc> mode = chooseSwapChainMode(adapters_, width, height);
  if (!mode) return {};
  auto swapChain = std::make_shared<GLSwapChain>(*this, static_cast<SDL_Window*>(window));
  if (!swapChain->initialize(SwapChainDescription{*mode, bufferCount})) return {};
  return swapChain;
}

// Like the other factories below that run a setup step, this drops the object and returns an empty
// pointer when the step fails.
std::shared_ptr<DepthBuffer> GLGraphicsDevice::createDepthBuffer(uint32_t id, int32_t width, int32_t height,
                                                                 PixelFormat format) {
  auto buffer = std::make_shared<GLDepthBuffer>(id);
  if (!buffer->initialize(width, height, format)) return {};
  return buffer;
}

std::shared_ptr<RenderTarget> GLGraphicsDevice::createRenderTarget(uint32_t id, int32_t width, int32_t height,
                                                                   PixelFormat format) {
  auto target = std::make_shared<GLRenderTarget>(id);
  if (!target->create(width, height, format)) return {};
  return target;
}

std::shared_ptr<Texture> GLGraphicsDevice::createTexture(uint32_t id, const TextureDesc& desc) {
  auto texture = std::make_shared<GLTexture>(id);
  if (!texture->create(desc)) return {};
  return texture;
}

// Has no setup step and so no failure result: the texture has an id but no description yet.
std::shared_ptr<Texture> GLGraphicsDevice::createTexture(uint32_t id) { return std::make_shared<GLTexture>(id); }

std::shared_ptr<ConstantBuffer> GLGraphicsDevice::createConstantBuffer(ResourceUsage usage,
                                                                       const ConstantBufferLayout* layout) {
  auto buffer = std::make_shared<GLConstantBuffer>(usage, layout);
  if (!buffer->createBuffer(nullptr)) return {};
  return buffer;
}

std::shared_ptr<ConstantBuffer> GLGraphicsDevice::createConstantBuffer(ResourceUsage usage, uint64_t size,
                                                                       const void* data) {
  auto buffer = std::make_shared<GLConstantBuffer>(usage, size);
  if (!buffer->createBuffer(data)) return {};
  return buffer;
}

std::shared_ptr<VertexBuffer> GLGraphicsDevice::createVertexBuffer(ResourceUsage usage, uint64_t stride,
                                                                   uint64_t vertexCount, const void* data) {
  auto buffer = std::make_shared<GLVertexBuffer>(usage, stride, vertexCount);
  if (!buffer->createBuffer(data)) return {};
  return buffer;
}

std::shared_ptr<IndexBuffer> GLGraphicsDevice::createIndexBuffer(ResourceUsage usage, PixelFormat format,
                                                                 uint64_t indexCount, const void* data) {
  auto buffer = std::make_shared<GLIndexBuffer>(usage, format, indexCount);
  if (!buffer->createBuffer(data)) return {};
  return buffer;
}

std::unique_ptr<ShaderProgramData> GLGraphicsDevice::createShaderProgramData(uint32_t programId, const void* bytecode,
                                                                             size_t bytecodeSize,
                                                                             const VertexDeclaration* declaration) {
  return createGLShaderProgramData(*this, programId, bytecode, bytecodeSize, declaration);
}

std::shared_ptr<ShaderProgram> GLGraphicsDevice::createVertexShader(ShaderProgramData& programData) {
  return createGLVertexShader(*this, programData);
}

std::shared_ptr<ShaderProgram> GLGraphicsDevice::createPixelShader(ShaderProgramData& programData) {
  return createGLPixelShader(*this, programData);
}

// Does its work only on the GL thread and for a texture of this layer. Any other case, a missing
// surface or a refused lock ends the call before anything is saved.
void GLGraphicsDevice::captureSurface(Texture& texture, WStringView path) {
  auto* glTexture = dynamic_cast<GLTexture*>(&texture);
  if (glTexture == nullptr || !isGLThread()) return;
  SurfaceBuffer* surface = glTexture->getSurface(0, 0);
  if (surface == nullptr) return;
  auto image = std::make_shared<CapturedImage>();
  image->width = int32_t(surface->getWidth());
  image->height = int32_t(surface->getHeight());
  image->format = toDXGIFormat(surface->getFormat());
  const void* texels = surface->lock(nullptr, LockMode::Read);
  if (texels == nullptr) return;
  image->rowPitch = size_t(surface->getRowPitch());  // known once locked
  const auto* bytes = static_cast<const uint8_t*>(texels);
  // The texels are copied out before the unlock, because the image is handed on to
  // saveScreenshotPng after the surface's memory is given back.
  image->pixels.assign(bytes, bytes + surface->getSize());
  surface->unlock(nullptr);
  saveScreenshotPng(path, image);
}

// An override wins over the driver. Otherwise the answer comes from the queried version and
// texture size, which are 0 outside the span from initialize to finalize.
GraphicsCapabilities GLGraphicsDevice::getCapabilities() {
  if (std::optional<GraphicsCapabilities> forced = capabilitiesOverride()) return *forced;
  return capabilitiesForGL(features_.majorVersion, features_.minorVersion, features_.maxTextureSize);
}

}  // namespace vx::gl
