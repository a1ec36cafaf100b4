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
void bindInterface(GLuint program, const GLShaderInterface& interface, ShaderStage stage) {
  const uint32_t blockBase = stage == ShaderStage::Vertex ? 0 : PixelStageBindingBase;
  const uint32_t unitBase = stage == ShaderStage::Vertex ? PixelStageBindingBase : 0;
  for (const GLShaderInterface::Block& block : interface.blocks) {
    const GLuint index = glGetUniformBlockIndex(program, block.glslBlock.c_str());
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, blockBase + block.slot);
  }
  for (const GLShaderInterface::Sampler& sampler : interface.samplers) {
    const GLint location = glGetUniformLocation(program, sampler.glslName.c_str());
    if (location >= 0) glUniform1i(location, static_cast<GLint>(unitBase + sampler.slot));
  }
}

}  // namespace

GLuint GLProgramCache::get(GLShader* vertexShader, GLShader* pixelShader, GLuint current) {
  if (!vertexShader || !vertexShader->getName()) return 0;
  const uint64_t key = uint64_t{programId(vertexShader)} << 32 | programId(pixelShader);
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second;
  const GLuint program = link(vertexShader, pixelShader, current);
  programs_.emplace(key, program);
  return program;
}

GLuint GLProgramCache::link(GLShader* vertexShader, GLShader* pixelShader, GLuint current) {
  const GLuint program = glCreateProgram();
  if (!program) return 0;
  glAttachShader(program, vertexShader->getName());
  if (pixelShader && pixelShader->getName()) glAttachShader(program, pixelShader->getName());
  glLinkProgram(program);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string message(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, message.data());
    VX_LOG_ERROR << "Shader programs " << programId(vertexShader) << " and " << programId(pixelShader)
                 << " do not link: " << message.c_str();
    glDeleteProgram(program);
    return 0;
  }
  // Samplers are set through the program itself, which must be current.
  glUseProgram(program);
  bindInterface(program, vertexShader->getGLProgramData()->getInterface(), ShaderStage::Vertex);
  if (pixelShader && pixelShader->getName())
    bindInterface(program, pixelShader->getGLProgramData()->getInterface(), ShaderStage::Pixel);
  glUseProgram(current);
  // The shaders stay with their owners; the program keeps what it linked.
  glDetachShader(program, vertexShader->getName());
  if (pixelShader && pixelShader->getName()) glDetachShader(program, pixelShader->getName());
  return program;
}

void GLProgramCache::clear(bool deleteObjects) {
  if (deleteObjects) {
    for (auto& [key, program] : programs_)
      if (program) glDeleteProgram(program);
  }
  programs_.clear();
}

}  // namespace vx::gl
