#pragma once
// Shader programs: the program data (the device's form of a program, its
// vertex declaration and its constant-buffer layouts) and the vertex or pixel
// shader made from it. Programs are found by 32-bit id (vx::makeStringId of
// the name) through the shader-program cache.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "vx/graphics/resourcebuffer.h"

namespace vx {

class VertexDeclaration;

enum class ShaderStage : int32_t { Vertex = 1, Pixel = 2 };

// A program's device form as the program carries it, found by name.
struct ShaderBytecode {
  const char16_t* name;
  ShaderStage stage;
  const void* data;
  size_t size;
};

class ShaderProgramData {
 public:
  // The bytecode and the declaration are not owned; they outlive the program data.
  ShaderProgramData(uint32_t id, const void* bytecode, size_t size, const VertexDeclaration* declaration)
      : id_(id), bytecode_(bytecode), size_(size), declaration_(declaration) {}
  virtual ~ShaderProgramData() = default;

  uint32_t getId() const { return id_; }
  const void* getBytecode() const { return bytecode_; }
  size_t getBytecodeSize() const { return size_; }
  // Null for pixel shaders.
  const VertexDeclaration* getVertexDeclaration() const { return declaration_; }
  // One layout per constant buffer, in the program's buffer order.
  const std::vector<ConstantBufferLayout>& getConstantBuffers() const { return constantBuffers_; }
  void setConstantBuffers(std::vector<ConstantBufferLayout> buffers) { constantBuffers_ = std::move(buffers); }

 private:
  uint32_t id_;
  const void* bytecode_;
  size_t size_;
  const VertexDeclaration* declaration_;
  std::vector<ConstantBufferLayout> constantBuffers_;
};

class ShaderProgram {
 public:
  ShaderProgram(ShaderStage stage, ShaderProgramData* data) : stage_(stage), data_(data) {}
  virtual ~ShaderProgram() = default;

  ShaderStage getStage() const { return stage_; }
  // Not owned; the cache keeps it alive.
  ShaderProgramData* getProgramData() const { return data_; }

 private:
  ShaderStage stage_;
  ShaderProgramData* data_;
};

}  // namespace vx
