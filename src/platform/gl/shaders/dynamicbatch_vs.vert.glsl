#version 330 core
// The engine's 2D geometry, already transformed on the CPU: the position by
// viewProj (four registers, each applied as one dot product); colour and all
// four texture-coordinate values pass through.
//! cbuffer 0 uniforms VsUniforms 416
layout(std140) uniform VsUniforms {
#include "view_members.glslinc"
};

layout(location = 0) in vec4 inPosition;
layout(location = 4) in vec4 inColor;
layout(location = 8) in vec4 inTexcoord;

out vec4 vColor;
out vec4 vTexcoord;

void main() {
  vec4 p = inPosition;
  gl_Position = vec4(dot(p, viewProj[0]), dot(p, viewProj[1]), dot(p, viewProj[2]), dot(p, viewProj[3]));
  vColor = inColor;
  vTexcoord = inTexcoord;
}
