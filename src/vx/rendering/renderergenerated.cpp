// The renderer's Generated runs: one draw per command, but the geometry of a
// run's commands is gathered side by side in the scratch areas and uploaded
// once, each command drawing its own slice (first index and base vertex). A
// frame of unbatched sprites so takes one pooled buffer per run, never one
// per sprite, and no buffer is written twice in a frame.
#include <algorithm>
#include <cstring>
#include <limits>

#include "vx/base/roundup.h"
#include "vx/graphics/resourcebuffer.h"
#include "vx/rendering/renderer.h"

namespace vx {

namespace {

// Both cursors back where they were.
void rewind(LinearAllocator& area, size_t used) {
  area.reset();
  area.take(used);
}

}  // namespace

// Each callback runs with base vertex 0; its vertices are then placed at a
// multiple of their own size (bytes / vertex count), where a base vertex
// reaches them. A gathering ends before a command while the scratch areas may
// not hold another command as large as the largest so far, so that callbacks
// are asked once unless a command is larger than those before it.
Renderer::GatherEnd Renderer::gatherGenerated(uint32_t& next, uint32_t end, size_t (&largest)[2]) {
  const uint64_t* keys = queue_.getKeys();
  vertexScratch_.reset();
  indexScratch_.reset();
  generatedDraws_.clear();
  for (; next < end; ++next) {
    // Twice the vertices: room for the move to their size's multiple.
    if (!generatedDraws_.empty() &&
        (vertexScratch_.remaining() < 2 * largest[0] || indexScratch_.remaining() < largest[1])) {
      return GatherEnd::Full;
    }
    auto* command = static_cast<RenderCommand*>(queue_.getCommand(keys[next]));
    const size_t vertexStart = vertexScratch_.used();
    const size_t indexStart = indexScratch_.used();
    const uint32_t n =
        command->geometryCallback ? command->geometryCallback(command->userData, vertexScratch_, indexScratch_, 0) : 0;
    if (n == 0) {
      // A callback out of room appends nothing and returns 0, as one with
      // nothing to draw does. Past the middle of a scratch area it is taken
      // to be out of room: what was gathered is drawn and it is asked again.
      const bool full = !generatedDraws_.empty() &&
                        (vertexStart * 2 > vertexScratch_.capacity() || indexStart * 2 > indexScratch_.capacity());
      return full ? GatherEnd::Full : GatherEnd::Empty;
    }
    const size_t bytes = vertexScratch_.used() - vertexStart;
    largest[0] = std::max(largest[0], bytes);
    largest[1] = std::max(largest[1], indexScratch_.used() - indexStart);
    const size_t stride = bytes % n == 0 ? bytes / n : 0;
    size_t at = vertexStart;
    if (vertexStart != 0) {
      // Only the first slice can do without a vertex size; the others move
      // to a multiple of theirs, or wait for the next gathering.
      const size_t aligned = stride ? roundUp(vertexStart, stride) : 0;
      const bool placed = stride != 0 && indexStart % 4 == 0 &&
                          aligned / stride <= size_t(std::numeric_limits<int32_t>::max()) &&
                          vertexScratch_.take(aligned - vertexStart) != nullptr;
      if (!placed) {
        rewind(vertexScratch_, vertexStart);
        rewind(indexScratch_, indexStart);
        return GatherEnd::Full;
      }
      if (aligned != vertexStart) {
        std::memmove(vertexScratch_.begin() + aligned, vertexScratch_.begin() + vertexStart, bytes);
        at = aligned;
      }
    }
    const auto indexCount = static_cast<uint32_t>((indexScratch_.used() - indexStart) / 4);
    GeneratedDraw draw;
    draw.command = command;
    draw.vertices = n;
    draw.firstIndex = static_cast<uint32_t>(indexStart / 4);
    draw.indexCount = indexCount;
    draw.baseVertex = stride ? static_cast<int32_t>(at / stride) : 0;
    draw.quads = isQuadList(indexScratch_.begin() + indexStart, indexCount);
    generatedDraws_.push_back(draw);
  }
  return GatherEnd::RunDone;
}

void Renderer::drawGathered(GraphicsContext& ctx, uint8_t layer) {
  if (generatedDraws_.empty()) return;
  VertexBuffer* vertices = uploadVertices(ctx);
  IndexBuffer* indices = nullptr;
  for (const GeneratedDraw& draw : generatedDraws_) {
    if (draw.quads) continue;
    indices = uploadIndices(ctx);
    break;
  }
  for (const GeneratedDraw& draw : generatedDraws_) {
    RenderCommand* command = draw.command;
    if (applyView(ctx, layer) || command->constantsCallback) {
      rebuildConstants(ctx, command->constantsCallback, command->userData);
    }
    IndexBuffer* chosen = draw.quads ? quadIndexBuffer_.get() : indices;
    // A failed upload leaves its draws out, uncounted.
    if (!vertices || !chosen) continue;
    applyGeometry(ctx, vertices, chosen, command->topology);
    applyTextures(ctx, command->state);
    applyShaders(ctx, command->vertexShader, command->pixelShader);
    applyFixedState(ctx, command->state);
    ctx.drawIndexed(draw.indexCount, draw.quads ? 0 : draw.firstIndex, draw.baseVertex);
    countDraw(draw.vertices, draw.indexCount);
    ++stats_.drawCalls;
  }
}

void Renderer::drawGeneratedRun(GraphicsContext& ctx, uint32_t first, uint32_t count) {
  const uint8_t layer = RenderSortKey::layerOf(queue_.getKeys()[first]);
  const uint32_t end = first + count;
  uint32_t next = first;
  size_t largest[2] = {0, 0};
  while (true) {
    const GatherEnd why = gatherGenerated(next, end, largest);
    drawGathered(ctx, layer);
    if (why == GatherEnd::RunDone) return;
    if (why == GatherEnd::Empty) {
      // A command without geometry sets its view and constants, counts one
      // draw call and ends the run.
      auto* command = static_cast<RenderCommand*>(queue_.getCommand(queue_.getKeys()[next]));
      if (applyView(ctx, layer) || command->constantsCallback) {
        rebuildConstants(ctx, command->constantsCallback, command->userData);
      }
      ++stats_.drawCalls;
      return;
    }
  }
}

}  // namespace vx
