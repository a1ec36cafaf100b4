#pragma once
// The engine manager: the game's application object creates one while it
// initialises, calls initialize, calls finalize at shutdown and deletes it.
// It holds nothing; the engine's systems are singletons of their own.
namespace Orrin {

class QzOrrinManager {
 public:
  QzOrrinManager() = default;
  QzOrrinManager(const QzOrrinManager&) = delete;
  QzOrrinManager& operator=(const QzOrrinManager&) = delete;
  virtual ~QzOrrinManager() = default;

  // Always true: there is nothing that can fail.
  bool initialize();
  void finalize();
};

}  // namespace Orrin
