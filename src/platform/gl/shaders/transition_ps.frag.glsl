#version 330 core
// The picture (slot 0) with its alpha times the mask value of slot 1 at (uv - tiling.xy) * tiling.zw; a = vague.x, b = vague.y.
// The mask value is the mask's red channel remapped: saturate((red + a) * b).
//! cbuffer 0 uniforms PsUniforms 448
//! texture 0 tex0
//! texture 1 tex1
// Named "ps": the vertex stage declares the same view members.
layout(std140) uniform PsUniforms {
#include "view_members.glslinc"
  //! var vague 416 16 0
  //! var tiling 432 16 0
  vec4 vague;
  vec4 tiling;
} ps;
uniform sampler2D tex0;
uniform sampler2D tex1;

in vec4 vColor;
in vec4 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  vec2 uv = vTexcoord.xy;
  float m = clamp((texture(tex1, (uv - ps.tiling.xy) * ps.tiling.zw).r + ps.vague.x) * ps.vague.y, 0.0, 1.0);
  vec4 s = texture(tex0, uv);
  outColor = vec4(s.rgb, s.a * m) * vColor;
}
