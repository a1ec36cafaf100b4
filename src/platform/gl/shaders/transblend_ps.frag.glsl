#version 330 core
// Slot 0 over slot 1 by the mask value of slot 2 at uv * param.zw.
// The mask value is the mask's red channel remapped: saturate((red + param.x) * param.y).
//! cbuffer 0 uniforms PsUniforms 432
//! texture 0 tex0
//! texture 1 tex1
//! texture 2 tex2
// Named "ps": the vertex stage declares the same view members.
layout(std140) uniform PsUniforms {
#include "view_members.glslinc"
  //! var param 416 16 0
  vec4 param;
} ps;
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform sampler2D tex2;

in vec4 vColor;
in vec4 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  vec2 uv = vTexcoord.xy;
  float m = clamp((texture(tex2, uv * ps.param.zw).r + ps.param.x) * ps.param.y, 0.0, 1.0);
  outColor = (m * texture(tex0, uv) + (1.0 - m) * texture(tex1, uv)) * vColor;
}
