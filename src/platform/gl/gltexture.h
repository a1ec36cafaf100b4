#pragma once
// GL textures and their surfaces. The GL texture object lives in a shared
// storage record that the texture and its surfaces hold, so a surface keeps
// working while its texture is being replaced; render targets and depth
// buffers wrap the storage they made in textures of their own.
#include <epoxy/gl.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/texture.h"

namespace vx {
struct DecodedImage;
}

namespace vx::gl {

class GLGraphicsDevice;

// GL_TEXTURE_1D, _1D_ARRAY, _2D, _2D_ARRAY, _3D, _CUBE_MAP or _CUBE_MAP_ARRAY
// for a description; 0 for a type or size that has no GL form.
GLenum textureTargetFor(const TextureDesc& desc);

class GLTextureStorage {
 public:
  // A texture to be made (name 0 until realize succeeds). desc has its mip
  // count resolved; image, when given, holds the pixels of every surface.
  GLTextureStorage(const TextureDesc& desc, GLenum target, std::unique_ptr<DecodedImage> image);
  // Wraps a GL texture made elsewhere; deleted with the storage when owned.
  GLTextureStorage(GLuint name, GLenum target, const TextureDesc& desc, bool owned, uint64_t serial);
  ~GLTextureStorage();
  GLTextureStorage(const GLTextureStorage&) = delete;
  GLTextureStorage& operator=(const GLTextureStorage&) = delete;

  // Makes the GL texture when it is still pending. GL thread only. False
  // when GL refused it (the storage then stays empty for good).
  bool realize(GLGraphicsDevice& device);
  // The GL texture; realizes first on the GL thread. 0 when there is none.
  GLuint getName();
  GLenum getTarget() const { return target_; }
  const TextureDesc& getDesc() const { return desc_; }
  bool isPending() const { return pending_; }
  bool hasFailed() const { return failed_; }

  // Large pending storages upload in the device's upload context instead
  // (GLGraphicsDevice::realizePendingResources); they stay pending until the
  // GL thread adopts the result. From this size on (its top level, roughly).
  static constexpr uint64_t kHandOffBytes = uint64_t(4) << 20;
  // Pending, large enough and not handed over yet.
  bool wantsHandOff() const;
  // GL thread: the uploader has it from now on.
  void beginHandOff(uint64_t serial);
  // The uploader's thread, its context current: makes and fills the texture
  // and frees its pixels.
  void uploadHandedOff(GLGraphicsDevice& device);
  // The uploader stopped before taking it: the GL thread makes it itself.
  void cancelHandOff();
  bool isHandedOff() const { return handOff_.load(std::memory_order_acquire) != HandOffIdle; }
  // GL thread: makes a handed-over storage real once its upload is in,
  // waiting for it when `wait`. False while in flight (not waiting) or when
  // the hand-over was cancelled.
  bool adoptHandOff(bool wait);

 private:
  enum HandOff : int { HandOffIdle, HandOffInFlight, HandOffDone };
  bool upload(GLGraphicsDevice& device);
  void reportFailure() const;
  // Counts the storage made real as held (vx/system/heldmemory.h).
  void countHeld();

  GLuint name_ = 0;
  GLenum target_ = 0;
  TextureDesc desc_;
  std::unique_ptr<DecodedImage> image_;
  uint64_t serial_ = 0;
  bool owned_ = true;
  bool pending_ = false;
  bool failed_ = false;
  std::atomic<int> handOff_{HandOffIdle};
  bool handOffOk_ = false;  // written by the uploader before HandOffDone
  uint64_t heldBytes_ = 0;  // what countHeld counted, given back at the end
};

class GLSurfaceBuffer final : public SurfaceBuffer {
 public:
  // desc is the texture's (its format may be a view of the storage's, as for
  // depth planes); transfers use the storage's own format.
  GLSurfaceBuffer(std::shared_ptr<GLTextureStorage> storage, const TextureDesc& desc, uint32_t mipLevel,
                  uint32_t arraySlice, uint32_t width, uint32_t height, uint32_t depth);
  ~GLSurfaceBuffer() override;

  uint32_t getMipLevel() const { return mipLevel_; }
  uint32_t getArraySlice() const { return arraySlice_; }
  // mip + slice x mipLevels.
  uint32_t getSubresource() const;

 protected:
  // Surfaces lock through a CPU copy with tightly packed rows: filled from
  // the texture (all modes but WriteDiscard) and uploaded again at unlock
  // (all modes but Read; never for immutable textures).
  void* mapPlatform(GraphicsContext* context, uint64_t& rowPitch) override;
  void unmapPlatform(GraphicsContext* context) override;

 private:
  bool readBack(std::vector<uint8_t>& out);
  void writeBack(const std::vector<uint8_t>& data);

  std::shared_ptr<GLTextureStorage> storage_;
  uint32_t mipLevel_;
  uint32_t arraySlice_;
  std::vector<uint8_t> staging_;
  bool writeBack_ = false;
};

class GLTexture final : public Texture {
 public:
  explicit GLTexture(uint32_t id);
  // A texture over storage made elsewhere (render targets, depth buffers),
  // described with `desc`.
  GLTexture(uint32_t id, std::shared_ptr<GLTextureStorage> storage, const TextureDesc& desc);
  ~GLTexture() override;

  void release() override;
  SurfaceBuffer* getSurface(uint32_t mipLevel, uint32_t arraySlice) override;
  bool create(const TextureDesc& desc) override;
  bool loadFromMemory(const void* data, size_t size) override;
  bool loadFromMemory(PixelBytes&& file) override;

  // The GL texture (made real first when it was created on another thread
  // and this is the GL thread); 0 when there is none.
  GLuint getGLName();
  GLenum getGLTarget() const;
  // Created on another thread and not yet made real.
  bool isPending() const;
  size_t getSurfaceCount() const { return surfaces_.size(); }
  const std::shared_ptr<GLTextureStorage>& getStorage() const { return storage_; }

 private:
  // Replaces the storage and the description and rebuilds the surfaces.
  void adopt(std::shared_ptr<GLTextureStorage> storage, const TextureDesc& desc);
  bool makeStorage(const TextureDesc& requested, const TextureDesc& described, std::unique_ptr<DecodedImage> image);
  // The texture of a decoded image; false for none or one the device refuses.
  bool makeFromImage(std::optional<DecodedImage> image);

  std::shared_ptr<GLTextureStorage> storage_;
  std::vector<std::shared_ptr<GLSurfaceBuffer>> surfaces_;
};

}  // namespace vx::gl
