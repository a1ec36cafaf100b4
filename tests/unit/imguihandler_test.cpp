// The debug UI over the null graphics device: fonts and their texture, input
// events into ImGui, the frame set-up and the draw commands of its output.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/null/fakeclock.h"
#include "platform/null/nullgraphicscontext.h"
#include "platform/null/nullgraphicsdevice.h"
#include "platform/null/recordinginputmethod.h"
#include "support/run_folder.h"
#include "support/temp_dir.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/rendertarget.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/graphics/texture.h"
#include "vx/gui/imguiglyphranges.h"
#include "vx/gui/imguihandler.h"
#include "vx/math/matrix.h"
#include "vx/platform/backends.h"
#include "vx/rendering/renderer.h"
#include "vx/system/applicationsettings.h"
#include "vx/system/event.h"
#include "vx/system/eventhandlermanager.h"
#include "vx/system/frametimer.h"
#include "vx/text/encoding.h"

namespace {

using namespace vx;
using null::NullDrawRecord;
using null::NullGraphicsContext;

namespace fs = std::filesystem;

// Tests that need this font check that it exists first: one is skipped without it, another runs
// with one case fewer.
constexpr const char* kSystemFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Gives events a window pointer that is not null without making a window. The result shares
// ownership of an int and merely carries its address, so nothing may be read or called through it;
// when the last copy goes, the int is deleted and no Window destructor runs.
std::shared_ptr<Window> makeWindow() {
  auto owner = std::make_shared<int>(0);
  return std::shared_ptr<Window>(owner, reinterpret_cast<Window*>(owner.get()));
}

// Remembers every event it is offered after the debug UI had its turn.
class LaterHandler : public EventHandler {
 public:
  // Priority 2 comes after the debug UI's 1. The test never adds this handler to the manager by
  // hand, so constructing it has to do that.
  LaterHandler() : EventHandler(2) {}
  bool onEvent(std::shared_ptr<Window>, std::shared_ptr<Event> event) override {
    seen.push_back(event->type);
    // The true returned here is what dispatch reports, since the debug UI itself answers false.
    return true;
  }
  std::vector<EventType> seen;
};

// Builds the whole chain the debug UI needs on the null backend: device, graphics system,
// renderer, render targets, a timer on a fake clock, and a started handler. The order matters,
// because each step uses the ones before it, and TearDown takes the chain apart from the handler
// back to the system.
class ImGuiHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler looks for its font file in the working directory, so the test moves to an empty
    // folder of its own before the handler starts.
    workFolder_.emplace(workDir_.path());
    // The factory has to be in place before the graphics system is initialized, which creates its
    // device through it.
    backends().createGraphicsDevice = [] { return std::make_unique<null::NullGraphicsDevice>(); };
    ASSERT_TRUE(GraphicsSystem::createInstance());
    ASSERT_EQ(GraphicsSystem::getInstance()->initialize(u"Auto"), 0);
    GraphicsSystem* system = GraphicsSystem::getInstance();
    // The cast holds because the device set above makes null contexts. The pointer is borrowed
    // from the graphics system and must not be used once that is destroyed.
    context_ = static_cast<NullGraphicsContext*>(system->getGraphicsContext(0));

    renderer_ = std::make_unique<Renderer>();
    ApplicationSettings settings;
    // The command memory is kept small, which also lets a test use it up quickly with 64-byte
    // blocks.
    settings.transientCommandBufferSize = 64 * 1024;
    settings.dynamicVertexBufferSize = 64 * 1024;
    settings.dynamicIndexBufferSize = 24 * 1024;
    ASSERT_TRUE(renderer_->initialize(settings));
    backBuffer_ = system->getGraphicsDevice()->createRenderTarget(1, kWidth, kHeight, PixelFormat::R8G8B8A8_UNORM);
    depthBuffer_ = system->getGraphicsDevice()->createDepthBuffer(2, kWidth, kHeight, PixelFormat::D32_FLOAT);
    ASSERT_NE(backBuffer_, nullptr);
    ASSERT_NE(depthBuffer_, nullptr);

    // The timer reads the fake clock, so frame times change only when a test advances it.
    timer_ = FrameTimer::create(clock_, 0, false);
    startHandler();
  }

  void TearDown() override {
    // The handler holds a plain pointer to the renderer and so goes first; the renderer in turn
    // goes before the graphics system it was built on.
    handler_.reset();
    FrameTimer::destroy();
    renderer_.reset();
    GraphicsSystem::destroyInstance();
    // The backend table is shared by the whole process, so the factory is taken out again for the
    // tests that follow.
    backends().createGraphicsDevice = nullptr;
    workFolder_.reset();
  }

  void startHandler() {
    // The old handler must be gone before the new one is built; otherwise both would exist at
    // once, each with an ImGui context. Tests call this again after changing the font file, which
    // is read at initialization.
    handler_.reset();
    handler_ = std::make_unique<ImGuiHandler>();
    handler_->setRenderer(renderer_.get());
    ASSERT_TRUE(handler_->initialize(imeWindow()));
  }

  // A made-up value that is only compared, to see that it reaches ImGui and the input method
  // unchanged.
  static NativeWindowHandle imeWindow() { return reinterpret_cast<NativeWindowHandle>(uintptr_t{0x1234}); }

  void newFrame() { handler_->newFrame(kWidth, kHeight, backBuffer_.get(), depthBuffer_.get()); }

  // Calls the handler directly, past the event manager. False means that the event goes on to
  // later handlers.
  bool send(std::shared_ptr<Event> event) { return handler_->onEvent(window_, std::move(event)); }

  // One ImGui frame with `build` between the start and the render step; the
  // frame's draws are logged by the null context once the renderer flushes.
  void frame(const std::function<void()>& build) {
    newFrame();
    build();
    handler_->render();
    // render only queues a command and the flush runs it, so clearing the log between the two
    // leaves just this frame's calls in it.
    context_->clearLog();
    renderer_->flush();
  }

  // Position and size are fixed so that the clip rectangles can be predicted, and the text makes
  // sure there are glyphs to draw.
  static void window(const char* name, float x, float y, float w, float h) {
    ImGui::SetNextWindowPos(ImVec2(x, y));
    ImGui::SetNextWindowSize(ImVec2(w, h));
    ImGui::Begin(name);
    ImGui::Text("Frame %d", 42);
    ImGui::End();
  }

  std::vector<NullDrawRecord> draws() const {
    std::vector<NullDrawRecord> out;
    for (const NullDrawRecord& d : context_->getDraws())
      if (d.kind == "drawIndexed") out.push_back(d);
    return out;
  }

  // The arguments of each drawIndexed call: count, start index, base vertex.
  std::vector<std::array<int64_t, 3>> drawCalls() const {
    std::vector<std::array<int64_t, 3>> out;
    for (const auto& c : context_->getCalls())
      if (c.name == "drawIndexed") out.push_back({c.a, c.b, c.c});
    return out;
  }

  ShaderProgramCache& cache() { return GraphicsSystem::getInstance()->getShaderProgramCache(); }

  orrin::test::TempDir workDir_;
  std::optional<orrin::test::WorkingFolder> workFolder_;
  // Not owned; belongs to the graphics system from SetUp to TearDown.
  NullGraphicsContext* context_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::shared_ptr<RenderTarget> backBuffer_;
  std::shared_ptr<DepthBuffer> depthBuffer_;
  null::FakeClock clock_;
  FrameTimer* timer_ = nullptr;
  std::unique_ptr<ImGuiHandler> handler_;
  std::shared_ptr<Window> window_ = makeWindow();
};

TEST_F(ImGuiHandlerTest, InitializeMakesTheContextFontTextureAndBuffers) {
  ASSERT_NE(handler_->getContext(), nullptr);
  EXPECT_EQ(ImGui::GetCurrentContext(), handler_->getContext());
  ImGuiIO& io = ImGui::GetIO();
  // Without a file name ImGui neither loads nor saves window settings, so no test leaves a file
  // behind or depends on one.
  EXPECT_EQ(io.IniFilename, nullptr);
  EXPECT_EQ(io.UserData, handler_.get());
  EXPECT_EQ(io.ImeWindowHandle, imeWindow());
  EXPECT_TRUE(handler_->isEnabled());
  EXPECT_FALSE(handler_->hasMergedFont());

  // These are the engine's key codes, the same numbers that KeyDown events carry: 67 is A in the
  // event tests too. The keypad's Enter has no code and stays at -1, which ImGui treats as not
  // mapped.
  const struct {
    ImGuiKey key;
    int code;
  } keys[] = {{ImGuiKey_Tab, 2},       {ImGuiKey_LeftArrow, 28}, {ImGuiKey_RightArrow, 27}, {ImGuiKey_UpArrow, 25},
              {ImGuiKey_DownArrow, 26}, {ImGuiKey_PageUp, 32},   {ImGuiKey_PageDown, 33},  {ImGuiKey_Home, 30},
              {ImGuiKey_End, 31},      {ImGuiKey_Insert, 29},    {ImGuiKey_Delete, 1},     {ImGuiKey_Backspace, 0},
              {ImGuiKey_Space, 7},     {ImGuiKey_Enter, 4},      {ImGuiKey_Escape, 6},     {ImGuiKey_A, 67},
              {ImGuiKey_C, 69},        {ImGuiKey_V, 88},         {ImGuiKey_X, 90},         {ImGuiKey_Y, 91},
              {ImGuiKey_Z, 92},        {ImGuiKey_KeyPadEnter, -1}};
  for (const auto& k : keys) EXPECT_EQ(io.KeyMap[k.key], k.code) << "ImGui key " << k.key;

  // The font texture: the atlas as white pixels with the glyph coverage as alpha.
  Texture* texture = handler_->getFontTexture();
  ASSERT_NE(texture, nullptr);
  // ImGui copies this id into its draw commands, and that is how the draw step knows which texture
  // to bind.
  EXPECT_EQ(io.Fonts->TexID, static_cast<ImTextureID>(texture));
  EXPECT_EQ(texture->getId(), makeStringId(WStringView(u"GUI Font Texture")));
  const TextureDesc& desc = texture->getDesc();
  EXPECT_EQ(desc.type, TextureType::Texture2D);
  EXPECT_EQ(desc.format, PixelFormat::R8G8B8A8_UNORM);
  EXPECT_EQ(desc.usage, ResourceUsage::GpuRead | ResourceUsage::CpuWrite);
  EXPECT_EQ(desc.width, io.Fonts->TexWidth);
  EXPECT_EQ(desc.height, io.Fonts->TexHeight);
  EXPECT_EQ(desc.mipLevels, 1);
  EXPECT_EQ(desc.arraySize, 1);
  auto* surface = static_cast<null::NullSurfaceBuffer*>(texture->getSurface(0, 0));
  ASSERT_NE(surface, nullptr);
  const size_t pixelCount = size_t(desc.width) * size_t(desc.height);
  ASSERT_EQ(surface->bytes().size(), pixelCount * 4);
  ASSERT_NE(io.Fonts->TexPixelsAlpha8, nullptr);
  // Mismatches are counted so that a wrong texture gives one failure and not one for every pixel.
  size_t mismatches = 0;
  size_t covered = 0;
  for (size_t i = 0; i < pixelCount; ++i) {
    uint32_t pixel;
    std::memcpy(&pixel, surface->bytes().data() + 4 * i, 4);
    const uint32_t alpha = io.Fonts->TexPixelsAlpha8[i];
    // Coverage 0x80 has to become 0x80FFFFFF: white in the three low bytes and the alpha in the
    // top one.
    mismatches += pixel != (alpha << 24 | 0xFFFFFFu);
    covered += alpha != 0;
  }
  EXPECT_EQ(mismatches, 0u);
  // An atlas without any glyph would pass the comparison above, so some pixels must be covered.
  EXPECT_GT(covered, 0u);

  // The GPU buffers at their fixed sizes.
  ASSERT_NE(handler_->getVertexBuffer(), nullptr);
  // One vertex is 8 bytes of position, 8 of texture coordinates and 4 of colour.
  EXPECT_EQ(handler_->getVertexBuffer()->getStride(), 20u);
  // 52428 vertices of 20 bytes take 1048560 bytes, the most whole vertices that fit into 1 MiB.
  EXPECT_EQ(handler_->getVertexBuffer()->getVertexCount(), 52428u);
  EXPECT_EQ(handler_->getVertexBuffer()->getUsage(), ResourceUsage::GpuRead | ResourceUsage::CpuWrite);
  ASSERT_NE(handler_->getIndexBuffer(), nullptr);
  EXPECT_EQ(handler_->getIndexBuffer()->getFormat(), PixelFormat::R16_UINT);
  // At 2 bytes each these indices take 512 KiB.
  EXPECT_EQ(handler_->getIndexBuffer()->getIndexCount(), 0x40000u);
  ASSERT_NE(handler_->getConstantBuffer(), nullptr);
  // Room for exactly one matrix of sixteen floats, the projection.
  EXPECT_EQ(handler_->getConstantBuffer()->getSize(), 64u);
}

TEST_F(ImGuiHandlerTest, FontFileInTheWorkingDirectoryJoinsTheDefaultFont) {
  if (!fs::exists(kSystemFont)) GTEST_SKIP() << "fonts-ipafont-gothic is not installed";
  const ImWchar hiragana = 0x3042;
  ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  // The built-in font has no kana, so finding this character later proves that the file was
  // merged.
  EXPECT_EQ(font->FindGlyphNoFallback(hiragana), nullptr);

  fs::copy_file(kSystemFont, fs::path(workDir_.path()) / "ipag.ttf");
  startHandler();
  EXPECT_TRUE(handler_->hasMergedFont());
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  // Merged: still one font, now with the Japanese glyphs and the half-width katakana.
  ASSERT_EQ(atlas->Fonts.Size, 1);
  // The font has to be fetched again, because the earlier pointer belonged to the atlas of the
  // handler that startHandler destroyed.
  font = atlas->Fonts[0];
  EXPECT_NE(font->FindGlyphNoFallback(hiragana), nullptr);
  EXPECT_NE(font->FindGlyphNoFallback(0xFF71), nullptr);
  EXPECT_NE(font->FindGlyphNoFallback(u'A'), nullptr);
  // A merged font keeps one configuration for each source: the built-in font at 0 and the file at
  // 1.
  ASSERT_EQ(atlas->ConfigData.Size, 2);
  const ImFontConfig& config = atlas->ConfigData[1];
  EXPECT_TRUE(config.MergeMode);
  EXPECT_FLOAT_EQ(config.SizePixels, 13.0f);
  EXPECT_EQ(config.OversampleH, 3);
  EXPECT_EQ(config.OversampleV, 1);
  EXPECT_FALSE(config.PixelSnapH);
  EXPECT_STREQ(config.Name, "ipag.ttf, 13px");
  // ImGui keeps the pointer and does not copy the ranges, so the table must live as long as the
  // atlas; comparing addresses shows that the static table itself was passed.
  EXPECT_EQ(config.GlyphRanges, reinterpret_cast<const ImWchar*>(kJapaneseGlyphRanges));
  ASSERT_NE(handler_->getFontTexture(), nullptr);
  // The extra glyphs change the atlas, and the texture must be made from its final size.
  EXPECT_EQ(handler_->getFontTexture()->getDesc().width, atlas->TexWidth);
  EXPECT_EQ(handler_->getFontTexture()->getDesc().height, atlas->TexHeight);
}

TEST_F(ImGuiHandlerTest, UnusableFontFilesLeaveTheDefaultFontAlone) {
  // A TrueType header listing one table that runs past the end of the file.
  std::string header("\0\1\0\0\0\1\0\0\0\0\0\0", 12);
  // The table is said to start at byte 28 and to be 4096 bytes long, but the whole file has only
  // 12 + 16 + 16 = 44 bytes.
  header += std::string("cmap\0\0\0\0\0\0\0\x1C\0\0\x10\0", 16);
  header += std::string(16, '\0');
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {"empty", ""},
      {"text", "this is not a font file at all"},
      {"truetype tag only", std::string("\0\1\0\0", 4)},
      {"table past the end", header},
  };
  if (fs::exists(kSystemFont)) {
    // The first 64 KiB of a real font: its tables lie beyond.
    std::ifstream in(kSystemFont, std::ios::binary);
    std::string head(64 * 1024, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    cases.push_back({"truncated font", head});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the handler starts. Truncating removes what a longer earlier case left.
    std::ofstream(fs::path(workDir_.path()) / "ipag.ttf", std::ios::binary | std::ios::trunc) << c.bytes;
    startHandler();
    EXPECT_FALSE(handler_->hasMergedFont());
    // A rejected file must not leave a second font configuration in the atlas, and the built-in
    // font must still get its texture.
    EXPECT_EQ(ImGui::GetIO().Fonts->ConfigData.Size, 1);
    EXPECT_NE(handler_->getFontTexture(), nullptr);
  }
}

TEST(ImGuiGlyphRangesTest, TableCoversTheShiftJisRepertoire) {
  const uint16_t* r = kJapaneseGlyphRanges;
  // ImGui reads pairs until it meets a zero, so the table needs one behind the last pair.
  EXPECT_EQ(r[JapaneseGlyphRangeCount * 2], 0);
  size_t codePoints = 0;
  for (size_t i = 0; i < JapaneseGlyphRangeCount; ++i) {
    const uint16_t first = r[2 * i];
    const uint16_t last = r[2 * i + 1];
    // A zero inside the table would end it early and drop the ranges after it.
    ASSERT_NE(first, 0) << i;
    ASSERT_LE(first, last) << i;
    // Ascending, and neighbouring ranges would have been merged.
    if (i > 0) {
      // At least one code point must lie between two ranges. After 0x20 to 0x7E a range starting
      // at 0x7F would fail, while 0xA2 is fine.
      ASSERT_GT(first, r[2 * i - 1] + 1) << i;
    }
    // Both ends belong to the range: 0x20 to 0x7E counts as 95.
    codePoints += last - first + 1u;
  }
  // The total catches a range lost or changed in the middle, which the two end comparisons below
  // would not see.
  EXPECT_EQ(codePoints, 7037u);
  const std::vector<uint16_t> head(r, r + 20);
  EXPECT_EQ(head, (std::vector<uint16_t>{0x20, 0x7E, 0xA2, 0xA3, 0xA7, 0xA8, 0xAC, 0xAC, 0xB0, 0xB1, 0xB4, 0xB4,
                                         0xB6, 0xB6, 0xD7, 0xD7, 0xF7, 0xF7, 0x391, 0x3A1}));
  const std::vector<uint16_t> tail(r + JapaneseGlyphRangeCount * 2 - 8, r + JapaneseGlyphRangeCount * 2);
  EXPECT_EQ(tail, (std::vector<uint16_t>{0xFF61, 0xFF9F, 0xFFE3, 0xFFE3, 0xFFE5, 0xFFE5, 0xFFFF, 0xFFFF}));
}

TEST_F(ImGuiHandlerTest, KeyEventsSetKeyStatesAndOnlyTheLeftModifiers) {
  ImGuiIO& io = ImGui::GetIO();
  // The right-hand modifier keys are recorded as keys like any other but leave ImGui's modifier
  // flags off. 255 is the highest code expected to be accepted.
  const struct {
    int32_t code;
    bool ctrl, shift, alt;
  } cases[] = {
      {67, false, false, false},   // A
      {98, true, false, false},    // left Control
      {96, false, true, false},    // left Shift
      {100, false, false, true},   // left Alt
      {99, false, false, false},   // right Control
      {97, false, false, false},   // right Shift
      {101, false, false, false},  // right Alt
      {255, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_FALSE(send(std::make_shared<KeyDown>(c.code, false)));
    EXPECT_TRUE(io.KeysDown[c.code]);
    EXPECT_EQ(io.KeyCtrl, c.ctrl);
    EXPECT_EQ(io.KeyShift, c.shift);
    EXPECT_EQ(io.KeyAlt, c.alt);
    EXPECT_FALSE(send(std::make_shared<KeyUp>(c.code, false)));
    EXPECT_FALSE(io.KeysDown[c.code]);
    // Each key is released before the next one, so a flag left set would show up here and not in a
    // later case.
    EXPECT_FALSE(io.KeyCtrl || io.KeyShift || io.KeyAlt);
  }

  // Codes outside the key-state array change nothing.
  bool before[512];
  std::memcpy(before, io.KeysDown, sizeof(before));
  // 256 and 511 would still fit ImGui's 512 entries but are ignored too; 1000 and -1 would fall
  // outside the array.
  for (int32_t code : {256, 511, 1000, -1}) {
    EXPECT_FALSE(send(std::make_shared<KeyDown>(code, false)));
    EXPECT_EQ(std::memcmp(before, io.KeysDown, sizeof(before)), 0) << code;
  }
  // The raw keyboard events are not ImGui's input.
  EXPECT_FALSE(send(std::make_shared<RawKeyDown>(67)));
  // 67 would have been accepted as an ordinary KeyDown, so it is the event type that makes the
  // difference.
  EXPECT_FALSE(io.KeysDown[67]);
}

TEST_F(ImGuiHandlerTest, CharactersButtonsMovesAndWheelReachImGui) {
  ImGuiIO& io = ImGui::GetIO();
  // Five units go in: a letter, a zero, a kana and the two halves of a surrogate pair. The first
  // half has to be held until the second arrives.
  for (char16_t c : {u'a', char16_t(0), u'\u3042', char16_t(0xD83D), char16_t(0xDE00)})
    EXPECT_FALSE(send(std::make_shared<Char>(c)));
  // The zero character adds nothing; the surrogate pair becomes one character.
  // (ImGui's 16-bit characters hold it as the replacement character.)
  ASSERT_EQ(io.InputQueueCharacters.Size, 3);
  EXPECT_EQ(io.InputQueueCharacters[0], u'a');
  EXPECT_EQ(io.InputQueueCharacters[1], 0x3042);
  EXPECT_EQ(io.InputQueueCharacters[2], 0xFFFD);

  EXPECT_FALSE(send(std::make_shared<MouseMove>(false, false, 15, 25)));
  EXPECT_EQ(io.MousePos.x, 15.0f);
  EXPECT_EQ(io.MousePos.y, 25.0f);
  // The left button carries a position, the others do not.
  EXPECT_FALSE(send(std::make_shared<MouseLButtonDown>(false, false, 100, 200)));
  EXPECT_TRUE(io.MouseDown[0]);
  EXPECT_EQ(io.MousePos.x, 100.0f);
  EXPECT_EQ(io.MousePos.y, 200.0f);
  EXPECT_FALSE(send(std::make_shared<MouseRButtonDown>(false, false, 5, 6)));
  EXPECT_FALSE(send(std::make_shared<MouseMButtonDown>(false, false, 5, 6)));
  EXPECT_TRUE(io.MouseDown[1]);
  EXPECT_TRUE(io.MouseDown[2]);
  // The two presses at 5, 6 have not moved the pointer from 100.
  EXPECT_EQ(io.MousePos.x, 100.0f);
  EXPECT_FALSE(send(std::make_shared<MouseLButtonUp>(false, false, 101, 202)));
  EXPECT_FALSE(io.MouseDown[0]);
  EXPECT_EQ(io.MousePos.y, 202.0f);
  EXPECT_FALSE(send(std::make_shared<MouseRButtonUp>(false, false, 0, 0)));
  EXPECT_FALSE(send(std::make_shared<MouseMButtonUp>(false, false, 0, 0)));
  EXPECT_FALSE(io.MouseDown[1]);
  EXPECT_FALSE(io.MouseDown[2]);
  // Still the position of the left button's release; the other two releases at 0, 0 changed
  // nothing.
  EXPECT_EQ(io.MousePos.x, 101.0f);
  // Negative client positions (outside the window) stay signed.
  EXPECT_FALSE(send(std::make_shared<MouseMove>(false, false, -3, -4)));
  EXPECT_EQ(io.MousePos.x, -3.0f);
  EXPECT_EQ(io.MousePos.y, -4.0f);

  // Only whether the delta is above zero counts, not its size: 360 and 1 both give 1, while -120,
  // -1 and 0 give -1.
  const struct {
    int16_t delta;
    float wheel;
  } wheels[] = {{120, 1.0f}, {-120, -1.0f}, {0, -1.0f}, {1, 1.0f}, {-1, -1.0f}, {360, 1.0f}};
  for (const auto& w : wheels) {
    EXPECT_FALSE(send(std::make_shared<MouseWheel>(false, false, w.delta, 0, 0)));
    // The wheel is set and not added up. No frame runs between the events, so a sum would be 0
    // after 120 and -120.
    EXPECT_EQ(io.MouseWheel, w.wheel) << w.delta;
  }
}

TEST_F(ImGuiHandlerTest, EventsAreNeverConsumedEvenWhileImGuiWantsThem) {
  // Made before any event is dispatched and kept alive to the end, so it sees all that the debug
  // UI lets through.
  LaterHandler later;
  EventHandlerManager* manager = EventHandlerManager::get();
  ASSERT_NE(manager, nullptr);
  ImGuiIO& io = ImGui::GetIO();

  // A window under the mouse with a focused text field: ImGui then asks for
  // both the mouse and the keyboard.
  static char text[32] = "";
  // The point 50, 50 lies inside the window, which spans 10 to 210 across and 10 to 110 down.
  send(std::make_shared<MouseMove>(false, false, 50, 50));
  // ImGui works out hovering and focus from the windows of earlier frames, so several frames have
  // to pass before it claims the input.
  for (int i = 0; i < 3; ++i) {
    frame([] {
      ImGui::SetNextWindowPos(ImVec2(10, 10));
      ImGui::SetNextWindowSize(ImVec2(200, 100));
      ImGui::Begin("Input");
      ImGui::SetKeyboardFocusHere();
      ImGui::InputText("name", text, sizeof(text));
      ImGui::End();
    });
  }
  // The capture flags are brought up to date when a frame starts, so one is opened here and closed
  // by the render call at the end.
  newFrame();
  EXPECT_TRUE(io.WantCaptureMouse);
  EXPECT_TRUE(io.WantCaptureKeyboard);

  const std::vector<std::shared_ptr<Event>> events = {
      std::make_shared<KeyDown>(67, false),
      std::make_shared<KeyUp>(67, false),
      std::make_shared<Char>(u'x'),
      std::make_shared<MouseLButtonDown>(false, false, 60, 60),
      std::make_shared<MouseLButtonUp>(false, false, 60, 60),
      std::make_shared<MouseRButtonDown>(false, false, 60, 60),
      std::make_shared<MouseMove>(false, false, 61, 61),
      std::make_shared<MouseWheel>(false, false, 120, 61, 61),
      std::make_shared<Activate>(true),
  };
  // The true comes from LaterHandler, so each event must have passed the debug UI first.
  for (const auto& e : events) EXPECT_TRUE(manager->dispatch(window_, e)) << int(e->type);
  ASSERT_EQ(later.seen.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(later.seen[i], events[i]->type);
  // ImGui still got them.
  EXPECT_EQ(io.MousePos.x, 61.0f);
  // The right button was pressed and never released in the list above, so it still counts as held.
  EXPECT_TRUE(io.MouseDown[1]);
  handler_->render();
}

TEST_F(ImGuiHandlerTest, NewFrameSetsDisplaySizeFrameTimeAndTheLastView) {
  timer_->reset();
  // 25000 microseconds make a frame of 0.025 seconds; the reset before it keeps earlier time out
  // of the measurement.
  clock_.advanceMicroseconds(25'000);
  timer_->pace();
  ASSERT_FLOAT_EQ(timer_->getDelta(), 0.025f);

  ImGuiIO& io = ImGui::GetIO();
  // Set by hand so that the false after newFrame proves the flag is cleared there.
  io.KeySuper = true;
  handler_->newFrame(800, 600, backBuffer_.get(), depthBuffer_.get());
  EXPECT_EQ(io.DisplaySize.x, 800.0f);
  EXPECT_EQ(io.DisplaySize.y, 600.0f);
  EXPECT_FLOAT_EQ(io.DeltaTime, 0.025f);
  EXPECT_FALSE(io.KeySuper);
  EXPECT_EQ(ImGui::GetFrameCount(), 1);

  const RenderView& view = renderer_->getView(255);
  EXPECT_EQ(view.view, Matrix::identity());
  // The view is centred on the origin, so 800 by 600 runs from -400 to 400 and from -300 to 300.
  // The draw step uses another projection, in pixels, from its own constant buffer.
  EXPECT_EQ(view.projection, Matrix::orthographicOffCenter(-400, 400, -300, 300, 0, 100));
  EXPECT_EQ(view.targets[0], backBuffer_.get());
  EXPECT_EQ(view.targets[1], nullptr);
  EXPECT_EQ(view.depthBuffer, depthBuffer_.get());
  handler_->render();

  // A frame of no measurable length still gives ImGui a positive frame time.
  timer_->reset();
  // With no deltas left the timer reports 0, and ImGui does not accept a frame time of zero, so
  // the handler has to put a tiny positive one in its place.
  timer_->clearDeltas();
  ASSERT_EQ(timer_->getDelta(), 0.0f);
  handler_->newFrame(800, 600, backBuffer_.get(), nullptr);
  EXPECT_GT(io.DeltaTime, 0.0f);
  EXPECT_LE(io.DeltaTime, 1e-5f);
  // Passing no depth buffer must replace the one left in the view by the frame before.
  EXPECT_EQ(renderer_->getView(255).depthBuffer, nullptr);
  handler_->render();
  EXPECT_EQ(ImGui::GetFrameCount(), 2);
}

TEST_F(ImGuiHandlerTest, RenderQueuesOneCallbackCommandOnTheLastLayer) {
  newFrame();
  window("One", 20, 30, 200, 120);
  handler_->render();
  RenderCommandQueue& queue = renderer_->getQueue();
  ASSERT_EQ(queue.getCount(), 1u);
  // Layer 255 is the highest an 8-bit layer can hold, which puts the debug UI behind the other
  // layers in the sorted queue.
  const RenderSortKey key = RenderSortKey::unpack(queue.getKey(0));
  EXPECT_EQ(key.layer, 255);
  EXPECT_EQ(key.flag, 1);
  EXPECT_EQ(key.depth, 0);
  EXPECT_EQ(key.stateHash, 0);
  EXPECT_EQ(key.kind, uint16_t(RenderCommandKind::Callback));
  const auto* command = static_cast<const CallbackRenderCommand*>(queue.getCommand(queue.getKey(0)));
  ASSERT_NE(command, nullptr);
  EXPECT_NE(command->function, nullptr);
  // The command only points at ImGui's own draw data, which stays valid until the next frame
  // starts, so the flush has to come before that.
  EXPECT_EQ(command->userData, ImGui::GetDrawData());
  renderer_->flush();
  EXPECT_EQ(queue.getCount(), 0u);

  // Render without a started frame does nothing.
  handler_->render();
  EXPECT_EQ(queue.getCount(), 0u);
}

TEST_F(ImGuiHandlerTest, AFrameWithTwoWindowsDrawsEachCommandWithRunningOffsets) {
  frame([] {
    window("First", 20, 30, 200, 120);
    window("Second", 300, 200, 160, 90);
  });
  const ImDrawData* data = ImGui::GetDrawData();
  ASSERT_NE(data, nullptr);
  ASSERT_GE(data->CmdListsCount, 2);

  // The expected draws, straight from ImGui's lists.
  struct Expected {
    uint32_t count;
    uint32_t start;
    int32_t base;
    ViewRect scissor;
    void* texture;
  };
  std::vector<Expected> expected;
  std::vector<uint8_t> vertices;
  std::vector<uint8_t> indices;
  // Both offsets run through the whole frame. The start index grows with each command, but the
  // base vertex only after a whole list, because ImGui numbers the vertices of each list from 0.
  uint32_t start = 0;
  int32_t base = 0;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      ASSERT_EQ(cmd.UserCallback, nullptr);
      // The edges are cut to whole pixels before the subtraction, so the size is that of the
      // truncated rectangle and not the truncated size.
      const ViewRect scissor{float(int(cmd.ClipRect.x)), float(int(cmd.ClipRect.y)),
                             float(int(cmd.ClipRect.z) - int(cmd.ClipRect.x)),
                             float(int(cmd.ClipRect.w) - int(cmd.ClipRect.y))};
      expected.push_back({cmd.ElemCount, start, base, scissor, cmd.TextureId});
      start += cmd.ElemCount;
    }
    // Moved on only after the list's commands, which all share the same base.
    base += list->VtxBuffer.Size;
    const auto* v = reinterpret_cast<const uint8_t*>(list->VtxBuffer.Data);
    vertices.insert(vertices.end(), v, v + list->VtxBuffer.size_in_bytes());
    const auto* i = reinterpret_cast<const uint8_t*>(list->IdxBuffer.Data);
    indices.insert(indices.end(), i, i + list->IdxBuffer.size_in_bytes());
  }
  // Shows that the expected commands cover every index of the frame.
  ASSERT_EQ(start, uint32_t(data->TotalIdxCount));

  const auto calls = drawCalls();
  const auto records = draws();
  ASSERT_EQ(calls.size(), expected.size());
  ASSERT_EQ(records.size(), expected.size());
  ShaderProgram* vs = cache().getVertexShader(makeStringId(WStringView(u"imgui_vs")));
  ShaderProgram* ps = cache().getPixelShader(makeStringId(WStringView(u"imgui_ps")));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i][0], expected[i].count);
    EXPECT_EQ(calls[i][1], expected[i].start);
    EXPECT_EQ(calls[i][2], expected[i].base);
    const NullDrawRecord& d = records[i];
    EXPECT_EQ(d.scissor, expected[i].scissor);
    EXPECT_EQ(d.pixelTextures[0], expected[i].texture);
    EXPECT_EQ(d.pixelTextures[0], handler_->getFontTexture());
    EXPECT_EQ(d.vertexBuffer, handler_->getVertexBuffer());
    EXPECT_EQ(d.indexBuffer, handler_->getIndexBuffer());
    EXPECT_EQ(d.topology, int(PrimitiveTopology::TriangleList));
    EXPECT_EQ(d.vertexShader, vs);
    EXPECT_EQ(d.pixelShader, ps);
    EXPECT_EQ(d.vertexConstants, handler_->getConstantBuffer());
    EXPECT_EQ(d.pixelSamplers[0], SamplerState(0));
    EXPECT_EQ(d.rasterizer, RasterizerState(0x34));
    EXPECT_EQ(d.depthStencil, DepthStencilState(0x7007C0));
    BlendDescription blend;
    blend.setPreset(0);
    EXPECT_EQ(d.blend, blend);
    // The comparison above would follow any change to preset 0; this one ties the preset to fixed
    // values.
    EXPECT_EQ(d.blend, (BlendDescription{{4, 15, 84, 0, 0, 1, 0, 0}}));
    EXPECT_EQ(d.targetCount, 1);
    EXPECT_EQ(d.target0, backBuffer_.get());
    EXPECT_EQ(d.depthBuffer, depthBuffer_.get());
    EXPECT_EQ(d.viewport, (ViewRect{0, 0, float(kWidth), float(kHeight)}));
  }
  // The window contents are clipped to the inside of each window.
  auto clippedInside = [&](float x, float y, float w, float h) {
    // One draw is enough, as long as its scissor is not empty and lies wholly inside the window.
    return std::any_of(records.begin(), records.end(), [&](const NullDrawRecord& d) {
      return d.scissor.x >= x && d.scissor.y >= y && d.scissor.x + d.scissor.width <= x + w &&
             d.scissor.y + d.scissor.height <= y + h && d.scissor.width > 0 && d.scissor.height > 0;
    });
  };
  EXPECT_TRUE(clippedInside(20, 30, 200, 120));
  EXPECT_TRUE(clippedInside(300, 200, 160, 90));

  // Both lists went up in one piece; the projection maps pixels, y down.
  const auto& vb = static_cast<null::NullVertexBuffer*>(handler_->getVertexBuffer())->bytes();
  const auto& ib = static_cast<null::NullIndexBuffer*>(handler_->getIndexBuffer())->bytes();
  // The buffers have a fixed size larger than the frame needs, so only the front part is compared.
  ASSERT_GE(vb.size(), vertices.size());
  ASSERT_GE(ib.size(), indices.size());
  EXPECT_EQ(std::memcmp(vb.data(), vertices.data(), vertices.size()), 0);
  EXPECT_EQ(std::memcmp(ib.data(), indices.data(), indices.size()), 0);
  Matrix projection;
  std::memcpy(&projection, static_cast<null::NullConstantBuffer*>(handler_->getConstantBuffer())->bytes().data(), 64);
  // The shader constants hold the matrix transposed, so it is turned back before it is compared.
  projection.transpose();
  EXPECT_EQ(projection, Matrix::orthographicOffCenter(0, kWidth, kHeight, 0, 0, 1));
  // The bottom right pixel corner, 640, 480, must land at 1, -1, the bottom right of clip space.
  const Vector4 corner = transform({float(kWidth), float(kHeight), 0, 1}, projection);
  EXPECT_FLOAT_EQ(corner.x, 1.0f);
  EXPECT_FLOAT_EQ(corner.y, -1.0f);
}

// Draw data made by hand, for exact offsets, clip rectangles and callbacks.
class HandMadeDrawDataTest : public ImGuiHandlerTest {
 protected:
  // Makes a list whose index count is the sum of the commands' counts. Vertex i has x = i, so a
  // test can tell which vertex it finds in the buffer, and the indices go round the vertices: with
  // 4 of them 0, 1, 2, 3, 0 and so on. The returned pointer stays owned by lists_.
  ImDrawList* addList(int vertexCount, std::vector<ImDrawCmd> commands) {
    auto list = std::make_unique<ImDrawList>(nullptr);
    list->VtxBuffer.resize(vertexCount);
    for (int i = 0; i < vertexCount; ++i) list->VtxBuffer[i] = ImDrawVert{ImVec2(float(i), 1), ImVec2(0, 0), 0xFFu};
    int indexCount = 0;
    for (const ImDrawCmd& c : commands) indexCount += int(c.ElemCount);
    list->IdxBuffer.resize(indexCount);
    // The divisor 1 avoids a division by zero for a list that has commands but no vertices.
    for (int i = 0; i < indexCount; ++i) list->IdxBuffer[i] = ImDrawIdx(i % (vertexCount ? vertexCount : 1));
    for (const ImDrawCmd& c : commands) list->CmdBuffer.push_back(c);
    lists_.push_back(std::move(list));
    pointers_.push_back(lists_.back().get());
    return lists_.back().get();
  }

  static ImDrawCmd command(uint32_t count, ImVec4 clip = ImVec4(0, 0, kWidth, kHeight)) {
    ImDrawCmd c;
    c.ClipRect = clip;
    // Not a real texture; the address is only carried through and compared.
    c.TextureId = reinterpret_cast<ImTextureID>(uintptr_t{0x40});
    c.ElemCount = count;
    return c;
  }

  ImDrawData* data(float width = kWidth, float height = kHeight) {
    data_.Valid = true;
    // Points into the vector's storage, which a further addList could move, so data is called
    // after the last list was added. The total counts are not filled in, so the draw step has to
    // work from the lists themselves.
    data_.CmdLists = pointers_.data();
    data_.CmdListsCount = int(pointers_.size());
    data_.DisplayPos = ImVec2(0, 0);
    data_.DisplaySize = ImVec2(width, height);
    return &data_;
  }

  void draw(ImDrawData* d) {
    newFrame();  // sets the view the draw takes its targets from
    handler_->render();
    // Drops the callback that render has just queued, so the log holds only the direct call below.
    renderer_->getQueue().reset();
    context_->clearLog();
    handler_->renderDrawData(d, *context_);
  }

  // Held by pointer so that the addresses in pointers_ stay good while more lists are added.
  std::vector<std::unique_ptr<ImDrawList>> lists_;
  std::vector<ImDrawList*> pointers_;
  ImDrawData data_;
};

TEST_F(HandMadeDrawDataTest, OffsetsRunAcrossListsAndClipRectanglesAreTruncated) {
  addList(4, {command(6, ImVec4(10.9f, 20.5f, 100.2f, 50.9f)), command(3, ImVec4(0, 0, 0, 0))});
  addList(0, {});
  addList(7, {command(12, ImVec4(-5.5f, 3.99f, 639.99f, 480)), command(9)});
  draw(data());
  const auto calls = drawCalls();
  // The starts are the running sums 0, 6, 9 and 21. The base is 4 after the first list, and the
  // empty second list adds nothing to either.
  const std::vector<std::array<int64_t, 3>> expectedCalls = {{6, 0, 0}, {3, 6, 0}, {12, 9, 4}, {9, 21, 4}};
  EXPECT_EQ(calls, expectedCalls);
  const auto records = draws();
  ASSERT_EQ(records.size(), 4u);
  // 10.9 and 100.2 become 10 and 100, a width of 90; 20.5 and 50.9 become 20 and 50, a height of
  // 30.
  EXPECT_EQ(records[0].scissor, (ViewRect{10, 20, 90, 30}));
  // An empty clip rectangle does not suppress the draw; it goes out with an empty scissor.
  EXPECT_EQ(records[1].scissor, (ViewRect{0, 0, 0, 0}));
  // Truncation goes towards zero: -5.5 becomes -5 and not -6, so the width is 639 + 5 = 644.
  EXPECT_EQ(records[2].scissor, (ViewRect{-5, 3, 644, 477}));
  EXPECT_EQ(records[3].scissor, (ViewRect{0, 0, kWidth, kHeight}));
  EXPECT_EQ(records[0].pixelTextures[0], reinterpret_cast<Texture*>(uintptr_t{0x40}));
  // Eleven vertices and 30 indices uploaded once each.
  EXPECT_EQ(context_->countCalls("setVertexStream"), 1u);
  const auto& vb = static_cast<null::NullVertexBuffer*>(handler_->getVertexBuffer())->bytes();
  ImDrawVert v10;
  // Vertex 10 of the buffer follows the first list's 4 and is therefore number 6 of the third
  // list.
  std::memcpy(&v10, vb.data() + 10 * sizeof(ImDrawVert), sizeof(v10));
  EXPECT_EQ(v10.pos.x, 6.0f);  // the third list's seventh vertex
}

TEST_F(HandMadeDrawDataTest, UserCallbacksRunAndResetRenderStateBindsAgain) {
  struct Seen {
    const ImDrawList* list = nullptr;
    const ImDrawCmd* cmd = nullptr;
    int calls = 0;
  } static seen;
  // Static because a plain function pointer cannot capture anything; cleared so that a repeated
  // run starts from zero.
  seen = {};
  ImDrawCmd user = command(0);
  user.UserCallback = [](const ImDrawList* list, const ImDrawCmd* cmd) {
    seen.list = list;
    seen.cmd = cmd;
    ++seen.calls;
  };
  ImDrawCmd reset = command(0);
  // This is a marker value and not a function that can be called, so the draw step has to compare
  // against it before it runs a callback.
  reset.UserCallback = ImDrawCallback_ResetRenderState;
  ImDrawList* list = addList(3, {command(3), user, reset, command(3)});
  draw(data());
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.list, list);
  EXPECT_EQ(seen.cmd, &list->CmdBuffer[1]);
  // Once at the start of the draw and once for the reset marker; the ordinary callback does not
  // bind anything again.
  EXPECT_EQ(context_->countCalls("setVertexShader"), 2u);
  EXPECT_EQ(context_->countCalls("setRenderTargets"), 2u);
  // The two callback commands have no elements, so the second draw starts right behind the first,
  // at index 3.
  const std::vector<std::array<int64_t, 3>> expectedCalls = {{3, 0, 0}, {3, 3, 0}};
  EXPECT_EQ(drawCalls(), expectedCalls);
}

TEST_F(HandMadeDrawDataTest, ListsBeyondTheStagingAreasAreLeftOut) {
  // 30000 + 30000 vertices exceed the 52428 the vertex buffer holds.
  addList(30000, {command(30)});
  addList(30000, {command(60)});
  // These 10 vertices would still fit behind the first list, but everything from the first list
  // that does not fit onwards is dropped.
  addList(10, {command(9)});
  draw(data());
  const std::vector<std::array<int64_t, 3>> expectedCalls = {{30, 0, 0}};
  EXPECT_EQ(drawCalls(), expectedCalls);
}

TEST_F(HandMadeDrawDataTest, EmptyDisplayOrNoGeometryDrawsNothing) {
  addList(3, {command(3)});
  draw(data(0, kHeight));
  // With a width or height of zero not even the state is set, so the log stays completely empty.
  EXPECT_TRUE(context_->getCalls().empty());
  draw(data(kWidth, 0));
  EXPECT_TRUE(context_->getCalls().empty());

  // Both vectors have to go together, since pointers_ would otherwise keep addresses of deleted
  // lists.
  lists_.clear();
  pointers_.clear();
  addList(0, {});
  draw(data());
  EXPECT_TRUE(context_->getCalls().empty());
}

TEST_F(ImGuiHandlerTest, NoCommandMemoryLeavesTheFrameUndrawn) {
  // Takes blocks until the renderer refuses, so nothing is left for the callback command.
  while (renderer_->allocateBlock(64)) {
  }
  newFrame();
  window("One", 20, 30, 200, 120);
  handler_->render();
  EXPECT_EQ(renderer_->getQueue().getCount(), 0u);
  renderer_->flush();
  EXPECT_TRUE(draws().empty());
}

TEST_F(ImGuiHandlerTest, AFrameThatIsNeverRenderedIsClosedByTheNextOne) {
  newFrame();
  window("One", 20, 30, 200, 120);
  // ImGui does not allow a second frame to start inside an open one, so the handler has to end the
  // first by itself. Only the frame that is rendered afterwards queues a command.
  newFrame();
  EXPECT_EQ(ImGui::GetFrameCount(), 2);
  handler_->render();
  EXPECT_EQ(renderer_->getQueue().getCount(), 1u);
}

TEST_F(ImGuiHandlerTest, TextInputPositionGoesToTheInputMethod) {
  null::RecordingInputMethod inputMethod;
  handler_->setInputMethod(&inputMethod);
  static char text[16] = "";
  // Keyboard focus takes effect in a later frame, so the text cursor's position is reported only
  // after a few of them.
  for (int i = 0; i < 3; ++i) {
    frame([] {
      ImGui::SetNextWindowPos(ImVec2(40, 50));
      ImGui::Begin("Input");
      ImGui::SetKeyboardFocusHere();
      ImGui::InputText("name", text, sizeof(text));
      ImGui::End();
    });
  }
  ASSERT_FALSE(inputMethod.moves().empty());
  const auto& last = inputMethod.moves().back();
  EXPECT_EQ(last.window, imeWindow());
  // The cursor lies inside the field, and so to the right of and below the window's corner at 40,
  // 50.
  EXPECT_GT(last.x, 40);
  EXPECT_GT(last.y, 50);
}

TEST_F(ImGuiHandlerTest, WithoutInitializeEverythingIsIgnored) {
  // Removing the fixture's handler also removes its ImGui context, so any ImGui call the bare
  // handler made would find none.
  handler_.reset();
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
  ImGuiHandler handler;
  handler.setRenderer(renderer_.get());
  EXPECT_FALSE(handler.onEvent(window_, std::make_shared<KeyDown>(67, false)));
  handler.newFrame(kWidth, kHeight, backBuffer_.get(), nullptr);
  handler.render();
  EXPECT_EQ(renderer_->getQueue().getCount(), 0u);
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}

TEST_F(ImGuiHandlerTest, TheOneInstanceJoinsAndLeavesTheHandlerList) {
  // The fixture's own handler goes first, so the context checked below can only belong to the
  // shared instance.
  handler_.reset();
  EventHandlerManager* manager = EventHandlerManager::get();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(ImGuiHandler::getInstance(), nullptr);
  ASSERT_TRUE(ImGuiHandler::createInstance());
  ImGuiHandler* handler = ImGuiHandler::getInstance();
  ASSERT_NE(handler, nullptr);
  // A second call succeeds without replacing the instance, so pointers to it stay good.
  EXPECT_TRUE(ImGuiHandler::createInstance());
  EXPECT_EQ(ImGuiHandler::getInstance(), handler);
  EXPECT_TRUE(manager->contains(handler));
  EXPECT_EQ(handler->getPriority(), 1);
  handler->setRenderer(renderer_.get());
  // No window handle is passed here; initialization has to work without one.
  ASSERT_TRUE(handler->initialize());
  EXPECT_NE(ImGui::GetCurrentContext(), nullptr);
  ImGuiHandler::destroyInstance();
  EXPECT_EQ(ImGuiHandler::getInstance(), nullptr);
  // The manager must not keep a pointer to the deleted handler, or the next event would be sent to
  // it.
  EXPECT_FALSE(manager->contains(handler));
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}

}  // namespace
