#version 330 core
// Texture sample times the colour; pixels whose alpha does not pass the
// cut-off are discarded.
//! cbuffer 0 $Globals PsGlobals 16
//! var cutoff 0 4 0
//! texture 0 tex
layout(std140) uniform PsGlobals {
  float cutoff;
};
uniform sampler2D tex;

in vec4 vColor;
in vec2 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  vec4 c = texture(tex, vTexcoord) * vColor;
  if (cutoff >= c.a) discard;
  outColor = c;
}
