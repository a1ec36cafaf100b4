#pragma once
// The shader classes. They differ only in type: QzShader carries the
// programs and the parameter callback, and each concrete class accepts its
// initialisation.
#include "engine/graphics/ishader.h"

namespace Orrin::Graphics {

class QzShader : public IOrrinShader {
 public:
  bool initialize(IOrrinRenderer* renderer, uint32_t vertexProgramId, uint32_t pixelProgramId) override;
  vx::ShaderProgram* getVertexShader() const override { return vertexShader_; }
  vx::ShaderProgram* getPixelShader() const override { return pixelShader_; }
  void setParameterCallback(ParameterCallback callback) override { callback_ = std::move(callback); }
  ParameterInvocation getParameterCallback() const override;

  IOrrinRenderer* getRenderer() const { return renderer_; }

 protected:
  virtual bool onInitialized() = 0;

 private:
  IOrrinRenderer* renderer_ = nullptr;
  // Owned by the shader program cache.
  vx::ShaderProgram* vertexShader_ = nullptr;
  vx::ShaderProgram* pixelShader_ = nullptr;
  ParameterCallback callback_;
};

class QzBasicShader : public QzShader {
 protected:
  bool onInitialized() override { return true; }
};

class QzFillShader : public QzShader {
 protected:
  bool onInitialized() override { return true; }
};

class QzMonotoneShader : public QzBasicShader {};
class QzGaussianShader : public QzBasicShader {};
class QzTransitionShader : public QzBasicShader {};
class QzTransfadeShader : public QzBasicShader {};
class QzTransblendShader : public QzBasicShader {};

}  // namespace Orrin::Graphics
