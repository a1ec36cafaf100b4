#pragma once
// Draws a back buffer into the current window: one triangle over the window,
// each pixel sampling the back buffer upside down (memory row 0 is the top
// row, the window's row 0 the bottom one) and stretched with linear filtering,
// as a scaled blit would. A plain draw's shaders are ones the software driver
// caches between runs, where a first blit has it build and compile shaders of
// its own every start. The GL objects are made at the first draw.
#include <epoxy/gl.h>

#include <cstdint>

namespace vx::gl {

class GLGraphicsDevice;

class GLPresentPass {
 public:
  GLPresentPass();
  // With shader texts of the caller's (tests make a pass that cannot build).
  GLPresentPass(const char* vertexText, const char* fragmentText);
  GLPresentPass(const GLPresentPass&) = delete;
  GLPresentPass& operator=(const GLPresentPass&) = delete;

  // Draws `texture` over the whole of the bound draw framebuffer of the given
  // size, on the device's context, past the blend, mask, cull, depth,
  // stencil, scissor, sRGB, logic-op and polygon-mode state a frame leaves,
  // and puts every state it changed back. False, having drawn nothing, when
  // the program could not be made (said once, in the log). Objects made by a
  // context the device has since replaced are made again.
  bool draw(GLGraphicsDevice& device, GLuint texture, int width, int height);
  // Deletes the GL objects when the context that made them is the device's
  // current one on this thread; a context that has gone took them along.
  void release(GLGraphicsDevice& device);
  // Whether the program is made, so that draws go through the pass.
  bool isReady() const { return state_ == State::Ready; }

 private:
  bool build();
  void forget();

  enum class State { Unbuilt, Ready, Failed };
  const char* vertexText_;
  const char* fragmentText_;
  State state_ = State::Unbuilt;
  uint64_t serial_ = 0;  // the device context that made the objects
  GLuint program_ = 0;
  GLuint vertexArray_ = 0;
  GLuint sampler_ = 0;
  GLint sizeLocation_ = -1;
};

}  // namespace vx::gl
