#pragma once
// For the GL test programs: checks a shader program's constant-buffer layout
// table against what the program declares and against GL's own reflection of
// the compiled program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gl/glshader.h"
#include "vx/graphics/shaderprogram.h"
#include "vx/text/encoding.h"

namespace orrin::test {

struct LayoutVar {
  const char* name;
  uint32_t offset, size, elements;
};

struct LayoutTable {
  const char16_t* program;
  uint32_t bytes;  // 0: the program has no constant buffer
  std::vector<LayoutVar> vars;
};

// The view block every built-in program that has constants starts with.
inline const std::vector<LayoutVar>& viewBlockVars() {
  static const std::vector<LayoutVar> vars = {
      {"viewRect", 0, 16, 0},  {"viewTexel", 16, 16, 0}, {"view", 32, 64, 0},      {"invView", 96, 64, 0},
      {"proj", 160, 64, 0},    {"invProj", 224, 64, 0},  {"viewProj", 288, 64, 0}, {"invViewProj", 352, 64, 0},
  };
  return vars;
}

inline std::vector<LayoutVar> viewBlockAnd(std::vector<LayoutVar> more) {
  std::vector<LayoutVar> all = viewBlockVars();
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// `data` is the program's data in the cache and `shader` its compiled stage.
inline void expectLayoutMatchesProgramAndGL(const LayoutTable& t, vx::ShaderProgramData* data,
                                            vx::gl::GLShader* shader) {
  SCOPED_TRACE(vx::wideToUtf8(t.program));
  ASSERT_NE(data, nullptr);
  const auto& buffers = data->getConstantBuffers();
  if (t.bytes == 0) {
    EXPECT_TRUE(buffers.empty());
    return;
  }
  ASSERT_EQ(buffers.size(), 1u);
  EXPECT_EQ(buffers[0].size(), t.vars.size());
  for (const LayoutVar& v : t.vars) {
    auto it = buffers[0].find(vx::makeStringId(vx::utf8ToWide(v.name)));
    ASSERT_NE(it, buffers[0].end()) << v.name;
    EXPECT_EQ(it->second, (vx::ConstantBufferVariable{v.offset, v.size, v.elements})) << v.name;
  }

  // What GL reports for the block once the shader is linked on its own.
  ASSERT_NE(shader, nullptr);
  const auto* glData = dynamic_cast<vx::gl::GLShaderProgramData*>(data);
  ASSERT_NE(glData, nullptr);
  ASSERT_EQ(glData->getInterface().blocks.size(), 1u);
  const vx::gl::GLShaderInterface::Block& block = glData->getInterface().blocks[0];
  EXPECT_EQ(block.bytes, t.bytes);
  const GLuint program = glCreateProgram();
  glAttachShader(program, shader->getName());
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  ASSERT_TRUE(linked);
  const GLuint index = glGetUniformBlockIndex(program, block.glslBlock.c_str());
  ASSERT_NE(index, GL_INVALID_INDEX);
  GLint dataSize = 0;
  glGetActiveUniformBlockiv(program, index, GL_UNIFORM_BLOCK_DATA_SIZE, &dataSize);
  EXPECT_EQ(static_cast<uint32_t>(dataSize), t.bytes);
  for (const LayoutVar& v : t.vars) {
    // Matrices and arrays are vec4 arrays in GLSL: GL names their first
    // element. Members of a block with an instance name carry the block's name.
    GLuint uniform = GL_INVALID_INDEX;
    const std::string name = v.name;
    const std::string qualified = block.glslBlock + "." + name;
    for (const std::string& candidate : {name, name + "[0]", qualified, qualified + "[0]"}) {
      const char* names[1] = {candidate.c_str()};
      glGetUniformIndices(program, 1, names, &uniform);
      if (uniform != GL_INVALID_INDEX) break;
    }
    ASSERT_NE(uniform, GL_INVALID_INDEX) << v.name;
    GLint offset = -1, stride = 0, count = 0, blockIndex = -1, type = 0;
    glGetActiveUniformsiv(program, 1, &uniform, GL_UNIFORM_OFFSET, &offset);
    glGetActiveUniformsiv(program, 1, &uniform, GL_UNIFORM_ARRAY_STRIDE, &stride);
    glGetActiveUniformsiv(program, 1, &uniform, GL_UNIFORM_SIZE, &count);
    glGetActiveUniformsiv(program, 1, &uniform, GL_UNIFORM_BLOCK_INDEX, &blockIndex);
    glGetActiveUniformsiv(program, 1, &uniform, GL_UNIFORM_TYPE, &type);
    EXPECT_EQ(blockIndex, static_cast<GLint>(index)) << v.name;
    EXPECT_EQ(static_cast<uint32_t>(offset), v.offset) << v.name;
    // Arrays are measured by their stride; the plain members are a float or a vec4.
    ASSERT_TRUE(stride != 0 || type == GL_FLOAT || type == GL_FLOAT_VEC4) << v.name;
    const uint32_t element = type == GL_FLOAT ? 4u : 16u;
    const uint32_t size = static_cast<uint32_t>(stride ? stride * count : element * count);
    EXPECT_EQ(size, v.size) << v.name;
  }
  glDeleteProgram(program);
}

}  // namespace orrin::test
