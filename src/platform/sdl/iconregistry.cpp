/*
 * Keeps icon images in a map behind one mutex and turns them into SDL surfaces on request. A
 * lookup, a replacement and the whole pixel copy each hold the lock, so a surface is built from
 * one complete image even while another thread replaces it.
 */
#include "platform/sdl/iconregistry.h"

#include <cstring>

namespace vx::sdl {

IconRegistry::IconRegistry() { icons_.emplace(ProgramIconId, makeProgramIcon()); }

IconRegistry& IconRegistry::instance() {
  static IconRegistry registry;
  return registry;
}

void IconRegistry::add(uint32_t id, IconImage image) {
  std::lock_guard<std::mutex> lock(mutex_);
  icons_[id] = std::move(image);
}

bool IconRegistry::contains(uint32_t id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return icons_.count(id) != 0;
}

SDL_Surface* IconRegistry::createSurface(uint32_t id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = icons_.find(id);
  if (it == icons_.end()) return nullptr;
  const IconImage& icon = it->second;
  // The product is taken in size_t, so large sides don't overflow int32_t. A 16x16 icon needs at
  // least 1024 bytes.
  if (icon.width <= 0 || icon.height <= 0 ||
      icon.pixels.size() < static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height) * 4) {
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return nullptr;
  const size_t rowBytes = static_cast<size_t>(icon.width) * 4;
  // Copied row by row because SDL may pad a surface's rows: pitch can be larger than rowBytes.
  for (int32_t y = 0; y < icon.height; ++y) {
    std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
                icon.pixels.data() + static_cast<size_t>(y) * rowBytes, rowBytes);
  }
  return surface;
}

}  // namespace vx::sdl
