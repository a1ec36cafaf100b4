#version 330 core
// The texture's colour inverted, its alpha kept, times the vertex colour.
//! texture 0 tex
uniform sampler2D tex;

in vec4 vColor;
in vec4 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  vec4 s = texture(tex, vTexcoord.xy);
  outColor = vec4(1.0 - s.rgb, s.a) * vColor;
}
