#version 330 core
// Fifteen taps along one direction: the centre weighted by offw[0].z and
// seven pairs at -/+ offw[i].xy weighted by offw[i].z; the centre's alpha;
// times the vertex colour.
//! cbuffer 0 uniforms PsUniforms 544
//! texture 0 tex
// Named "ps": the vertex stage declares the same view members.
layout(std140) uniform PsUniforms {
#include "view_members.glslinc"
  //! var offw 416 128 8
  vec4 offw[8];
} ps;
uniform sampler2D tex;

in vec4 vColor;
in vec4 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  vec2 uv = vTexcoord.xy;
  vec4 centre = texture(tex, uv);
  vec3 rgb = ps.offw[0].z * centre.rgb;
  for (int i = 1; i < 8; ++i) {
    rgb += ps.offw[i].z * (texture(tex, uv - ps.offw[i].xy).rgb + texture(tex, uv + ps.offw[i].xy).rgb);
  }
  outColor = vec4(rgb, centre.a) * vColor;
}
