#pragma once
// Window icons by resource id. The program's icon is there from the start;
// setIcon looks ids up here.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <mutex>

#include "vx/platform/icon.h"

namespace vx::sdl {

class IconRegistry {
 public:
  // The process's registry, with the program's icon under ProgramIconId.
  static IconRegistry& instance();

  // Adds or replaces the icon of an id.
  void add(uint32_t id, IconImage image);
  bool contains(uint32_t id) const;
  // A new surface with a copy of the icon's pixels (the caller frees it), or
  // null for an unknown id.
  SDL_Surface* createSurface(uint32_t id) const;

 private:
  IconRegistry();

  mutable std::mutex mutex_;
  std::map<uint32_t, IconImage> icons_;
};

}  // namespace vx::sdl
