#version 330 core
// Y'CbCr to RGB: luma from lumaTex, Cb from the upper and Cr from the lower
// half of chromaTex, then the video-range expansion.
//! texture 0 lumaTex
//! texture 1 chromaTex
uniform sampler2D lumaTex;
uniform sampler2D chromaTex;

in vec2 vTexcoord;

layout(location = 0) out vec4 outColor;

void main() {
  float y = texture(lumaTex, vTexcoord).r;
  float cb = texture(chromaTex, vec2(vTexcoord.x, vTexcoord.y * 0.5)).r - 0.5;
  float cr = texture(chromaTex, vec2(vTexcoord.x, vTexcoord.y * 0.5 + 0.5)).r - 0.5;
  vec3 rgb = vec3(y + 1.5748 * cr, y - 0.187324 * cb - 0.468124 * cr, y + 1.8556 * cb);
  outColor = vec4(clamp((rgb - 0.0627451) * 1.1643835, 0.0, 1.0), 1.0);
}
