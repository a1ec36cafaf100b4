/*
 * Links a vertex and a pixel shader into one GL program and wires its uniform blocks and samplers
 * to fixed numbers, so that drawing code can bind by slot alone. GLProgramCache::get looks the
 * pair up and calls link on a miss; link then runs bindInterface once per stage present. A failed
 * link is stored with name 0, which get turns into null without linking again.
 */
#include "platform/gl/glprogram.h"

#include <string>

#include "platform/gl/glshader.h"
#include "vx/system/logging.h"

namespace vx::gl {

namespace {

uint32_t programId(const GLShader* shader) {
  return shader && shader->getProgramData() ? shader->getProgramData()->getId() : 0;
}

// Uniform blocks: vertex stage binding b, pixel stage 8 + b. Samplers:
// pixel stage unit i, vertex stage 8 + i.
void bindInterface(GLProgram& program, const GLShaderInterface& interface, ShaderStage stage) {
  // The two stages take opposite halves: slot 2 is block binding 2 for a vertex shader and 10 for
  // a pixel shader, while sampler slot 3 is unit 11 for a vertex shader and 3 for a pixel shader.
  const uint32_t blockBase = stage == ShaderStage::Vertex ? 0 : PixelStageBindingBase;
  const uint32_t unitBase = stage == ShaderStage::Vertex ? PixelStageBindingBase : 0;
  for (const GLShaderInterface::Block& block : interface.blocks) {
    const uint32_t binding = blockBase + block.slot;
    const GLuint index = glGetUniformBlockIndex(program.name, block.glslBlock.c_str());
    // A block the linker found unused has no index. The bound on binding keeps the write to
    // blockBytes inside its 16 entries: pixel slot 8 would give 16 and is passed over.
    if (index == GL_INVALID_INDEX || binding >= GLProgram::Bindings) continue;
    glUniformBlockBinding(program.name, index, binding);
    GLint bytes = 0;
    glGetActiveUniformBlockiv(program.name, index, GL_UNIFORM_BLOCK_DATA_SIZE, &bytes);
    program.blockBytes[binding] = static_cast<uint32_t>(bytes > 0 ? bytes : 0);
  }
  for (const GLShaderInterface::Sampler& sampler : interface.samplers) {
    const GLint location = glGetUniformLocation(program.name, sampler.glslName.c_str());
    // Location -1 means the sampler is not active in the program. glUniform1i writes to the
    // current program, hence the glUseProgram in link.
    if (location >= 0) glUniform1i(location, static_cast<GLint>(unitBase + sampler.slot));
  }
}

}  // namespace

const GLProgram* GLProgramCache::get(GLShader* vertexShader, GLShader* pixelShader, GLuint current) {
  if (!vertexShader || !vertexShader->getName()) return nullptr;
  // Widening comes before the shift, which would be undefined on 32 bits. Ids 3 and 5 give
  // 0x0000000300000005; without a pixel shader the low half is 0.
  const uint64_t key = uint64_t{programId(vertexShader)} << 32 | programId(pixelShader);
  auto it = programs_.find(key);
  if (it == programs_.end()) it = programs_.emplace(key, link(vertexShader, pixelShader, current)).first;
  // Map elements keep their address when the table grows, so the pointer holds until clear.
  return it->second.name ? &it->second : nullptr;
}

GLProgram GLProgramCache::link(GLShader* vertexShader, GLShader* pixelShader, GLuint current) {
  GLProgram result;
  const GLuint program = glCreateProgram();
  if (!program) return result;
  glAttachShader(program, vertexShader->getName());
  if (pixelShader && pixelShader->getName()) glAttachShader(program, pixelShader->getName());
  glLinkProgram(program);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    VX_LOG_ERROR << "Shader programs " << programId(vertexShader) << " and " << programId(pixelShader)
                 << " do not link: " << programInfoLog(program);
    glDeleteProgram(program);
    return result;
  }
  result.name = program;
  // Samplers are set through the program itself, which must be current.
  glUseProgram(program);
  bindInterface(result, vertexShader->getGLProgramData()->getInterface(), ShaderStage::Vertex);
  if (pixelShader && pixelShader->getName())
    bindInterface(result, pixelShader->getGLProgramData()->getInterface(), ShaderStage::Pixel);
  // The failure paths above return before the current program has changed, so only this path has
  // to restore it.
  glUseProgram(current);
  // The shaders stay with their owners; the program keeps what it linked.
  glDetachShader(program, vertexShader->getName());
  if (pixelShader && pixelShader->getName()) glDetachShader(program, pixelShader->getName());
  return result;
}

void GLProgramCache::clear(bool deleteObjects) {
  if (deleteObjects) {
    for (auto& [key, program] : programs_)
      if (program.name) glDeleteProgram(program.name);
  }
  programs_.clear();
}

}  // namespace vx::gl
