/*
 * Keeps one changing set of bindings, bound_, which the setters overwrite and the draw calls copy
 * into draws_, so later setters leave an earlier draw entry as it was. The calls also go to calls_
 * in order, with their numbers packed into a, b and c. Both logs hold plain pointers that nothing
 * here owns or follows, so an entry can outlive the object it names. Only present() passes its
 * call on to another object.
 */
#include "platform/null/nullgraphicscontext.h"

#include <algorithm>
#include <memory>

#include "platform/null/nullgraphicsdevice.h"
#include "vx/graphics/swapchain.h"

namespace vx::null {

std::shared_ptr<GraphicsContext> createNullGraphicsContext(NullGraphicsDevice&) {
  return std::make_shared<NullGraphicsContext>();
}

void NullGraphicsContext::record(const char* name, const void* object, int64_t a, int64_t b, int64_t c) {
  // Room is made before the push: a log of 16384 entries drops its oldest 8192 and ends up with
  // 8193. References and indexes into getCalls() therefore may not survive the next call, and
  // countCalls() sees only what is still kept.
  makeLogRoom(calls_);
  calls_.push_back({name, object, a, b, c});
}

size_t NullGraphicsContext::countCalls(const std::string& name) const {
  return static_cast<size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const NullContextCall& call) { return call.name == name; }));
}

void NullGraphicsContext::clearLog() {
  // The bindings and the frame count stay, so a draw after clearLog() still shows what was bound
  // before it.
  calls_.clear();
  draws_.clear();
}

void NullGraphicsContext::clearState() {
  bound_ = NullDrawRecord();
  record("clearState");
}

void NullGraphicsContext::present(SwapChain* swapChain, int syncMode) {
  // Modes 1 to 4 pass through as the interval and anything else becomes 0: mode 2 gives 2, modes 5
  // and -1 give 0.
  const uint32_t interval = syncMode >= 1 && syncMode <= 4 ? static_cast<uint32_t>(syncMode) : 0u;
  record("present", swapChain, interval);
  if (swapChain) swapChain->present(interval);
}

void NullGraphicsContext::setVertexStream(int stream, VertexBuffer* buffer) {
  // A draw record has room for stream 0 only; a buffer on another stream shows in the call log
  // alone.
  if (stream == 0) bound_.vertexBuffer = buffer;
  record("setVertexStream", buffer, stream);
}

void NullGraphicsContext::setIndexBuffer(IndexBuffer* buffer) {
  bound_.indexBuffer = buffer;
  record("setIndexBuffer", buffer);
}

void NullGraphicsContext::setPrimitiveTopology(int topology) {
  bound_.topology = topology;
  record("setPrimitiveTopology", nullptr, topology);
}

void NullGraphicsContext::setVertexShader(ShaderProgram* shader) {
  bound_.vertexShader = shader;
  record("setVertexShader", shader);
}

void NullGraphicsContext::setVertexConstantBuffer(int slot, ConstantBuffer* buffer) {
  if (slot == 0) bound_.vertexConstants = buffer;
  record("setVertexConstantBuffer", buffer, slot);
}

// Vertex textures and samplers have no place in a draw record, so the call log is their only
// trace.
void NullGraphicsContext::setVertexTexture(int slot, Texture* texture) { record("setVertexTexture", texture, slot); }

void NullGraphicsContext::setVertexSampler(int slot, SamplerState sampler) {
  record("setVertexSampler", nullptr, slot, sampler.value);
}

void NullGraphicsContext::setRasterizerState(RasterizerState state) {
  bound_.rasterizer = state;
  record("setRasterizerState", nullptr, state.value);
}

void NullGraphicsContext::setViewport(const ViewRect& viewport) {
  // The log entry carries no numbers; the rectangle itself can be read from the next draw's
  // record.
  bound_.viewport = viewport;
  record("setViewport");
}

void NullGraphicsContext::setScissor(const ViewRect& scissor) {
  bound_.scissor = scissor;
  record("setScissor");
}

void NullGraphicsContext::setPixelShader(ShaderProgram* shader) {
  bound_.pixelShader = shader;
  record("setPixelShader", shader);
}

void NullGraphicsContext::setPixelConstantBuffer(int slot, ConstantBuffer* buffer) {
  if (slot == 0) bound_.pixelConstants = buffer;
  record("setPixelConstantBuffer", buffer, slot);
}

void NullGraphicsContext::setPixelTexture(int slot, Texture* texture) {
  // The range check protects the fixed array, while a call with a slot outside it is still logged.
  if (slot >= 0 && slot < MaxTextureSlots) bound_.pixelTextures[slot] = texture;
  record("setPixelTexture", texture, slot);
}

void NullGraphicsContext::setPixelSampler(int slot, SamplerState sampler) {
  if (slot >= 0 && slot < MaxTextureSlots) bound_.pixelSamplers[slot] = sampler;
  record("setPixelSampler", nullptr, slot, sampler.value);
}

void NullGraphicsContext::setRenderTargets(int count, RenderTarget* const* targets, DepthBuffer* depthBuffer) {
  bound_.targetCount = count;
  // Only the first target is kept, and it is null when the count is 0 or no array is given.
  bound_.target0 = count > 0 && targets ? targets[0] : nullptr;
  bound_.depthBuffer = depthBuffer;
  record("setRenderTargets", bound_.target0, count);
}

void NullGraphicsContext::setBlendState(const BlendDescription& description) {
  bound_.blend = description;
  // The description does not fit the three integers of a log entry, so its hash stands in; draw
  // records hold it whole.
  record("setBlendState", nullptr, description.getHash());
}

void NullGraphicsContext::setDepthStencilState(DepthStencilState state) {
  bound_.depthStencil = state;
  record("setDepthStencilState", nullptr, state.value);
}

void NullGraphicsContext::recordDraw(const char* kind, uint32_t count) {
  // Kind and count are set on a copy, so bound_ carries nothing over from one draw to the next.
  NullDrawRecord r = bound_;
  r.kind = kind;
  r.count = count;
  makeLogRoom(draws_);
  draws_.push_back(r);
}

void NullGraphicsContext::draw(uint32_t vertexCount, uint32_t startVertex) {
  record("draw", nullptr, vertexCount, startVertex);
  recordDraw("draw", vertexCount);
}

void NullGraphicsContext::drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) {
  record("drawIndexed", nullptr, indexCount, startIndex, baseVertex);
  recordDraw("drawIndexed", indexCount);
}

void NullGraphicsContext::drawInstanced(uint32_t verticesPerInstance, uint32_t instanceCount, uint32_t startVertex,
                                        uint32_t) {
  record("drawInstanced", nullptr, verticesPerInstance, instanceCount, startVertex);
  // The count is per instance: 10 instances of 36 vertices give 36 here, and the 10 is found in b
  // of the call entry.
  recordDraw("drawInstanced", verticesPerInstance);
}

void NullGraphicsContext::drawIndexedInstanced(uint32_t indicesPerInstance, uint32_t instanceCount,
                                               uint32_t startIndex, int32_t, uint32_t) {
  record("drawIndexedInstanced", nullptr, indicesPerInstance, instanceCount, startIndex);
  recordDraw("drawIndexedInstanced", indicesPerInstance);
}

}  // namespace vx::null
