/*
 * Resets render command records and computes their 16-bit state hashes. Each getStateHash packs
 * the state that matters for its kind into a HashBlock, and finish hashes the block and stores the
 * result in the record. setDefaults must come first on a fresh record, because stateHash has no
 * initial value and a nonzero one is taken as already computed.
 */
#include "vx/rendering/rendercommand.h"

#include <xxhash.h>

#include <cstring>

#include "vx/graphics/shaderprogram.h"
#include "vx/graphics/texture.h"

namespace vx {

namespace {

constexpr uint32_t kHashSeed = 0x9E3779B1u;

// A null shader and one without program data both count as 0, so they hash alike.
uint32_t programId(const ShaderProgram* shader) {
  if (!shader || !shader->getProgramData()) return 0;
  return shader->getProgramData()->getId();
}

uint32_t resourceId(const Texture* texture) { return texture ? static_cast<uint32_t>(texture->getId()) : 0; }

// Appends 32-bit words to the block the hash is taken over.
class HashBlock {
 public:
  // Does not check for room: the array must grow along with any new field.
  void add(uint32_t v) {
    std::memcpy(bytes_ + size_, &v, sizeof(v));
    size_ += sizeof(v);
  }
  void addPointer(const void* p) {
    const auto v = reinterpret_cast<uint64_t>(p);
    std::memcpy(bytes_ + size_, &v, sizeof(v));
    size_ += sizeof(v);
  }
  void addShaders(const ShaderProgram* vs, const ShaderProgram* ps) {
    add(programId(vs));
    add(programId(ps));
  }
  void addState(const RenderState& state) {
    for (const Texture* t : state.textures) add(resourceId(t));
    for (SamplerState s : state.samplers) add(s.value);
    add(state.blend.getHash());
    add(state.rasterizer.value);
    add(state.depthStencil.value);
  }
  // Folds the high half into the low one, so 0x12345678 gives 0x444C. Different states can share a
  // result, so equal hashes do not prove equal state.
  int finish(uint32_t& cache) const {
    const uint32_t w = XXH32(bytes_, size_, kHashSeed);
    cache = (w ^ (w >> 16)) & 0xFFFFu;
    return static_cast<int>(cache);
  }
  size_t size() const { return size_; }

 private:
  // Sized for the largest user, the mesh record: 16 bytes of buffer pointers, 8 of shader ids, 64
  // of textures and samplers, 12 of other state and 4 of topology.
  uint8_t bytes_[104] = {};
  size_t size_ = 0;
};

}  // namespace

void RenderState::setDefaults() {
  for (Texture*& t : textures) t = nullptr;
  for (SamplerState& s : samplers) s.setDefaults();
  blend.setDefaults();
  rasterizer.setDefaults();
  depthStencil.setDefaults();
}

void MeshRenderCommand::setDefaults() {
  vertexBuffer = nullptr;
  indexBuffer = nullptr;
  vertexShader = nullptr;
  pixelShader = nullptr;
  constantsCallback = nullptr;
  constantsUserData = nullptr;
  state.setDefaults();
  topology = 0;
  stateHash = 0;
}

int MeshRenderCommand::getStateHash() {
  // Changing a field after the first call leaves the old hash in place until stateHash is set to 0
  // again.
  if (stateHash != 0) return static_cast<int>(stateHash);
  HashBlock block;
  block.addPointer(vertexBuffer);
  block.addPointer(indexBuffer);
  block.addShaders(vertexShader, pixelShader);
  block.addState(state);
  block.add(static_cast<uint32_t>(topology));
  return block.finish(stateHash);
}

void RenderCommand::setDefaults() {
  geometryCallback = nullptr;
  userData = nullptr;
  vertexShader = nullptr;
  pixelShader = nullptr;
  constantsCallback = nullptr;
  state.setDefaults();
  topology = 0;
  stateHash = 0;
}

// The callbacks and user data stay out of the hash, so commands that differ only in geometry get
// the same value.
int RenderCommand::getStateHash() {
  if (stateHash != 0) return static_cast<int>(stateHash);
  HashBlock block;
  block.addShaders(vertexShader, pixelShader);
  block.addState(state);
  block.add(static_cast<uint32_t>(topology));
  return block.finish(stateHash);
}

void BatchRenderCommand::setDefaults() {
  geometryCallback = nullptr;
  userData = nullptr;
  vertexShader = nullptr;
  pixelShader = nullptr;
  state.setDefaults();
  stateHash = 0;
}

// Topology is not hashed because this record has none.
int BatchRenderCommand::getStateHash() {
  if (stateHash != 0) return static_cast<int>(stateHash);
  HashBlock block;
  block.addShaders(vertexShader, pixelShader);
  block.addState(state);
  return block.finish(stateHash);
}

}  // namespace vx
