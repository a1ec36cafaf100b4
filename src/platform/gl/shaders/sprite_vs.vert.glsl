#version 330 core
// Sprites: (x, y, z, 1) by viewProj. Matrices are four registers, each
// applied as one dot product.
//! cbuffer 0 uniforms VsUniforms 416
//! var viewRect 0 16 0
//! var viewTexel 16 16 0
//! var view 32 64 0
//! var invView 96 64 0
//! var proj 160 64 0
//! var invProj 224 64 0
//! var viewProj 288 64 0
//! var invViewProj 352 64 0
layout(std140) uniform VsUniforms {
  vec4 viewRect;
  vec4 viewTexel;
  vec4 view[4];
  vec4 invView[4];
  vec4 proj[4];
  vec4 invProj[4];
  vec4 viewProj[4];
  vec4 invViewProj[4];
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
