// Keeps the system's GL driver libraries loaded for the whole test run.
//
// Mesa unloads its driver when the last GL context or display goes away; the
// allocations it keeps for the life of the process are then reported by the
// leak checker from an unknown module, which the suppressions for the system
// libraries (tests/lsan.supp) cannot name. Loading a context once up front and
// marking the driver libraries as never unloaded keeps them named.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>

namespace {

bool isDriverLibrary(const char* path) {
  for (const char* part : {"_dri", "gallium", "mesa", "LLVM", "libEGL", "libGLX", "libGL."}) {
    if (std::strstr(path, part) != nullptr) return true;
  }
  return false;
}

class DriverLibraries final : public ::testing::Environment {
 public:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
      if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
              if (info->dlpi_name && *info->dlpi_name && isDriverLibrary(info->dlpi_name)) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
              }
              return 0;
            },
            nullptr);
        SDL_GL_DeleteContext(context);
      }
      SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

[[maybe_unused]] ::testing::Environment* const kDriverLibraries =
    ::testing::AddGlobalTestEnvironment(new DriverLibraries);

}  // namespace
