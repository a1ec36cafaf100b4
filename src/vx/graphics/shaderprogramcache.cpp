/*
 * Registers the built-in shader programs and creates their device shaders on first request.
 * setBuiltinBytecode supplies the table, initialize builds the vertex declarations and pairs each
 * built-in name with its bytecode, and getShader later turns the registered data into a shader.
 * The bytecode table and declarations are file-wide and shared by every cache object, while
 * programs and shaders belong to one cache. The table has to be set before initialize, which is
 * where it is searched.
 */
#include "vx/graphics/shaderprogramcache.h"

#include <iterator>
#include <string_view>

#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/pixelformat.h"
#include "vx/graphics/vertexdeclaration.h"
#include "vx/text/encoding.h"

namespace vx {

namespace {

// Only a view: the table's owner must keep it alive while it is set here.
std::span<const ShaderBytecode> gBuiltinBytecode;

struct Element {
  int slot;
  uint32_t format;
};

// Semantic slots and format numbers of the built-in vertex layouts.
constexpr int kPosition = 0;
constexpr int kColor0 = 4;
constexpr int kIndices = 6;
constexpr int kWeights = 7;
constexpr int kTexcoord0 = 8;
constexpr uint32_t kRGBA32Float = 1;
constexpr uint32_t kRGB32Float = 4;
constexpr uint32_t kRGBA16Uint = 8;
constexpr uint32_t kRGBA16Unorm = 10;
constexpr uint32_t kRG32Float = 12;
constexpr uint32_t kRGBA8Unorm = 20;

// Unused trailing elements are zero-filled, and slot 0 is also kPosition, so count is what tells
// real elements from padding.
struct BuiltinLayout {
  const char16_t* name;
  Element elements[5];
  int count;
};

constexpr BuiltinLayout kLayouts[] = {
    {u"clear_vs", {{kPosition, kRG32Float}, {kColor0, kRGBA8Unorm}}, 2},
    {u"gltf_basic_vs", {{kPosition, kRGB32Float}, {kTexcoord0, kRG32Float}, {kColor0, kRGBA8Unorm}}, 3},
    {u"gltf_skinning_vs",
     {{kPosition, kRGB32Float},
      {kTexcoord0, kRG32Float},
      {kColor0, kRGBA8Unorm},
      {kIndices, kRGBA16Uint},
      {kWeights, kRGBA16Unorm}},
     5},
    {u"imgui_vs", {{kPosition, kRG32Float}, {kTexcoord0, kRG32Float}, {kColor0, kRGBA8Unorm}}, 3},
    {u"movie_vs", {{kPosition, kRG32Float}, {kTexcoord0, kRG32Float}}, 2},
    {u"particle_vs", {{kPosition, kRG32Float}, {kTexcoord0, kRG32Float}, {kColor0, kRGBA32Float}}, 3},
    {u"sprite_vs", {{kPosition, kRGB32Float}, {kTexcoord0, kRG32Float}, {kColor0, kRGBA32Float}}, 3},
};
constexpr int kLayoutCount = static_cast<int>(std::size(kLayouts));

// Parallel to kLayouts by index. Pointers to these entries stay valid for the whole run, but the
// layouts are filled in only by initialize.
VertexDeclaration gDeclarations[kLayoutCount];

void buildDeclarations() {
  for (int i = 0; i < kLayoutCount; ++i) {
    VertexDeclaration& d = gDeclarations[i];
    // Starts each declaration afresh, so a repeated initialize does not append the same elements
    // again.
    d.reset();
    for (int e = 0; e < kLayouts[i].count; ++e) {
      d.addElement(static_cast<VertexSemantic>(kLayouts[i].elements[e].slot),
                   static_cast<PixelFormat>(kLayouts[i].elements[e].format));
    }
    d.computeId();
  }
}

const ShaderBytecode* findBytecode(std::u16string_view name) {
  for (const ShaderBytecode& b : gBuiltinBytecode)
    if (name == b.name) return &b;
  return nullptr;
}

}  // namespace

void ShaderProgramCache::setBuiltinBytecode(std::span<const ShaderBytecode> table) { gBuiltinBytecode = table; }

std::span<const ShaderBytecode> ShaderProgramCache::getBuiltinBytecode() { return gBuiltinBytecode; }

// The name must not be null, since a string view is built from it. Returns null for a name without
// an entry in kLayouts.
const VertexDeclaration* ShaderProgramCache::getBuiltinDeclaration(const char16_t* name) {
  for (int i = 0; i < kLayoutCount; ++i)
    if (std::u16string_view(name) == kLayouts[i].name) return &gDeclarations[i];
  return nullptr;
}

// An explicitly set device wins; otherwise the graphics system is asked on each call, and the
// result is null while there is no system.
GraphicsDevice* ShaderProgramCache::device() const {
  if (device_) return device_;
  GraphicsSystem* system = GraphicsSystem::getInstance();
  return system ? system->getGraphicsDevice() : nullptr;
}

bool ShaderProgramCache::initialize() {
  // Must come first, because the registrations below pass pointers to these declarations to the
  // device.
  buildDeclarations();
  bool complete = true;
  for (const char16_t* name : BuiltinNames) {
    const ShaderBytecode* bytecode = findBytecode(name);
    if (!bytecode) {
      // A missing entry does not stop the loop, so the remaining programs still register. The
      // result reports only missing bytecode, not a device that failed to create a program.
      complete = false;
      continue;
    }
    registerProgram(makeStringId(WStringView(name)), bytecode->data, bytecode->size, getBuiltinDeclaration(name));
  }
  return complete;
}

// The first registration of an id wins, and later ones return its result and ignore their
// arguments. A null result is stored too, so creation is not tried again until finalize clears the
// map.
ShaderProgramData* ShaderProgramCache::registerProgram(uint32_t id, const void* bytecode, size_t size,
                                                       const VertexDeclaration* declaration) {
  auto it = programData_.find(id);
  if (it != programData_.end()) return it->second.get();
  GraphicsDevice* d = device();
  std::unique_ptr<ShaderProgramData> data =
      d ? d->createShaderProgramData(id, bytecode, size, declaration) : nullptr;
  // Taken before the move below empties data.
  ShaderProgramData* result = data.get();
  programData_.emplace(id, std::move(data));
  return result;
}

ShaderProgramData* ShaderProgramCache::getProgramData(uint32_t id) const {
  auto it = programData_.find(id);
  return it == programData_.end() ? nullptr : it->second.get();
}

// Shaders are cached by id alone, so the stage matters only on the request that creates one. An id
// without program data is not cached and can succeed after a later registerProgram, but a null
// shader from a failed creation is.
ShaderProgram* ShaderProgramCache::getShader(uint32_t id, ShaderStage stage) {
  auto found = shaders_.find(id);
  if (found != shaders_.end()) return found->second.get();
  ShaderProgramData* data = getProgramData(id);
  if (!data) return nullptr;
  GraphicsDevice* d = device();
  std::shared_ptr<ShaderProgram> shader;
  if (d) shader = stage == ShaderStage::Vertex ? d->createVertexShader(*data) : d->createPixelShader(*data);
  ShaderProgram* result = shader.get();
  shaders_.emplace(id, std::move(shader));
  return result;
}

void ShaderProgramCache::finalize() {
  // Shaders are dropped before the program data they were created from.
  shaders_.clear();
  programData_.clear();
}

}  // namespace vx
