// The renderer's twelve built-in shader objects and the eleven programs
// behind them, registered with the framework's shader-program cache.
#include <iterator>
#include <string_view>

#include "engine/graphics/renderer.h"
#include "engine/graphics/shader.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/graphics/vertexdeclaration.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace Orrin::Graphics {

namespace {

// The one program registered with a vertex declaration; every built-in shader uses it as its
// vertex program.
constexpr const char16_t* kVertexProgram = u"dynamicbatch_vs";

// Registration order of the programs.
constexpr const char16_t* kPrograms[] = {
    kVertexProgram,  u"basic_ps",           u"fill_ps",      u"monotone_ps",   u"invert_ps",     u"gaussian_ps",
    u"grayscale_ps", u"transition_ps",      u"transition_filter_ps", u"transfade_ps", u"transblend_ps",
};

// Picks only the C++ type. The pixel program is named separately, so invert_ps and grayscale_ps
// both run in a QzBasicShader.
enum class ShaderClass { Basic, Fill, Monotone, Gaussian, Transition, Transfade, Transblend };

struct ShaderEntry {
  ShaderClass type;
  const char16_t* pixelProgram;
};

// By index of setShaderByIndex.
constexpr ShaderEntry kShaderTable[QzRenderer::ShaderCount] = {
    {ShaderClass::Basic, u"basic_ps"},
    {ShaderClass::Fill, u"fill_ps"},
    {ShaderClass::Monotone, u"monotone_ps"},
    {ShaderClass::Basic, u"invert_ps"},
    {ShaderClass::Transition, u"transition_ps"},
    {ShaderClass::Basic, u"grayscale_ps"},
    {ShaderClass::Monotone, u"monotone_ps"},
    {ShaderClass::Basic, u"invert_ps"},
    {ShaderClass::Gaussian, u"gaussian_ps"},
    {ShaderClass::Transition, u"transition_filter_ps"},
    {ShaderClass::Transfade, u"transfade_ps"},
    {ShaderClass::Transblend, u"transblend_ps"},
};

// The caller owns the result. createShaderSet uses it without a null test, so a new ShaderClass
// value needs its case here before a row of kShaderTable can name it.
QzShader* makeShader(ShaderClass type) {
  switch (type) {
    case ShaderClass::Basic:
      return new QzBasicShader();
    case ShaderClass::Fill:
      return new QzFillShader();
    case ShaderClass::Monotone:
      return new QzMonotoneShader();
    case ShaderClass::Gaussian:
      return new QzGaussianShader();
    case ShaderClass::Transition:
      return new QzTransitionShader();
    case ShaderClass::Transfade:
      return new QzTransfadeShader();
    case ShaderClass::Transblend:
      return new QzTransblendShader();
  }
  return nullptr;
}

// The Vertex48 layout: position, colour and texture coordinate, four floats each.
const vx::VertexDeclaration& vertexDeclaration() {
  // Built on the first call and kept until the program ends, so the address handed to the cache
  // stays valid.
  static const vx::VertexDeclaration declaration = [] {
    vx::VertexDeclaration d;
    d.addElement(vx::VertexSemantic::Position, vx::PixelFormat::R32G32B32A32_FLOAT);
    d.addElement(vx::VertexSemantic::Color0, vx::PixelFormat::R32G32B32A32_FLOAT);
    d.addElement(vx::VertexSemantic::TexCoord0, vx::PixelFormat::R32G32B32A32_FLOAT);
    d.computeId();
    return d;
  }();
  return declaration;
}

// Registration and the lookup in createShaderSet both derive the id from the name here, so a
// program must be spelt alike in kPrograms and kShaderTable.
uint32_t programId(const char16_t* name) { return vx::makeStringIdFromChars(name); }

// Registers the programs whose form the platform provides; a headless
// platform provides none, and every shader then has null programs.
void registerPrograms(vx::ShaderProgramCache& cache) {
  const std::span<const vx::ShaderBytecode> provided = vx::ShaderProgramCache::getBuiltinBytecode();
  for (const char16_t* name : kPrograms) {
    const vx::ShaderBytecode* found = nullptr;
    // The search does not stop at a match: if two entries carry the name, the later one is taken.
    for (const vx::ShaderBytecode& b : provided)
      if (std::u16string_view(name) == b.name) found = &b;
    if (!found) {
      // An empty list is the headless case and stays quiet; otherwise a missing program is logged.
      // Neither case keeps the remaining programs from being registered.
      if (!provided.empty()) VX_LOG_ERROR << "Renderer: the platform has no shader program " << name;
      continue;
    }
    const bool vertex = std::u16string_view(name) == kVertexProgram;
    if (!cache.registerProgram(programId(name), found->data, found->size, vertex ? &vertexDeclaration() : nullptr)) {
      VX_LOG_ERROR << "Renderer: shader program " << name << " could not be registered";
    }
  }
}

}  // namespace

// Registration comes first because initialize looks the programs up at once. Slots are filled
// without deleting what they held, so a second call needs destroyShaderSet before it.
bool QzRenderer::createShaderSet() {
  if (vx::GraphicsSystem* system = vx::GraphicsSystem::getInstance()) registerPrograms(system->getShaderProgramCache());
  for (size_t i = 0; i < std::size(kShaderTable); ++i) {
    QzShader* shader = makeShader(kShaderTable[i].type);
    if (!shader->initialize(this, programId(kVertexProgram), programId(kShaderTable[i].pixelProgram))) {
      // This shader is not in shaders_ yet, so destroyShaderSet would not reach it.
      delete shader;
      destroyShaderSet();
      return false;
    }
    shaders_[i] = shader;
  }
  return true;
}

void QzRenderer::destroyShaderSet() {
  for (QzShader*& shader : shaders_) {
    // flushState detects a shader change by comparing these two pointers. A stale one could equal
    // the address of a shader created later and hide the change.
    if (currentShader_ == shader) currentShader_ = nullptr;
    if (lastShader_ == shader) lastShader_ = nullptr;
    delete shader;
    shader = nullptr;
  }
}

}  // namespace Orrin::Graphics
