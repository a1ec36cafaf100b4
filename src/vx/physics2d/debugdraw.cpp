#include "vx/physics2d/debugdraw.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/graphics/states.h"
#include "vx/rendering/renderer.h"
#include "vx/text/encoding.h"

namespace vx {

namespace {

// What a debug command carries after the render command record: a row-vector
// transform (a point maps to x * row 0 + y * row 1 + row 3), the colour and
// `count` local points (the grid keeps its size and cell counts there).
struct DebugPayload {
  float matrix[4][4];
  float color[4];
  uint32_t count;
  uint32_t reserved;

  // The points follow the fixed part, two floats each.
  float (*points())[2] { return reinterpret_cast<float(*)[2]>(this + 1); }
  const float (*points() const)[2] { return reinterpret_cast<const float(*)[2]>(this + 1); }
};
static_assert(sizeof(DebugPayload) == 88);

// The layout sprite_vs reads.
struct DebugVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};
static_assert(sizeof(DebugVertex) == 36);

// Depth test and writes off: the allocator's default with its two lowest bits cleared.
constexpr uint32_t kDebugDepthStencil = DepthStencilState::Default & ~0x3u;
constexpr float kCircleStep = 0.31415927f;  // pi / 10

struct DebugResources {
  ShaderProgram* vertexShader = nullptr;
  ShaderProgram* pixelShader = nullptr;
  uint32_t stateId = 0;
};

const DebugResources& resources() {
  static DebugResources shared;
  static std::once_flag once;
  std::call_once(once, [] {
    shared.stateId = makeStringId(WStringView(u"DebugDraw_state"));
    if (GraphicsSystem* system = GraphicsSystem::getInstance()) {
      ShaderProgramCache& cache = system->getShaderProgramCache();
      shared.vertexShader = cache.getVertexShader(makeStringId(WStringView(u"sprite_vs")));
      shared.pixelShader = cache.getPixelShader(makeStringId(WStringView(u"sprite_solid")));
    }
  });
  return shared;
}

void setTransform(DebugPayload& payload, const Vector2& scale, float angle, const Vector2& offset) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float m[4][4] = {{scale.x * c, scale.x * s, 0.0f, 0.0f},
                         {-scale.y * s, scale.y * c, 0.0f, 0.0f},
                         {0.0f, 0.0f, 1.0f, 0.0f},
                         {offset.x, offset.y, 0.0f, 1.0f}};
  std::memcpy(payload.matrix, m, sizeof(m));
}

DebugVertex transformed(const DebugPayload& p, float x, float y, const float color[4]) {
  return DebugVertex{x * p.matrix[0][0] + y * p.matrix[1][0] + p.matrix[3][0],
                     x * p.matrix[0][1] + y * p.matrix[1][1] + p.matrix[3][1],
                     0.0f,
                     0.0f,
                     0.0f,
                     color[0],
                     color[1],
                     color[2],
                     color[3]};
}

// Room for the vertices and indices of one primitive, or nothing: a primitive
// the frame has no room for is skipped.
bool takeRoom(LinearAllocator& vertices, LinearAllocator& indices, uint64_t vertexCount, uint64_t indexCount,
              DebugVertex*& v, uint32_t*& i) {
  const uint64_t vertexBytes = vertexCount * sizeof(DebugVertex);
  const uint64_t indexBytes = indexCount * sizeof(uint32_t);
  if (!vertices.hasRoom(vertexBytes) || !indices.hasRoom(indexBytes)) return false;
  v = static_cast<DebugVertex*>(vertices.take(vertexBytes));
  i = static_cast<uint32_t*>(indices.take(indexBytes));
  return true;
}

uint32_t crossGeometry(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t first) {
  const auto& p = *static_cast<const DebugPayload*>(userData);
  DebugVertex* v = nullptr;
  uint32_t* i = nullptr;
  if (!takeRoom(vertices, indices, 4, 4, v, i)) return 0;
  v[0] = transformed(p, -1.0f, 0.0f, p.color);
  v[1] = transformed(p, 1.0f, 0.0f, p.color);
  v[2] = transformed(p, 0.0f, -1.0f, p.color);
  v[3] = transformed(p, 0.0f, 1.0f, p.color);
  for (uint32_t k = 0; k < 4; ++k) i[k] = first + k;
  return 4;
}

// Segments between consecutive points, and with `closed` from the last back to the first.
uint32_t lineGeometry(const DebugPayload& p, LinearAllocator& vertices, LinearAllocator& indices, uint32_t first,
                      bool closed) {
  const uint32_t n = p.count;
  if (n < 2) return 0;
  const uint32_t segments = closed ? n : n - 1;
  DebugVertex* v = nullptr;
  uint32_t* i = nullptr;
  if (!takeRoom(vertices, indices, n, 2ull * segments, v, i)) return 0;
  for (uint32_t k = 0; k < n; ++k) v[k] = transformed(p, p.points()[k][0], p.points()[k][1], p.color);
  for (uint32_t k = 0; k + 1 < n; ++k) {
    *i++ = first + k;
    *i++ = first + k + 1;
  }
  if (closed) {
    *i++ = first + n - 1;
    *i++ = first;
  }
  return n;
}

uint32_t stripGeometry(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t first) {
  return lineGeometry(*static_cast<const DebugPayload*>(userData), vertices, indices, first, false);
}

uint32_t loopGeometry(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t first) {
  return lineGeometry(*static_cast<const DebugPayload*>(userData), vertices, indices, first, true);
}

// More lines than any screen shows; beyond it (or for a negative or
// non-numeric count) the grid is skipped.
constexpr float kMaxGridCells = 65536.0f;

bool isDrawableGrid(float cx, float cy) {
  return cx >= 0.0f && cx < kMaxGridCells && cy >= 0.0f && cy < kMaxGridCells;
}

const float* gridLineColor(float coordinate, float half, uint32_t index) {
  if (coordinate == half) return &DebugDraw::GridMiddle.r;
  if (index % 5 != 0) return &DebugDraw::GridOther.r;
  return &DebugDraw::GridFifth.r;
}

uint32_t gridGeometry(void* userData, LinearAllocator& vertices, LinearAllocator& indices, uint32_t first) {
  const auto& p = *static_cast<const DebugPayload*>(userData);
  const float w = p.points()[0][0];
  const float h = p.points()[0][1];
  const float cx = p.points()[1][0];
  const float cy = p.points()[1][1];
  if (!isDrawableGrid(cx, cy)) return 0;
  const auto nx = static_cast<uint32_t>(cx);
  const auto ny = static_cast<uint32_t>(cy);
  const uint32_t count = 2 * (nx + 1) + 2 * (ny + 1);
  DebugVertex* v = nullptr;
  uint32_t* i = nullptr;
  if (!takeRoom(vertices, indices, count, count, v, i)) return 0;
  for (uint32_t k = 0; k <= nx; ++k) {
    const float x = static_cast<float>(k) * (w / cx);
    const float* color = gridLineColor(x, w / 2.0f, k);
    *v++ = transformed(p, x, 0.0f, color);
    *v++ = transformed(p, x, h, color);
  }
  for (uint32_t k = 0; k <= ny; ++k) {
    const float y = static_cast<float>(k) * (h / cy);
    const float* color = gridLineColor(y, h / 2.0f, k);
    *v++ = transformed(p, 0.0f, y, color);
    *v++ = transformed(p, w, y, color);
  }
  for (uint32_t k = 0; k < count; ++k) i[k] = first + k;
  return count;
}

// A debug command queued with its sort key, or null when the frame's command
// buffer (or queue) is full. The caller fills the transform and points.
DebugPayload* makeCommand(int layer, int depth, GeometryCallback geometry, uint32_t count, const Color& color) {
  Renderer* renderer = Renderer::getInstance();
  if (renderer == nullptr) return nullptr;
  const DebugResources& shared = resources();
  RenderCommand* command = renderer->allocateCommand(sizeof(DebugPayload) + 8u * count);
  if (command == nullptr) return nullptr;
  auto* payload = static_cast<DebugPayload*>(Renderer::getPayload(command));
  payload->count = count;
  payload->reserved = 0;
  payload->color[0] = color.r;
  payload->color[1] = color.g;
  payload->color[2] = color.b;
  payload->color[3] = color.a;
  command->geometryCallback = geometry;
  command->userData = payload;
  command->vertexShader = shared.vertexShader;
  command->pixelShader = shared.pixelShader;
  command->topology = static_cast<int32_t>(PrimitiveTopology::LineList);
  command->state.depthStencil = DepthStencilState(kDebugDepthStencil);
  command->stateHash = shared.stateId;  // the renderer need not compute one
  // The queue reads the command only at the flush, after the caller has
  // filled the payload.
  if (!renderer->submitGenerated(static_cast<uint8_t>(layer), 1, static_cast<int16_t>(depth), command)) return nullptr;
  return payload;
}

}  // namespace

const Vector2* DebugDraw::unitCircle() {
  static const struct Table {
    Vector2 points[CirclePoints];
    Table() {
      const float c = std::cos(kCircleStep);
      const float s = std::sin(kCircleStep);
      points[0] = Vector2(1.0f, 0.0f);
      for (int32_t k = 1; k < CirclePoints - 1; ++k) {
        const Vector2& q = points[k - 1];
        points[k] = Vector2(q.x * c - q.y * s, q.x * s + q.y * c);
      }
      points[CirclePoints - 1] = Vector2(0.0f, 0.0f);
    }
  } table;
  return table.points;
}

void DebugDraw::drawCross(int layer, int depth, const Vector2& position, float angle, float size,
                          const Color& color) {
  DebugPayload* p = makeCommand(layer, depth, crossGeometry, 0, color);
  if (p != nullptr) setTransform(*p, Vector2(size, size), angle, position);
}

void DebugDraw::drawCircle(int layer, int depth, const Vector2& centre, float angle, float radius,
                           const Color& color) {
  const Vector2* circle = unitCircle();
  DebugPayload* p = makeCommand(layer, depth, stripGeometry, CirclePoints, color);
  if (p == nullptr) return;
  setTransform(*p, Vector2(radius, radius), angle, centre);
  for (int32_t k = 0; k < CirclePoints; ++k) {
    p->points()[k][0] = circle[k].x;
    p->points()[k][1] = circle[k].y;
  }
}

void DebugDraw::drawPolygon(int layer, int depth, const Vector2& position, float angle, const Vector2* vertices,
                            int32_t count, const Color& color) {
  if (vertices == nullptr || count < 2) return;
  DebugPayload* p = makeCommand(layer, depth, loopGeometry, static_cast<uint32_t>(count), color);
  if (p == nullptr) return;
  setTransform(*p, Vector2(1.0f, 1.0f), angle, position);
  for (int32_t k = 0; k < count; ++k) {
    p->points()[k][0] = vertices[k].x;
    p->points()[k][1] = vertices[k].y;
  }
}

void DebugDraw::drawGrid(int layer, int depth, const Vector2& centre, const Vector2& size, const Vector2& cells,
                         const Color& color) {
  // Not queued at all: a callback that writes nothing ends its run of
  // commands at the flush, and the other debug commands share that run.
  if (!isDrawableGrid(cells.x, cells.y)) return;
  DebugPayload* p = makeCommand(layer, depth, gridGeometry, 2, color);
  if (p == nullptr) return;
  setTransform(*p, Vector2(1.0f, 1.0f), 0.0f, Vector2(centre.x - size.x / 2.0f, centre.y - size.y / 2.0f));
  p->points()[0][0] = size.x;
  p->points()[0][1] = size.y;
  p->points()[1][0] = cells.x;
  p->points()[1][1] = cells.y;
}

}  // namespace vx
