#pragma once
// Stand-in for the graphics context, which arrives with the drawing half
// (pipeline states, draws, present). Only what the graphics system calls is
// declared here; the full interface replaces this file.
#include <cstdint>

namespace vx {

class GraphicsContext {
 public:
  GraphicsContext() = default;
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;
  virtual ~GraphicsContext() = default;

  // 0 on success.
  virtual int initialize() = 0;
  virtual void finalize() = 0;
};

}  // namespace vx
