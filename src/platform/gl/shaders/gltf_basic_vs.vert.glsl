#version 330 core
// Model meshes: (x, y, z, 1) by nodeMatrix with z negated, then by model,
// then by viewProj.
//! cbuffer 0 uniforms VsUniforms 544
layout(std140) uniform VsUniforms {
#include "view_members.glslinc"
  //! var model 416 64 0
  //! var nodeMatrix 480 64 0
  vec4 model[4];
  vec4 nodeMatrix[4];
};

layout(location = 0) in vec3 inPosition;
layout(location = 4) in vec4 inColor;
layout(location = 8) in vec2 inTexcoord;

out vec4 vColor;
out vec2 vTexcoord;

void main() {
  vec4 p = vec4(inPosition, 1.0);
  p = vec4(dot(p, nodeMatrix[0]), dot(p, nodeMatrix[1]), dot(p, nodeMatrix[2]), dot(p, nodeMatrix[3]));
  p.z = -p.z;
  p = vec4(dot(p, model[0]), dot(p, model[1]), dot(p, model[2]), dot(p, model[3]));
  gl_Position = vec4(dot(p, viewProj[0]), dot(p, viewProj[1]), dot(p, viewProj[2]), dot(p, viewProj[3]));
  vTexcoord = inTexcoord;
  vColor = inColor;
}
