#pragma once
// Render command records: each describes one draw (or one contribution to a
// batched draw, or one callback) completely. A record is written into the
// renderer's per-frame buffer and pushed with its sort key; it is valid until
// the next flush.
#include <cstdint>

#include "vx/graphics/states.h"

namespace vx {

class GraphicsContext;
class IndexBuffer;
class LinearAllocator;
class ShaderProgram;
class Texture;
class VertexBuffer;

// Appends vertices at the vertex scratch cursor and 32-bit indices (already
// offset by baseVertex) at the index scratch cursor, checking the scratch
// ends itself; returns the number of vertices appended.
using GeometryCallback = uint32_t (*)(void* userData, LinearAllocator& vertices, LinearAllocator& indices,
                                      uint32_t baseVertex);
// May append constants after the view block the renderer put at the start
// of the scratch; everything from its start to the cursor is uploaded.
using ConstantsCallback = void (*)(void* userData, LinearAllocator& constants);
// The function of a Callback command.
using CommandCallback = void (*)(void* userData, GraphicsContext& context);

// The common tail of the drawing records.
struct RenderState {
  static constexpr int TextureSlots = 8;

  Texture* textures[TextureSlots];
  SamplerState samplers[TextureSlots];
  BlendDescription blend;
  RasterizerState rasterizer;
  DepthStencilState depthStencil;

  void setDefaults();
};

// Kind Mesh: geometry from buffers that outlive the frame.
struct MeshRenderCommand {
  VertexBuffer* vertexBuffer;
  IndexBuffer* indexBuffer;
  ShaderProgram* vertexShader;
  ShaderProgram* pixelShader;
  ConstantsCallback constantsCallback;
  void* constantsUserData;
  RenderState state;
  int32_t topology;
  uint32_t stateHash;

  void setDefaults();
  // 16-bit hash of the state, computed once and cached (0 is recomputed).
  int getStateHash();
};

// Kind Generated: geometry written by a callback at draw time.
struct RenderCommand {
  GeometryCallback geometryCallback;
  void* userData;
  ShaderProgram* vertexShader;
  ShaderProgram* pixelShader;
  ConstantsCallback constantsCallback;
  RenderState state;
  int32_t topology;
  uint32_t stateHash;

  void setDefaults();
  int getStateHash();
};

// Kind Batched: every command of a run appends into one draw, which takes
// the state of the run's first command. Always a triangle list.
struct BatchRenderCommand {
  GeometryCallback geometryCallback;
  void* userData;
  ShaderProgram* vertexShader;
  ShaderProgram* pixelShader;
  RenderState state;
  uint32_t stateHash;

  void setDefaults();
  int getStateHash();
};

// Kind Callback: a function that draws through the context itself.
struct CallbackRenderCommand {
  CommandCallback function;
  void* userData;
};

}  // namespace vx
