#pragma once
// A window's presentable image. Its back buffer is a render target that
// draws land in; present shows it in the window.
#include <cstdint>
#include <memory>

namespace vx {

class RenderTarget;

class SwapChain {
 public:
  SwapChain() = default;
  SwapChain(const SwapChain&) = delete;
  SwapChain& operator=(const SwapChain&) = delete;
  virtual ~SwapChain() = default;

  // Gives the back buffer the new size. It fails, leaving the swap chain
  // without a back buffer until a later resize succeeds, while anything else
  // still holds a reference to the old back buffer: no one keeps getBackBuffer
  // results across frames. The base does nothing and reports false.
  virtual bool resize(uint32_t width, uint32_t height);
  // A new reference to the back buffer; empty when there is none.
  virtual std::shared_ptr<RenderTarget> getBackBuffer() = 0;
  // Shows the back buffer in the window, waiting for `syncInterval` vertical
  // blanks (0 to 4; 0 presents at once). Called by the graphics context's present.
  virtual void present(uint32_t syncInterval);

  // 0 for every swap chain.
  int32_t getId() const { return id_; }

 protected:
  int32_t id_ = 0;
};

}  // namespace vx
