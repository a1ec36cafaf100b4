/*
 * Turns GLSL text into compiled shader objects and reads the interface described in its marker
 * lines. createGLShaderProgramData comes first: it parses the text without touching GL and refuses
 * a malformed interface. The vertex and pixel factories then compile that data through
 * createShader, and GLProgramCache later reads both the shader name and the parsed interface. Each
 * shader remembers the serial of the device context that made it, which its destructor checks
 * before deleting.
 */
#include "platform/gl/glshader.h"

#include <algorithm>

#include <charconv>
#include <memory>

#include "platform/gl/glgraphicsdevice.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"

namespace vx::gl {

namespace {

// Splits a line into blank-separated words.
std::vector<std::string_view> words(std::string_view line) {
  // A carriage return counts as a blank, so lines ending in CR LF split the same way. Trailing
  // blanks end with j equal to i and add no empty word.
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole word must be a decimal number that fits 32 bits: "12" passes, while "12x", "-1", an
// empty word and 4294967296 fail.
bool number(std::string_view text, uint32_t& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// The log `get` writes, `length` bytes with its closing zero.
template <typename GetLog>
std::string infoLog(GLint length, GetLog get) {
  if (length <= 0) return {};
  std::string log(static_cast<size_t>(length), '\0');
  GLsizei written = 0;
  get(length, &written, log.data());
  // The length GL reports includes the closing zero but the written count does not: length 6 with
  // 5 written leaves 5 characters. The clamp keeps an odd count within the buffer.
  log.resize(static_cast<size_t>(std::clamp<GLsizei>(written, 0, length)));
  return log;
}

}  // namespace

std::string shaderInfoLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  return infoLog(length,
                 [shader](GLint n, GLsizei* written, char* out) { glGetShaderInfoLog(shader, n, written, out); });
}

std::string programInfoLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  return infoLog(length,
                 [program](GLint n, GLsizei* written, char* out) { glGetProgramInfoLog(program, n, written, out); });
}

// Returns at the first malformed line, leaving in out what was read up to there, so a caller must
// not use it after false.
bool parseShaderInterface(std::string_view source, GLShaderInterface& out) {
  out = {};
  constexpr std::string_view kMarker = "//!";
  size_t start = 0;
  // A last line without a newline sets start to size + 1, which ends the loop. For "a\nb", of size
  // 3, the lines start at 0 and 2, and the next start is 4.
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(start, end - start);
    start = end + 1;
    const size_t first = line.find_first_not_of(" \t");
    // The marker has to be the first thing on the line after blanks; ordinary GLSL lines and
    // comments are skipped.
    if (first == std::string_view::npos || line.substr(first, kMarker.size()) != kMarker) continue;
    const std::vector<std::string_view> w = words(line.substr(first + kMarker.size()));
    if (w.empty()) return false;
    if (w[0] == "cbuffer") {
      GLShaderInterface::Block block;
      // The keyword counts as a word: "cbuffer 0 $Globals Block 64" has five, with the slot at
      // index 1 and the byte size at index 4.
      if (w.size() != 5 || !number(w[1], block.slot) || !number(w[4], block.bytes)) return false;
      block.name = w[2];
      block.glslBlock = w[3];
      out.blocks.push_back(std::move(block));
      // An empty layout goes in with every block, which keeps layouts[i] paired with blocks[i] and
      // gives the var lines that follow a place to write to.
      out.layouts.emplace_back();
    } else if (w[0] == "var") {
      ConstantBufferVariable v;
      if (out.blocks.empty() || w.size() != 5 || !number(w[2], v.offset) || !number(w[3], v.size) ||
          !number(w[4], v.elementCount))
        return false;
      out.layouts.back()[makeStringId(utf8ToWide(w[1]))] = v;
      out.blocks.back().variables.emplace_back(w[1]);
    } else if (w[0] == "texture") {
      GLShaderInterface::Sampler sampler;
      if (w.size() != 3 || !number(w[1], sampler.slot)) return false;
      sampler.glslName = w[2];
      out.samplers.push_back(std::move(sampler));
    } else {
      // An unknown keyword fails the whole text, so a misspelt line is not silently ignored.
      return false;
    }
  }
  return true;
}

bool GLShaderProgramData::reflect() {
  if (!getBytecode() || getBytecodeSize() == 0) return false;
  // Parsing into a local leaves the earlier interface_ in place when the text is malformed.
  GLShaderInterface parsed;
  if (!parseShaderInterface(getSource(), parsed)) return false;
  interface_ = std::move(parsed);
  setConstantBuffers(interface_.layouts);
  return true;
}

GLShader::~GLShader() {
  if (!name_) return;
  // The object belongs to the device's GL context; a context that has gone
  // took it along.
  GLGraphicsDevice* device = GLGraphicsDevice::current();
  // Names are only unique within a context: deleting name 7 of a replaced context could delete an
  // unrelated shader that has 7 in the new one.
  if (device && device->getSerial() == serial_ && device->isGLThread()) glDeleteShader(name_);
}

bool GLShader::create(GLGraphicsDevice& device) {
  if (!device.isGLThread() || !getProgramData()) return false;
  const std::string_view source = getGLProgramData()->getSource();
  const GLuint shader = glCreateShader(getStage() == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
  if (!shader) return false;
  const GLchar* text = source.data();
  // Passing the length means GL does not look for a closing zero in the text.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log belongs to the shader object, so it is read before the delete.
    VX_LOG_ERROR << "Shader program " << getProgramData()->getId() << " does not compile: " << shaderInfoLog(shader);
    glDeleteShader(shader);
    return false;
  }
  // The name is stored only after a successful compile. A shader that failed keeps 0, its
  // destructor does nothing, and GLProgramCache::get returns null for it as a vertex shader.
  name_ = shader;
  serial_ = device.getSerial();
  return true;
}

std::unique_ptr<ShaderProgramData> createGLShaderProgramData(GLGraphicsDevice&, uint32_t programId,
                                                             const void* bytecode, size_t bytecodeSize,
                                                             const VertexDeclaration* declaration) {
  auto data = std::make_unique<GLShaderProgramData>(programId, bytecode, bytecodeSize, declaration);
  if (!data->reflect()) return nullptr;
  return data;
}

namespace {

std::shared_ptr<ShaderProgram> createShader(GLGraphicsDevice& device, ShaderProgramData& programData,
                                            ShaderStage stage) {
  // Program data of any other class yields an empty pointer here, before getGLProgramData's
  // unchecked cast could be applied to it.
  auto* data = dynamic_cast<GLShaderProgramData*>(&programData);
  if (!data) return {};
  auto shader = std::make_shared<GLShader>(stage, data);
  if (!shader->create(device)) return {};
  return shader;
}

}  // namespace

std::shared_ptr<ShaderProgram> createGLVertexShader(GLGraphicsDevice& device, ShaderProgramData& programData) {
  return createShader(device, programData, ShaderStage::Vertex);
}

std::shared_ptr<ShaderProgram> createGLPixelShader(GLGraphicsDevice& device, ShaderProgramData& programData) {
  return createShader(device, programData, ShaderStage::Pixel);
}

}  // namespace vx::gl
