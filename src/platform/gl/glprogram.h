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

class GLProgramCache {
 public:
  GLProgramCache() = default;
  GLProgramCache(const GLProgramCache&) = delete;
  GLProgramCache& operator=(const GLProgramCache&) = delete;

  // The linked program for the pair (the pixel shader may be null for
  // depth-only drawing); 0 without a vertex shader or when linking failed.
  // Changes the current program: `current` is the program to restore.
  GLuint get(GLShader* vertexShader, GLShader* pixelShader, GLuint current);

  size_t size() const { return programs_.size(); }
  // Forgets every program, deleting them when deleteObjects is set (the GL
  // context must then be current).
  void clear(bool deleteObjects);

 private:
  GLuint link(GLShader* vertexShader, GLShader* pixelShader, GLuint current);

  // Key: vertex program id << 32 | pixel program id.
  std::unordered_map<uint64_t, GLuint> programs_;
};

}  // namespace vx::gl
