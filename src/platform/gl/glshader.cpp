// Stand-in until the GL shader programs land: no shaders yet.
#include "platform/gl/glgraphicsdevice.h"
#include "vx/graphics/shaderprogram.h"

namespace vx::gl {

std::unique_ptr<ShaderProgramData> createGLShaderProgramData(GLGraphicsDevice&, uint32_t, const void*, size_t,
                                                             const VertexDeclaration*) {
  return nullptr;
}
std::shared_ptr<ShaderProgram> createGLVertexShader(GLGraphicsDevice&, ShaderProgramData&) { return {}; }
std::shared_ptr<ShaderProgram> createGLPixelShader(GLGraphicsDevice&, ShaderProgramData&) { return {}; }

}  // namespace vx::gl
