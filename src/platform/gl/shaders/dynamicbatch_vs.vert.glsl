#version 330 core
// The engine's 2D geometry, already transformed on the CPU: the position by
// viewProj (four registers, each applied as one dot product); colour and all
// four texture-coordinate values pass through.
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

layout(location = 0) in vec4 inPosition;
layout(location = 4) in vec4 inColor;
layout(location = 8) in vec4 inTexcoord;

out vec4 vColor;
out vec4 vTexcoord;

void main() {
  vec4 p = inPosition;
  gl_Position = vec4(dot(p, viewProj[0]), dot(p, viewProj[1]), dot(p, viewProj[2]), dot(p, viewProj[3]));
  vColor = inColor;
  vTexcoord = inTexcoord;
}
