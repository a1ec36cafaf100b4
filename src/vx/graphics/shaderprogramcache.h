#pragma once
// Stand-in for the shader-program cache, which arrives with the shader
// programs. The graphics system holds it by value, initializes it after its
// first context and finalizes it first at shutdown; the full cache replaces
// this file.

namespace vx {

class ShaderProgramCache {
 public:
  bool initialize() { return true; }
  void finalize() {}
};

}  // namespace vx
