/*
 * Binds the pixel programs that recolour, invert or wipe a single sprite, and the one that blends
 * two pictures. Create or Init looks up the program, the setters precompute constants, and Begin
 * installs them and selects the program for the following draw. The transition shader also fetches
 * its rule image on demand and holds it until Release or a new address. If the program was not
 * found, Begin leaves the renderer's state alone.
 */
#include "game/posteffect/spriteshader.h"

#include <array>
#include <cstring>

#include "engine/graphics/irenderer.h"
#include "engine/graphics/ishader.h"
#include "engine/graphics/renderer.h"
#include "game/services/gameservices.h"
#include "vx/graphics/texture.h"
#include "vx/rendering/linearallocator.h"

using Orrin::Graphics::IOrrinRenderer;
using Orrin::Graphics::IOrrinShader;

namespace {

// Appends `count` floats to the program's constants.
void appendFloats(vx::LinearAllocator& out, const float* values, size_t count) {
  // take reserves the next stretch of constant memory, so successive calls lie one after another
  // in call order.
  if (void* at = out.take(count * sizeof(float))) std::memcpy(at, values, count * sizeof(float));
}

}  // namespace

namespace MonotoneConstants {

// The factors are those of the Cb and Cr rows of RgbToYbr. A grey tone comes out at about 0 in
// both, while pure red gives Cb -0.168777 and Cr 0.5.
float ChromaB(float r, float g, float b) { return 0.5f * b - 0.168777f * r - 0.3312229f * g; }
float ChromaR(float r, float g, float b) { return 0.5f * r - 0.4183576f * g - 0.08164239f * b; }

void Apply(IOrrinShader& program, float cb, float cr, float amount, float oneMinusAmount) {
  const float param[4] = {cb, cr, amount, oneMinusAmount};
  // The callback writes 28 floats, and their order is the layout the program reads: param first,
  // then the two matrices. param is copied into the lambda because the local array ends with this
  // call.
  program.setParameterCallback([param](vx::LinearAllocator& out) {
    appendFloats(out, param, 4);
    appendFloats(out, RgbToYbr, 12);
    appendFloats(out, YbrToRgb, 12);
  });
}

}  // namespace MonotoneConstants

IOrrinRenderer* DefaultPostEffectRenderer() {
  return GameServices::getInstance().renderer;
}

IOrrinShader* CShader::CreateKind(IOrrinRenderer* renderer, ePostEffectProgram kind) {
  renderer_ = renderer ? renderer : DefaultPostEffectRenderer();
  program_ = renderer_ ? renderer_->getShader(static_cast<int>(kind)) : nullptr;
  // Both pointers are set or both are null, so a failed lookup also clears what an earlier Create
  // had kept.
  if (!program_) renderer_ = nullptr;
  return program_;
}

bool CShader::BindProgram() {
  if (!renderer_ || !program_) return false;
  renderer_->setShader(program_);
  return true;
}

void CShader::BeginWithTexture(vx::Texture*, const Orrin::Graphics::Rect&) { Begin(); }

IOrrinShader* CInvertShader::Create(IOrrinRenderer* renderer) {
  return CreateKind(renderer, ePostEffectProgram::InvertSprite);
}

void CInvertShader::Begin() { BindProgram(); }

IOrrinShader* CMonotoneShader::Create(IOrrinRenderer* renderer) {
  return CreateKind(renderer, ePostEffectProgram::MonotoneSprite);
}

void CMonotoneShader::Begin() {
  if (!program_) return;
  // The constants go in before the program is selected, so that selecting it picks up the new
  // values.
  MonotoneConstants::Apply(*program_, cb_, cr_, amount_, oneMinusAmount_);
  BindProgram();
}

void CMonotoneShader::SetTone(float r, float g, float b) {
  cb_ = MonotoneConstants::ChromaB(r, g, b);
  cr_ = MonotoneConstants::ChromaR(r, g, b);
}

void CMonotoneShader::SetAmount(float amount) {
  amount_ = amount;
  oneMinusAmount_ = 1.0f - amount;
}

IOrrinShader* CTransitionShader::Create(IOrrinRenderer* renderer) {
  return CreateKind(renderer, ePostEffectProgram::TransitionSprite);
}

void CTransitionShader::Release() { rule_.Reset(); }

void CTransitionShader::SetRule(uint16_t group, uint16_t number) {
  // Setting the same address again keeps the held image and avoids another fetch; a different one
  // drops it, and the next Begin loads the new image.
  if (group != ruleGroup_ || number != ruleNumber_) rule_.Reset();
  ruleGroup_ = group;
  ruleNumber_ = number;
}

void CTransitionShader::SetVague(float vague) {
  vague_ = vague;
  inverseWidth_ = RuleInverseWidth(vague);
}

// Uses the stored vague, so call SetVague first; changing vague later does not update the
// threshold. With vague 0.5 and progress 0.5 it is 0.5 - 1.5 * 0.5 = -0.25.
void CTransitionShader::SetProgress(float progress) { threshold_ = RuleThreshold(vague_, progress); }

void CTransitionShader::BeginWithTexture(vx::Texture* texture, const Orrin::Graphics::Rect& source) {
  if (!texture) return;
  const float w = static_cast<float>(texture->getWidth());
  const float h = static_cast<float>(texture->getHeight());
  const float rw = source.right - source.left;
  const float rh = source.bottom - source.top;
  // An empty texture or source rectangle would divide by zero below, so the rule is laid over the
  // whole quad instead.
  if (w <= 0.0f || h <= 0.0f || rw == 0.0f || rh == 0.0f) {
    Begin();
    return;
  }
  // Offset and scale that map the source rectangle to 0..1 of the rule. For 64 to 128 in a texture
  // 256 wide they are 0.25 and 4: (0.25 - 0.25) * 4 = 0 and (0.5 - 0.25) * 4 = 1.
  const float tiling[4] = {source.left / w, source.top / h, w / rw, h / rh};
  BeginTiled(tiling);
}

void CTransitionShader::Begin() {
  const float tiling[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  BeginTiled(tiling);
}

void CTransitionShader::BeginTiled(const float tiling[4]) {
  if (!program_ || !renderer_) return;
  // Fetched only while no image is held. If the container returns null, the handle stays empty and
  // the next Begin tries again.
  if (!rule_ && container_ != nullptr && ruleGroup_ != NoImage && ruleNumber_ != NoImage) {
    if (TextureEntry* entry = container_->getTexture(ruleGroup_, ruleNumber_, RuleRequest)) {
      rule_.Assign(entry);
      container_->releaseTexture(entry);  // the handle holds the one reference
    }
  }
  const float constants[8] = {threshold_, inverseWidth_, 0.0f, 0.0f, tiling[0], tiling[1], tiling[2], tiling[3]};
  program_->setParameterCallback([c = std::to_array(constants)](vx::LinearAllocator& out) {
    appendFloats(out, c.data(), c.size());
  });
  BindProgram();
  renderer_->setTexture(1, rule_.resolve());
}

void CTransitionShader::End() {
  if (renderer_) renderer_->setTexture(1, nullptr);
}

bool CTransblendShader::Init(IOrrinRenderer* renderer) {
  program_ = renderer ? renderer->getShader(static_cast<int>(ePostEffectProgram::Transblend)) : nullptr;
  renderer_ = program_ ? renderer : nullptr;
  return program_ != nullptr;
}

void CTransblendShader::Begin(vx::Texture* picture, vx::Texture* rule, float vague, float progress, float tilingX,
                              float tilingY) {
  // The program needs no check of its own, since Init keeps the renderer only together with a
  // program.
  if (!rule || !renderer_) return;
  const float param[4] = {RuleThreshold(vague, progress), RuleInverseWidth(vague), tilingX, tilingY};
  program_->setParameterCallback([c = std::to_array(param)](vx::LinearAllocator& out) {
    appendFloats(out, c.data(), c.size());
  });
  renderer_->setShader(program_);
  // End is empty, so the blend mode, the program and slots 1 and 2 stay as set here until other
  // code changes them.
  renderer_->setBlendMode(Orrin::Graphics::QzRenderer::BlendNone);
  renderer_->setTexture(1, picture);
  renderer_->setTexture(2, rule);
}
