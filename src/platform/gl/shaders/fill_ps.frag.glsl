#version 330 core
// The vertex colour alone.
in vec4 vColor;
in vec4 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  outColor = vColor;
}
