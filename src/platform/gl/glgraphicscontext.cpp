/*
 * Collects graphics state from setter calls and sends it to GL when a draw needs it. Setters store
 * values, and those for state that stays in GL between draws also mark dirty bits. Every draw
 * method first calls prepareDraw, which sends what is marked, sets up the vertex input and refuses
 * the draw when a required piece is missing. Vertex arrays are cached per declaration, while their
 * buffers and pointers are set again on each draw. Presenting changes GL state behind these
 * records, so present marks everything dirty. Draws do nothing unless ownsGL confirms the right
 * device and thread.
 */
#include "platform/gl/glgraphicscontext.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/gl/glbuffers.h"
#include "platform/gl/glformats.h"
#include "platform/gl/glgraphicsdevice.h"
#include "platform/gl/glrendertarget.h"
#include "platform/gl/glshader.h"
#include "platform/gl/glshadersources.h"
#include "platform/gl/glstate.h"
#include "platform/gl/gltexture.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/graphics/swapchain.h"
#include "vx/graphics/vertexdeclaration.h"

namespace vx::gl {

namespace {

// Sixteen set bits, one for each of the units 0 to 15 in the dirty masks.
constexpr uint32_t kAllUnits = 0xFFFF;
// Attribute slots from here up read vertex stream 1, the lower ones stream 0.
constexpr int kInstanceFirstSlot = 16;
// Time a present gives to textures waiting to be made real (at least one).
constexpr std::chrono::milliseconds kRealizeBudgetPerPresent{4};

// Integer part toward zero, kept inside the int range.
GLint truncated(float v) {
  // Only NaN differs from itself. It would pass through the clamp, and converting it to an integer
  // is undefined.
  if (!(v == v)) return 0;
  // Worked out in double because a float can't hold the largest GLint exactly. -3.7 gives -3, and
  // 1e10 gives 2147483647.
  const double t = std::trunc(static_cast<double>(v));
  return static_cast<GLint>(std::clamp(t, double{std::numeric_limits<GLint>::min()},
                                       double{std::numeric_limits<GLint>::max()}));
}

// Gives 0 for a null buffer or one of another kind. Getting the name can also create a GL buffer
// that was requested on another thread.
GLuint bufferName(VertexBuffer* buffer) {
  auto* gl = dynamic_cast<GLVertexBuffer*>(buffer);
  return gl ? gl->getGLBuffer() : 0;
}

}  // namespace

std::shared_ptr<GraphicsContext> createGLGraphicsContext(GLGraphicsDevice& device) {
  // The built-in programs this layer provides, for the shader-program cache.
  ShaderProgramCache::setBuiltinBytecode(builtinShaderSources());
  return std::make_shared<GLGraphicsContext>(device);
}

// Each optional ability counts as present when the GL version includes it or the extension is
// listed. The extension queries ask the current GL context, so one has to be current here.
GLGraphicsContext::GLGraphicsContext(GLGraphicsDevice& device) : device_(device), serial_(device.getSerial()) {
  const GLFeatures& f = device.getFeatures();
  states_.setFeatures(f.mirrorClampToEdge, f.anisotropic);
  shadow_.setIndependentBlendFunctions(f.drawBuffersBlend || f.atLeast(4, 0));
  hasViewportArray_ = f.atLeast(4, 1) || epoxy_has_gl_extension("GL_ARB_viewport_array");
  hasBaseInstance_ = f.atLeast(4, 2) || epoxy_has_gl_extension("GL_ARB_base_instance");
  maxVertexAttribs_ = f.maxVertexAttribs;
}

GLGraphicsContext::~GLGraphicsContext() { finalize(); }

// The order matters: device_ is touched only after its address matched the current device, so a
// device that is gone is not read. The serial then catches a new device created at the same
// address.
bool GLGraphicsContext::ownsGL() const {
  return GLGraphicsDevice::current() == &device_ && device_.getSerial() == serial_ && device_.isGLThread();
}

int GLGraphicsContext::initialize() { return 0; }

// Runs once; the destructor calls it too, and finalized_ turns later calls into no-ops. After it
// prepareDraw refuses every draw.
void GLGraphicsContext::finalize() {
  if (finalized_) return;
  finalized_ = true;
  // Objects of a GL context that has gone went with it.
  const bool live = ownsGL();
  states_.clear(live);
  programs_.clear(live);
  if (live) {
    for (auto& [id, vao] : vertexArrays_) glDeleteVertexArrays(1, &vao);
    // GL keeps a deleted program as long as it is current, so it is unbound here to let it go.
    if (program_) glUseProgram(0);
  }
  vertexArrays_.clear();
  program_ = 0;
}

// Makes the next draw send its state again instead of trusting what was sent before. Clearing
// framebuffer_ means that draw can't go on with the old one if the lookup for its targets fails.
void GLGraphicsContext::resetBindings() {
  dirty_ = DirtyAll;
  dirtyUniforms_ = dirtyTextures_ = dirtySamplers_ = kAllUnits;
  shadow_.invalidate();
  framebuffer_ = 0;
}

void GLGraphicsContext::clearState() {
  declaration_ = nullptr;
  std::fill(std::begin(streams_), std::end(streams_), nullptr);
  indexBuffer_ = nullptr;
  topology_ = GL_TRIANGLES;
  vertexShader_ = nullptr;
  pixelShader_ = nullptr;
  std::fill(std::begin(targetTextures_), std::end(targetTextures_), 0);
  depthTexture_ = 0;
  depthStencil_ = false;
  viewport_ = {};
  scissor_ = {};
  rasterizer_.setDefaults();
  depthStencilState_.setDefaults();
  blend_.setDefaults();
  std::fill(std::begin(uniformBuffers_), std::end(uniformBuffers_), 0);
  std::fill(std::begin(uniformSizes_), std::end(uniformSizes_), 0);
  std::fill(std::begin(textures_), std::end(textures_), nullptr);
  std::fill(std::begin(samplers_), std::end(samplers_), SamplerState());
  resetBindings();
}

void GLGraphicsContext::beginFrame() {
  // Textures made on other threads become real after presents (see present)
  // or when a draw binds them, so a frame waits only for what it draws.
  if (ownsGL()) device_.deletePendingResources();
}

void GLGraphicsContext::endFrame() { ++frameCount_; }

// A frame that isn't shown never reaches present, so waiting textures get their share of time here
// instead.
void GLGraphicsContext::endUnshownFrame() {
  if (ownsGL()) device_.realizePendingResources(kRealizeBudgetPerPresent);
}

void GLGraphicsContext::present(SwapChain* swapChain, int syncMode) {
  if (!swapChain) return;
  // Modes 1 to 4 pass through; others, such as -1 or 5, become 0.
  swapChain->present(syncMode >= 1 && syncMode <= 4 ? static_cast<uint32_t>(syncMode) : 0u);
  // Presenting blits with state of its own; send everything again.
  resetBindings();
  // The frame is out: some of the textures made on other threads become real.
  if (ownsGL()) device_.realizePendingResources(kRealizeBudgetPerPresent);
}

void GLGraphicsContext::setVertexStream(int stream, VertexBuffer* buffer) {
  if (stream >= 0 && stream < VertexStreams) streams_[stream] = buffer;
}

// The pointer itself is kept and read at draw time, so the buffer must stay alive while it is
// bound here.
void GLGraphicsContext::setIndexBuffer(IndexBuffer* buffer) { indexBuffer_ = buffer; }

void GLGraphicsContext::setPrimitiveTopology(int topology) { topology_ = toGLTopology(topology); }

// The vertex layout comes with the shader. A null shader, or one without program data, leaves the
// earlier declaration in place.
void GLGraphicsContext::setVertexShader(ShaderProgram* shader) {
  vertexShader_ = dynamic_cast<GLShader*>(shader);
  if (vertexShader_ && vertexShader_->getProgramData())
    declaration_ = vertexShader_->getProgramData()->getVertexDeclaration();
}

void GLGraphicsContext::setPixelShader(ShaderProgram* shader) { pixelShader_ = dynamic_cast<GLShader*>(shader); }

// Does no range check; both callers check the slot before they compute the binding. The GL name
// and size are read now and not at the draw, so a buffer whose GL object changes has to be set
// again.
void GLGraphicsContext::setUniformBuffer(int binding, ConstantBuffer* buffer) {
  auto* gl = dynamic_cast<GLConstantBuffer*>(buffer);
  uniformBuffers_[binding] = gl ? gl->getGLBuffer() : 0;
  uniformSizes_[binding] = gl ? gl->getSize() : 0;
  dirtyUniforms_ |= 1u << binding;
}

void GLGraphicsContext::setVertexConstantBuffer(int slot, ConstantBuffer* buffer) {
  if (slot >= 0 && slot < StageSlots) setUniformBuffer(slot, buffer);
}

void GLGraphicsContext::setPixelConstantBuffer(int slot, ConstantBuffer* buffer) {
  if (slot >= 0 && slot < StageSlots) setUniformBuffer(static_cast<int>(PixelStageBindingBase) + slot, buffer);
}

// Texture and sampler units place the pixel stage first and the vertex stage from
// PixelStageBindingBase up. Uniform bindings use the opposite order, with the vertex stage first.
void GLGraphicsContext::setVertexTexture(int slot, Texture* texture) {
  if (slot < 0 || slot >= StageSlots) return;
  textures_[PixelStageBindingBase + slot] = dynamic_cast<GLTexture*>(texture);
  dirtyTextures_ |= 1u << (PixelStageBindingBase + slot);
}

void GLGraphicsContext::setPixelTexture(int slot, Texture* texture) {
  if (slot < 0 || slot >= StageSlots) return;
  textures_[slot] = dynamic_cast<GLTexture*>(texture);
  dirtyTextures_ |= 1u << slot;
}

void GLGraphicsContext::setVertexSampler(int slot, SamplerState sampler) {
  if (slot < 0 || slot >= StageSlots) return;
  samplers_[PixelStageBindingBase + slot] = sampler;
  dirtySamplers_ |= 1u << (PixelStageBindingBase + slot);
}

void GLGraphicsContext::setPixelSampler(int slot, SamplerState sampler) {
  if (slot < 0 || slot >= StageSlots) return;
  samplers_[slot] = sampler;
  dirtySamplers_ |= 1u << slot;
}

void GLGraphicsContext::setRasterizerState(RasterizerState state) {
  rasterizer_ = state;
  dirty_ |= DirtyRasterizer;
}

void GLGraphicsContext::setDepthStencilState(DepthStencilState state) {
  depthStencilState_ = state;
  dirty_ |= DirtyDepthStencil;
}

void GLGraphicsContext::setBlendState(const BlendDescription& description) {
  blend_ = description;
  dirty_ |= DirtyBlend;
}

void GLGraphicsContext::setViewport(const ViewRect& viewport) {
  viewport_ = viewport;
  dirty_ |= DirtyViewport;
}

void GLGraphicsContext::setScissor(const ViewRect& scissor) {
  scissor_ = scissor;
  dirty_ |= DirtyScissor;
}

void GLGraphicsContext::scissorBox(const ViewRect& rect, GLint box[4]) {
  const GLint left = truncated(rect.x);
  const GLint top = truncated(rect.y);
  const GLint right = truncated(rect.x + rect.width);
  const GLint bottom = truncated(rect.y + rect.height);
  box[0] = left;
  box[1] = top;
  box[2] = std::max(0, right - left);
  box[3] = std::max(0, bottom - top);
}

// Replaces the whole set: slots past count, null entries and a null array all become 0, so no
// target from an earlier call stays attached.
void GLGraphicsContext::setRenderTargets(int count, RenderTarget* const* targets, DepthBuffer* depthBuffer) {
  count = std::clamp(count, 0, MaxRenderTargets);
  for (int i = 0; i < MaxRenderTargets; ++i) {
    auto* target = i < count && targets ? dynamic_cast<GLRenderTarget*>(targets[i]) : nullptr;
    targetTextures_[i] = target ? target->getGLTexture() : 0;
  }
  auto* depth = dynamic_cast<GLDepthBuffer*>(depthBuffer);
  depthTexture_ = depth ? depth->getGLTexture() : 0;
  depthStencil_ = depth && depth->hasStencil();
  dirty_ |= DirtyTargets;
}

// Brings GL in line with the recorded state and returns whether the draw may go ahead. The checks
// that can refuse come before the fixed-function state is sent, so after a refusal those dirty
// bits are still set and the next successful draw sends them.
bool GLGraphicsContext::prepareDraw(bool indexed, bool instanced) {
  if (!ownsGL() || finalized_) return false;
  if (dirty_ & DirtyTargets) {
    FramebufferKey key;
    std::copy(std::begin(targetTextures_), std::end(targetTextures_), key.colors.begin());
    key.depth = depthTexture_;
    key.depthStencil = depthStencil_;
    framebuffer_ = device_.getFboCache().get(key);
    if (framebuffer_) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // Cleared even when no framebuffer was found. Draws are then refused until the targets are set
    // again or resetBindings runs.
    dirty_ &= ~DirtyTargets;
  }
  // Without a target there is nothing to draw into.
  if (!framebuffer_ || !topology_) return false;

  const GLProgram* program = programs_.get(vertexShader_, pixelShader_, program_);
  if (!program) return false;
  if (program->name != program_) {
    glUseProgram(program->name);
    program_ = program->name;
  }
  if (!applyVertexInput(indexed)) return false;
  (void)instanced;

  // The indexed call keeps fractions, while plain glViewport takes integers and needs rounding: an
  // x of 10.5 becomes 11.
  if (dirty_ & DirtyViewport) {
    if (hasViewportArray_)
      glViewportIndexedf(0, viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    else
      glViewport(static_cast<GLint>(std::lround(viewport_.x)), static_cast<GLint>(std::lround(viewport_.y)),
                 static_cast<GLsizei>(std::lround(viewport_.width)),
                 static_cast<GLsizei>(std::lround(viewport_.height)));
    glDepthRange(0.0, 1.0);
  }
  if (dirty_ & DirtyScissor) {
    GLint box[4];
    scissorBox(scissor_, box);
    glScissor(box[0], box[1], box[2], box[3]);
  }
  if (dirty_ & DirtyRasterizer) shadow_.apply(states_.rasterizer(rasterizer_));
  if (dirty_ & DirtyDepthStencil) shadow_.apply(states_.depthStencil(depthStencilState_));
  if (dirty_ & DirtyBlend) shadow_.apply(states_.blend(blend_));
  dirty_ = 0;

  // Each block the program reads gets its own size of the buffer bound (the
  // whole buffer when it is smaller), so drivers copy no more than is read.
  for (int binding = 0; binding < Units; ++binding) {
    // For a block of 256 bytes, a 1024-byte buffer is bound with 256 and a 64-byte buffer with 64.
    // Bindings this program doesn't read are skipped with their dirty bit still set, ready for a
    // program that does.
    const uint32_t bytes = program->blockBytes[binding];
    if (!bytes) continue;
    const GLuint name = uniformBuffers_[binding];
    const uint64_t size = std::min<uint64_t>(bytes, uniformSizes_[binding]);
    const bool dirty = (dirtyUniforms_ >> binding) & 1u;
    // Name and size are compared as well as the dirty bit, because switching to a program with a
    // larger block can change the size although no buffer was set.
    if (!dirty && boundUniformBuffers_[binding] == name && boundUniformSizes_[binding] == size) continue;
    // glBindBufferRange rejects a size of 0, so an empty or missing buffer is unbound through the
    // other call.
    if (name && size)
      glBindBufferRange(GL_UNIFORM_BUFFER, static_cast<GLuint>(binding), name, 0, static_cast<GLsizeiptr>(size));
    else
      glBindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(binding), 0);
    boundUniformBuffers_[binding] = name;
    boundUniformSizes_[binding] = size;
    dirtyUniforms_ &= ~(1u << binding);
  }
  // Each step clears the lowest set bit, so only changed units are visited: a mask of binary 1010
  // handles unit 1, then unit 3.
  for (uint32_t bits = dirtyTextures_; bits; bits &= bits - 1) {
    const int unit = __builtin_ctz(bits);
    GLTexture* texture = textures_[unit];
    const GLuint name = texture ? texture->getGLName() : 0;
    // With no texture, the target bound last is used so that 0 can be bound to it. If that is 0
    // too, the unit is already empty.
    const GLenum target = name ? texture->getGLTarget() : boundTextureTargets_[unit];
    if (!target) continue;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // A unit has a separate binding for each target, so a texture of another kind would stay bound
    // beside the new one.
    if (boundTextureTargets_[unit] && boundTextureTargets_[unit] != target)
      glBindTexture(boundTextureTargets_[unit], 0);
    glBindTexture(target, name);
    boundTextureTargets_[unit] = name ? target : 0;
  }
  dirtyTextures_ = 0;
  for (uint32_t bits = dirtySamplers_; bits; bits &= bits - 1) {
    const int unit = __builtin_ctz(bits);
    glBindSampler(static_cast<GLuint>(unit), states_.sampler(samplers_[unit]));
  }
  dirtySamplers_ = 0;
  return true;
}

// Makes the vertex array for a declaration once and finds it by id afterwards. It stores only
// which attributes are enabled and which advance per instance; applyVertexInput fills in the
// pointers, so one array serves any buffers with this layout. The result is cached even when it is
// 0.
GLuint GLGraphicsContext::vertexArrayFor(const VertexDeclaration& declaration) {
  auto it = vertexArrays_.find(declaration.getId());
  if (it != vertexArrays_.end()) return it->second;
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  if (vao) {
    glBindVertexArray(vao);
    for (uint32_t slot = 0; slot < VertexSemanticCount; ++slot) {
      const auto semantic = static_cast<VertexSemantic>(slot);
      if (!declaration.hasElement(semantic) || static_cast<int>(slot) >= maxVertexAttribs_) continue;
      glEnableVertexAttribArray(slot);
      // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
      if (isInstanceSemantic(semantic)) glVertexAttribDivisor(slot, 1);
    }
  }
  vertexArrays_.emplace(declaration.getId(), vao);
  return vao;
}

// Runs for every draw and has no dirty bit. It returns false when the declaration, a needed
// buffer, a usable format or an attribute slot is missing, and prepareDraw then drops the draw.
bool GLGraphicsContext::applyVertexInput(bool indexed) {
  if (!declaration_) return false;
  const VertexDeclaration& d = *declaration_;
  const GLuint vao = vertexArrayFor(d);
  if (!vao) return false;
  glBindVertexArray(vao);
  // The element buffer is state of the vertex array: bind it after the array.
  if (indexed) {
    auto* indices = dynamic_cast<GLIndexBuffer*>(indexBuffer_);
    if (!indices || !indices->getGLBuffer() || !toGLIndexType(indices->getFormat())) return false;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->getGLBuffer());
  }
  const GLuint names[VertexStreams] = {bufferName(streams_[0]), bufferName(streams_[1])};
  GLuint bound = 0;
  for (uint32_t slot = 0; slot < VertexSemanticCount; ++slot) {
    const auto semantic = static_cast<VertexSemantic>(slot);
    if (!d.hasElement(semantic)) continue;
    // Instance data needs attribute slots that small GL implementations lack.
    if (static_cast<int>(slot) >= maxVertexAttribs_) return false;
    const GLuint buffer = names[slot >= kInstanceFirstSlot ? 1 : 0];
    const GLVertexFormat format = toGLVertexFormat(d.getElementFormat(semantic));
    if (!buffer || !format.valid()) return false;
    // glVertexAttribPointer records the buffer bound at the time of the call, so the right one has
    // to be bound first. Neighbouring slots that share a stream skip the repeated bind.
    if (buffer != bound) {
      glBindBuffer(GL_ARRAY_BUFFER, buffer);
      bound = buffer;
    }
    // With an array buffer bound, GL reads this pointer argument as a byte offset into it.
    const auto offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(d.getElementOffset(semantic)));
    const auto stride = static_cast<GLsizei>(d.getStride());
    if (format.integer)
      glVertexAttribIPointer(slot, format.components, format.type, stride, offset);
    else
      glVertexAttribPointer(slot, format.components, format.type, format.normalized, stride, offset);
  }
  return true;
}

void GLGraphicsContext::draw(uint32_t vertexCount, uint32_t startVertex) {
  if (!prepareDraw(false, false)) return;
  glDrawArrays(topology_, static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
  // Counts only draws that passed prepareDraw and were handed to GL.
  ++issuedDraws_;
}

void GLGraphicsContext::drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) {
  if (!prepareDraw(true, false)) return;
  // GL wants the start as a byte offset: startIndex 6 with 2-byte indices gives 12. indexBuffer_
  // can't be null here, since prepareDraw refuses an indexed draw without one.
  const auto offset = static_cast<uintptr_t>(startIndex) * indexBuffer_->getIndexSize();
  glDrawElementsBaseVertex(topology_, static_cast<GLsizei>(indexCount), toGLIndexType(indexBuffer_->getFormat()),
                           reinterpret_cast<const void*>(offset), baseVertex);
  ++issuedDraws_;
}

void GLGraphicsContext::drawInstanced(uint32_t verticesPerInstance, uint32_t instanceCount, uint32_t startVertex,
                                      uint32_t startInstance) {
  // Without base-instance support the draw is dropped, as starting at instance 0 would read the
  // wrong instance data.
  if (startInstance && !hasBaseInstance_) return;
  if (!prepareDraw(false, true)) return;
  if (startInstance)
    glDrawArraysInstancedBaseInstance(topology_, static_cast<GLint>(startVertex),
                                      static_cast<GLsizei>(verticesPerInstance), static_cast<GLsizei>(instanceCount),
                                      startInstance);
  else
    glDrawArraysInstanced(topology_, static_cast<GLint>(startVertex), static_cast<GLsizei>(verticesPerInstance),
                          static_cast<GLsizei>(instanceCount));
  ++issuedDraws_;
}

void GLGraphicsContext::drawIndexedInstanced(uint32_t indicesPerInstance, uint32_t instanceCount,
                                             uint32_t startIndex, int32_t baseVertex, uint32_t startInstance) {
  if (startInstance && !hasBaseInstance_) return;
  if (!prepareDraw(true, true)) return;
  const auto offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * indexBuffer_->getIndexSize());
  const GLenum type = toGLIndexType(indexBuffer_->getFormat());
  // The base-instance call is used only for a nonzero start, so instanced draws that begin at 0
  // also work where that function doesn't exist.
  if (startInstance)
    glDrawElementsInstancedBaseVertexBaseInstance(topology_, static_cast<GLsizei>(indicesPerInstance), type, offset,
                                                  static_cast<GLsizei>(instanceCount), baseVertex, startInstance);
  else
    glDrawElementsInstancedBaseVertex(topology_, static_cast<GLsizei>(indicesPerInstance), type, offset,
                                      static_cast<GLsizei>(instanceCount), baseVertex);
  ++issuedDraws_;
}

}  // namespace vx::gl
