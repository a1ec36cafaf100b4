#include "platform/gl/gluploader.h"

#include <epoxy/gl.h>

#include <utility>

#include "platform/gl/glgraphicsdevice.h"
#include "platform/gl/gltexture.h"
#include "vx/system/logging.h"

namespace vx::gl {

namespace {

constexpr const char* kThreadName = "texture upload thread";

std::atomic<GLUploader::ThreadStartHook> gThreadStartHook{nullptr};

// The driver sets its shader compiler up on the first compile of the
// process, which costs tens of milliseconds: done here, beside the start's
// other work, the GL thread's first compile does not pay it.
void warmShaderCompiler() {
  const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
  if (shader == 0) return;
  const GLchar* text = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glDeleteShader(shader);
}

}  // namespace

std::unique_ptr<GLUploader> GLUploader::start(GLGraphicsDevice& device) {
  SDL_Window* const current = SDL_GL_GetCurrentWindow();
  SDL_GLContext const currentContext = SDL_GL_GetCurrentContext();
  // A window of its own: a drawable may be current on one thread only.
  SDL_Window* window = SDL_CreateWindow("vx upload", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    VX_LOG_WARNING << "Textures: no window for the upload context (" << SDL_GetError()
                   << "); large textures upload in the frame.";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  if (context == nullptr) {
    VX_LOG_WARNING << "Textures: no upload context (" << SDL_GetError() << "); large textures upload in the frame.";
    SDL_GL_MakeCurrent(current, currentContext);
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Made current here by its creation: the thread takes it over.
  SDL_GL_MakeCurrent(current, currentContext);
  std::unique_ptr<GLUploader> uploader(new GLUploader(device, window, context));
  Thread::Attributes attributes = Thread::defaultAttributes();
  attributes.name = kThreadName;
  attributes.stackSize = 0;  // the driver's upload and compile paths want the system's default
  if (!Thread::startInto(uploader->thread_, attributes, &GLUploader::run, uploader.get())) {
    VX_LOG_WARNING << "Textures: the upload thread could not be started; large textures upload in the frame.";
    return nullptr;  // its context and window go with it
  }
  return uploader;
}

GLUploader::GLUploader(GLGraphicsDevice& device, SDL_Window* window, SDL_GLContext context)
    : device_(device), window_(window), context_(context) {}

void GLUploader::setThreadStartHook(ThreadStartHook hook) { gThreadStartHook = hook; }

GLUploader::~GLUploader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  joinThreadWithin(thread_, ThreadStopLimit, kThreadName);
  for (const std::shared_ptr<GLTextureStorage>& storage : queue_) storage->cancelHandOff();
  queue_.clear();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

void GLUploader::submit(std::shared_ptr<GLTextureStorage> storage) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(storage));
  }
  wake_.notify_one();
}

void GLUploader::run() {
  if (const ThreadStartHook hook = gThreadStartHook.load()) hook();
  const bool current = SDL_GL_MakeCurrent(window_, context_) == 0;
  working_ = current;
  if (!current) {
    VX_LOG_WARNING << "Textures: the upload context could not be made current (" << SDL_GetError()
                   << "); large textures upload in the frame.";
  } else {
    // As in the device's own context.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    warmShaderCompiler();
  }
  for (;;) {
    std::shared_ptr<GLTextureStorage> storage;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) break;
      storage = std::move(queue_.front());
      queue_.pop_front();
    }
    if (current) {
      storage->uploadHandedOff(device_);
    } else {
      storage->cancelHandOff();
    }
  }
  if (current) SDL_GL_MakeCurrent(window_, nullptr);
  // SDL keeps the current context in thread-local data it frees only for
  // threads of its own.
  SDL_TLSCleanup();
}

}  // namespace vx::gl
