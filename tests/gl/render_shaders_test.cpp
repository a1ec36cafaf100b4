// The built-in shader programs on GL: their interface tables, what GL's own
// reflection reports for them, and the cache's creation rules.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/gl/glshader.h"
#include "platform/gl/glshadersources.h"
#include "support/gl_shader_tables.h"
#include "support/gl_system.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/graphicssystem.h"
#include "vx/graphics/shaderprogramcache.h"
#include "vx/graphics/vertexdeclaration.h"
#include "vx/platform/backends.h"
#include "vx/text/encoding.h"

namespace {

using namespace vx;

using orrin::test::LayoutTable;
using orrin::test::viewBlockAnd;

// The constant-buffer layouts the built-in programs must report.
std::vector<LayoutTable> expectedTables() {
  // Ends at byte 416, so programs that add variables of their own start them there: model at 416,
  // nodeMatrix at 480, which makes 544 bytes in all. The skinning program goes on with 1015 joint
  // matrices of 64 bytes, 544 + 64960 = 65504; one more matrix would pass 65536.
  const std::vector<orrin::test::LayoutVar>& kViewBlock = orrin::test::viewBlockVars();
  return {
      {u"clear_ps", 0, {}},
      {u"clear_vs", 0, {}},
      {u"gltf_basic_vs", 544, viewBlockAnd({{"model", 416, 64, 0}, {"nodeMatrix", 480, 64, 0}})},
      {u"gltf_skinning_vs", 65504,
       viewBlockAnd({{"model", 416, 64, 0}, {"nodeMatrix", 480, 64, 0}, {"jointMatrix", 544, 64960, 1015}})},
      {u"gltf_unlit_texture", 0, {}},
      {u"imgui_ps", 0, {}},
      {u"imgui_vs", 64, {{"viewProj", 0, 64, 0}}},
      {u"movie_ps", 0, {}},
      {u"movie_vs", 0, {}},
      {u"particle_ps", 0, {}},
      {u"particle_vs", 416, kViewBlock},
      {u"sprite_cutout", 16, {{"cutoff", 0, 4, 0}}},
      {u"sprite_monochrome", 0, {}},
      {u"sprite_solid", 0, {}},
      {u"sprite_texture", 0, {}},
      {u"sprite_vs", 416, kViewBlock},
  };
}

class RenderShadersTest : public orrin::test::GLSystemTest {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the graphics
  // system without checking for it again.
  void SetUp() override { ASSERT_EQ(initResult_, 0) << "no GL device"; }

  static ShaderProgramCache& cache() { return GraphicsSystem::getInstance()->getShaderProgramCache(); }
  static uint32_t id(const char16_t* name) { return makeStringId(WStringView(name)); }
  // A name that is not among the built-in sources also gives false, so shader() looks it up as a
  // pixel shader.
  static bool isVertex(const char16_t* name) {
    for (const ShaderBytecode& b : gl::builtinShaderSources())
      if (std::u16string_view(name) == b.name) return b.stage == ShaderStage::Vertex;
    return false;
  }
  // The stage decides which cache call is made. The dynamic_cast turns both a missing shader and
  // one of another class into null, so a single null check in the tests covers both.
  static gl::GLShader* shader(const char16_t* name) {
    ShaderProgram* p = isVertex(name) ? cache().getVertexShader(id(name)) : cache().getPixelShader(id(name));
    return dynamic_cast<gl::GLShader*>(p);
  }
};

TEST_F(RenderShadersTest, EveryBuiltinProgramIsRegisteredAndCompiles) {
  // The platform also carries the eleven programs the engine's 2D renderer registers itself.
  EXPECT_EQ(gl::builtinShaderSources().size(), static_cast<size_t>(ShaderProgramCache::BuiltinCount) + 11);
  // Walks only the cache's own names; the renderer's eleven are covered here just by the count
  // above.
  for (const char16_t* name : ShaderProgramCache::BuiltinNames) {
    const std::string n = wideToUtf8(name);
    ShaderProgramData* data = cache().getProgramData(id(name));
    // Has to be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(data, nullptr) << n;
    EXPECT_EQ(data->getId(), id(name)) << n;
    gl::GLShader* s = shader(name);
    ASSERT_NE(s, nullptr) << n;
    EXPECT_NE(s->getName(), 0u) << n;
    // Compares two booleans: a vertex program must carry a vertex declaration and a pixel program
    // must not.
    EXPECT_EQ(data->getVertexDeclaration() != nullptr, isVertex(name)) << n;
  }
  // The sprite declaration: POSITION float3, TEXCOORD0 float2, COLOR0 float4.
  const VertexDeclaration* sprite = cache().getProgramData(id(u"sprite_vs"))->getVertexDeclaration();
  ASSERT_NE(sprite, nullptr);
  // 12 + 8 + 16 bytes. Each offset is the sum of the elements before it, so the texture coordinate
  // starts at 12 and the color at 12 + 8 = 20.
  EXPECT_EQ(sprite->getStride(), 36u);
  EXPECT_EQ(sprite->getElementOffset(VertexSemantic::TexCoord0), 12u);
  EXPECT_EQ(sprite->getElementOffset(VertexSemantic::Color0), 20u);
  EXPECT_NE(sprite->getId(), 0u);
}

TEST_F(RenderShadersTest, LayoutTablesMatchTheProgramsAndGLReflection) {
  for (const LayoutTable& t : expectedTables()) {
    orrin::test::expectLayoutMatchesProgramAndGL(t, cache().getProgramData(id(t.program)), shader(t.program));
  }
}

TEST_F(RenderShadersTest, ShadersAreMadeOnceAndFailuresAreCached) {
  ShaderProgram* first = cache().getPixelShader(id(u"sprite_solid"));
  ShaderProgram* second = cache().getPixelShader(id(u"sprite_solid"));
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(cache().getVertexShader(id(u"no_such_program")), nullptr);

  // Registering an id twice keeps the first program data.
  static const char kBroken[] = "#version 330 core\nvoid main() { this does not compile }\n";
  // Registration succeeds although the GLSL is invalid, because compile errors surface only when a
  // shader is asked for. The size leaves out the terminating null.
  ShaderProgramData* data = cache().registerProgram(id(u"test_broken"), kBroken, sizeof(kBroken) - 1, nullptr);
  ASSERT_NE(data, nullptr);
  static const char kOther[] = "#version 330 core\nvoid main() {}\n";
  EXPECT_EQ(cache().registerProgram(id(u"test_broken"), kOther, sizeof(kOther) - 1, nullptr), data);
  // The same address comes back, so the program data refers to the caller's text. That is why
  // these sources are static: they must outlive the registration.
  EXPECT_EQ(data->getBytecode(), static_cast<const void*>(kBroken));
  // The failed compile is cached as none.
  EXPECT_EQ(cache().getPixelShader(id(u"test_broken")), nullptr);
  EXPECT_EQ(cache().getPixelShader(id(u"test_broken")), nullptr);

  // A malformed interface line fails reflection: no program data.
  static const char kMalformed[] = "#version 330 core\n//! var cutoff 0 4 0\nvoid main() {}\n";
  // The var line has no cbuffer line before it, so there is no block it could belong to.
  EXPECT_EQ(cache().registerProgram(id(u"test_malformed"), kMalformed, sizeof(kMalformed) - 1, nullptr), nullptr);
  EXPECT_EQ(cache().getPixelShader(id(u"test_malformed")), nullptr);
}

// A plain TEST without the fixture: the parser works on text alone and needs no GL device.
TEST(ShaderInterface, ParsesBlocksVariablesAndSamplers) {
  // Covers the spacing rules too: blanks before the marker are accepted, while "// !" with a space
  // inside is an ordinary comment. Both var lines belong to the cbuffer line above them.
  const char* source =
      "#version 330 core\n"
      "  //! cbuffer 1 $Globals PsGlobals 32\n"
      "//! var cutoff 0 4 0\n"
      "//! var tint 16 16 0\n"
      "//! texture 2 tex\n"
      "uniform sampler2D tex; // ! not an interface line\n";
  gl::GLShaderInterface parsed;
  ASSERT_TRUE(gl::parseShaderInterface(source, parsed));
  ASSERT_EQ(parsed.blocks.size(), 1u);
  EXPECT_EQ(parsed.blocks[0].slot, 1u);
  EXPECT_EQ(parsed.blocks[0].name, "$Globals");
  EXPECT_EQ(parsed.blocks[0].glslBlock, "PsGlobals");
  EXPECT_EQ(parsed.blocks[0].bytes, 32u);
  ASSERT_EQ(parsed.layouts.size(), 1u);
  // The layout is keyed by string id, so the narrow name in the source must give the same id as
  // the wide literal here.
  EXPECT_EQ(parsed.layouts[0].at(makeStringId(WStringView(u"tint"))), (ConstantBufferVariable{16, 16, 0}));
  ASSERT_EQ(parsed.samplers.size(), 1u);
  EXPECT_EQ(parsed.samplers[0].slot, 2u);
  EXPECT_EQ(parsed.samplers[0].glslName, "tex");

  // In order: a variable without a block, a slot that is not a number, a texture without a name,
  // an unknown keyword, and a variable one number short. The last case shows that a good line
  // before the bad one does not save the parse.
  for (const char* bad : {"//! var x 0 4 0\n", "//! cbuffer one a b 16\n", "//! texture 0\n", "//! sampler 0 s\n",
                          "//! cbuffer 0 a b 16\n//! var x 0 4\n"}) {
    EXPECT_FALSE(gl::parseShaderInterface(bad, parsed)) << bad;
  }
}

}  // namespace
