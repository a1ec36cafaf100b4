#pragma once
// Stand-in for the shader programs (program data with its constant-buffer
// layouts, vertex and pixel shaders), which arrive with the drawing half.
// Only what the devices need to hand them out is declared; the full
// definitions replace this file.

namespace vx {

class ShaderProgramData {
 public:
  virtual ~ShaderProgramData() = default;
};

class ShaderProgram {
 public:
  virtual ~ShaderProgram() = default;
};

}  // namespace vx
