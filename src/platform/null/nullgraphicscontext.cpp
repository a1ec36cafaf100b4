// Stand-in until the null graphics context lands: no context yet.
#include "platform/null/nullgraphicsdevice.h"
#include "vx/graphics/graphicscontext.h"

namespace vx::null {

std::shared_ptr<GraphicsContext> createNullGraphicsContext(NullGraphicsDevice&) { return {}; }

}  // namespace vx::null
