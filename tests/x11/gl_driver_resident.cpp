// Mesa's GL driver is unloaded whenever the last GL context of a run goes
// away, and the allocations it keeps for the process would then be reported
// against an unknown module that the leak suppressions cannot name. Loading
// it once more here keeps it resident for the whole test program.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct ResidentGlDriver {
  ResidentGlDriver() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"}) {
      if (dlopen(path, RTLD_NOW | RTLD_GLOBAL) != nullptr) break;
    }
  }
} gResidentGlDriver;

}  // namespace
