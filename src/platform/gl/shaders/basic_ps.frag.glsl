#version 330 core
// The texture times the vertex colour.
//! texture 0 tex
uniform sampler2D tex;

in vec4 vColor;
in vec4 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  outColor = texture(tex, vTexcoord.xy) * vColor;
}
