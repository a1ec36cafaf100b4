#pragma once
// The debug UI: Dear ImGui fed with the window's keyboard, character and
// mouse events and drawn through the graphics context as the last render
// command of the frame.
//
// One handler lives for the whole run. Per frame, on the main thread:
//   newFrame(...)  before the application's update; ImGui calls are allowed
//                  from here until the end of the application's render;
//   render()       after the application's render: ends the ImGui frame and
//                  queues its draw data as a Callback command on layer 255;
//   the renderer's flush then runs renderDrawData.
// The handler is an event handler of priority 1 that never consumes an event.
// It reads and writes no settings file.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "vx/platform/windowmessage.h"
#include "vx/rendering/linearallocator.h"
#include "vx/system/eventhandler.h"

struct ImDrawData;
struct ImGuiContext;

namespace vx {

class ConstantBuffer;
class DepthBuffer;
class GraphicsContext;
class IndexBuffer;
class InputMethod;
class Renderer;
class RenderTarget;
class ShaderProgram;
class Texture;
class VertexBuffer;

class ImGuiHandler final : public EventHandler {
 public:
  static constexpr int32_t Priority = 1;
  // The renderer view the debug UI draws with; drawn after every other layer.
  static constexpr uint8_t Layer = 255;
  // ImGui's draw vertex: position and texture coordinate (2 floats each), RGBA8 colour.
  static constexpr uint32_t VertexStride = 20;
  static constexpr uint32_t MaxVertices = 52428;
  static constexpr uint32_t MaxIndices = 0x40000;
  static constexpr size_t VertexStagingBytes = 0xFFFF0;
  static constexpr size_t IndexStagingBytes = 0x80000;
  static constexpr float FontPixels = 13.0f;
  // Read from the working directory and merged into the default font when present.
  static constexpr const char16_t* FontFileName = u"ipag.ttf";
  static constexpr const char16_t* FontTextureName = u"GUI Font Texture";

  ImGuiHandler();
  ~ImGuiHandler() override;

  // The one handler: create makes it when there is none (false when that
  // fails); destroy deletes it and leaves none.
  static bool createInstance();
  static ImGuiHandler* getInstance();
  static void destroyInstance();

  // The renderer whose queue and view 255 are used; the process-wide one when unset.
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  // Where ImGui's text-input position goes (the platform's input method); none moves nothing.
  void setInputMethod(InputMethod* inputMethod) { inputMethod_ = inputMethod; }

  // Creates the ImGui context (current when none is), the fonts and their
  // texture, the key map, the staging areas and the GPU buffers through the
  // graphics system's device. `imeWindow` is the main window's native handle,
  // handed to the input method with ImGui's text-input position. Always true:
  // whatever cannot be made (no device, no font file) is left out.
  bool initialize(NativeWindowHandle imeWindow = nullptr);

  // Keyboard, character and mouse events go to ImGui's input state. Always
  // false: the event continues to the next handler.
  bool onEvent(std::shared_ptr<Window> window, std::shared_ptr<Event> event) override;

  // Starts an ImGui frame for the main window: its client size, the frame
  // timer's frame time, and view 255 set up to draw into the back buffer.
  void newFrame(int32_t clientWidth, int32_t clientHeight, RenderTarget* backBuffer, DepthBuffer* depthBuffer);
  // Ends the ImGui frame started by newFrame and queues its draw data;
  // nothing when no frame was started.
  void render();
  // Queues one Callback command that draws `drawData` when the renderer
  // flushes. Nothing is queued when the renderer has no command memory or
  // queue room left.
  void queueDrawData(ImDrawData* drawData);
  // Draws one frame of ImGui output through the context.
  void renderDrawData(ImDrawData* drawData, GraphicsContext& context);

  ImGuiContext* getContext() const { return imguiContext_; }
  Texture* getFontTexture() const { return fontTexture_.get(); }
  bool hasMergedFont() const { return mergedFont_; }
  bool isEnabled() const { return enabled_; }
  VertexBuffer* getVertexBuffer() const { return vertexBuffer_.get(); }
  IndexBuffer* getIndexBuffer() const { return indexBuffer_.get(); }
  ConstantBuffer* getConstantBuffer() const { return constantBuffer_.get(); }

 private:
  Renderer* renderer() const;
  void addFonts();
  void createFontTexture();
  void setupRenderState(ImDrawData* drawData, GraphicsContext& context);
  static void setImePosition(int x, int y);

  LinearAllocator vertexStaging_;
  LinearAllocator indexStaging_;
  ShaderProgram* vertexShader_ = nullptr;
  ShaderProgram* pixelShader_ = nullptr;
  std::shared_ptr<VertexBuffer> vertexBuffer_;
  std::shared_ptr<IndexBuffer> indexBuffer_;
  std::shared_ptr<ConstantBuffer> constantBuffer_;
  std::shared_ptr<Texture> fontTexture_;
  bool enabled_ = true;
  bool mergedFont_ = false;
  bool frameStarted_ = false;

  ImGuiContext* imguiContext_ = nullptr;
  Renderer* renderer_ = nullptr;
  InputMethod* inputMethod_ = nullptr;
};

}  // namespace vx
