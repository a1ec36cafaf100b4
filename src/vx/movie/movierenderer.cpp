/*
 * Turns a player's current picture into one render command. draw() looks up the shaders, has the
 * player fit its quad to the target's area and stores that quad in the command; movieGeometry() is
 * the command's callback and writes the quad out as vertices and indices through writeQuad().
 */
#include "vx/movie/movierenderer.h"

#include <cstring>
#include <new>

#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/rendering/linearallocator.h"
#include "vx/rendering/renderer.h"
#include "vx/text/encoding.h"

namespace vx {

namespace {

constexpr float kMovieAspect = 16.0f / 9.0f;

uint32_t movieGeometry(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t base) {
  const auto* quad = static_cast<const MovieQuad*>(userData);
  // Both are checked before either is taken, so a shortage does not use up half a quad; 0 reports
  // no vertices.
  if (!vertices.hasRoom(4 * sizeof(MovieRenderer::Vertex)) || !indices.hasRoom(6 * sizeof(uint32_t))) return 0;
  MovieRenderer::Vertex v[4];
  uint32_t i[6];
  MovieRenderer::writeQuad(*quad, v, i, base);
  std::memcpy(vertices.take(sizeof v), v, sizeof v);
  std::memcpy(indices.take(sizeof i), i, sizeof i);
  return 4;
}

}  // namespace

void MovieRenderer::writeQuad(const MovieQuad& q, Vertex out[4], uint32_t indices[6], uint32_t base) {
  out[0] = {q.left, q.bottom, q.u0, q.v1};
  out[1] = {q.left, q.top, q.u0, q.v0};
  out[2] = {q.right, q.top, q.u1, q.v0};
  out[3] = {q.right, q.bottom, q.u1, q.v1};
  // Two triangles share the diagonal from left-bottom to right-top: a base of 8 gives 8, 9, 10 and
  // 10, 11, 8.
  const uint32_t order[6] = {0, 1, 2, 2, 3, 0};
  for (int k = 0; k < 6; ++k) indices[k] = base + order[k];
}

bool MovieRenderer::draw(uint8_t target, uint8_t sortFlag, int16_t order, const AvPlayer& player) {
  Renderer* renderer = renderer_ ? renderer_ : Renderer::getInstance();
  if (!renderer || !player.getLumaTexture() || !player.getChromaTexture()) return false;
  // Without a graphics system the lookup is left to a later draw. Once done it is not repeated,
  // even when a program was missing.
  if (!looked_ && GraphicsSystem::getInstance()) {
    ShaderProgramCache& cache = GraphicsSystem::getInstance()->getShaderProgramCache();
    vertexShader_ = cache.getVertexShader(makeStringId(WStringView(u"movie_vs")));
    pixelShader_ = cache.getPixelShader(makeStringId(WStringView(u"movie_ps")));
    looked_ = true;
  }
  if (!vertexShader_ || !pixelShader_) return false;

  const ViewRect area = renderer->getAspectViewport(target, kMovieAspect);
  renderer->setViewport(target, area);
  renderer->setScissor(target, area);
  RenderCommand* command = renderer->allocateCommand(sizeof(MovieQuad));
  if (!command) return false;
  // The quad lives in the command's payload because the callback gets only a pointer to it, and a
  // local would end with draw().
  auto* quad = new (Renderer::getPayload(command)) MovieQuad;
  player.getQuad(*quad, area.width, area.height);
  command->geometryCallback = movieGeometry;
  command->userData = quad;
  command->vertexShader = vertexShader_;
  command->pixelShader = pixelShader_;
  command->state.textures[0] = player.getLumaTexture();
  command->state.textures[1] = player.getChromaTexture();
  return renderer->submitGenerated(target, sortFlag, order, command);
}

}  // namespace vx
