#version 330 core
// Tinting in Y'CbCr: the chroma scaled by param.w and pulled towards the
// chroma param.xy by param.z, then back to RGB; times the vertex colour.
//! cbuffer 0 uniforms PsUniforms 528
//! texture 0 tex
// Named "ps": the vertex stage declares the same view members.
layout(std140) uniform PsUniforms {
#include "view_members.glslinc"
  //! var param 416 16 0
  //! var rgb_to_ybr 432 48 3
  //! var ybr_to_rgb 480 48 3
  vec4 param;
  vec4 rgb_to_ybr[3];
  vec4 ybr_to_rgb[3];
} ps;
uniform sampler2D tex;

in vec4 vColor;
in vec4 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  vec4 s = texture(tex, vTexcoord.xy);
  float y = dot(s.rgb, ps.rgb_to_ybr[0].xyz);
  float cb = dot(s.rgb, ps.rgb_to_ybr[1].xyz) * ps.param.w + ps.param.x * ps.param.z;
  float cr = dot(s.rgb, ps.rgb_to_ybr[2].xyz) * ps.param.w + ps.param.y * ps.param.z;
  vec3 ybr = vec3(y, cb, cr);
  vec3 rgb = vec3(dot(ybr, ps.ybr_to_rgb[0].xyz), dot(ybr, ps.ybr_to_rgb[1].xyz), dot(ybr, ps.ybr_to_rgb[2].xyz));
  outColor = vec4(rgb, s.a) * vColor;
}
