// The debug UI on the software GL of SDL's offscreen driver: a window drawn
// over a cleared frame, read back pixel by pixel, and ImGui driven by SDL
// input through the event translator and the window procedure.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/sdl/eventtranslator.h"
#include "support/gl_system.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/texture.h"
#include "vx/gui/imguihandler.h"
#include "vx/platform/backends.h"
#include "vx/platform/clock.h"
#include "vx/platform/windowhost.h"
#include "vx/platform/windowprocedure.h"
#include "vx/rendering/color.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/eventhandlermanager.h"

namespace {

using orrin::test::pixelAt;
using orrin::test::readPixels;
using orrin::test::Rgba;
using vx::ApplicationSettings;
using vx::Color;
using vx::GraphicsContext;
using vx::GraphicsSystem;
using vx::ImGuiHandler;
using vx::NativeWindowHandle;
using vx::PixelFormat;
using vx::Renderer;
using vx::RenderTarget;
using vx::systemClock;
using vx::Window;
using vx::WindowHost;
using vx::WindowMessage;

constexpr int kSize = 128;
// The view that clears the frame before the debug UI draws over it.
constexpr int kClearView = 1;

std::shared_ptr<Window> makeWindow() {
  auto owner = std::make_shared<int>(0);
  return std::shared_ptr<Window>(owner, reinterpret_cast<Window*>(owner.get()));
}

// The one SDL window of a test stands for the main window.
class Host : public WindowHost {
 public:
  explicit Host(SDL_Window* native) : native_(native) {}
  std::shared_ptr<Window> findWindow(NativeWindowHandle handle) override {
    return handle == native_ ? window_ : nullptr;
  }
  void clearWindows() override {}
  void destroyWindow(NativeWindowHandle, const std::shared_ptr<Window>&) override {}
  void postQuit(int) override {}

 private:
  SDL_Window* native_;
  std::shared_ptr<Window> window_ = makeWindow();
};

class DebugUiTest : public orrin::test::GLSystemTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(initResult_, 0) << "no GL device";
    system_ = GraphicsSystem::getInstance();
    context_ = system_->getGraphicsContext(0);
    context_->clearState();
    ApplicationSettings settings;
    settings.transientCommandBufferSize = 1 << 20;
    settings.dynamicVertexBufferSize = 1 << 20;
    settings.dynamicIndexBufferSize = 1 << 18;
    renderer_ = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer_->initialize(settings));
    target_ = system_->getGraphicsDevice()->createRenderTarget(1, kSize, kSize, PixelFormat::R8G8B8A8_UNORM);
    ASSERT_NE(target_, nullptr);
    RenderTarget* t = target_.get();
    renderer_->setRenderTargets(kClearView, 1, &t, nullptr);
    renderer_->setViewport(kClearView, {0, 0, kSize, kSize});
    renderer_->setScissor(kClearView, {0, 0, kSize, kSize});

    handler_ = std::make_unique<ImGuiHandler>();
    handler_->setRenderer(renderer_.get());
    ASSERT_TRUE(handler_->initialize());
    ASSERT_NE(handler_->getFontTexture(), nullptr);
  }

  void TearDown() override {
    handler_.reset();
    target_.reset();
    renderer_.reset();
  }

  // One frame: cleared to green, then the debug UI built by `build` on top.
  void frame(const std::function<void()>& build, int displaySize = kSize) {
    renderer_->clear(kClearView, 0, Color(0.0f, 1.0f, 0.0f, 1.0f));
    handler_->newFrame(displaySize, displaySize, target_.get(), nullptr);
    build();
    handler_->render();
    renderer_->flush();
    pixels_ = readPixels(context_, *target_);
  }

  Rgba at(int x, int y) const { return pixelAt(pixels_, kSize, x, y); }

  GraphicsSystem* system_ = nullptr;
  GraphicsContext* context_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::shared_ptr<RenderTarget> target_;
  std::unique_ptr<ImGuiHandler> handler_;
  std::vector<uint8_t> pixels_;
};

constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};

// A borderless, square-cornered blue window at (16, 16) of 96 x 64 pixels
// whose contents are a red fill over the whole display, clipped by ImGui to
// the window's inside, a line of text and a half-transparent white patch at
// (60, 60)-(100, 72) on top.
void blueWindow() {
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 1, 1));
  ImGui::SetNextWindowPos(ImVec2(16, 16));
  ImGui::SetNextWindowSize(ImVec2(96, 64));
  ImGui::Begin("Blue", nullptr, ImGuiWindowFlags_NoDecoration);
  ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(kSize, kSize), IM_COL32(255, 0, 0, 255));
  ImGui::Text("WWWWWW");
  ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(60, 60), ImVec2(100, 72), IM_COL32(255, 255, 255, 128));
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
}

TEST_F(DebugUiTest, AWindowDrawnOverAClearedFrameChangesOnlyItsPixels) {
  frame([] {});
  // An empty debug UI leaves the cleared frame as it was.
  EXPECT_EQ(at(0, 0), kGreen);
  EXPECT_EQ(at(64, 64), kGreen);

  frame(blueWindow);
  // Outside the window: the clear colour, right up to its edges.
  for (auto [x, y] : {std::pair{0, 0}, {15, 40}, {112, 40}, {60, 15}, {60, 80}, {127, 127}, {120, 8}})
    EXPECT_EQ(at(x, y), kGreen) << x << "," << y;
  // The window's background in the margin the content clip leaves.
  for (auto [x, y] : {std::pair{16, 16}, {17, 60}, {111, 79}, {110, 17}}) EXPECT_EQ(at(x, y), kBlue) << x << "," << y;
  // The fill covers the inside only: the scissor stopped it at the clip rectangle.
  for (auto [x, y] : {std::pair{40, 60}, {30, 70}, {100, 50}}) EXPECT_EQ(at(x, y), kRed) << x << "," << y;

  // The text line (font texture times the white text colour) lightens pixels
  // of the red fill at the top of the window.
  int lit = 0;
  for (int y = 24; y < 38; ++y)
    for (int x = 24; x < 100; ++x) lit += at(x, y).g > 128;
  EXPECT_GT(lit, 20);
  int litBelow = 0;
  for (int y = 45; y < 75; ++y)
    for (int x = 24; x < 56; ++x) litBelow += at(x, y).g > 128;
  EXPECT_EQ(litBelow, 0);

  // Half-transparent white blends with the red under it by its alpha.
  const Rgba blended = at(80, 66);
  EXPECT_EQ(blended.r, 255);
  EXPECT_NEAR(blended.g, 128, 2);
  EXPECT_NEAR(blended.b, 128, 2);
  EXPECT_EQ(at(80, 56), kRed);
}

TEST_F(DebugUiTest, ProjectionAndViewportFollowTheDisplaySize) {
  // ImGui works in pixels: with a display of half the target's size the
  // window keeps its pixels, and nothing is drawn beyond the display.
  frame(blueWindow, kSize / 2);
  EXPECT_EQ(at(17, 17), kBlue);
  EXPECT_EQ(at(40, 40), kRed);
  // The viewport covers the display's 64 x 64 only.
  EXPECT_EQ(at(70, 70), kGreen);
  EXPECT_EQ(at(100, 50), kGreen);
}

// SDL input through the translator and the window procedure into ImGui.
class DebugUiInputTest : public DebugUiTest {
 protected:
  void SetUp() override {
    DebugUiTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("debug ui", 0, 0, kSize, kSize, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    host_ = std::make_unique<Host>(window_);
    queries_ = std::make_unique<vx::sdl::SdlWindowQueries>([this] { return window_; });
    translator_ = std::make_unique<vx::sdl::EventTranslator>(*queries_, systemClock());
  }

  void TearDown() override {
    translator_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    DebugUiTest::TearDown();
  }

  // Pushes the event, then pumps SDL's queue into the window procedure.
  void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      std::vector<WindowMessage> messages;
      translator_->translate(e, messages);
      for (const WindowMessage& m : messages) windowProcedure(*host_, m);
    }
  }

  void pushMouse(uint32_t type, int x, int y, uint8_t button = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window_);
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = SDL_GetWindowID(window_);
      e.button.button = button;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }

  void pushKey(uint32_t type, SDL_Scancode scancode, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    push(e);
  }

  void pushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(window_);
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    push(e);
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Host> host_;
  std::unique_ptr<vx::sdl::SdlWindowQueries> queries_;
  std::unique_ptr<vx::sdl::EventTranslator> translator_;
};

TEST_F(DebugUiInputTest, MouseClicksAndTypedKeysReachTheWidgets) {
  int clicks = 0;
  static char name[32] = "";
  auto ui = [&clicks] {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kSize, kSize));
    ImGui::Begin("Input", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::SetCursorPos(ImVec2(10, 10));
    if (ImGui::Button("Go", ImVec2(60, 30))) ++clicks;
    ImGui::SetCursorPos(ImVec2(10, 60));
    ImGui::InputText("##name", name, sizeof(name));
    ImGui::End();
  };

  frame(ui);
  // A click on the button: over it, pressed, released, a frame for each.
  pushMouse(SDL_MOUSEMOTION, 40, 25);
  frame(ui);
  pushMouse(SDL_MOUSEBUTTONDOWN, 40, 25, SDL_BUTTON_LEFT);
  frame(ui);
  EXPECT_EQ(clicks, 0);
  pushMouse(SDL_MOUSEBUTTONUP, 40, 25, SDL_BUTTON_LEFT);
  frame(ui);
  EXPECT_EQ(clicks, 1);
  // A press outside the button does nothing.
  pushMouse(SDL_MOUSEMOTION, 100, 110);
  frame(ui);
  pushMouse(SDL_MOUSEBUTTONDOWN, 100, 110, SDL_BUTTON_LEFT);
  frame(ui);
  pushMouse(SDL_MOUSEBUTTONUP, 100, 110, SDL_BUTTON_LEFT);
  frame(ui);
  EXPECT_EQ(clicks, 1);

  // Click into the text field, type, and take one character back.
  pushMouse(SDL_MOUSEMOTION, 30, 65);
  frame(ui);
  pushMouse(SDL_MOUSEBUTTONDOWN, 30, 65, SDL_BUTTON_LEFT);
  frame(ui);
  pushMouse(SDL_MOUSEBUTTONUP, 30, 65, SDL_BUTTON_LEFT);
  frame(ui);
  EXPECT_TRUE(ImGui::GetIO().WantTextInput);
  pushText("hi!");
  frame(ui);
  EXPECT_STREQ(name, "hi!");
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  frame(ui);
  pushKey(SDL_KEYUP, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  frame(ui);
  EXPECT_STREQ(name, "hi");
}

}  // namespace
