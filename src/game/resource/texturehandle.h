#pragma once
// A texture handle: one held reference to a texture-container entry, taken
// when an entry is assigned and given back when it is replaced or reset.
#include "game/resource/texturecontainer.h"

class TextureHandlePtr {
 public:
  explicit TextureHandlePtr(CTextureContainer* container)
      : container_(container) {}
  TextureHandlePtr(const TextureHandlePtr&) = delete;
  TextureHandlePtr& operator=(const TextureHandlePtr&) = delete;
  // Moving keeps the single reference.
  TextureHandlePtr(TextureHandlePtr&& other) noexcept : container_(other.container_), entry_(other.entry_) {
    other.entry_ = nullptr;
  }
  TextureHandlePtr& operator=(TextureHandlePtr&& other) noexcept {
    if (this != &other) {
      Reset();
      container_ = other.container_;
      entry_ = other.entry_;
      other.entry_ = nullptr;
    }
    return *this;
  }
  ~TextureHandlePtr() { Reset(); }

  // Releases the held entry and retains the new one; the held entry again does nothing.
  void Assign(TextureEntry* entry) {
    if (entry == entry_) return;
    if (entry_ != nullptr) container_->releaseTexture(entry_);
    entry_ = entry;
    if (entry_ != nullptr) container_->retainTexture(entry_);
  }
  void Reset() { Assign(nullptr); }

  TextureEntry* get() const { return entry_; }
  explicit operator bool() const { return entry_ != nullptr; }
  // The drawable texture, or null (see CTextureContainer::resolveTexture).
  // Null for a handle without a container.
  vx::Texture* resolve() const { return container_ != nullptr ? container_->resolveTexture(entry_) : nullptr; }

 private:
  CTextureContainer* container_;
  TextureEntry* entry_ = nullptr;
};
