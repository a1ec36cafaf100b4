#version 330 core
// Slot 0 over the flat colour backcolor by the mask value of slot 1, whose
// coordinate is the vertices' second pair (texcoord.zw) * param.zw, so the
// mask is placed apart from the picture.
// The mask value is the mask's red channel remapped: saturate((red + param.x) * param.y).
//! cbuffer 0 uniforms PsUniforms 448
//! var viewRect 0 16 0
//! var viewTexel 16 16 0
//! var view 32 64 0
//! var invView 96 64 0
//! var proj 160 64 0
//! var invProj 224 64 0
//! var viewProj 288 64 0
//! var invViewProj 352 64 0
//! var param 416 16 0
//! var backcolor 432 16 0
//! texture 0 tex0
//! texture 1 tex1
// Named "ps": the vertex stage declares the same view members.
layout(std140) uniform PsUniforms {
  vec4 viewRect;
  vec4 viewTexel;
  vec4 view[4];
  vec4 invView[4];
  vec4 proj[4];
  vec4 invProj[4];
  vec4 viewProj[4];
  vec4 invViewProj[4];
  vec4 param;
  vec4 backcolor;
} ps;
uniform sampler2D tex0;
uniform sampler2D tex1;

in vec4 vColor;
in vec4 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  float m = clamp((texture(tex1, vTexcoord.zw * ps.param.zw).r + ps.param.x) * ps.param.y, 0.0, 1.0);
  outColor = (m * texture(tex0, vTexcoord.xy) + (1.0 - m) * ps.backcolor) * vColor;
}
