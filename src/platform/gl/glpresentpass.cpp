/*
 * Draws a frame's texture over a window-sized viewport with one triangle and leaves the GL state
 * it changes as it found it. The first draw builds the program, vertex array and sampler, and
 * state_ remembers whether that worked. The device's serial is stored with them: when it changes,
 * the old names are dropped and the next build starts afresh. A false result from draw means that
 * nothing was drawn.
 */
#include "platform/gl/glpresentpass.h"

#include <string>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/gl/glshader.h"
#include "vx/system/logging.h"

namespace vx::gl {

namespace {

// Vertices (-1,-1), (3,-1) and (-1,3): one triangle that covers the viewport.
constexpr const char* kVertexText = R"(#version 330 core
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Window coordinates rather than interpolated ones, so the clip-control
// origin does not matter: the window's top row samples the frame's row 0.
constexpr const char* kFragmentText = R"(#version 330 core
uniform sampler2D frame;
uniform vec2 windowSize;
out vec4 color;
void main() {
  color = texture(frame, vec2(gl_FragCoord.x, windowSize.y - gl_FragCoord.y) / windowSize);
}
)";

// Returns a shader the caller must delete, or 0 with the reason in failure. A shader that did not
// compile is deleted here, after its log has been read.
GLuint compile(GLenum stage, const char* text, std::string& failure) {
  const GLuint shader = glCreateShader(stage);
  if (shader == 0) {
    failure = "the driver made no shader object";
    return 0;
  }
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_TRUE) return shader;
  failure = std::string(stage == GL_VERTEX_SHADER ? "the vertex shader" : "the fragment shader") +
            " did not compile: " + shaderInfoLog(shader);
  glDeleteShader(shader);
  return 0;
}

// The state the pass changes, read before and put back after.
struct SavedState {
  SavedState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // The texture and sampler bindings are read for the active unit, so the old unit is saved
    // first. Unit 0 then stays active until the destructor, and draw relies on that when it binds
    // the frame.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    // The window has one draw buffer: only target 0's blend and mask apply.
    blend = glIsEnabledi(GL_BLEND, 0);
    glGetBooleani_v(GL_COLOR_WRITEMASK, 0, colorMask);
    for (int i = 0; i < kSwitchCount; ++i) enabled[i] = glIsEnabled(kSwitches[i]);
  }
  // Only switches that were on are touched, which is enough because draw turns all of them off.
  // The texture goes back while unit 0 is still active, and the caller's unit is restored after
  // it.
  ~SavedState() {
    for (int i = 0; i < kSwitchCount; ++i) {
      if (enabled[i]) glEnable(kSwitches[i]);
    }
    if (blend) glEnablei(GL_BLEND, 0);
    glColorMaski(0, colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
    // Core GL sets one mode for front and back together, so the first value is enough.
    glPolygonMode(GL_FRONT_AND_BACK, GLenum(polygonMode[0]));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindSampler(0, GLuint(sampler));
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glActiveTexture(GLenum(activeTexture));
    glBindVertexArray(GLuint(vertexArray));
    glUseProgram(GLuint(program));
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

  // Sizes both arrays and bounds both loops, so it has to change along with the list. Each switch
  // listed could drop, clip or recolor the triangle.
  static constexpr int kSwitchCount = 8;
  static constexpr GLenum kSwitches[kSwitchCount] = {
      GL_CULL_FACE,        GL_DEPTH_TEST,         GL_STENCIL_TEST,             GL_SCISSOR_TEST,
      GL_FRAMEBUFFER_SRGB, GL_RASTERIZER_DISCARD, GL_SAMPLE_ALPHA_TO_COVERAGE, GL_COLOR_LOGIC_OP};
  GLint program = 0, vertexArray = 0, activeTexture = GL_TEXTURE0, texture = 0, sampler = 0;
  GLint viewport[4] = {};
  GLint polygonMode[2] = {GL_FILL, GL_FILL};
  GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
  GLboolean blend = GL_FALSE;
  GLboolean enabled[kSwitchCount] = {};
};

}  // namespace

GLPresentPass::GLPresentPass() : GLPresentPass(kVertexText, kFragmentText) {}

// Only the pointers are kept. The texts are read at the first draw and again after every forget,
// so they must live as long as the pass.
GLPresentPass::GLPresentPass(const char* vertexText, const char* fragmentText)
    : vertexText_(vertexText), fragmentText_(fragmentText) {}

// Either everything is made and true is returned, or the partial objects are deleted, the reason
// is logged and the members stay unset.
bool GLPresentPass::build() {
  std::string failure;
  const GLuint vertex = compile(GL_VERTEX_SHADER, vertexText_, failure);
  // Skipped when the vertex shader failed, so failure keeps the first reason.
  const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, fragmentText_, failure) : 0;
  GLuint program = 0;
  if (fragment != 0) {
    program = glCreateProgram();
    if (program == 0) {
      failure = "the driver made no program object";
    } else {
      glAttachShader(program, vertex);
      glAttachShader(program, fragment);
      glLinkProgram(program);
      GLint linked = GL_FALSE;
      glGetProgramiv(program, GL_LINK_STATUS, &linked);
      if (linked != GL_TRUE) {
        failure = "the program did not link: " + programInfoLog(program);
        glDeleteProgram(program);
        program = 0;
      }
    }
  }
  // A linked program no longer needs these handles: GL frees an attached shader once its program
  // is deleted.
  if (vertex != 0) glDeleteShader(vertex);
  if (fragment != 0) glDeleteShader(fragment);
  if (program == 0) {
    VX_LOG_WARNING << "Present: " << failure << "; frames are blitted to the window instead.";
    return false;
  }
  program_ = program;
  sizeLocation_ = glGetUniformLocation(program_, "windowSize");
  const GLint frameLocation = glGetUniformLocation(program_, "frame");
  // draw builds before it saves the state, so the caller's program has to be put back here. The
  // unit of "frame" is set once because uniform values stay with the program.
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program_);
  glUniform1i(frameLocation, 0);
  glUseProgram(GLuint(previous));
  // The vertices come from gl_VertexID alone, but a core context still draws only with a vertex
  // array bound.
  glGenVertexArrays(1, &vertexArray_);
  glGenSamplers(1, &sampler_);
  // A sampler overrides the texture's own parameters. Plain linear filtering needs no mip levels,
  // and clamping keeps opposite edges from blending at the window's border.
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// Draws into whichever framebuffer is bound, so the caller binds the window's first.
bool GLPresentPass::draw(GLGraphicsDevice& device, GLuint texture, int width, int height) {
  if (!device.isGLThread()) return false;
  // The names belong to a context that is gone, so they are forgotten without GL deletes, which
  // could hit objects of the new one.
  if (state_ != State::Unbuilt && serial_ != device.getSerial()) forget();
  if (state_ == State::Unbuilt) {
    serial_ = device.getSerial();
    // A failure is kept, so the build is not retried and logged every frame, only after a new
    // serial or a release.
    state_ = build() ? State::Ready : State::Failed;
  }
  if (state_ != State::Ready) return false;
  // An empty window counts as drawn, and the shader never divides by a zero size.
  if (width <= 0 || height <= 0) return true;
  // Must be made before the first change below; its destructor restores the state when draw
  // returns.
  const SavedState saved;
  for (const GLenum flag : SavedState::kSwitches) glDisable(flag);
  glDisablei(GL_BLEND, 0);
  glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glViewport(0, 0, width, height);
  glUseProgram(program_);
  glUniform2f(sizeLocation_, float(width), float(height));
  glBindVertexArray(vertexArray_);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(0, sampler_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  return true;
}

// Deletes only when the names belong to the live context and this is its thread. Otherwise they
// are just dropped; either way a later draw builds again.
void GLPresentPass::release(GLGraphicsDevice& device) {
  if (GLGraphicsDevice::current() == &device && device.getSerial() == serial_ && device.isGLThread()) {
    if (program_ != 0) glDeleteProgram(program_);
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
    if (sampler_ != 0) glDeleteSamplers(1, &sampler_);
  }
  forget();
}

void GLPresentPass::forget() {
  program_ = vertexArray_ = sampler_ = 0;
  // GL ignores a uniform set at location -1.
  sizeLocation_ = -1;
  state_ = State::Unbuilt;
}

}  // namespace vx::gl
