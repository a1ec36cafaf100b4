// Submitting draws: the state flush, the draw commands and their execution
// when the framework runs the frame.
#include <cstring>
#include <utility>

#include "engine/graphics/renderer.h"
#include "engine/graphics/shader.h"
#include "vx/rendering/renderer.h"
#include "vx/rendering/rendersortkey.h"

namespace Orrin::Graphics {

namespace {

// Space from an area: the cursor rounded up to the alignment, null (the
// draw dropped) when the rest of the area is too small.
void* allocate(vx::LinearAllocator& area, size_t bytes, size_t alignment) {
  if (!area.align(alignment)) return nullptr;
  return area.take(bytes);
}

// Depth-ordered keys: within a view, higher depths (earlier submissions) first.
constexpr uint8_t kDepthOrder = 1;

vx::RenderSortKey sortKey(uint8_t view, uint16_t depth, uint16_t stateHash, vx::RenderCommandKind kind) {
  vx::RenderSortKey key;
  key.layer = view;
  key.flag = kDepthOrder;
  key.depth = static_cast<int16_t>(depth);
  key.stateHash = stateHash;
  key.kind = static_cast<uint16_t>(kind);
  return key;
}

}  // namespace

QzResult QzRenderer::drawQuad(const Vertex48 vertices[4]) { return drawQuads(vertices, 4); }

QzResult QzRenderer::drawQuads(const Vertex48* vertices, int vertexCount) {
  const int quads = vertexCount > 0 ? vertexCount / 4 : 0;
  return submitDraw(vertices, quads * 4, nullptr, quads * 6);
}

QzResult QzRenderer::drawIndexed(const Vertex48* vertices, int vertexCount, const uint16_t* indices,
                                 int triangleCount) {
  if (!indices) return ResultOk;
  return submitDraw(vertices, vertexCount, indices, triangleCount > 0 ? triangleCount * 3 : 0);
}

void QzRenderer::fillCommandState(vx::BatchRenderCommand& command) const {
  command.vertexShader = currentShader_ ? currentShader_->getVertexShader() : nullptr;
  command.pixelShader = currentShader_ ? currentShader_->getPixelShader() : nullptr;
  for (int i = 0; i < TextureSlots; ++i) {
    command.state.textures[i] = textures_[i];
    command.state.samplers[i] = sampler_;
  }
  command.state.blend = blend_;
  command.state.rasterizer = rasterizer_;
  command.state.depthStencil.setDepthEnable(0);
  command.state.depthStencil.setDepthWrite(0);
  command.state.depthStencil.setStencilEnable(0);
}

QzResult QzRenderer::submitDraw(const Vertex48* vertices, int vertexCount, const uint16_t* indices,
                                int indexCount) {
  if (!vertices || vertexCount <= 0 || indexCount <= 0) return ResultOk;
  vx::Renderer* fw = framework();
  if (!block_ || !fw) {
    dropDraw("the renderer is not initialised");
    return ResultOk;
  }
  if (viewsExhausted_) {
    dropDraw("all 256 views of the frame are in use");
    return ResultOk;
  }
  if (vertexCount > VertexCapacity || indexCount > IndexCapacity) {
    dropDraw("a draw is larger than a frame");
    return ResultOk;
  }

  const size_t vertexBytes = static_cast<size_t>(vertexCount) * sizeof(Vertex48);
  auto* copied = static_cast<Vertex48*>(allocate(vertexArea_, vertexBytes, 16));
  if (!copied) {
    dropDraw("the frame's 10,000 vertices are used");
    return ResultOk;
  }
  uint16_t* copiedIndices = nullptr;
  if (indices) {
    copiedIndices = static_cast<uint16_t*>(allocate(indexArea_, static_cast<size_t>(indexCount) * 2, 2));
    if (!copiedIndices) {
      dropDraw("the frame's 15,000 indices are used");
      return ResultOk;
    }
  }
  auto* record = static_cast<DrawRecord*>(allocate(recordArea_, sizeof(DrawRecord), alignof(DrawRecord)));
  if (!record) {
    dropDraw("the frame's 10,000 draws are used");
    return ResultOk;
  }
  // Draws are batched commands: the framework appends a run of draws of
  // equal state (consecutive in depth order) into one draw call.
  auto* command = static_cast<vx::BatchRenderCommand*>(fw->allocateBlock(sizeof(vx::BatchRenderCommand)));
  if (!command) {
    dropDraw("the framework's command space is used");
    return ResultOk;
  }
  command->setDefaults();
  command->geometryCallback = executeDraw;
  command->userData = record;
  fillCommandState(*command);
  if (!flushState(*fw, *command)) {
    dropDraw("no view or command is left for a state change");
    return ResultOk;
  }

  std::memcpy(copied, vertices, vertexBytes);
  if (copiedIndices) std::memcpy(copiedIndices, indices, static_cast<size_t>(indexCount) * 2);
  *record = {vertexCount, indexCount, copied, copiedIndices, static_cast<uint8_t>(indices ? 0 : 1)};

  // Row vectors by the combined transform whose fourth row carries the depth as z.
  const uint16_t depth = nextDepth();
  const vx::Matrix& m = combined_;
  const float r3[4] = {m.m[3][0], m.m[3][1], static_cast<float>(depth), m.m[3][3]};
  for (int v = 0; v < vertexCount; ++v) {
    float* p = copied[v].position;
    const float x = p[0], y = p[1], z = p[2], w = p[3];
    for (int c = 0; c < 4; ++c) p[c] = x * m.m[0][c] + y * m.m[1][c] + z * m.m[2][c] + w * r3[c];
  }
  if (observer_) {
    observer_->onDraw(copied, vertexCount, copiedIndices, indexCount, currentShader_, textures_[0],
                      currentTarget_ == frameTarget_ ? nullptr : currentTarget_, additive_);
  }

  // The framework batches neighbours by the 16-bit state hash, which names
  // textures by id: a neighbour of another state under the same hash (two
  // textures of one id, or a collision) gets a key hash of its own.
  uint16_t hash;
  if (drawsInView_ > 0 && sameState(*command, *lastDraw_)) {
    command->stateHash = lastDraw_->stateHash;  // no need to hash it again
    hash = lastDrawHash_;
  } else {
    hash = static_cast<uint16_t>(command->getStateHash());
    if (drawsInView_ > 0 && hash == lastDrawHash_) hash ^= 1;
  }
  if (!fw->getQueue().push(sortKey(viewIndex_, depth, hash, vx::RenderCommandKind::Batched), command)) {
    dropDraw("the framework's command queue is full");
    return ResultOk;
  }
  lastDraw_ = command;
  lastDrawHash_ = hash;
  ++drawsInView_;
  return ResultOk;
}

bool QzRenderer::sameState(const vx::BatchRenderCommand& a, const vx::BatchRenderCommand& b) {
  if (a.vertexShader != b.vertexShader || a.pixelShader != b.pixelShader) return false;
  for (int i = 0; i < vx::RenderState::TextureSlots; ++i) {
    if (a.state.textures[i] != b.state.textures[i] || !(a.state.samplers[i] == b.state.samplers[i])) return false;
  }
  return a.state.blend == b.state.blend && a.state.rasterizer == b.state.rasterizer &&
         a.state.depthStencil == b.state.depthStencil;
}

bool QzRenderer::flushState(vx::Renderer& fw, const vx::BatchRenderCommand& draw) {
  const bool shaderChanged = currentShader_ != lastShader_;
  const bool writeView = dirty_ || shaderChanged;
  const bool advance = writeView && (drawsInView_ > 0 || viewIndex_ == 0 || shaderChanged);
  if (advance && viewIndex_ == 255) {
    viewsExhausted_ = true;
    return false;
  }
  const int view = viewIndex_ + (advance ? 1 : 0);

  // The framework rebuilds the constants at every view, so a shader's own
  // constants go with a state command into each view it draws in.
  ParameterInvocation parameters;
  if (currentShader_ && (shaderChanged || paramsView_ != view || paramsRequested_))
    parameters = currentShader_->getParameterCallback();
  const bool submitState = shaderChanged || parameters.invoke != nullptr;
  vx::RenderCommand* state = nullptr;
  if (submitState) {
    state = fw.allocateCommand(0);
    if (!state || pendingCount_ >= static_cast<int>(pending_.size())) {
      if (parameters.discard) parameters.discard(parameters.context);
      return false;
    }
  }

  lastShader_ = currentShader_;
  paramsView_ = view;
  paramsRequested_ = false;
  if (advance) viewIndex_ = static_cast<uint8_t>(view);
  if (writeView) {
    setupView();
    dirty_ = false;
  }
  if (!state) return true;

  // No geometry: it sets the view and runs the parameter callback.
  state->vertexShader = draw.vertexShader;
  state->pixelShader = draw.pixelShader;
  state->state = draw.state;
  if (parameters.invoke) {
    ParameterInvocation& slot = pending_[static_cast<size_t>(pendingCount_++)];
    slot = parameters;
    state->userData = &slot;
    state->constantsCallback = runParameters;
  }
  // Its kind keeps it out of the draws' runs.
  const uint16_t depth = nextDepth();
  return fw.getQueue().push(
      sortKey(viewIndex_, depth, static_cast<uint16_t>(state->getStateHash()), vx::RenderCommandKind::Generated), state);
}

uint32_t QzRenderer::executeDraw(void* userData, vx::LinearAllocator& vertices, vx::LinearAllocator& indices,
                                 uint32_t baseVertex) {
  const auto* record = static_cast<const DrawRecord*>(userData);
  const size_t vertexBytes = static_cast<size_t>(record->vertexCount) * sizeof(Vertex48);
  const size_t indexBytes = static_cast<size_t>(record->indexCount) * sizeof(uint32_t);
  // 48-byte vertices keep the scratch's 16-byte alignment, so the vertices of
  // a run lie back to back from the base vertex.
  if (!vertices.hasRoom(vertexBytes) || !indices.hasRoom(indexBytes)) return 0;
  std::memcpy(vertices.take(vertexBytes), record->vertices, vertexBytes);
  auto* out = static_cast<uint32_t*>(indices.take(indexBytes));
  if (record->quadList) {
    for (int q = 0; q < record->indexCount / 6; ++q) vx::writeQuadIndices(out + 6 * q, baseVertex + 4u * q);
  } else {
    for (int i = 0; i < record->indexCount; ++i) out[i] = baseVertex + record->indices[i];
  }
  return static_cast<uint32_t>(record->vertexCount);
}

void QzRenderer::runParameters(void* userData, vx::LinearAllocator& constants) {
  auto* slot = static_cast<ParameterInvocation*>(userData);
  const ParameterInvocation run = std::exchange(*slot, ParameterInvocation{});
  if (run.invoke) run.invoke(run.context, constants);
}

}  // namespace Orrin::Graphics
