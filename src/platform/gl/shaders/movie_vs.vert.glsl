#version 330 core
// Movie frames: positions already in clip space.
layout(location = 0) in vec2 inPosition;
layout(location = 8) in vec2 inTexcoord;

out vec2 vTexcoord;

void main() {
  vTexcoord = inTexcoord;
  gl_Position = vec4(inPosition, 0.0, 1.0);
}
