#version 330 core
// A one-colour silhouette: the colour's RGB, the texture's alpha times the colour's.
//! texture 0 tex
uniform sampler2D tex;

in vec4 vColor;
in vec2 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  outColor = vec4(vColor.rgb, texture(tex, vTexcoord).a * vColor.a);
}
