#pragma once
// Uploads of large textures on a thread of their own, in a second GL context
// that shares the device's objects. A new large texture costs the software
// driver far more to allocate (every fresh page of its storage faults in)
// than to fill: done in the frame it costs a present 100 ms or more, done
// here the presents go on and the texture is made real once it is in. The
// device starts it with itself, and its thread first warms the driver's
// shader compiler, beside the rest of the start.
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "vx/platform/thread.h"

namespace vx::gl {

class GLGraphicsDevice;
class GLTextureStorage;

class GLUploader {
 public:
  // On the GL thread, with the device's context current (which it is again
  // afterwards). Null, with a log line, when the context or its thread could
  // not be made.
  static std::unique_ptr<GLUploader> start(GLGraphicsDevice& device);
  // Stops the thread after the upload in hand; storages still queued go back
  // to waiting for the GL thread. GL thread. A thread that does not stop
  // within vx::ThreadStopLimit (stuck in the driver or the window system) is
  // abandoned and the program ends (vx::abandonThread).
  ~GLUploader();
  GLUploader(const GLUploader&) = delete;
  GLUploader& operator=(const GLUploader&) = delete;

  // Queues the storage's upload (its hand-off already begun). Any thread.
  void submit(std::shared_ptr<GLTextureStorage> storage);
  // False once its context could not be made current on its thread: what
  // it was given goes back, and large textures upload in the frame again.
  bool isWorking() const { return working_.load(); }

  // Tests only: called on the upload thread as it starts, before it touches
  // its context; a test holds the thread there as a driver that never
  // returns would. Null for none.
  using ThreadStartHook = void (*)();
  static void setThreadStartHook(ThreadStartHook hook);

 private:
  GLUploader(GLGraphicsDevice& device, SDL_Window* window, SDL_GLContext context);
  void run();

  GLGraphicsDevice& device_;
  SDL_Window* window_;
  SDL_GLContext context_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<GLTextureStorage>> queue_;
  bool stopping_ = false;
  std::atomic<bool> working_{true};
  vx::Thread thread_;
};

}  // namespace vx::gl
