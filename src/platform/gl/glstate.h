#pragma once
// The packed pipeline states in GL terms, their caches, the GL state shadow
// and the GL graphics context that binds them. GL has no state objects: each
// distinct packed value is decoded once into a record of GL values and kept
// for the context's lifetime (samplers become GL sampler objects); binding a
// record issues GL calls only for the fields that differ from what GL last
// received.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/gl/glprogram.h"
#include "vx/graphics/graphicscontext.h"
#include "vx/graphics/states.h"
#include "vx/graphics/vertexdeclaration.h"

namespace vx::gl {

struct GLFeatures;
class GLGraphicsDevice;
class GLShader;
class GLTexture;

struct GLRasterizer {
  GLenum polygonMode;  // GL_FILL or GL_LINE
  bool cull;
  GLenum cullFace;   // GL_BACK or GL_FRONT
  GLenum frontFace;  // GL_CW unless front faces are counter-clockwise
  bool depthClamp;   // depth clip off
  bool scissor;
};

struct GLStencilFace {
  GLenum func;
  GLenum fail;
  GLenum depthFail;
  GLenum pass;
};

struct GLDepthStencil {
  bool depthTest;
  GLboolean depthMask;
  GLenum depthFunc;
  bool stencilTest;
  GLuint readMask;
  GLuint writeMask;
  GLStencilFace front;
  GLStencilFace back;
};

struct GLBlendTarget {
  bool enable;
  GLenum source, destination, operation;
  GLenum sourceAlpha, destinationAlpha, operationAlpha;
  GLboolean mask[4];
};

struct GLBlend {
  bool alphaToCoverage;
  bool independent;
  GLBlendTarget targets[8];
};

struct GLSamplerParameters {
  GLenum minFilter;
  GLenum magFilter;
  GLenum wrapS, wrapT, wrapR;
  bool anisotropic;  // maximum anisotropy 16
};

// Index tables; an index beyond a table's entries gives the table's first entry.
GLenum toGLComparison(ComparisonFunc f);
GLenum toGLStencilOp(StencilOp op);
GLenum toGLBlendFactor(BlendFactor f);
GLenum toGLBlendOp(BlendOp op);
GLenum toGLAddressMode(AddressMode m, bool mirrorClampToEdge);
// Triangle list, triangle strip, line list, line strip, point list; 0 for any other index.
GLenum toGLTopology(int topology);

GLRasterizer toGL(RasterizerState state);
GLDepthStencil toGL(DepthStencilState state);
// Without independent blending every target takes target 0's settings.
GLBlend toGL(const BlendDescription& description);
GLSamplerParameters toGL(SamplerState state, bool mirrorClampToEdge);

// The context's caches: decoded records by packed value (blend descriptions
// by their hash) and GL sampler objects by sampler byte.
class GLStateCache {
 public:
  GLStateCache() = default;
  GLStateCache(const GLStateCache&) = delete;
  GLStateCache& operator=(const GLStateCache&) = delete;

  void setFeatures(bool mirrorClampToEdge, bool anisotropic) {
    mirrorClampToEdge_ = mirrorClampToEdge;
    anisotropic_ = anisotropic;
  }

  const GLRasterizer& rasterizer(RasterizerState state);
  const GLDepthStencil& depthStencil(DepthStencilState state);
  const GLBlend& blend(const BlendDescription& description);
  // The sampler object (made on first use; 0 when GL made none, which stays cached).
  GLuint sampler(SamplerState state);

  size_t rasterizerCount() const { return rasterizers_.size(); }
  size_t depthStencilCount() const { return depthStencils_.size(); }
  size_t blendCount() const { return blends_.size(); }
  size_t samplerCount() const { return samplers_.size(); }

  // Forgets every entry; the sampler objects are deleted when deleteObjects
  // is set (the GL context must then be current).
  void clear(bool deleteObjects);

 private:
  std::unordered_map<uint32_t, GLRasterizer> rasterizers_;
  std::unordered_map<uint32_t, GLDepthStencil> depthStencils_;
  std::unordered_map<uint32_t, GLBlend> blends_;
  std::unordered_map<uint32_t, GLuint> samplers_;
  bool mirrorClampToEdge_ = false;
  bool anisotropic_ = false;
};

// What GL last received for the fixed-function state.
class GLStateShadow {
 public:
  // Everything is sent again by the next apply.
  void invalidate() { valid_ = false; }
  // independentBlendFunctions: glBlendFuncSeparatei and friends exist.
  void setIndependentBlendFunctions(bool available) { independentFunctions_ = available; }

  void apply(const GLRasterizer& r);
  void apply(const GLDepthStencil& d);
  void apply(const GLBlend& b);

 private:
  void ensureValid();

  bool valid_ = false;
  bool independentFunctions_ = false;
  bool rasterizerValid_ = false;
  bool depthStencilValid_ = false;
  bool blendValid_ = false;
  GLRasterizer rasterizer_{};
  GLDepthStencil depthStencil_{};
  GLBlend blend_{};
};

// The graphics context over the GL device's context. Bindings are recorded
// when set and sent to GL by the next draw, which is a no-op while no render
// target is bound, no vertex shader (or no vertex declaration) is current, a
// stream the declaration reads holds no buffer, or the program pair does not
// link. Texture slot i of the pixel stage is texture unit i, of the vertex
// stage unit 8 + i; constant-buffer slot b of the vertex stage is uniform
// binding b, of the pixel stage 8 + b.
class GLGraphicsContext final : public GraphicsContext {
 public:
  static constexpr int StageSlots = 8;
  static constexpr int VertexStreams = 2;

  explicit GLGraphicsContext(GLGraphicsDevice& device);
  ~GLGraphicsContext() override;

  int initialize() override;
  void finalize() override;
  void clearState() override;
  // Makes real the textures created on other threads.
  void beginFrame() override;
  void endFrame() override;
  void present(SwapChain* swapChain, int syncMode) override;
  void endUnshownFrame() override;
  uint64_t getFrameCount() const override { return frameCount_; }
  void frameHook(uint64_t) override {}
  void callFrameHook() override { frameHook(frameCount_); }

  void setVertexStream(int stream, VertexBuffer* buffer) override;
  void setIndexBuffer(IndexBuffer* buffer) override;
  void setPrimitiveTopology(int topology) override;
  void setVertexShader(ShaderProgram* shader) override;
  void setVertexConstantBuffer(int slot, ConstantBuffer* buffer) override;
  void setVertexTexture(int slot, Texture* texture) override;
  void setVertexSampler(int slot, SamplerState sampler) override;
  void setRasterizerState(RasterizerState state) override;
  void setViewport(const ViewRect& viewport) override;
  void setScissor(const ViewRect& scissor) override;
  void setPixelShader(ShaderProgram* shader) override;
  void setPixelConstantBuffer(int slot, ConstantBuffer* buffer) override;
  void setPixelTexture(int slot, Texture* texture) override;
  void setPixelSampler(int slot, SamplerState sampler) override;
  void setRenderTargets(int count, RenderTarget* const* targets, DepthBuffer* depthBuffer) override;
  void setBlendState(const BlendDescription& description) override;
  void setDepthStencilState(DepthStencilState state) override;

  void draw(uint32_t vertexCount, uint32_t startVertex) override;
  void drawIndexed(uint32_t indexCount, uint32_t startIndex, int32_t baseVertex) override;
  void drawInstanced(uint32_t verticesPerInstance, uint32_t instanceCount, uint32_t startVertex,
                     uint32_t startInstance) override;
  void drawIndexedInstanced(uint32_t indicesPerInstance, uint32_t instanceCount, uint32_t startIndex,
                            int32_t baseVertex, uint32_t startInstance) override;

  // The scissor rectangle GL receives for a framework rectangle: edges
  // truncated toward zero, as {left, top, width, height}.
  static void scissorBox(const ViewRect& rect, GLint box[4]);

  const GLStateCache& getStateCache() const { return states_; }
  const GLProgramCache& getProgramCache() const { return programs_; }
  size_t getVertexArrayCount() const { return vertexArrays_.size(); }
  // The draw calls that reached GL since the context was made.
  uint64_t getIssuedDrawCount() const { return issuedDraws_; }

 private:
  enum Dirty : uint32_t {
    DirtyTargets = 1u << 0,
    DirtyViewport = 1u << 1,
    DirtyScissor = 1u << 2,
    DirtyRasterizer = 1u << 3,
    DirtyDepthStencil = 1u << 4,
    DirtyBlend = 1u << 5,
    DirtyAll = 0xFFFFFFFFu,
  };
  static constexpr int Units = 2 * StageSlots;

  // Sends the recorded state; false when the draw must not happen.
  bool prepareDraw(bool indexed, bool instanced);
  bool applyVertexInput(bool indexed);
  GLuint vertexArrayFor(const VertexDeclaration& declaration);
  bool ownsGL() const;
  void resetBindings();
  void setUniformBuffer(int binding, ConstantBuffer* buffer);

  GLGraphicsDevice& device_;
  uint64_t serial_;
  bool finalized_ = false;
  uint64_t frameCount_ = 0;
  uint64_t issuedDraws_ = 0;

  // Recorded state.
  const VertexDeclaration* declaration_ = nullptr;
  VertexBuffer* streams_[VertexStreams] = {};
  IndexBuffer* indexBuffer_ = nullptr;
  GLenum topology_ = GL_TRIANGLES;
  GLShader* vertexShader_ = nullptr;
  GLShader* pixelShader_ = nullptr;
  GLuint targetTextures_[MaxRenderTargets] = {};
  GLuint depthTexture_ = 0;
  bool depthStencil_ = false;
  ViewRect viewport_;
  ViewRect scissor_;
  RasterizerState rasterizer_;
  DepthStencilState depthStencilState_;
  BlendDescription blend_;
  GLuint uniformBuffers_[Units] = {};
  uint64_t uniformSizes_[Units] = {};
  GLTexture* textures_[Units] = {};
  SamplerState samplers_[Units];

  // What has to be sent again.
  uint32_t dirty_ = DirtyAll;
  uint32_t dirtyUniforms_ = 0xFFFF;
  uint32_t dirtyTextures_ = 0xFFFF;
  uint32_t dirtySamplers_ = 0xFFFF;
  // What GL holds.
  GLuint framebuffer_ = 0;
  GLuint program_ = 0;
  // Uniform ranges bound: each binding gets the bytes its block reads.
  GLuint boundUniformBuffers_[Units] = {};
  uint64_t boundUniformSizes_[Units] = {};
  GLenum boundTextureTargets_[Units] = {};
  bool hasViewportArray_ = false;
  bool hasBaseInstance_ = false;
  int maxVertexAttribs_ = 16;

  GLStateCache states_;
  GLStateShadow shadow_;
  GLProgramCache programs_;
  std::unordered_map<uint32_t, GLuint> vertexArrays_;
};

}  // namespace vx::gl
