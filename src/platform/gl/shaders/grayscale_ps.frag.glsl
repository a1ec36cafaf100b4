#version 330 core
// The texture's luma as grey, its alpha kept, times the vertex colour.
//! texture 0 tex
uniform sampler2D tex;

in vec4 vColor;
in vec4 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  vec4 s = texture(tex, vTexcoord.xy);
  float g = dot(s.rgb, vec3(0.298912, 0.586611, 0.114477));
  outColor = vec4(g, g, g, s.a) * vColor;
}
