#version 330 core
// Skinned meshes: (x, y, z, 1) by the weighted sum of four joint matrices
// with z negated, then by model, then by viewProj. Joint k occupies
// registers 4k..4k+3 of jointMatrix.
//! cbuffer 0 uniforms VsUniforms 65504
layout(std140) uniform VsUniforms {
#include "view_members.glslinc"
  //! var model 416 64 0
  //! var nodeMatrix 480 64 0
  //! var jointMatrix 544 64960 1015
  vec4 model[4];
  vec4 nodeMatrix[4];
  vec4 jointMatrix[4060];
};

layout(location = 0) in vec3 inPosition;
layout(location = 4) in vec4 inColor;
layout(location = 6) in uvec4 inIndices;
layout(location = 7) in vec4 inWeights;
layout(location = 8) in vec2 inTexcoord;

out vec4 vColor;
out vec2 vTexcoord;

vec4 jointRegister(int i) {
  return inWeights.x * jointMatrix[int(inIndices.x) * 4 + i] + inWeights.y * jointMatrix[int(inIndices.y) * 4 + i] +
         inWeights.z * jointMatrix[int(inIndices.z) * 4 + i] + inWeights.w * jointMatrix[int(inIndices.w) * 4 + i];
}

void main() {
  vec4 p = vec4(inPosition, 1.0);
  p = vec4(dot(p, jointRegister(0)), dot(p, jointRegister(1)), dot(p, jointRegister(2)), dot(p, jointRegister(3)));
  p.z = -p.z;
  p = vec4(dot(p, model[0]), dot(p, model[1]), dot(p, model[2]), dot(p, model[3]));
  gl_Position = vec4(dot(p, viewProj[0]), dot(p, viewProj[1]), dot(p, viewProj[2]), dot(p, viewProj[3]));
  vTexcoord = inTexcoord;
  vColor = inColor;
}
