/*
 * Connects Dear ImGui to the engine: window events become ImGui input, and ImGui's draw lists
 * become indexed draws. After initialize, each frame runs newFrame, then the program's ImGui
 * calls, then render, which closes the frame and queues a Callback command on the renderer. When
 * the queue runs that command, drawImGui finds the handler through ImGui's user data and
 * renderDrawData uploads and draws the lists. The handler's ImGui context is shared by all these
 * steps, and newFrame also stores the targets that setupRenderState later reads back from the
 * renderer's view.
 */
#include "vx/gui/imguihandler.h"

#include <imgui.h>
#include <stb_truetype.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "vx/archive/datastream.h"
#include "vx/graphics/graphicscontext.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/graphics/states.h"
#include "vx/graphics/texture.h"
#include "vx/gui/imguiglyphranges.h"
#include "vx/math/matrix.h"
#include "vx/platform/sysinfo.h"
#include "vx/platform/textinput.h"
#include "vx/rendering/renderer.h"
#include "vx/system/event.h"
#include "vx/system/frametimer.h"
#include "vx/text/encoding.h"

namespace vx {

// renderDrawData copies ImGui's vertices into the buffer byte for byte, so the two layouts can't
// differ.
static_assert(sizeof(ImDrawVert) == ImGuiHandler::VertexStride, "ImGui's vertex must match the imgui_vs layout");
static_assert(sizeof(ImDrawIdx) == 2, "the index buffer holds 16-bit indices");
// addFonts passes the uint16_t range table to ImGui through a cast, which needs equal element
// sizes.
static_assert(sizeof(ImWchar) == sizeof(uint16_t), "glyph ranges are UTF-16");
static_assert(ImGuiHandler::MaxVertices * ImGuiHandler::VertexStride <= ImGuiHandler::VertexStagingBytes);
static_assert(ImGuiHandler::MaxIndices * sizeof(ImDrawIdx) == ImGuiHandler::IndexStagingBytes);

namespace {

// The one handler, owned here: createInstance makes it, destroyInstance deletes it, and it is null
// outside that span.
ImGuiHandler* gHandler = nullptr;

constexpr size_t kStagingAlignment = 4096;
// One 4x4 float matrix, the projection: 16 values of 4 bytes.
constexpr uint32_t kConstantBufferBytes = 64;
constexpr ResourceUsage kDynamicUsage = ResourceUsage::GpuRead | ResourceUsage::CpuWrite;
// Depth clip and scissor on, no culling.
constexpr uint32_t kRasterizer = 0x34;
// The defaults with depth test and depth writes off.
constexpr uint32_t kDepthStencil = 0x7007C0;
// Target 0 blends source alpha over inverse source alpha; alpha ONE, ZERO; both ADD.
constexpr BlendDescription kBlend{{4, 15, 84, 0, 0, 1, 0, 0}};
// ImGui's frame needs a positive frame time after its first frame; a
// measured frame of zero length counts as one microsecond.
constexpr float kMinimumDelta = 1.0e-6f;

// The framework key code in each of ImGui's key slots.
constexpr struct {
  ImGuiKey key;
  int32_t code;
} kKeyMap[] = {
    {ImGuiKey_Tab, 2},       {ImGuiKey_LeftArrow, 28}, {ImGuiKey_RightArrow, 27}, {ImGuiKey_UpArrow, 25},
    {ImGuiKey_DownArrow, 26}, {ImGuiKey_PageUp, 32},   {ImGuiKey_PageDown, 33},  {ImGuiKey_Home, 30},
    {ImGuiKey_End, 31},      {ImGuiKey_Insert, 29},    {ImGuiKey_Delete, 1},     {ImGuiKey_Backspace, 0},
    {ImGuiKey_Space, 7},     {ImGuiKey_Enter, 4},      {ImGuiKey_Escape, 6},     {ImGuiKey_A, 67},
    {ImGuiKey_C, 69},        {ImGuiKey_V, 88},         {ImGuiKey_X, 90},         {ImGuiKey_Y, 91},
    {ImGuiKey_Z, 92},
};

// Left Shift, Control and Alt; their right-hand twins move only their own key.
constexpr int32_t kLeftShift = 96;
constexpr int32_t kLeftControl = 98;
constexpr int32_t kLeftAlt = 100;
// Key codes 0 to 255 have an entry in ImGui's KeysDown; onEvent drops the rest.
constexpr int32_t kKeyStates = 256;

// The Callback command's function: finds the handler through ImGui's user data.
void drawImGui(void* userData, GraphicsContext& context) {
  // The command runs later than the code that queued it, so the context is looked up again rather
  // than assumed.
  if (ImGui::GetCurrentContext() == nullptr) return;
  if (auto* handler = static_cast<ImGuiHandler*>(ImGui::GetIO().UserData))
    handler->renderDrawData(static_cast<ImDrawData*>(userData), context);
}

int16_t clamp16(int v) {
  // Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would turn it negative.
  return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}

uint32_t bigEndian16(const unsigned char* p) { return uint32_t{p[0]} << 8 | p[1]; }
// Font files store numbers high byte first: the bytes 00 01 00 00 read as 65536.
uint32_t bigEndian32(const unsigned char* p) { return bigEndian16(p) << 16 | bigEndian16(p + 2); }

// Whether the table directory of the font at `start` and every table it
// lists lie inside the data. The font reader trusts these offsets blindly.
bool tablesFit(const unsigned char* data, uint64_t size, uint64_t start) {
  // A font starts with a 12-byte header whose table count sits at byte 4, followed by 16 bytes per
  // table. Ten tables at start 0 therefore need 172 bytes. The count may be read only after the
  // header is known to fit.
  if (start + 12 > size) return false;
  const uint64_t tableCount = bigEndian16(data + start + 4);
  if (start + 12 + 16 * tableCount > size) return false;
  for (uint64_t i = 0; i < tableCount; ++i) {
    const unsigned char* record = data + start + 12 + 16 * i;
    // A record holds its table's offset at byte 8 and its length at byte 12. The sum is made in 64
    // bits, since two large 32-bit values would wrap to a small one and pass.
    if (uint64_t{bigEndian32(record + 8)} + bigEndian32(record + 12) > size) return false;
  }
  return true;
}

// A font file ImGui's atlas can take. ImGui stops the program on data that
// is not a font rather than reporting it, and a truncated file would be read
// past its end.
bool isUsableFont(const unsigned char* data, uint64_t size) {
  // The largest header the offset lookup reads (a font collection's).
  if (size < 16 || size > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
  // Gives 0 for a plain font, the first font's position for a collection, and -1 for data that is
  // neither.
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !tablesFit(data, size, static_cast<uint64_t>(offset))) return false;
  stbtt_fontinfo info;
  // Returns 0 when a table the reader requires is absent, which the bounds check alone does not
  // tell.
  return stbtt_InitFont(&info, data, offset) != 0;
}

}  // namespace

ImGuiHandler::ImGuiHandler() : EventHandler(Priority) {}

ImGuiHandler::~ImGuiHandler() {
  // Staging memory and device objects go first, the ImGui context last. The context's font atlas
  // holds only a raw pointer to the font texture and does not release it.
  vertexStaging_.finalize();
  indexStaging_.finalize();
  vertexBuffer_.reset();
  indexBuffer_.reset();
  constantBuffer_.reset();
  fontTexture_.reset();
  if (imguiContext_) {
    // Makes no context current when this one was.
    ImGui::DestroyContext(imguiContext_);
    imguiContext_ = nullptr;
  }
}

bool ImGuiHandler::createInstance() {
  // A second call keeps the existing handler. The nothrow form turns a failed allocation into a
  // null pointer, reported as false.
  if (!gHandler) gHandler = new (std::nothrow) ImGuiHandler();
  return gHandler != nullptr;
}

ImGuiHandler* ImGuiHandler::getInstance() { return gHandler; }

void ImGuiHandler::destroyInstance() {
  delete gHandler;
  gHandler = nullptr;
}

// A renderer set on the handler wins over the global one. The result may still be null, so callers
// test it.
Renderer* ImGuiHandler::renderer() const { return renderer_ ? renderer_ : Renderer::getInstance(); }

bool ImGuiHandler::initialize(NativeWindowHandle imeWindow) {
  // Repeated calls change nothing and succeed, so a new IME window passed to a later call is
  // ignored.
  if (imguiContext_) return true;
  imguiContext_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(imguiContext_);
  ImGuiIO& io = ImGui::GetIO();
  io.ImeWindowHandle = imeWindow;
  io.ImeSetInputScreenPosFn = &ImGuiHandler::setImePosition;
  // setImePosition and drawImGui are plain functions without an object; this pointer is how they
  // reach the handler.
  io.UserData = this;

  // Fonts must be in the atlas before createFontTexture below, which builds its pixels.
  addFonts();

  for (const auto& entry : kKeyMap) io.KeyMap[entry.key] = entry.code;
  // With no file name, ImGui neither loads nor saves window positions.
  io.IniFilename = nullptr;

  GraphicsSystem* system = GraphicsSystem::getInstance();
  // Without a graphics system or device, initialize still succeeds: input and frames work, and
  // renderDrawData returns early because the buffers are null.
  if (system) {
    ShaderProgramCache& cache = system->getShaderProgramCache();
    vertexShader_ = cache.getVertexShader(makeStringId(WStringView(u"imgui_vs")));
    pixelShader_ = cache.getPixelShader(makeStringId(WStringView(u"imgui_ps")));
  }

  vertexStaging_.initialize(VertexStagingBytes, kStagingAlignment);
  indexStaging_.initialize(IndexStagingBytes, kStagingAlignment);
  if (GraphicsDevice* device = system ? system->getGraphicsDevice() : nullptr) {
    vertexBuffer_ = device->createVertexBuffer(kDynamicUsage, VertexStride, MaxVertices, nullptr);
    indexBuffer_ = device->createIndexBuffer(kDynamicUsage, PixelFormat::R16_UINT, MaxIndices, nullptr);
    constantBuffer_ = device->createConstantBuffer(kDynamicUsage, kConstantBufferBytes, nullptr);
  }

  createFontTexture();
  return true;
}

void ImGuiHandler::addFonts() {
  ImGuiIO& io = ImGui::GetIO();
  // Must come first: merge mode adds glyphs to the font before it, so there has to be one.
  io.Fonts->AddFontDefault();

  FileStream file(getCurrentDirectory() + FontFileName, IO_READ);
  // The Japanese font is optional. Each early return in this function leaves the default font
  // alone in the atlas.
  if (!file.isOpen()) return;
  // ImGui and the font reader take the size as an int, hence the upper limit.
  const uint64_t size = file.size();
  if (size == 0 || size > static_cast<uint64_t>(std::numeric_limits<int>::max())) return;
  // The atlas takes the data over and frees it with ImGui's allocator.
  auto* data = static_cast<unsigned char*>(ImGui::MemAlloc(static_cast<size_t>(size)));
  if (!data) return;
  // The atlas owns the data only once AddFontFromMemoryTTF is called, so a short read or an
  // unusable font is freed here.
  if (file.read(data, size) != size || !isUsableFont(data, size)) {
    ImGui::MemFree(data);
    return;
  }

  ImFontConfig config;
  config.MergeMode = true;
  config.FontDataOwnedByAtlas = true;
  config.OversampleH = 3;
  config.OversampleV = 1;
  config.PixelSnapH = false;
  config.GlyphMaxAdvanceX = FLT_MAX;
  std::snprintf(config.Name, sizeof(config.Name), "ipag.ttf, 13px");
  // The atlas keeps the pointer to the ranges and reads it when it is built, which is why they are
  // a static table and not a local one.
  mergedFont_ = io.Fonts->AddFontFromMemoryTTF(data, static_cast<int>(size), FontPixels, &config,
                                               reinterpret_cast<const ImWchar*>(kJapaneseGlyphRanges)) != nullptr;
}

void ImGuiHandler::createFontTexture() {
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // Builds the atlas on first use. The pixels stay owned by ImGui and are valid until the atlas is
  // cleared.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  if (!pixels && mergedFont_) {
    // The merged font did not build: fall back to the default font alone.
    mergedFont_ = false;
    // Clear also frees the merged font's data and drops the old pixels, so the default font has to
    // be added again before rebuilding.
    io.Fonts->Clear();
    io.Fonts->AddFontDefault();
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  }
  if (!pixels || width <= 0 || height <= 0) return;

  GraphicsSystem* system = GraphicsSystem::getInstance();
  GraphicsDevice* device = system ? system->getGraphicsDevice() : nullptr;
  if (!device) return;
  TextureDesc desc;
  desc.type = TextureType::Texture2D;
  desc.format = PixelFormat::R8G8B8A8_UNORM;
  desc.usage = kDynamicUsage;
  desc.width = width;
  desc.height = height;
  desc.depth = 1;
  desc.mipLevels = 1;
  desc.arraySize = 1;
  fontTexture_ = device->createTexture(makeStringId(WStringView(FontTextureName)), desc);
  if (!fontTexture_) return;

  // Locking may go through the first graphics context; with none, null is passed.
  GraphicsContext* context = system->getGraphicsContextCount() > 0 ? system->getGraphicsContext(0) : nullptr;
  if (SurfaceBuffer* surface = fontTexture_->getSurface(0, 0)) {
    if (auto* destination = static_cast<uint8_t*>(surface->lock(context, LockMode::WriteDiscard))) {
      const size_t rowBytes = static_cast<size_t>(width) * 4;
      // Surface rows may be padded, so source and destination advance separately. For a 512-texel
      // width a row is 2048 bytes; with a pitch of 2304, row 2 starts at byte 4608 of the surface
      // but at 4096 of the pixels. A reported pitch smaller than a row falls back to tight rows.
      const size_t pitch = surface->getRowPitch() >= rowBytes ? surface->getRowPitch() : rowBytes;
      for (int y = 0; y < height; ++y) std::memcpy(destination + y * pitch, pixels + y * rowBytes, rowBytes);
      surface->unlock(context);
    }
  }
  // ImGui hands this pointer back in each draw command that uses the font, so fontTexture_ has to
  // live as long as such commands can be drawn.
  io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture_.get()));
}

void ImGuiHandler::setImePosition(int x, int y) {
  // ImGui calls this with the text cursor's position so that the composition window can follow it.
  // Without a context, a handler or an input method there is nothing to move.
  if (ImGui::GetCurrentContext() == nullptr) return;
  ImGuiIO& io = ImGui::GetIO();
  auto* handler = static_cast<ImGuiHandler*>(io.UserData);
  if (handler && handler->inputMethod_)
    handler->inputMethod_->setCompositionWindowPosition(io.ImeWindowHandle, clamp16(x), clamp16(y));
}

bool ImGuiHandler::onEvent(std::shared_ptr<Window>, std::shared_ptr<Event> event) {
  if (!event || !imguiContext_) return false;
  // Another ImGui context may have been made current since the last call; input must go to this
  // handler's own.
  ImGui::SetCurrentContext(imguiContext_);
  ImGuiIO& io = ImGui::GetIO();
  switch (event->type) {
    case EventType::KeyDown:
    case EventType::KeyUp: {
      const bool down = event->type == EventType::KeyDown;
      const int32_t code = static_cast<const KeyboardMessage&>(*event).keyCode;
      // Codes below 0 (none) have no key state either.
      if (code < 0 || code >= kKeyStates) break;
      // Records only the current state. ImGui works out presses, repeats and releases from it at
      // the next NewFrame.
      io.KeysDown[code] = down;
      // A modifier counts twice: as its own key and as the flag ImGui reads for shortcuts, so left
      // Control sets both KeysDown[98] and KeyCtrl.
      if (code == kLeftControl) io.KeyCtrl = down;
      if (code == kLeftShift) io.KeyShift = down;
      if (code == kLeftAlt) io.KeyAlt = down;
      break;
    }
    case EventType::Char: {
      const char16_t c = static_cast<const KeyboardMessage&>(*event).character;
      // ImGui takes UTF-16 units and joins surrogate pairs itself, so a character outside the
      // basic plane may arrive as two events.
      if (c != 0) io.AddInputCharacterUTF16(c);
      break;
    }
    case EventType::MouseLButtonDown:
    case EventType::MouseLButtonUp: {
      const auto& mouse = static_cast<const MouseMessage&>(*event);
      io.MouseDown[0] = event->type == EventType::MouseLButtonDown;
      // The position is updated with the button, so that a click lands where it happened even if
      // no move event came before it. The right and middle buttons leave the position alone.
      io.MousePos = ImVec2(mouse.x, mouse.y);
      break;
    }
    case EventType::MouseRButtonDown:
    case EventType::MouseRButtonUp:
      io.MouseDown[1] = event->type == EventType::MouseRButtonDown;
      break;
    case EventType::MouseMButtonDown:
    case EventType::MouseMButtonUp:
      io.MouseDown[2] = event->type == EventType::MouseMButtonDown;
      break;
    case EventType::MouseMove: {
      const auto& mouse = static_cast<const MouseMessage&>(*event);
      io.MousePos = ImVec2(mouse.x, mouse.y);
      break;
    }
    case EventType::MouseWheel:
      // Only the direction counts: deltas of 120 and 240 both scroll one step up, and -120 one
      // step down.
      io.MouseWheel = static_cast<const MouseMessage&>(*event).wheelDelta < 1 ? -1.0f : 1.0f;
      break;
    default:
      break;
  }
  // False on every path, whether or not ImGui made use of the event.
  return false;
}

void ImGuiHandler::newFrame(int32_t clientWidth, int32_t clientHeight, RenderTarget* backBuffer,
                            DepthBuffer* depthBuffer) {
  if (!imguiContext_) return;
  ImGui::SetCurrentContext(imguiContext_);
  // A frame that was never rendered is closed first: ImGui refuses to nest them.
  if (frameStarted_) ImGui::EndFrame();

  ImGuiIO& io = ImGui::GetIO();
  // ImGui does not accept a negative display size, so one is treated as 0; renderDrawData then
  // skips the frame.
  const float width = static_cast<float>(clientWidth > 0 ? clientWidth : 0);
  const float height = static_cast<float>(clientHeight > 0 ? clientHeight : 0);
  io.DisplaySize = ImVec2(width, height);
  const FrameTimer* timer = FrameTimer::get();
  // Size and time are set before ImGui::NewFrame, which reads them. Without a timer the delta is 0
  // and is raised to the minimum.
  const float delta = timer ? timer->getDelta() : 0.0f;
  io.DeltaTime = delta > kMinimumDelta ? delta : kMinimumDelta;
  io.KeySuper = false;

  if (Renderer* r = renderer()) {
    // These matrices put the layer's origin in the middle of the window: a width of 1280 spans
    // -640 to 640. ImGui's own drawing uses the top-left projection from setupRenderState instead.
    r->setMatrices(Layer, Matrix::identity(),
                   Matrix::orthographicOffCenter(-width / 2, width / 2, -height / 2, height / 2, 0.0f, 100.0f));
    RenderTarget* targets[1] = {backBuffer};
    // Stored in the layer's view, from which setupRenderState takes the first target and the depth
    // buffer when the command runs.
    r->setRenderTargets(Layer, 1, targets, depthBuffer);
  }

  ImGui::NewFrame();
  frameStarted_ = true;
}

void ImGuiHandler::render() {
  // Does nothing unless newFrame came first, so a second render in the same frame queues nothing.
  if (!imguiContext_ || !frameStarted_) return;
  ImGui::SetCurrentContext(imguiContext_);
  ImGui::Render();
  // Render has closed the ImGui frame; with the flag cleared, the next newFrame does not end it
  // again.
  frameStarted_ = false;
  queueDrawData(ImGui::GetDrawData());
}

// Queues a pointer to ImGui's draw data, not a copy. ImGui keeps that data until its next
// NewFrame, so the queue has to run the command before then.
void ImGuiHandler::queueDrawData(ImDrawData* drawData) {
  Renderer* r = renderer();
  if (!r || !drawData) return;
  // The block comes from the renderer and is not freed here. If none is available, this frame's UI
  // is left out.
  auto* command = static_cast<CallbackRenderCommand*>(r->allocateBlock(sizeof(CallbackRenderCommand)));
  if (!command) return;
  command->function = drawImGui;
  command->userData = drawData;
  RenderSortKey key;
  // Same layer as in newFrame, so the command and the view it reads belong together.
  key.layer = Layer;
  key.flag = 1;
  key.depth = 0;
  key.stateHash = 0;
  key.kind = static_cast<uint16_t>(RenderCommandKind::Callback);
  r->getQueue().push(key, command);
}

// Sets all the state the draws depend on. It runs once before the first draw and again whenever a
// draw list asks for a reset. It uses the renderer and the three buffers unchecked, so it may be
// called only after renderDrawData has tested them.
void ImGuiHandler::setupRenderState(ImDrawData* drawData, GraphicsContext& context) {
  const float width = drawData->DisplaySize.x;
  const float height = drawData->DisplaySize.y;
  context.setVertexStream(0, vertexBuffer_.get());
  context.setIndexBuffer(indexBuffer_.get());
  context.setPrimitiveTopology(static_cast<int>(PrimitiveTopology::TriangleList));

  // Pixels, y down, to clip space; the shader reads the columns as registers.
  Matrix projection = Matrix::orthographicOffCenter(0.0f, width, height, 0.0f, 0.0f, 1.0f);
  projection.transpose();
  constantBuffer_->writeRange(&context, 0, kConstantBufferBytes, &projection);
  context.setVertexConstantBuffer(0, constantBuffer_.get());

  Renderer* r = renderer();
  const RenderView& view = r->getView(Layer);
  RenderTarget* targets[1] = {view.targets[0]};
  context.setRenderTargets(1, targets, view.depthBuffer);
  // The viewport matches the projection's size, so one ImGui unit covers one pixel: x 0 is the
  // left edge, and y 0 the top.
  context.setViewport({0.0f, 0.0f, width, height});

  context.setVertexShader(vertexShader_);
  context.setPixelShader(pixelShader_);
  context.setPixelSampler(0, SamplerState(0));
  context.setRasterizerState(RasterizerState(kRasterizer));
  context.setBlendState(kBlend);
  context.setDepthStencilState(DepthStencilState(kDepthStencil));
}

void ImGuiHandler::renderDrawData(ImDrawData* drawData, GraphicsContext& context) {
  // The buffers are null when initialize found no device or could not create them.
  if (!drawData || !renderer() || !vertexBuffer_ || !indexBuffer_ || !constantBuffer_) return;
  // Nothing is visible in an empty display, and its projection would divide by zero.
  if (!(drawData->DisplaySize.x > 0.0f) || !(drawData->DisplaySize.y > 0.0f)) return;

  // Copy the lists into the staging areas; a list that no longer fits, and
  // every list after it, is left out of this frame.
  vertexStaging_.reset();
  // Both areas start empty each frame, since the uploads below write from the start of the
  // buffers.
  indexStaging_.reset();
  // Counts the lists copied whole; the draw loop stops at this number and so never refers to data
  // that was not uploaded.
  int listCount = 0;
  for (int n = 0; n < drawData->CmdListsCount; ++n) {
    const ImDrawList* list = drawData->CmdLists[n];
    const size_t vertexBytes = static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert);
    const size_t indexBytes = static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx);
    // Room is tested in both areas before taking from either. Copying only the vertices would
    // leave the areas holding different sets of lists.
    if (!vertexStaging_.hasRoom(vertexBytes) || !indexStaging_.hasRoom(indexBytes)) break;
    // The tests for 0 bytes skip the copy for an empty list, whose data pointer may be null.
    if (vertexBytes) std::memcpy(vertexStaging_.take(vertexBytes), list->VtxBuffer.Data, vertexBytes);
    if (indexBytes) std::memcpy(indexStaging_.take(indexBytes), list->IdxBuffer.Data, indexBytes);
    ++listCount;
  }
  // With no vertices or no indices there is nothing to draw, and the device state is left
  // untouched.
  if (vertexStaging_.used() == 0 || indexStaging_.used() == 0) return;
  vertexBuffer_->writeRange(&context, 0, vertexStaging_.used(), vertexStaging_.begin());
  indexBuffer_->writeRange(&context, 0, indexStaging_.used(), indexStaging_.begin());

  setupRenderState(drawData, context);

  // Running positions in the shared buffers. Each list numbers its vertices from 0, so its start
  // is added as the base vertex. If list 0 has 100 vertices and 150 indices, the first draw of
  // list 1 reads from index 150 with base vertex 100.
  uint32_t indexOffset = 0;
  int32_t vertexOffset = 0;
  for (int n = 0; n < listCount; ++n) {
    const ImDrawList* list = drawData->CmdLists[n];
    for (const ImDrawCmd& command : list->CmdBuffer) {
      // This value is a marker, not a real function, so it must be recognized before the branch
      // that calls the callback.
      if (command.UserCallback == ImDrawCallback_ResetRenderState) {
        setupRenderState(drawData, context);
      } else if (command.UserCallback) {
        // A callback may change the device state; a list that needs it back follows with the reset
        // marker.
        command.UserCallback(list, &command);
      } else {
        // ImGui gives the clip rectangle as two corners, the scissor takes a corner and a size.
        // Corners are cut to whole pixels first: 10.7 to 50.9 becomes left 10, width 40.
        const float left = std::trunc(command.ClipRect.x);
        const float top = std::trunc(command.ClipRect.y);
        const float right = std::trunc(command.ClipRect.z);
        const float bottom = std::trunc(command.ClipRect.w);
        context.setScissor({left, top, right - left, bottom - top});
        // Every texture id given to ImGui must therefore be a Texture pointer, as
        // createFontTexture does for the font.
        context.setPixelTexture(0, static_cast<Texture*>(command.TextureId));
        context.drawIndexed(command.ElemCount, indexOffset, vertexOffset);
      }
      // Advanced for callbacks as well; ImGui gives those an element count of 0, so the offset
      // stays right.
      indexOffset += command.ElemCount;
    }
    // Moves on per list, not per command: all commands of one list share its vertices.
    vertexOffset += list->VtxBuffer.Size;
  }
}

}  // namespace vx
