#version 330 core
// Slot 0 over the flat colour backcolor by the mask value of slot 1, whose
// coordinate is the vertices' second pair (texcoord.zw) * param.zw, so the
// mask is placed apart from the picture.
// The mask value is the mask's red channel remapped: saturate((red + param.x) * param.y).
//! cbuffer 0 uniforms PsUniforms 448
//! texture 0 tex0
//! texture 1 tex1
// Named "ps": the vertex stage declares the same view members.
layout(std140) uniform PsUniforms {
#include "view_members.glslinc"
  //! var param 416 16 0
  //! var backcolor 432 16 0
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
