/*
 * Translates packed render states into GL values and sends GL just the values that differ from
 * those last sent. The toGL functions decode a state into plain structs, GLStateCache keeps each
 * result so that decoding happens once per state, and GLStateShadow::apply compares such a struct
 * with its record of what GL holds. The record is right only while these settings change through
 * the shadow; after a change made elsewhere valid_ must be false before the next apply, which then
 * sends its group in full.
 */
#include "platform/gl/glstate.h"

#include <cstring>
#include <iterator>

namespace vx::gl {

namespace {

// The tables below are indexed by the enumerator's value, so their order must follow the enums. An
// index past the end takes entry 0: blend factor 11, with eleven entries, gives GL_ZERO.
template <class Table>
GLenum lookup(const Table& table, uint32_t index) {
  return index < std::size(table) ? table[index] : table[0];
}

void enable(GLenum cap, bool on) {
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
}

void enableIndexed(GLenum cap, GLuint index, bool on) {
  if (on)
    glEnablei(cap, index);
  else
    glDisablei(cap, index);
}

bool sameFace(const GLStencilFace& a, const GLStencilFace& b) {
  return a.func == b.func && a.fail == b.fail && a.depthFail == b.depthFail && a.pass == b.pass;
}

// Leaves out enable and mask, since GL sets those through separate calls and apply compares them
// on their own.
bool sameFunctions(const GLBlendTarget& a, const GLBlendTarget& b) {
  return a.source == b.source && a.destination == b.destination && a.operation == b.operation &&
         a.sourceAlpha == b.sourceAlpha && a.destinationAlpha == b.destinationAlpha &&
         a.operationAlpha == b.operationAlpha;
}

bool sameMask(const GLBlendTarget& a, const GLBlendTarget& b) { return std::memcmp(a.mask, b.mask, 4) == 0; }

}  // namespace

GLenum toGLComparison(ComparisonFunc f) {
  static constexpr GLenum kTable[] = {GL_LESS, GL_LEQUAL, GL_EQUAL, GL_GEQUAL, GL_GREATER, GL_NOTEQUAL, GL_NEVER, GL_ALWAYS};
  return lookup(kTable, static_cast<uint32_t>(f));
}

GLenum toGLStencilOp(StencilOp op) {
  static constexpr GLenum kTable[] = {GL_KEEP, GL_ZERO, GL_REPLACE,   GL_INCR,
                                      GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
  return lookup(kTable, static_cast<uint32_t>(op));
}

GLenum toGLBlendFactor(BlendFactor f) {
  static constexpr GLenum kTable[] = {
      GL_ZERO,      GL_ONE,       GL_SRC_COLOR,           GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,         GL_ONE_MINUS_SRC_ALPHA,
      GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE,
  };
  return lookup(kTable, static_cast<uint32_t>(f));
}

GLenum toGLBlendOp(BlendOp op) {
  static constexpr GLenum kTable[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
  return lookup(kTable, static_cast<uint32_t>(op));
}

GLenum toGLAddressMode(AddressMode m, bool mirrorClampToEdge) {
  switch (m) {
    case AddressMode::Clamp:
      return GL_CLAMP_TO_EDGE;
    case AddressMode::Wrap:
      return GL_REPEAT;
    case AddressMode::Mirror:
      return GL_MIRRORED_REPEAT;
    case AddressMode::MirrorOnce:
      // Where GL cannot mirror once and then clamp, repeated mirroring stands in. The two agree
      // for coordinates from -1 to 1 and differ beyond.
      return mirrorClampToEdge ? GL_MIRROR_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
  }
  // Reached only by a value outside the enumerators.
  return GL_CLAMP_TO_EDGE;
}

GLenum toGLTopology(int topology) {
  static constexpr GLenum kTable[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_LINES, GL_LINE_STRIP, GL_POINTS};
  return topology >= 0 && topology < static_cast<int>(std::size(kTable)) ? kTable[topology] : 0;
}

GLRasterizer toGL(RasterizerState state) {
  const RasterizerDesc d = decode(state);
  GLRasterizer r{};
  r.polygonMode = d.fill == FillMode::Wireframe ? GL_LINE : GL_FILL;
  r.cull = d.cull != CullMode::None;
  // With culling off this still gets a definite value, GL_BACK, so that comparing two states stays
  // meaningful.
  r.cullFace = d.cull == CullMode::Front ? GL_FRONT : GL_BACK;
  // Memory row 0 is the top row under upper-left clip control, so the
  // winding seen on screen is the one GL computes.
  r.frontFace = d.frontCounterClockwise ? GL_CCW : GL_CW;
  // The senses are opposite: GL clamps depth exactly when clipping against the near and far planes
  // is off.
  r.depthClamp = !d.depthClip;
  r.scissor = d.scissor;
  return r;
}

GLDepthStencil toGL(DepthStencilState state) {
  const DepthStencilDesc d = decode(state);
  auto face = [](const DepthStencilState::Face& f) {
    return GLStencilFace{toGLComparison(f.func), toGLStencilOp(f.failOp), toGLStencilOp(f.depthFailOp),
                         toGLStencilOp(f.passOp)};
  };
  GLDepthStencil g{};
  g.depthTest = d.depthEnable;
  g.depthMask = d.depthWrite ? GL_TRUE : GL_FALSE;
  g.depthFunc = toGLComparison(d.depthFunc);
  g.stencilTest = d.stencilEnable;
  g.readMask = d.stencilReadMask;
  g.writeMask = d.stencilWriteMask;
  g.front = face(d.front);
  g.back = face(d.back);
  return g;
}

GLBlend toGL(const BlendDescription& description) {
  const BlendDesc d = decode(description);
  GLBlend g{};
  g.alphaToCoverage = d.alphaToCoverage;
  g.independent = d.independentBlend;
  for (int t = 0; t < 8; ++t) {
    // Without independent blending all eight targets become copies of target 0.
    // GLStateShadow::apply relies on this when it compares target by target.
    const BlendDesc::Target& s = d.targets[d.independentBlend ? t : 0];
    GLBlendTarget& o = g.targets[t];
    o.enable = s.enable;
    o.source = toGLBlendFactor(s.color.source);
    o.destination = toGLBlendFactor(s.color.destination);
    o.operation = toGLBlendOp(s.color.operation);
    o.sourceAlpha = toGLBlendFactor(s.alpha.source);
    o.destinationAlpha = toGLBlendFactor(s.alpha.destination);
    o.operationAlpha = toGLBlendOp(s.alpha.operation);
    // Bits 0 to 3 stand for red, green, blue and alpha, the order glColorMaski takes them in: a
    // write mask of 5 enables red and blue.
    for (int c = 0; c < 4; ++c) o.mask[c] = (s.writeMask >> c) & 1 ? GL_TRUE : GL_FALSE;
  }
  return g;
}

GLSamplerParameters toGL(SamplerState state, bool mirrorClampToEdge) {
  const SamplerDesc d = decode(state);
  GLSamplerParameters p{};
  switch (d.filter) {
    case FilterMode::MinMagLinearMipPoint:
      p.minFilter = GL_LINEAR_MIPMAP_NEAREST;
      p.magFilter = GL_LINEAR;
      break;
    case FilterMode::Linear:
      p.minFilter = GL_LINEAR_MIPMAP_LINEAR;
      p.magFilter = GL_LINEAR;
      break;
    case FilterMode::Point:
      p.minFilter = GL_NEAREST_MIPMAP_NEAREST;
      p.magFilter = GL_NEAREST;
      break;
    // The filters are the same as for Linear; the flag is what makes sampler() raise the
    // anisotropy, so without that support the result is plain trilinear filtering.
    case FilterMode::Anisotropic:
      p.minFilter = GL_LINEAR_MIPMAP_LINEAR;
      p.magFilter = GL_LINEAR;
      p.anisotropic = true;
      break;
  }
  p.wrapS = toGLAddressMode(d.addressU, mirrorClampToEdge);
  p.wrapT = toGLAddressMode(d.addressV, mirrorClampToEdge);
  p.wrapR = toGLAddressMode(d.addressW, mirrorClampToEdge);
  return p;
}

// The state's packed value is the key, so equal states share one translation and toGL runs only
// for a value not seen since the last clear.
const GLRasterizer& GLStateCache::rasterizer(RasterizerState state) {
  auto it = rasterizers_.find(state.value);
  if (it == rasterizers_.end()) it = rasterizers_.emplace(state.value, toGL(state)).first;
  return it->second;
}

const GLDepthStencil& GLStateCache::depthStencil(DepthStencilState state) {
  auto it = depthStencils_.find(state.value);
  if (it == depthStencils_.end()) it = depthStencils_.emplace(state.value, toGL(state)).first;
  return it->second;
}

const GLBlend& GLStateCache::blend(const BlendDescription& description) {
  const uint32_t key = description.getHash();
  auto it = blends_.find(key);
  if (it == blends_.end()) it = blends_.emplace(key, toGL(description)).first;
  return it->second;
}

// Returns one sampler object per distinct state, set up in full when it is made and not altered
// afterwards. A name of 0 is stored as well, so a state whose object could not be made is not
// tried again before clear.
GLuint GLStateCache::sampler(SamplerState state) {
  auto it = samplers_.find(state.value);
  if (it != samplers_.end()) return it->second;
  const GLSamplerParameters p = toGL(state, mirrorClampToEdge_);
  GLuint name = 0;
  glGenSamplers(1, &name);
  if (name) {
    glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(p.minFilter));
    glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(p.magFilter));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_S, static_cast<GLint>(p.wrapS));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_T, static_cast<GLint>(p.wrapT));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_R, static_cast<GLint>(p.wrapR));
    // These are GL's own default limits, wide enough to leave the choice of mip level
    // unrestricted.
    glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, -1000.0f);
    glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, 1000.0f);
    glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, 0.0f);
    const GLfloat border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, border);
    // With comparison off, sampling a depth texture returns the stored depth and not a pass or
    // fail result.
    glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    if (p.anisotropic && anisotropic_) glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, 16.0f);
  }
  samplers_.emplace(state.value, name);
  return name;
}

// Only samplers are GL objects; the other three maps hold plain values. Deleting needs the context
// that made the samplers to be current, while for a context already gone the names are simply
// dropped.
void GLStateCache::clear(bool deleteObjects) {
  if (deleteObjects) {
    for (auto& [key, name] : samplers_)
      if (name) glDeleteSamplers(1, &name);
  }
  rasterizers_.clear();
  depthStencils_.clear();
  blends_.clear();
  samplers_.clear();
}

// A false valid_ means that GL's values are unknown. It is raised again at once, but each group
// keeps its own flag down until its own apply has run: after apply(GLRasterizer) the depth-stencil
// and blend groups are still waiting to be sent in full.
void GLStateShadow::ensureValid() {
  if (valid_) return;
  rasterizerValid_ = depthStencilValid_ = blendValid_ = false;
  valid_ = true;
}

void GLStateShadow::apply(const GLRasterizer& r) {
  ensureValid();
  // While the record is not valid a match with it proves nothing, so every setting of the group is
  // sent.
  const bool all = !rasterizerValid_;
  GLRasterizer& s = rasterizer_;
  // The core profile accepts no other face argument here, so both faces share one mode.
  if (all || s.polygonMode != r.polygonMode) glPolygonMode(GL_FRONT_AND_BACK, r.polygonMode);
  if (all || s.cull != r.cull) enable(GL_CULL_FACE, r.cull);
  if (all || s.cullFace != r.cullFace) glCullFace(r.cullFace);
  if (all || s.frontFace != r.frontFace) glFrontFace(r.frontFace);
  if (all || s.depthClamp != r.depthClamp) enable(GL_DEPTH_CLAMP, r.depthClamp);
  if (all || s.scissor != r.scissor) enable(GL_SCISSOR_TEST, r.scissor);
  // s refers to the member, so this updates the record. It comes after the comparisons, which need
  // the old values.
  s = r;
  rasterizerValid_ = true;
}

void GLStateShadow::apply(const GLDepthStencil& d) {
  ensureValid();
  const bool all = !depthStencilValid_;
  GLDepthStencil& s = depthStencil_;
  if (all || s.depthTest != d.depthTest) enable(GL_DEPTH_TEST, d.depthTest);
  if (all || s.depthMask != d.depthMask) glDepthMask(d.depthMask);
  if (all || s.depthFunc != d.depthFunc) glDepthFunc(d.depthFunc);
  if (all || s.stencilTest != d.stencilTest) enable(GL_STENCIL_TEST, d.stencilTest);
  // One call sets function, reference and read mask together. A changed read mask therefore
  // resends both faces, while a changed function resends just its own.
  if (all || s.readMask != d.readMask || s.front.func != d.front.func)
    glStencilFuncSeparate(GL_FRONT, d.front.func, 0, d.readMask);
  if (all || s.readMask != d.readMask || s.back.func != d.back.func)
    glStencilFuncSeparate(GL_BACK, d.back.func, 0, d.readMask);
  if (all || !sameFace(s.front, d.front)) glStencilOpSeparate(GL_FRONT, d.front.fail, d.front.depthFail, d.front.pass);
  if (all || !sameFace(s.back, d.back)) glStencilOpSeparate(GL_BACK, d.back.fail, d.back.depthFail, d.back.pass);
  // Sets the write mask of both faces at once, matching the single writeMask in the struct.
  if (all || s.writeMask != d.writeMask) glStencilMask(d.writeMask);
  s = d;
  depthStencilValid_ = true;
}

void GLStateShadow::apply(const GLBlend& b) {
  ensureValid();
  const bool all = !blendValid_;
  GLBlend& s = blend_;
  if (all || s.alphaToCoverage != b.alphaToCoverage) enable(GL_SAMPLE_ALPHA_TO_COVERAGE, b.alphaToCoverage);
  // Functions per target need GL 4.0; without them every target shares target 0's.
  const bool perTarget = b.independent && independentFunctions_;
  // Enables and colour masks have indexed calls since GL 3.0, so they go out per target even when
  // the functions have to be shared.
  for (GLuint t = 0; t < 8; ++t) {
    const GLBlendTarget& want = b.targets[t];
    GLBlendTarget& have = s.targets[t];
    if (all || have.enable != want.enable) enableIndexed(GL_BLEND, t, want.enable);
    if (all || !sameMask(have, want)) glColorMaski(t, want.mask[0], want.mask[1], want.mask[2], want.mask[3]);
    if (perTarget) {
      // Comparing is also right when the last state was a shared one: its eight records are copies
      // of target 0, and the shared calls gave every target those functions.
      if (all || !sameFunctions(have, want)) {
        glBlendFuncSeparatei(t, want.source, want.destination, want.sourceAlpha, want.destinationAlpha);
        glBlendEquationSeparatei(t, want.operation, want.operationAlpha);
      }
    }
  }
  if (!perTarget) {
    const GLBlendTarget& want = b.targets[0];
    // After per-target functions the targets may differ: set them all again.
    const bool wasPerTarget = !all && s.independent && independentFunctions_;
    // Say the last state was per target, with its target 0 equal to the wanted one and its target
    // 1 different. Comparing target 0 alone would skip the calls and leave target 1 blending the
    // old way; wasPerTarget forces them.
    if (all || wasPerTarget || !sameFunctions(s.targets[0], want)) {
      glBlendFuncSeparate(want.source, want.destination, want.sourceAlpha, want.destinationAlpha);
      glBlendEquationSeparate(want.operation, want.operationAlpha);
    }
  }
  // All eight targets are recorded, including functions of targets 1 to 7 that were not sent when
  // the functions are shared. Support for per-target functions decides whether those entries are
  // ever compared.
  s = b;
  blendValid_ = true;
}

}  // namespace vx::gl
