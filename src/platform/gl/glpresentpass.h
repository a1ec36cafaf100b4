#pragma once
// Draws a back buffer into the current window: one triangle over the window,
// each pixel sampling the back buffer upside down (memory row 0 is the top
// row, the window's row 0 the bottom one) and stretched with linear filtering,
// as a scaled blit would. A plain draw's shaders are ones the software driver
// caches between runs, where a first blit has it build and compile shaders of
// its own every start. The GL objects are made at the first draw.
#include <epoxy/gl.h>

namespace vx::gl {

class GLPresentPass {
 public:
  GLPresentPass() = default;
  GLPresentPass(const GLPresentPass&) = delete;
  GLPresentPass& operator=(const GLPresentPass&) = delete;

  // Draws `texture` over the whole of the bound draw framebuffer of the given
  // size and puts every GL state it touched back. False, having drawn
  // nothing, when the program could not be made (said once, in the log).
  bool draw(GLuint texture, int width, int height);
  // Deletes the GL objects; the context that made them must be current.
  void release();

 private:
  bool build();

  enum class State { Unbuilt, Ready, Failed };
  State state_ = State::Unbuilt;
  GLuint program_ = 0;
  GLuint vertexArray_ = 0;
  GLuint sampler_ = 0;
  GLint sizeLocation_ = -1;
};

}  // namespace vx::gl
