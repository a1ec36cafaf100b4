/*
 * Owns the texture a window's frames are rendered into and copies it to the window at each
 * present. Both initialize and resize build that texture through makeBackBuffer. A present first
 * settles the swap interval, then copies the buffer, swaps, and waits on the pacer if the driver
 * refused the interval. It does nothing unless the owning device is the current one, and it puts
 * back the framebuffer bindings it changes before the swap.
 */
#include "platform/gl/glswapchain.h"

#include <algorithm>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/gl/glrendertarget.h"

namespace vx::gl {

namespace {

class SdlSwapControl final : public SwapControl {
 public:
  bool setSwapInterval(int interval) override { return SDL_GL_SetSwapInterval(interval) == 0; }
  void swapWindow(SDL_Window* window) override { SDL_GL_SwapWindow(window); }
  double refreshRate(SDL_Window* window) override {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0) return 0.0;
    return mode.refresh_rate;
  }
};

}  // namespace

SwapControl& sdlSwapControl() {
  static SdlSwapControl control;
  return control;
}

GLSwapChain::GLSwapChain(GLGraphicsDevice& device, SDL_Window* window)
    : device_(device), window_(window), swapControl_(device.getSwapControl()), pacer_(device.getPresentClock()) {}

GLSwapChain::~GLSwapChain() {
  backBuffer_.reset();
  presentPass_.release(device_);
  // Leave the context on a window that outlives this one.
  if (GLGraphicsDevice::current() == &device_ && SDL_GL_GetCurrentWindow() == window_) device_.makeCurrent(nullptr);
}

bool GLSwapChain::initialize(const SwapChainDescription& description) {
  return makeBackBuffer(description.mode.width, description.mode.height);
}

bool GLSwapChain::makeBackBuffer(uint32_t width, uint32_t height) {
  auto target = std::make_shared<GLRenderTarget>(backBufferId());
  // The member is replaced only once create has succeeded, so a failure leaves backBuffer_ as it
  // was, which after resize means null.
  if (!target->create(int32_t(width), int32_t(height), PixelFormat::R8G8B8A8_UNORM)) return false;
  backBuffer_ = std::move(target);
  return true;
}

bool GLSwapChain::resize(uint32_t width, uint32_t height) {
  // Like the swap chains it stands for, the buffers cannot change while
  // someone else still holds the old back buffer.
  const bool held = backBuffer_ && backBuffer_.use_count() > 1;
  // The chain's own reference goes even when the resize is then refused. Until a later resize
  // succeeds there is no back buffer, and present swaps without copying.
  backBuffer_.reset();
  if (held) return false;
  return makeBackBuffer(std::max(width, 1u), std::max(height, 1u));
}

std::shared_ptr<RenderTarget> GLSwapChain::getBackBuffer() { return backBuffer_; }

void GLSwapChain::present(uint32_t syncInterval) {
  // Nothing to show once the device is gone.
  if (GLGraphicsDevice::current() != &device_ || !device_.makeCurrent(window_)) return;
  const int interval = int(std::min(syncInterval, 4u));
  // The requested interval is compared, not the accepted one, so a refused interval is not tried
  // again at every frame. A request of 7 is capped to 4 first; the initial -1 makes the first
  // present set it.
  if (interval != requestedInterval_) {
    requestedInterval_ = interval;
    if (swapControl_.setSwapInterval(interval)) {
      appliedInterval_ = interval;
      softwarePaced_ = false;
    } else {
      swapControl_.setSwapInterval(0);
      appliedInterval_ = 0;
      softwarePaced_ = interval > 0;
    }
    pacer_.reset();
  }

  if (backBuffer_) {
    FramebufferKey key;
    key.colors[0] = backBuffer_->getGLTexture();
    const GLuint fbo = device_.getFboCache().get(key);
    if (fbo != 0) {
      GLint draw = 0, read = 0;
      glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
      glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      int windowWidth = 0, windowHeight = 0;
      SDL_GL_GetDrawableSize(window_, &windowWidth, &windowHeight);
      // The blit is the fallback when the pass draws nothing. Scissoring would clip it and sRGB
      // encoding could change its colours, so both are off meanwhile. The flip comes from the
      // swapped destination rows: with a window 720 high, source row 0 lands at the 720 edge.
      if (!presentPass_.draw(device_, backBuffer_->getGLTexture(), windowWidth, windowHeight)) {
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        const GLboolean srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_FRAMEBUFFER_SRGB);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        // Row 0 of the back buffer is the top row; row 0 of the window the bottom one.
        glBlitFramebuffer(0, 0, backBuffer_->getWidth(), backBuffer_->getHeight(), 0, windowHeight, windowWidth, 0,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);
      }
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw));
      glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    }
  }
  swapControl_.swapWindow(window_);
  if (softwarePaced_) pacer_.pace(uint32_t(requestedInterval_), swapControl_.refreshRate(window_));
}

}  // namespace vx::gl
