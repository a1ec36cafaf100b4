// Stand-in until the GL graphics context lands: no context yet.
#include "platform/gl/glgraphicscontext.h"

#include "vx/graphics/graphicscontext.h"

namespace vx::gl {

std::shared_ptr<GraphicsContext> createGLGraphicsContext(GLGraphicsDevice&) { return {}; }

}  // namespace vx::gl
