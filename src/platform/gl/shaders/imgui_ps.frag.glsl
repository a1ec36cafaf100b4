#version 330 core
// Texture sample times the colour.
//! texture 0 tex
uniform sampler2D tex;

in vec4 vColor;
in vec2 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  outColor = texture(tex, vTexcoord) * vColor;
}
