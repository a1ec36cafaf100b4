#pragma once
// The GL graphics context. The GL device makes its contexts through
// createGLGraphicsContext, which the context's own code defines.
#include <memory>

namespace vx {
class GraphicsContext;
}

namespace vx::gl {

class GLGraphicsDevice;

// A context over the device's GL context (the device's one command stream).
std::shared_ptr<GraphicsContext> createGLGraphicsContext(GLGraphicsDevice& device);

}  // namespace vx::gl
