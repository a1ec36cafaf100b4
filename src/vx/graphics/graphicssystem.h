#pragma once
// The process-wide owner of the GPU: the graphics device, the graphics
// contexts everything draws through (entry 0 is the main one) and the
// shader-program cache. The run function creates it, initializes it with the
// `graphicsApi` setting and destroys it at shutdown.
//
// The device comes from vx::backends().createGraphicsDevice (the GL device in
// the program, the null device in headless runs and tests).
#include <cstdint>
#include <memory>
#include <vector>

#include "vx/graphics/displayadapter.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/text/wstring.h"

namespace vx {

class GraphicsContext;
class GraphicsDevice;

class GraphicsSystem {
 public:
  // Result codes of initialize besides a context's own non-zero code.
  static constexpr int Success = 0;
  static constexpr int DeviceFailed = 1;
  static constexpr int UnsupportedKind = 3;
  static constexpr int NotCreated = 4;

  GraphicsSystem();
  ~GraphicsSystem();
  GraphicsSystem(const GraphicsSystem&) = delete;
  GraphicsSystem& operator=(const GraphicsSystem&) = delete;

  // Creates the empty instance when there is none; true when one exists afterwards.
  static bool createInstance();
  static GraphicsSystem* getInstance();
  // Empties the shader-program cache, releases the contexts, destroys the
  // device, then the instance.
  static void destroyInstance();

  // kind must be exactly "Auto" or "D3D11" (case-sensitive; the name the
  // settings have always used), else 3 and nothing changes. A new device
  // replaces the current one; its initialize failing gives 1 (the failed
  // device stays); no device or no first context gives 4; a context whose
  // initialize answers non-zero gives that code. On success the context is
  // appended, the shader-program cache initialized, and 0 returned.
  int initialize(WStringView kind);

  // Null before initialize.
  GraphicsDevice* getGraphicsDevice() const { return device_.get(); }
  // 0 <= index < getGraphicsContextCount().
  GraphicsContext* getGraphicsContext(int32_t index) const;
  int32_t getGraphicsContextCount() const { return static_cast<int32_t>(contexts_.size()); }
  ShaderProgramCache& getShaderProgramCache() { return shaderProgramCache_; }

 private:
  std::unique_ptr<GraphicsDevice> device_;
  std::vector<std::shared_ptr<GraphicsContext>> contexts_;
  ShaderProgramCache shaderProgramCache_;
};

// The device's adapter list, or null without a device.
const DisplayAdapterList* getDisplayAdapters();

}  // namespace vx
