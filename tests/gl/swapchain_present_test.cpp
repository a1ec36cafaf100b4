/*
 * Drives the GL swap chain on hidden windows and checks back buffer sizes, the picture that
 * reaches the window, the GL state left after a present, and the pacing of presents. A recording
 * swap control stands between the chain and SDL: it decides which sync intervals are accepted and
 * copies the window's pixels just before the swap. Time comes from a fake clock, so waits can be
 * measured exactly. Most picture checks draw a red-over-blue frame into the back buffer, present
 * it, and then look at the copied pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/gl/glrendertarget.h"
#include "platform/gl/glswapchain.h"
#include "platform/gl/glpresentpass.h"
#include "platform/null/fakeclock.h"
#include "support/log_capture.h"
#include "vx/graphics/rendertarget.h"

namespace {

using vx::gl::GLGraphicsDevice;
using vx::gl::GLSwapChain;

// Refuses the intervals it is told to and reads the window's back buffer
// just before each swap, where the present has put the frame.
class RecordingSwapControl final : public vx::gl::SwapControl {
 public:
  bool setSwapInterval(int interval) override {
    // Refused requests are recorded too, so the list shows the attempt as well as the fallback.
    // Interval 0 is accepted whatever the limit: with acceptUpTo at 0, a request for 1 fails and
    // the following 0 succeeds.
    intervals.push_back(interval);
    return interval == 0 || interval <= acceptUpTo;
  }
  void swapWindow(SDL_Window* window) override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    width = w;
    height = h;
    pixels.assign(size_t(w) * size_t(h) * 4, 0);
    GLint read = 0;
    // The read binding is saved and put back so that this copy does not disturb the state that the
    // tests inspect after the present.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Must come before the swap, after which the back buffer's contents are undefined. GL returns
    // the bottom row first, so windowPixel flips y: in a window 900 high, y = 10 is read from row
    // 889.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    ++swaps;
    SDL_GL_SwapWindow(window);
  }
  double refreshRate(SDL_Window*) override { return refresh; }

  // A pixel of the last frame, counted from the window's top-left corner.
  const uint8_t* windowPixel(int x, int y) const { return &pixels[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4]; }

  int acceptUpTo = 4;
  double refresh = 60.0;
  std::vector<int> intervals;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  int swaps = 0;
};

class GLSwapChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The device gets the addresses of both fakes. They are declared before it, hence destroyed
    // after it.
    device.setSwapControl(&control);
    device.setPresentClock(&clock);
    ASSERT_TRUE(device.initialize());
    // Larger than the 1280x720 back buffer most tests use, so a present has to stretch by 1.25 in
    // both directions.
    window = SDL_CreateWindow("test", 0, 0, 1600, 900, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    // The chain presents into this window, so it is released before the window is destroyed.
    swapChain.reset();
    if (window) SDL_DestroyWindow(window);
  }

  void makeSwapChain(uint32_t width, uint32_t height) {
    swapChain = device.createSwapChain(window, width, height, 2);
    ASSERT_TRUE(swapChain);
  }

  // Clears the back buffer: the top `rows` rows red, the rest blue.
  void drawFrame(int rows) {
    // This reference ends with the function. One kept longer would make a later resize fail.
    auto target = std::static_pointer_cast<vx::gl::GLRenderTarget>(swapChain->getBackBuffer());
    vx::gl::FramebufferKey key;
    key.colors[0] = target->getGLTexture();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, device.getFboCache().get(key));
    // Clears obey the scissor: it has to be off for the full blue clear and on for the red one,
    // which would otherwise cover the whole target.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // With the upper-left origin, scissor y counts from the top row.
    glScissor(0, 0, target->getWidth(), rows);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  }

  RecordingSwapControl control;
  vx::null::FakeClock clock{1'000'000'000};
  GLGraphicsDevice device;
  SDL_Window* window = nullptr;
  std::shared_ptr<vx::SwapChain> swapChain;
};

TEST_F(GLSwapChainTest, BackBufferTakesTheChosenModeSize) {
  struct Case {
    uint32_t width, height;
    bool made;
    int backWidth, backHeight;
  };
  // The size asked for is lowered to a display mode that fits within it: 1700x1000 becomes
  // 1600x900 and 1920x1200 becomes 1920x1080. For 1024x768 no mode is found and creation returns
  // null.
  const Case cases[] = {{1600, 900, true, 1600, 900}, {1700, 1000, true, 1600, 900},
                        {1920, 1200, true, 1920, 1080}, {1024, 768, false, 0, 0}};
  for (const Case& c : cases) {
    auto made = device.createSwapChain(window, c.width, c.height, 2);
    ASSERT_EQ(made != nullptr, c.made) << c.width << "x" << c.height;
    if (!made) continue;
    auto back = made->getBackBuffer();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getId(), vx::backBufferId());
    EXPECT_EQ(back->getTexture()->getWidth(), c.backWidth);
    EXPECT_EQ(back->getTexture()->getHeight(), c.backHeight);
    EXPECT_EQ(back->getTexture()->getDesc().format, vx::PixelFormat::R8G8B8A8_UNORM);
  }
  EXPECT_FALSE(device.createSwapChain(nullptr, 1600, 900, 2));
}

TEST_F(GLSwapChainTest, ResizeFailsWhileTheBackBufferIsHeld) {
  makeSwapChain(1280, 720);
  auto held = swapChain->getBackBuffer();
  EXPECT_EQ(held, swapChain->getBackBuffer());  // two references to one target
  // A failed resize still drops the chain's own target. Until a later resize succeeds,
  // getBackBuffer returns null and present does nothing.
  EXPECT_FALSE(swapChain->resize(800, 600));
  EXPECT_FALSE(swapChain->getBackBuffer());
  swapChain->present(0);  // nothing to show, and no failure
  held.reset();
  // Resizing takes the size as given, without choosing a display mode as creation does.
  EXPECT_TRUE(swapChain->resize(800, 600));
  auto back = swapChain->getBackBuffer();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->getTexture()->getWidth(), 800);
  EXPECT_EQ(back->getTexture()->getHeight(), 600);
  // This reference also has to go, or the next resize would be refused.
  back.reset();
  // Zero is raised to 1, so a chain resized to nothing still has a valid texture.
  EXPECT_TRUE(swapChain->resize(0, 0));
  EXPECT_EQ(swapChain->getBackBuffer()->getTexture()->getWidth(), 1);
}

TEST_F(GLSwapChainTest, PresentShowsTheFrameTopRowFirstStretchedToTheWindow) {
  makeSwapChain(1280, 720);
  // Row 360 of 720 lands on row 450 of 900, so the samples at 440 and 460 lie ten rows either side
  // of the boundary. Full and zero channels keep their values under sRGB conversion, which allows
  // exact comparison.
  drawFrame(360);  // top half red, bottom half blue
  swapChain->present(1);
  ASSERT_EQ(control.swaps, 1);
  ASSERT_EQ(control.width, 1600);
  ASSERT_EQ(control.height, 900);
  const uint8_t* top = control.windowPixel(800, 10);
  const uint8_t* bottom = control.windowPixel(800, 890);
  EXPECT_EQ(top[0], 255);
  EXPECT_EQ(top[2], 0);
  EXPECT_EQ(bottom[0], 0);
  EXPECT_EQ(bottom[2], 255);
  // The boundary sits halfway down the window.
  EXPECT_EQ(control.windowPixel(800, 440)[0], 255);
  EXPECT_EQ(control.windowPixel(800, 460)[2], 255);

  // The frame's own state survives the present.
  GLint drawBinding = -1;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
  EXPECT_EQ(drawBinding, 0);
  EXPECT_TRUE(glIsEnabled(GL_FRAMEBUFFER_SRGB));
}

// A frame leaves state behind that would spoil a draw into the window: the
// present draws over it, and every piece is as the frame left it afterwards.
TEST_F(GLSwapChainTest, PresentDrawsPastTheFramesStateAndPutsItBack) {
  makeSwapChain(1280, 720);
  drawFrame(360);

  // Every vertex lands on the same position, so this program covers no pixels. If the present drew
  // with it by mistake, the window would not show the frame.
  const char* vertexText = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
  const char* fragmentText = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(0.0); }\n";
  const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
  const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(vertex, 1, &vertexText, nullptr);
  glShaderSource(fragment, 1, &fragmentText, nullptr);
  glCompileShader(vertex);
  glCompileShader(fragment);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  ASSERT_EQ(linked, GL_TRUE);
  GLuint vertexArray = 0, texture = 0, sampler = 0;
  glGenVertexArrays(1, &vertexArray);
  glGenTextures(1, &texture);
  glGenSamplers(1, &sampler);

  // All of this is set after drawFrame, whose clears would themselves suffer from the colour mask
  // and rasterizer discard.
  glUseProgram(program);
  glBindVertexArray(vertexArray);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindSampler(0, sampler);
  // Unit 3 is left active while the bindings sit on unit 0, so the present must restore both the
  // active unit and what unit 0 held.
  glActiveTexture(GL_TEXTURE3);
  glViewport(5, 6, 10, 11);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glEnablei(GL_BLEND, 0);
  // With both factors zero, any blended draw comes out black.
  glBlendFunc(GL_ZERO, GL_ZERO);
  // Red and alpha writes are off, so the red half would be lost if the present kept this mask.
  glColorMaski(0, GL_FALSE, GL_TRUE, GL_TRUE, GL_FALSE);
  glCullFace(GL_FRONT_AND_BACK);
  glLogicOp(GL_CLEAR);
  // Several of these could suppress the picture alone: culling both faces drops all triangles,
  // discard stops rasterization, the clear logic op writes zeros, and the scissor set below leaves
  // one pixel.
  const GLenum switches[] = {GL_CULL_FACE,          GL_SCISSOR_TEST,           GL_DEPTH_TEST,
                             GL_STENCIL_TEST,       GL_RASTERIZER_DISCARD,     GL_COLOR_LOGIC_OP,
                             GL_SAMPLE_ALPHA_TO_COVERAGE};
  for (const GLenum flag : switches) glEnable(flag);
  glScissor(0, 0, 1, 1);

  swapChain->present(1);
  ASSERT_EQ(control.swaps, 1);
  // Confirms that the present went through the shader pass and not the blit, so the checks around
  // it concern the draw.
  EXPECT_TRUE(static_cast<GLSwapChain*>(swapChain.get())->presentsByDraw());
  EXPECT_EQ(control.windowPixel(800, 10)[0], 255);
  EXPECT_EQ(control.windowPixel(800, 10)[2], 0);
  EXPECT_EQ(control.windowPixel(800, 890)[0], 0);
  EXPECT_EQ(control.windowPixel(800, 890)[2], 255);

  auto integer = [](GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
  };
  EXPECT_EQ(integer(GL_CURRENT_PROGRAM), GLint(program));
  EXPECT_EQ(integer(GL_VERTEX_ARRAY_BINDING), GLint(vertexArray));
  EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
  // Texture and sampler bindings are read for the active unit, so unit 0 is selected here, after
  // the active unit itself has been checked.
  glActiveTexture(GL_TEXTURE0);
  EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), GLint(texture));
  EXPECT_EQ(integer(GL_SAMPLER_BINDING), GLint(sampler));
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[0], 5);
  EXPECT_EQ(viewport[1], 6);
  EXPECT_EQ(viewport[2], 10);
  EXPECT_EQ(viewport[3], 11);
  GLint polygonMode[2] = {};  // front and back
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  EXPECT_EQ(polygonMode[0], GL_LINE);
  EXPECT_TRUE(glIsEnabledi(GL_BLEND, 0));
  GLboolean mask[4] = {};
  glGetBooleani_v(GL_COLOR_WRITEMASK, 0, mask);
  EXPECT_EQ(mask[0], GL_FALSE);
  EXPECT_EQ(mask[1], GL_TRUE);
  EXPECT_EQ(mask[3], GL_FALSE);
  for (const GLenum flag : switches) EXPECT_TRUE(glIsEnabled(flag)) << std::hex << flag;
  EXPECT_TRUE(glIsEnabled(GL_FRAMEBUFFER_SRGB));
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  // Bindings are undone before the objects are deleted; a program still in use would only be
  // marked for deletion.
  for (const GLenum flag : switches) glDisable(flag);
  glDisablei(GL_BLEND, 0);
  glBlendFunc(GL_ONE, GL_ZERO);
  glLogicOp(GL_COPY);
  glCullFace(GL_BACK);
  glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glBindSampler(0, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
  glDeleteSamplers(1, &sampler);
  glDeleteTextures(1, &texture);
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
}

// A pass whose program does not build draws nothing, changes nothing, says
// why once, and leaves the present to its blit.
TEST_F(GLSwapChainTest, PassThatCannotBuildRefusesEveryDrawAndSaysSoOnce) {
  orrin::test::LogCapture log;
  // The vertex shader is valid and the fragment shader is not, so the expected message can come
  // from the fragment stage alone.
  vx::gl::GLPresentPass broken("#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n",
                               "#version 330 core\nthis is not a shader\n");
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(1, 2, 3, 4);
  EXPECT_FALSE(broken.draw(device, 0, 64, 64));
  // The second draw must fail from the remembered result: compiling again would log the message
  // twice.
  EXPECT_FALSE(broken.draw(device, 0, 64, 64));
  EXPECT_FALSE(broken.isReady());
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // A draw that had touched the viewport for its 64x64 picture would have replaced the width 3 set
  // above.
  EXPECT_EQ(viewport[2], 3);
  EXPECT_EQ(log.count("the fragment shader did not compile"), 1) << log.text();
  EXPECT_NE(log.text().find("error"), std::string::npos) << "the driver's own words: " << log.text();
  broken.release(device);

  // The swap chain's own pass builds.
  makeSwapChain(1280, 720);
  auto* gl = static_cast<GLSwapChain*>(swapChain.get());
  drawFrame(360);
  swapChain->present(0);
  EXPECT_TRUE(gl->presentsByDraw());
  // Counted over the whole test, so a further such line from the working chain would fail here.
  EXPECT_EQ(log.count("Present:"), 1);
}

// A device that restarts has a new context: the pass makes its objects again
// there instead of drawing with the names of the old one.
TEST_F(GLSwapChainTest, PassIsMadeAgainOnTheContextOfARestartedDevice) {
  SDL_DestroyWindow(window);  // the device's restart stops SDL's video
  // Nulled so that TearDown does not destroy the window a second time.
  window = nullptr;
  auto onePixelTexture = [](uint8_t red, uint8_t green) {
    const uint8_t pixel[4] = {red, green, 0, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
  };
  vx::gl::GLPresentPass pass;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  GLuint texture = onePixelTexture(255, 0);
  ASSERT_TRUE(pass.draw(device, texture, 1, 1));
  glDeleteTextures(1, &texture);

  // The pass is not released first, so it enters the new context still holding object names from
  // the old one.
  device.finalize();
  ASSERT_TRUE(device.initialize());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Green replaces the red of the first draw, so a leftover of the old picture cannot satisfy the
  // check.
  texture = onePixelTexture(0, 255);
  ASSERT_TRUE(pass.draw(device, texture, 1, 1));
  uint8_t pixel[4] = {};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 0);
  EXPECT_EQ(pixel[1], 255);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  glDeleteTextures(1, &texture);
  // Released while the device and its context still exist; the fixture destroys the device later.
  pass.release(device);
}

TEST_F(GLSwapChainTest, RefusedSyncIntervalFallsBackToPacedPresents) {
  // Refuses any interval above 0, which forces the chain to keep time itself.
  control.acceptUpTo = 0;
  makeSwapChain(1280, 720);
  auto* gl = static_cast<GLSwapChain*>(swapChain.get());
  std::vector<int64_t> presents;
  for (int frame = 0; frame < 6; ++frame) {
    clock.advance(2'000'000);  // the frame's work
    swapChain->present(1);
    // The fake clock moves when the chain sleeps, so the time read after a present includes its
    // wait.
    presents.push_back(clock.nowNanoseconds());
  }
  EXPECT_TRUE(gl->isSoftwarePaced());
  EXPECT_EQ(gl->getAppliedInterval(), 0);
  // The interval was asked for once, refused, and replaced by 0.
  EXPECT_EQ(control.intervals, (std::vector<int>{1, 0}));
  // One refresh at 60 Hz is 1,000,000,000 / 60, about 16,666,667 ns. The 2 ms of work is part of
  // that period, not added to it, and the tolerance of 1 ns absorbs rounding.
  for (size_t i = 1; i < presents.size(); ++i) EXPECT_NEAR(presents[i] - presents[i - 1], 16'666'667, 1);

  // Interval 2 at a 50 Hz display: 40 ms apart.
  control.refresh = 50.0;
  presents.clear();
  for (int frame = 0; frame < 4; ++frame) {
    swapChain->present(2);
    presents.push_back(clock.nowNanoseconds());
  }
  // Two refreshes of 20 ms make 40 ms. The comparison starts at the second gap, leaving out the
  // one right after the change of pace.
  for (size_t i = 2; i < presents.size(); ++i) EXPECT_NEAR(presents[i] - presents[i - 1], 40'000'000, 1);
}

TEST_F(GLSwapChainTest, AcceptedSyncIntervalIsLeftToTheDisplay) {
  makeSwapChain(1280, 720);
  auto* gl = static_cast<GLSwapChain*>(swapChain.get());
  for (int frame = 0; frame < 3; ++frame) swapChain->present(2);
  EXPECT_FALSE(gl->isSoftwarePaced());
  EXPECT_EQ(gl->getAppliedInterval(), 2);
  EXPECT_TRUE(clock.sleeps().empty());
  // Three presents with the same interval produce one request: the chain asks again only when the
  // interval changes.
  EXPECT_EQ(control.intervals, (std::vector<int>{2}));
  swapChain->present(7);  // out of range: clamped to 4
  // The fake accepts up to 4, so an unclamped 7 would have been refused and could not be reported
  // as 4.
  EXPECT_EQ(gl->getAppliedInterval(), 4);
}

}  // namespace
