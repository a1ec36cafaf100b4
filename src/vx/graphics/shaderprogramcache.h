#pragma once
// The shader-program cache: per program id the program data and, made on
// first request, the device shader. Both maps hash by the id itself; failed
// creations are cached and not retried. The graphics system holds the cache
// and initializes it once its first context exists, so the built-in programs
// are registered before anything draws. Used on the main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include "vx/graphics/shaderprogram.h"

namespace vx {

class GraphicsDevice;
class VertexDeclaration;

class ShaderProgramCache {
 public:
  // The programs every device provides, in registration order.
  static constexpr int BuiltinCount = 16;
  static constexpr const char16_t* BuiltinNames[BuiltinCount] = {
      u"clear_ps",           u"clear_vs",      u"gltf_basic_vs",   u"gltf_skinning_vs",
      u"gltf_unlit_texture", u"imgui_ps",      u"imgui_vs",        u"movie_ps",
      u"movie_vs",           u"particle_ps",   u"particle_vs",     u"sprite_cutout",
      u"sprite_monochrome",  u"sprite_solid",  u"sprite_texture",  u"sprite_vs",
  };

  ShaderProgramCache() = default;
  ShaderProgramCache(const ShaderProgramCache&) = delete;
  ShaderProgramCache& operator=(const ShaderProgramCache&) = delete;
  ~ShaderProgramCache() { finalize(); }

  // The platform layer's forms of the built-in programs, looked up by name
  // when the cache is initialized. The table must outlive every cache.
  static void setBuiltinBytecode(std::span<const ShaderBytecode> table);
  static std::span<const ShaderBytecode> getBuiltinBytecode();

  // The device that creates program data and shaders; the graphics
  // system's device when none is set.
  void setDevice(GraphicsDevice* device) { device_ = device; }

  // Builds the built-in vertex declarations and registers the built-in
  // programs whose bytecode the platform provides. True when all sixteen were found.
  bool initialize();
  // The stored program data when the id is present (the new bytecode is
  // ignored); otherwise the device's new program data, stored even when none.
  ShaderProgramData* registerProgram(uint32_t id, const void* bytecode, size_t size,
                                     const VertexDeclaration* declaration);
  ShaderProgramData* getProgramData(uint32_t id) const;
  // The shader for a registered id, created on first request; null for an
  // unknown id or when creation failed.
  ShaderProgram* getVertexShader(uint32_t id) { return getShader(id, ShaderStage::Vertex); }
  ShaderProgram* getPixelShader(uint32_t id) { return getShader(id, ShaderStage::Pixel); }
  // Releases the shaders, then the program data.
  void finalize();

  // The declaration of a built-in vertex shader by name; null for others.
  static const VertexDeclaration* getBuiltinDeclaration(const char16_t* name);

 private:
  using ProgramDataMap = std::unordered_map<uint32_t, std::unique_ptr<ShaderProgramData>, IdentityHash>;
  using ShaderMap = std::unordered_map<uint32_t, std::shared_ptr<ShaderProgram>, IdentityHash>;

  GraphicsDevice* device() const;
  ShaderProgram* getShader(uint32_t id, ShaderStage stage);

  GraphicsDevice* device_ = nullptr;
  ProgramDataMap programData_{8};
  ShaderMap shaders_{8};
};

}  // namespace vx
