#pragma once
// The built-in shader programs as GLSL 330 text, embedded at build time from
// src/platform/gl/shaders (each checked by glslangValidator first).
#include <span>

#include "vx/graphics/shaderprogram.h"

namespace vx::gl {

// Name, stage and text of every built-in program; the text is
// zero-terminated and its size excludes the terminator.
std::span<const vx::ShaderBytecode> builtinShaderSources();

}  // namespace vx::gl
