#version 330 core
// Full-target triangle at the far plane; the colour passes through.
layout(location = 0) in vec2 inPosition;
layout(location = 4) in vec4 inColor;

out vec4 vColor;

void main() {
  vColor = inColor;
  gl_Position = vec4(inPosition, 1.0, 1.0);
}
