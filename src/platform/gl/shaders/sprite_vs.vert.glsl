#version 330 core
// Sprites: (x, y, z, 1) by viewProj. Matrices are four registers, each
// applied as one dot product.
//! cbuffer 0 uniforms VsUniforms 416
layout(std140) uniform VsUniforms {
#include "view_members.glslinc"
};

layout(location = 0) in vec3 inPosition;
layout(location = 4) in vec4 inColor;
layout(location = 8) in vec2 inTexcoord;

out vec4 vColor;
out vec2 vTexcoord;

void main() {
  vec4 p = vec4(inPosition, 1.0);
  gl_Position = vec4(dot(p, viewProj[0]), dot(p, viewProj[1]), dot(p, viewProj[2]), dot(p, viewProj[3]));
  vTexcoord = inTexcoord;
  vColor = inColor;
}
