#pragma once
// Shader programs on GL. A program's "bytecode" is its GLSL 330 text. Lines
// of the form
//   //! cbuffer <slot> <name> <GLSL block name> <bytes>
//   //! var <name> <offset> <size> <array elements>     (belongs to the cbuffer above)
//   //! texture <slot> <GLSL sampler name>
// describe its interface: the constant-buffer layouts that reflection
// reports, and the slots the uniform blocks and samplers bind to. Uniform
// blocks of the vertex stage bind to binding <slot>, of the pixel stage to
// 8 + <slot>; samplers of the pixel stage use texture unit <slot>, of the
// vertex stage 8 + <slot>.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vx/graphics/shaderprogram.h"

namespace vx::gl {

class GLGraphicsDevice;

inline constexpr uint32_t PixelStageBindingBase = 8;

// The driver's log of a shader's compile or of a program's link; empty when
// it wrote none.
std::string shaderInfoLog(GLuint shader);
std::string programInfoLog(GLuint program);

struct GLShaderInterface {
  struct Block {
    uint32_t slot = 0;
    std::string name;       // the name reflection reports, e.g. "$Globals"
    std::string glslBlock;  // the GLSL uniform block
    uint32_t bytes = 0;
    // Variable names in declaration order (the layout map is unordered).
    std::vector<std::string> variables;
  };
  struct Sampler {
    uint32_t slot = 0;
    std::string glslName;
  };

  std::vector<Block> blocks;
  // One layout per block, in the same order.
  std::vector<ConstantBufferLayout> layouts;
  std::vector<Sampler> samplers;
};

// Reads the interface lines of a GLSL text; false for a malformed line (a
// cbuffer or texture without a slot, a var before any cbuffer, a number
// that does not parse).
bool parseShaderInterface(std::string_view source, GLShaderInterface& out);

class GLShaderProgramData final : public ShaderProgramData {
 public:
  using ShaderProgramData::ShaderProgramData;

  // Reads the interface and stores its layouts; false when it is malformed.
  bool reflect();
  const GLShaderInterface& getInterface() const { return interface_; }
  std::string_view getSource() const {
    return {static_cast<const char*>(getBytecode()), getBytecodeSize()};
  }

 private:
  GLShaderInterface interface_;
};

// A compiled vertex or pixel shader object. Programs pairing two of them are
// linked by the graphics context when it first draws with the pair.
class GLShader final : public ShaderProgram {
 public:
  GLShader(ShaderStage stage, GLShaderProgramData* data) : ShaderProgram(stage, data) {}
  ~GLShader() override;

  // Compiles the stage; false (with a log line carrying the compiler's
  // message) when GL refuses it.
  bool create(GLGraphicsDevice& device);
  GLuint getName() const { return name_; }
  GLShaderProgramData* getGLProgramData() const { return static_cast<GLShaderProgramData*>(getProgramData()); }

 private:
  GLuint name_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace vx::gl
