#pragma once
// A window's swap chain on GL: the back buffer is an RGBA8 texture drawn
// through an FBO; present draws it into the window upside down (memory row 0
// is the top row, GL's window row 0 the bottom one), stretched to the
// window's size, and swaps. Where the present's program cannot be made, it
// blits instead. A swap interval the driver refuses is replaced by
// interval 0 and software pacing.
#include <SDL.h>

#include <memory>

#include "platform/gl/glpresentpass.h"
#include "vx/graphics/displayadapter.h"
#include "vx/graphics/presentpacer.h"
#include "vx/graphics/swapchain.h"

namespace vx {
class Clock;
}

namespace vx::gl {

class GLGraphicsDevice;
class GLRenderTarget;

// How presents reach the window system.
class SwapControl {
 public:
  virtual ~SwapControl() = default;
  // SDL_GL_SetSwapInterval on the current context; false when refused.
  virtual bool setSwapInterval(int interval) = 0;
  virtual void swapWindow(SDL_Window* window) = 0;
  // The window's display refresh rate in hertz; 0 when unknown.
  virtual double refreshRate(SDL_Window* window) = 0;
};

// The SDL implementation.
SwapControl& sdlSwapControl();

class GLSwapChain final : public SwapChain {
 public:
  GLSwapChain(GLGraphicsDevice& device, SDL_Window* window);
  ~GLSwapChain() override;

  // Makes the back buffer of the mode's size.
  bool initialize(const SwapChainDescription& description);
  bool resize(uint32_t width, uint32_t height) override;
  std::shared_ptr<RenderTarget> getBackBuffer() override;
  void present(uint32_t syncInterval) override;

  SDL_Window* getWindow() const { return window_; }
  // The interval the driver accepted last (-1 before the first present).
  int getAppliedInterval() const { return appliedInterval_; }
  // Whether the last present had its interval refused and was paced instead.
  bool isSoftwarePaced() const { return softwarePaced_; }
  // Whether presents draw the frame with the present pass (not the blit).
  bool presentsByDraw() const { return presentPass_.isReady(); }

 private:
  bool makeBackBuffer(uint32_t width, uint32_t height);

  GLGraphicsDevice& device_;
  SDL_Window* window_;
  std::shared_ptr<GLRenderTarget> backBuffer_;
  GLPresentPass presentPass_;
  SwapControl& swapControl_;
  PresentPacer pacer_;
  int requestedInterval_ = -1;
  int appliedInterval_ = -1;
  bool softwarePaced_ = false;
};

}  // namespace vx::gl
