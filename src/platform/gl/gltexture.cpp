/*
 * Creates GL textures from a description or a decoded image, on the GL thread or off it, and gives
 * the CPU access to single surfaces. GLTexture validates a request in makeStorage and shares one
 * GLTextureStorage among a GLSurfaceBuffer for each level and layer. Off the GL thread a storage
 * stays pending until realize runs on that thread or adoptHandOff takes over an upload made in
 * another context. The atomic handOff_ orders the two threads: the name and the result are written
 * before it is set to done and read only after that value is seen.
 */
#include "platform/gl/gltexture.h"

#include <algorithm>
#include <cstring>

#include "platform/gl/glformats.h"
#include "platform/gl/glgraphicsdevice.h"
#include "vx/graphics/imagedecoder.h"
#include "vx/system/heldmemory.h"
#include "vx/system/logging.h"

namespace vx::gl {

namespace {

// Binds a texture on the scratch unit for the scope, leaving the active unit
// as it was.
class ScratchBinding {
 public:
  // Only the active unit is remembered, not what the scratch unit held: the destructor leaves 0
  // bound there. Working on a separate unit keeps the bindings that draws rely on untouched.
  ScratchBinding(GLGraphicsDevice& device, GLenum target, GLuint name) : target_(target) {
    glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit_);
    glActiveTexture(device.getScratchTextureUnit());
    glBindTexture(target, name);
  }
  ~ScratchBinding() {
    glBindTexture(target_, 0);
    glActiveTexture(static_cast<GLenum>(previousUnit_));
  }
  ScratchBinding(const ScratchBinding&) = delete;
  ScratchBinding& operator=(const ScratchBinding&) = delete;

 private:
  GLenum target_;
  GLint previousUnit_ = GL_TEXTURE0;
};

// GL keeps error flags until they are read, so a leftover from an earlier call would be blamed on
// the next checked operation. The bound of 16 ends the loop even where glGetError keeps returning
// an error, as it can without a usable context.
void clearErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

bool isArrayTarget(GLenum target) {
  return target == GL_TEXTURE_1D_ARRAY || target == GL_TEXTURE_2D_ARRAY || target == GL_TEXTURE_CUBE_MAP_ARRAY;
}

// Where one surface lives: the target to address (a cube face for cube maps),
// and its layer within an array texture.
struct SurfaceAddress {
  GLenum target;
  GLint layer;
};

// The six face targets have consecutive values, so slice 4 of a cube map addresses
// GL_TEXTURE_CUBE_MAP_POSITIVE_Z. A cube map array takes the second return, where the layer counts
// faces: slice 8 is face 2 of the second cube.
SurfaceAddress addressOf(GLenum target, uint32_t slice) {
  if (target == GL_TEXTURE_CUBE_MAP) return {GL_TEXTURE_CUBE_MAP_POSITIVE_X + slice, 0};
  return {target, GLint(slice)};
}

// Allocates every level of the texture bound on `target`.
void allocate(const GLFeatures& features, GLenum target, const GLFormat& format, const TextureDesc& desc) {
  const GLsizei levels = desc.mipLevels;
  const GLsizei w = desc.width, h = desc.height, d = desc.depth, layers = desc.arraySize;
  // Texture storage allocates the whole level chain in one call, and for a cube map all six faces
  // too. A 1D array passes its layer count as the height, a 2D or cube array as the depth.
  if (features.textureStorage) {
    switch (target) {
      case GL_TEXTURE_1D: glTexStorage1D(target, levels, format.internalFormat, w); return;
      case GL_TEXTURE_1D_ARRAY: glTexStorage2D(target, levels, format.internalFormat, w, layers); return;
      case GL_TEXTURE_2D:
      case GL_TEXTURE_CUBE_MAP: glTexStorage2D(target, levels, format.internalFormat, w, h); return;
      case GL_TEXTURE_2D_ARRAY:
      case GL_TEXTURE_CUBE_MAP_ARRAY: glTexStorage3D(target, levels, format.internalFormat, w, h, layers); return;
      case GL_TEXTURE_3D: glTexStorage3D(target, levels, format.internalFormat, w, h, d); return;
      default: return;
    }
  }
  // Without texture storage each level is specified separately, with null data so that only memory
  // is set aside. Layer counts stay the same at each level while a volume's depth shrinks: level 1
  // of a 64x64 array of 6 keeps 6 layers, level 1 of a 64x64x16 volume has 8 slices.
  for (GLint level = 0; level < levels; ++level) {
    const GLsizei lw = mipSize(w, level), lh = mipSize(h, level), ld = mipSize(d, level);
    const auto imageSize = [&](GLsizei ww, GLsizei hh, GLsizei dd) {
      return GLsizei(getSurfaceSize(desc.format, uint32_t(ww), uint32_t(hh), uint32_t(dd)));
    };
    switch (target) {
      case GL_TEXTURE_1D:
        // Nothing is allocated for this pairing; makeStorage turns compressed 1D textures away
        // beforehand.
        if (format.compressed) break;
        glTexImage1D(target, level, GLint(format.internalFormat), lw, 0, format.format, format.type, nullptr);
        break;
      case GL_TEXTURE_1D_ARRAY:
        glTexImage2D(target, level, GLint(format.internalFormat), lw, layers, 0, format.format, format.type, nullptr);
        break;
      case GL_TEXTURE_2D:
        if (format.compressed) {
          glCompressedTexImage2D(target, level, format.internalFormat, lw, lh, 0, imageSize(lw, lh, 1), nullptr);
        } else {
          glTexImage2D(target, level, GLint(format.internalFormat), lw, lh, 0, format.format, format.type, nullptr);
        }
        break;
      case GL_TEXTURE_CUBE_MAP:
        for (GLenum face = 0; face < 6; ++face) {
          if (format.compressed) {
            glCompressedTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, format.internalFormat, lw, lh, 0,
                                   imageSize(lw, lh, 1), nullptr);
          } else {
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, GLint(format.internalFormat), lw, lh, 0,
                         format.format, format.type, nullptr);
          }
        }
        break;
      case GL_TEXTURE_2D_ARRAY:
      case GL_TEXTURE_CUBE_MAP_ARRAY:
      case GL_TEXTURE_3D: {
        const GLsizei depth = target == GL_TEXTURE_3D ? ld : layers;
        if (format.compressed) {
          // GL wants the byte size of the whole level, so the size of one slice is multiplied by
          // the slice count. An 8x8 BC1 level takes 32 bytes a slice, or 192 for 6 layers.
          glCompressedTexImage3D(target, level, format.internalFormat, lw, lh, depth, 0,
                                 imageSize(lw, lh, 1) * depth, nullptr);
        } else {
          glTexImage3D(target, level, GLint(format.internalFormat), lw, lh, depth, 0, format.format, format.type,
                       nullptr);
        }
        break;
      }
      default:
        break;
    }
  }
}

// Uploads one whole surface to the texture bound on its target.
void uploadSurface(GLenum target, const GLFormat& format, PixelFormat pixelFormat, GLint level, uint32_t slice,
                   GLsizei w, GLsizei h, GLsizei d, const void* data) {
  // For array textures the slice becomes an offset in the last dimension with an extent of 1, so
  // the other layers keep their contents. For cube maps it selects the face target instead, and
  // for volumes it is not used because all d slices are sent together.
  const SurfaceAddress at = addressOf(target, slice);
  const auto size = GLsizei(getSurfaceSize(pixelFormat, uint32_t(w), uint32_t(h), uint32_t(d)));
  switch (target) {
    case GL_TEXTURE_1D:
      glTexSubImage1D(at.target, level, 0, w, format.format, format.type, data);
      break;
    case GL_TEXTURE_1D_ARRAY:
      glTexSubImage2D(at.target, level, 0, at.layer, w, 1, format.format, format.type, data);
      break;
    case GL_TEXTURE_2D:
    case GL_TEXTURE_CUBE_MAP:
      if (format.compressed) {
        // Compressed uploads take the internal format in place of a format and type pair, and the
        // exact byte size, which GL checks against the dimensions.
        glCompressedTexSubImage2D(at.target, level, 0, 0, w, h, format.internalFormat, size, data);
      } else {
        glTexSubImage2D(at.target, level, 0, 0, w, h, format.format, format.type, data);
      }
      break;
    case GL_TEXTURE_2D_ARRAY:
    case GL_TEXTURE_CUBE_MAP_ARRAY:
      if (format.compressed) {
        glCompressedTexSubImage3D(at.target, level, 0, 0, at.layer, w, h, 1, format.internalFormat, size, data);
      } else {
        glTexSubImage3D(at.target, level, 0, 0, at.layer, w, h, 1, format.format, format.type, data);
      }
      break;
    case GL_TEXTURE_3D:
      if (format.compressed) {
        glCompressedTexSubImage3D(at.target, level, 0, 0, 0, w, h, d, format.internalFormat, size, data);
      } else {
        glTexSubImage3D(at.target, level, 0, 0, 0, w, h, d, format.format, format.type, data);
      }
      break;
    default:
      break;
  }
}

// Reads one whole surface of the texture bound on its target.
bool readSurface(GLenum target, const GLFormat& format, PixelFormat pixelFormat, GLint level, uint32_t slice,
                 uint32_t arraySize, GLsizei w, GLsizei h, GLsizei d, std::vector<uint8_t>& out) {
  const SurfaceAddress at = addressOf(target, slice);
  const size_t size = size_t(getSurfaceSize(pixelFormat, uint32_t(w), uint32_t(h), uint32_t(d)));
  // The result has its full size, zero-filled, before GL is asked for anything. An empty surface
  // counts as read.
  out.assign(size, 0);
  if (size == 0) return true;
  // Array textures read back whole levels; the surface is one layer of it.
  std::vector<uint8_t> level0;
  uint8_t* destination = out.data();
  if (isArrayTarget(target)) {
    // The temporary holds all layers of the level back to back. For a 64x64 RGBA8 array each layer
    // is 16384 bytes, so slice 2 is copied from byte 32768. A plain cube map needs no such copy,
    // since its face can be read by target.
    level0.resize(size * arraySize);
    destination = level0.data();
  }
  if (format.compressed) {
    glGetCompressedTexImage(at.target, level, destination);
  } else {
    glGetTexImage(at.target, level, format.format, format.type, destination);
  }
  if (isArrayTarget(target)) std::memcpy(out.data(), level0.data() + size * slice, size);
  // An error raised before this function would also show up here, so the caller clears the flags
  // first, as readBack does.
  return glGetError() == GL_NO_ERROR;
}

// glGenerateMipmap filters colour texels, which block-compressed, integer and depth formats do not
// offer in general.
bool canGenerateMips(const GLFormat& format) { return !format.compressed && !format.integer && !format.depth; }

}  // namespace

// Gives 0 when no target fits, which makeStorage treats as a refusal. For cubes the array size
// counts faces: 6 is a cube map, 12 a cube map array of two cubes, and 8 is refused.
GLenum textureTargetFor(const TextureDesc& desc) {
  switch (desc.type) {
    case TextureType::Texture1D: return desc.arraySize > 1 ? GL_TEXTURE_1D_ARRAY : GL_TEXTURE_1D;
    case TextureType::Texture2D:
    case TextureType::Texture2DTarget: return desc.arraySize > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    case TextureType::TextureCube:
      if (desc.arraySize < 6 || desc.arraySize % 6 != 0) return 0;
      return desc.arraySize == 6 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_CUBE_MAP_ARRAY;
    case TextureType::Texture3D: return GL_TEXTURE_3D;
    default: return 0;
  }
}

// Storage ---------------------------------------------------------------------

GLTextureStorage::GLTextureStorage(const TextureDesc& desc, GLenum target, std::unique_ptr<DecodedImage> image)
    : target_(target), desc_(desc), image_(std::move(image)), pending_(true) {}

// Wraps a GL name that already exists. With owned false the destructor leaves the texture alone;
// serial names the device whose context the name belongs to.
GLTextureStorage::GLTextureStorage(GLuint name, GLenum target, const TextureDesc& desc, bool owned, uint64_t serial)
    : name_(name), target_(target), desc_(desc), serial_(serial), owned_(owned) {}

GLTextureStorage::~GLTextureStorage() {
  // Subtracts the same figure countHeld added, so the running total balances even for a storage
  // whose GL texture went with its context.
  countHeldMemory(HeldMemory::TextureStorage, -int64_t(heldBytes_));
  if (!owned_ || name_ == 0) return;
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  // A texture of a context that is gone went with it.
  if (device != nullptr && device->getSerial() == serial_) device->deleteTexture(name_);
}

// The first call on the GL thread may do the whole upload, or block until an upload in flight
// ends. On other threads it never creates anything and returns the name as it stands.
GLuint GLTextureStorage::getName() {
  if (pending_) {
    GLGraphicsDevice* device = GLGraphicsDevice::current();
    if (device != nullptr && device->isGLThread()) realize(*device);
  }
  return name_;
}

bool GLTextureStorage::realize(GLGraphicsDevice& device) {
  if (!pending_) return name_ != 0;
  // An upload already in flight is waited for, not repeated. If it was cancelled, adoptHandOff
  // returns false and the upload is done here after all.
  if (isHandedOff() && adoptHandOff(true)) return name_ != 0;
  // Cleared before the attempt, so a failure is final: later calls return at the top with false
  // because name_ is 0, and the error is logged once.
  pending_ = false;
  serial_ = device.getSerial();
  clearErrors();
  glGenTextures(1, &name_);
  const bool ok = upload(device) && glGetError() == GL_NO_ERROR;
  // The decoded pixels are dropped on success and on failure alike, as no later attempt will need
  // them.
  image_.reset();
  if (!ok) {
    glDeleteTextures(1, &name_);
    name_ = 0;
    failed_ = true;
    reportFailure();
  }
  if (ok) countHeld();
  return ok;
}

// Called once for each successful creation, from realize or from adoptHandOff. The amount is kept
// in heldBytes_ for the destructor to take off again.
void GLTextureStorage::countHeld() {
  heldBytes_ = getTextureBytes(desc_, desc_.mipLevels);
  countHeldMemory(HeldMemory::TextureStorage, int64_t(heldBytes_));
}

void GLTextureStorage::reportFailure() const {
  VX_LOG_ERROR << "Failed to create a " << desc_.width << "x" << desc_.height << " texture of format "
               << static_cast<uint32_t>(desc_.format);
}

// The size is an estimate of 4 bytes a texel whatever the format, without the lower levels:
// 1024x1024 counts as 4194304 bytes. Extents below 1 count as 1, and the product is formed in 64
// bits so that large extents do not overflow an int.
bool GLTextureStorage::wantsHandOff() const {
  if (!pending_ || isHandedOff()) return false;
  const uint64_t texels = uint64_t(std::max(desc_.width, 1)) * uint64_t(std::max(desc_.height, 1)) *
                          uint64_t(std::max(desc_.depth, 1)) * uint64_t(std::max(desc_.arraySize, 1));
  return texels * 4 >= kHandOffBytes;
}

// The serial is set here because neither uploadHandedOff nor adoptHandOff sets it, and the
// destructor needs it to recognise the texture's context.
void GLTextureStorage::beginHandOff(uint64_t serial) {
  serial_ = serial;
  handOff_.store(HandOffInFlight, std::memory_order_release);
}

// Runs with the upload context current, while the GL thread may be waiting in adoptHandOff. It
// leaves pending_, failed_ and the held byte count alone; those are settled on adoption.
void GLTextureStorage::uploadHandedOff(GLGraphicsDevice& device) {
  clearErrors();
  glGenTextures(1, &name_);
  const bool ok = upload(device) && glGetError() == GL_NO_ERROR;
  if (!ok) {
    glDeleteTextures(1, &name_);
    name_ = 0;
  }
  // Complete before the GL thread binds it in its own context.
  glFinish();
  // The GL thread reads the pixels no more once it is handed over.
  image_.reset();
  // The result must be written before the release store, since a thread that sees HandOffDone goes
  // on to read handOffOk_ and name_. The notification comes last because it wakes waiters to look
  // at the new state.
  handOffOk_ = ok;
  handOff_.store(HandOffDone, std::memory_order_release);
  handOff_.notify_all();
}

// Returns the storage to idle with pending_ still set. A waiter wakes, finds no finished upload,
// and realize then uploads the pixels itself.
void GLTextureStorage::cancelHandOff() {
  handOff_.store(HandOffIdle, std::memory_order_release);
  handOff_.notify_all();
}

// True means a finished upload was taken over, even a failed one, so callers look at the name to
// tell them apart. With wait false an upload still in flight is left alone and gives false.
bool GLTextureStorage::adoptHandOff(bool wait) {
  int state = handOff_.load(std::memory_order_acquire);
  if (state == HandOffInFlight) {
    if (!wait) return false;
    handOff_.wait(HandOffInFlight, std::memory_order_acquire);
    // The wait ends on any change of state, so the value is loaded again to tell a finished upload
    // from a cancelled one.
    state = handOff_.load(std::memory_order_acquire);
  }
  if (state != HandOffDone) return false;
  // Relaxed order is enough here: the acquire load that saw HandOffDone has already made the name
  // and the result visible to this thread.
  handOff_.store(HandOffIdle, std::memory_order_relaxed);
  pending_ = false;
  image_.reset();
  failed_ = !handOffOk_;
  if (failed_) reportFailure();
  if (!failed_) countHeld();
  return true;
}

// Allocates the storage first and then sends pixels if there is an image; without one the
// texture's contents stay undefined. Errors from allocation are checked here, those from the pixel
// uploads by the caller's glGetError, which is why both callers clear the flags beforehand.
bool GLTextureStorage::upload(GLGraphicsDevice& device) {
  const GLFormat format = toGLFormat(desc_.format);
  if (!format.valid()) return false;
  ScratchBinding binding(device, target_, name_);
  allocate(device.getFeatures(), target_, format, desc_);
  glTexParameteri(target_, GL_TEXTURE_BASE_LEVEL, 0);
  // Without it a texture of fewer levels than its chain is incomplete and samples black.
  glTexParameteri(target_, GL_TEXTURE_MAX_LEVEL, desc_.mipLevels - 1);
  if (glGetError() != GL_NO_ERROR) return false;
  if (!image_) return true;

  // Lower levels are made again from the top one, as the loader always did;
  // block-compressed and integer images keep the levels of their file.
  const bool regenerate = desc_.mipLevels > 1 && canGenerateMips(format);
  // An RGBA8 image of 256x256 with 9 levels sends level 0 of each slice and has the other 8
  // generated; a compressed one sends all 9 from the file.
  const int32_t uploadLevels = regenerate ? 1 : desc_.mipLevels;
  for (int32_t slice = 0; slice < desc_.arraySize; ++slice) {
    for (int32_t level = 0; level < uploadLevels; ++level) {
      // Surfaces are numbered level first, then slice: with 4 levels, level 1 of slice 2 is 1 + 2
      // * 4 = 9. GLSurfaceBuffer and GLTexture::adopt use the same order.
      const auto subresource = uint32_t(level + slice * desc_.mipLevels);
      uploadSurface(target_, format, desc_.format, level, uint32_t(slice), mipSize(desc_.width, level),
                    mipSize(desc_.height, level), mipSize(desc_.depth, level),
                    image_->pixels.data() + image_->surfaceOffset(subresource));
    }
  }
  // Must follow the loop, because one call rebuilds the lower levels of all layers or faces from
  // their top levels.
  if (regenerate) glGenerateMipmap(target_);
  return true;
}

// Surfaces --------------------------------------------------------------------

GLSurfaceBuffer::GLSurfaceBuffer(std::shared_ptr<GLTextureStorage> storage, const TextureDesc& desc,
                                 uint32_t mipLevel, uint32_t arraySlice, uint32_t width, uint32_t height,
                                 uint32_t depth)
    : SurfaceBuffer(desc.type, desc.usage, desc.format, width, height, depth),
      storage_(std::move(storage)),
      mipLevel_(mipLevel),
      arraySlice_(arraySlice) {}

GLSurfaceBuffer::~GLSurfaceBuffer() = default;

uint32_t GLSurfaceBuffer::getSubresource() const {
  return mipLevel_ + arraySlice_ * uint32_t(storage_->getDesc().mipLevels);
}

bool GLSurfaceBuffer::readBack(std::vector<uint8_t>& out) {
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  // The name is fetched before the scratch binding is made, since fetching it may realize the
  // texture, which binds and unbinds on the same unit.
  const GLuint name = storage_->getName();
  if (device == nullptr || name == 0) return false;
  const TextureDesc& desc = storage_->getDesc();
  ScratchBinding binding(*device, storage_->getTarget(), name);
  clearErrors();
  return readSurface(storage_->getTarget(), toGLFormat(desc.format), desc.format, GLint(mipLevel_), arraySlice_,
                     uint32_t(desc.arraySize), GLsizei(getWidth()), GLsizei(getHeight()), GLsizei(getDepth()), out);
}

// Replaces the whole surface, so data has to hold all of its bytes. Empty data, a missing device
// or a texture that was not made is ignored silently.
void GLSurfaceBuffer::writeBack(const std::vector<uint8_t>& data) {
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  const GLuint name = storage_->getName();
  if (device == nullptr || name == 0 || data.empty()) return;
  const TextureDesc& desc = storage_->getDesc();
  ScratchBinding binding(*device, storage_->getTarget(), name);
  uploadSurface(storage_->getTarget(), toGLFormat(desc.format), desc.format, GLint(mipLevel_), arraySlice_,
                GLsizei(getWidth()), GLsizei(getHeight()), GLsizei(getDepth()), data.data());
}

// The plan decides whether the copy starts from the texture's contents or from zeros, and whether
// unmapping sends it back. Null is returned off the GL thread, for a refused lock, for an empty
// surface and for a texture that could not be made. The pointer leads into staging_ and holds
// until unmapPlatform.
void* GLSurfaceBuffer::mapPlatform(GraphicsContext*, uint64_t& rowPitch) {
  const LockPlan plan = planLock(usage_, lockMode_);
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  if (plan.path == LockPath::Refused || device == nullptr || !device->isGLThread() || storage_->getName() == 0 ||
      size_ == 0) {
    return nullptr;
  }
  // Textures have no CPU memory of their own: every lock works on a copy.
  if (plan.fillStaging) {
    if (!readBack(staging_)) return nullptr;
  } else {
    staging_.assign(size_t(size_), 0);
  }
  writeBack_ = plan.writeBack;
  rowPitch = getSurfaceRowPitch(getFormat(), getWidth());
  return staging_.data();
}

void GLSurfaceBuffer::unmapPlatform(GraphicsContext*) {
  // The upload has to come before the copy is cleared. Resetting the flag and giving up the memory
  // leave nothing of this lock behind for the next one.
  if (writeBack_) writeBack(staging_);
  writeBack_ = false;
  staging_.clear();
  staging_.shrink_to_fit();
}

// Textures --------------------------------------------------------------------

GLTexture::GLTexture(uint32_t id) : Texture(id) {}

GLTexture::GLTexture(uint32_t id, std::shared_ptr<GLTextureStorage> storage, const TextureDesc& desc) : Texture(id) {
  adopt(std::move(storage), desc);
}

GLTexture::~GLTexture() = default;

// Drops only this texture's references. Each surface shares the storage, so the GL texture lives
// on while someone still holds a surface.
void GLTexture::release() {
  surfaces_.clear();
  storage_.reset();
}

// Follows the order in which adopt fills the list. An index past its end, or a texture without
// storage, gives null.
SurfaceBuffer* GLTexture::getSurface(uint32_t mipLevel, uint32_t arraySlice) {
  const uint64_t index = uint64_t(mipLevel) + uint64_t(arraySlice) * uint64_t(std::max(desc_.mipLevels, 0));
  return index < surfaces_.size() ? surfaces_[size_t(index)].get() : nullptr;
}

void GLTexture::adopt(std::shared_ptr<GLTextureStorage> storage, const TextureDesc& desc) {
  surfaces_.clear();
  storage_ = std::move(storage);
  desc_ = desc;
  // These values describe the picture of the previous storage, so they go with it. Code that knows
  // better ones has to set them after adopt, as makeFromImage does.
  visibleTexels_.reset();
  opaque_ = false;
  canvasOffset_ = {};
  if (!storage_) return;
  for (int32_t slice = 0; slice < desc.arraySize; ++slice) {
    for (int32_t mip = 0; mip < desc.mipLevels; ++mip) {
      surfaces_.push_back(std::make_shared<GLSurfaceBuffer>(
          storage_, desc, uint32_t(mip), uint32_t(slice), uint32_t(mipSize(desc.width, mip)),
          uint32_t(mipSize(desc.height, mip)), uint32_t(mipSize(desc.depth, mip))));
    }
  }
}

// Every refusal comes before adopt, so a failed request leaves the previous storage and surfaces
// in place. Off the GL thread true means only that the request was accepted; a later GL failure
// shows as a GL name of 0.
bool GLTexture::makeStorage(const TextureDesc& requested, const TextureDesc& described,
                            std::unique_ptr<DecodedImage> image) {
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  if (device == nullptr || !isTextureFormatSupported(described.format, device->getFeatures())) return false;
  // The target follows the requested type (cube maps), the rest the described form.
  TextureDesc targetDesc = requested;
  targetDesc.arraySize = described.arraySize;
  const GLenum target = textureTargetFor(targetDesc);
  if (target == 0) return false;
  // Cube map arrays are core from GL 4.0 on; older contexts need the extension.
  if (target == GL_TEXTURE_CUBE_MAP_ARRAY && !device->getFeatures().atLeast(4, 0) &&
      !epoxy_has_gl_extension("GL_ARB_texture_cube_map_array")) {
    return false;
  }
  if (target == GL_TEXTURE_1D && isCompressedFormat(described.format)) return false;

  auto storage = std::make_shared<GLTextureStorage>(described, target, std::move(image));
  if (device->isGLThread()) {
    if (!storage->realize(*device)) return false;
  } else {
    // Made real on the GL thread later; a GL failure then leaves it empty.
    // A large one is uploaded in the upload context from now on, which frees
    // its pixels when done: decoded pictures do not pile up until a present.
    static_cast<void>(device->handOffNow(storage));
    device->addPendingTexture(storage);
  }
  adopt(std::move(storage), described);
  return true;
}

bool GLTexture::create(const TextureDesc& desc) {
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  if (device == nullptr) return false;
  const std::optional<TextureDesc> resolved = resolveTextureDesc(desc, device->getFeatures().maxTextureSize);
  if (!resolved) return false;
  return makeStorage(desc, *resolved, nullptr);
}

// Decoding happens on the calling thread, and only the upload may move elsewhere. A failed decode
// arrives in makeFromImage as an empty optional and gives false.
bool GLTexture::loadFromMemory(const void* data, size_t size) {
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  if (device == nullptr) return false;
  return makeFromImage(decodeImage(data, size, device->getFeatures().maxTextureSize));
}

bool GLTexture::loadFromMemory(PixelBytes&& file) {
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  if (device == nullptr) return false;
  return makeFromImage(decodeImage(std::move(file), device->getFeatures().maxTextureSize));
}

bool GLTexture::makeFromImage(std::optional<DecodedImage> image) {
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  if (device == nullptr || !image || !isTextureFormat(image->format)) return false;
  const int32_t maxSize = device->getFeatures().maxTextureSize;
  if (image->width > maxSize || image->height > maxSize || image->depth > maxSize) return false;

  // Cube maps are made as cubes and read back as 2D arrays of their faces.
  const TextureDesc described = image->textureDesc();
  TextureDesc requested = described;
  if (image->cube) requested.type = TextureType::TextureCube;
  // The texels are examined and the offset copied before the image is moved into the storage,
  // which may free the pixels within makeStorage. The results are set only afterwards, because
  // adopt resets all three.
  const std::optional<TexelRect> visible = findVisibleTexels(*image);
  const bool opaque = allTexelsOpaque(*image);
  const TexelOffset offset = image->canvasOffset;
  if (!makeStorage(requested, described, std::make_unique<DecodedImage>(std::move(*image)))) return false;
  setVisibleTexels(visible);
  setOpaque(opaque);
  setCanvasOffset(offset);
  return true;
}
// Not a plain getter: on the GL thread it can create the texture on first use. It gives 0 without
// storage, after a failed creation, or while the texture is still pending on another thread.
GLuint GLTexture::getGLName() { return storage_ ? storage_->getName() : 0; }

GLenum GLTexture::getGLTarget() const { return storage_ ? storage_->getTarget() : 0; }

bool GLTexture::isPending() const { return storage_ && storage_->isPending(); }

}  // namespace vx::gl
