#pragma once
// Draws a movie player's current picture: one render command with the
// "movie_vs"/"movie_ps" programs over a quad that keeps the movie's aspect
// inside the target's 16:9 area, the player's luma and chroma textures
// bound as resources 0 and 1. One renderer serves the whole run; main thread.
#include <cstdint>

#include "vx/movie/avplayer.h"

namespace vx {

class Renderer;
class ShaderProgram;

class MovieRenderer {
 public:
  // The movie vertex: clip-space position, then texture coordinate.
  struct Vertex {
    float x, y, u, v;
  };

  MovieRenderer() = default;
  // Uses Renderer::getInstance() unless given one.
  explicit MovieRenderer(Renderer* renderer) : renderer_(renderer) {}

  bool initialize() { return true; }
  // Queues the player's picture on view `target`; false when the player has
  // no textures, the programs are missing or the renderer is full.
  bool draw(uint8_t target, uint8_t sortFlag, int16_t order, const AvPlayer& player);

  // Four vertices (left-bottom, left-top, right-top, right-bottom) and six
  // indices from `base`.
  static void writeQuad(const MovieQuad& quad, Vertex out[4], uint32_t indices[6], uint32_t base);

 private:
  Renderer* renderer_ = nullptr;
  bool looked_ = false;
  ShaderProgram* vertexShader_ = nullptr;
  ShaderProgram* pixelShader_ = nullptr;
};

}  // namespace vx
