#pragma once
// GL program objects: one per (vertex shader, pixel shader) pair, linked the
// first time a draw needs the pair and kept for the context's lifetime; a
// failed link is cached too. After linking, every uniform block and sampler
// named in the shaders' interfaces is bound to its slot's binding point and
// texture unit.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace vx::gl {

class GLShader;

// A linked program and the uniform bindings it reads.
struct GLProgram {
  static constexpr int Bindings = 16;

  GLuint name = 0;
  // Bytes of the uniform block at each binding point; 0 where none is read.
  uint32_t blockBytes[Bindings] = {};
};

class GLProgramCache {
 public:
  GLProgramCache() = default;
  GLProgramCache(const GLProgramCache&) = delete;
  GLProgramCache& operator=(const GLProgramCache&) = delete;

  // The linked program for the pair (the pixel shader may be null for
  // depth-only drawing); null without a vertex shader or when linking
  // failed. Changes the current program: `current` is the program to restore.
  const GLProgram* get(GLShader* vertexShader, GLShader* pixelShader, GLuint current);

  size_t size() const { return programs_.size(); }
  // Forgets every program, deleting them when deleteObjects is set (the GL
  // context must then be current).
  void clear(bool deleteObjects);

 private:
  GLProgram link(GLShader* vertexShader, GLShader* pixelShader, GLuint current);

  // Key: vertex program id << 32 | pixel program id.
  std::unordered_map<uint64_t, GLProgram> programs_;
};

}  // namespace vx::gl
