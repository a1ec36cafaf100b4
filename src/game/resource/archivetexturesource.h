#pragma once
// The texture container's source in the game: counts from the game file
// system, and images read by their archive name through the framework's
// archive system (the game files are mounted there as a "ZEPHFileSystem"
// archive) and decoded into textures of the graphics device. Images decoded
// on the texture load thread keep their pixels until the main thread first
// uses them. A picture read from outside the half-size data names its
// archive (Result::fullSizeArchive).
#include "game/resource/texturecontainer.h"

namespace vx {
class GraphicsDevice;
}

class ArchiveTextureSource : public ITextureSource {
 public:
  // The device is not owned; it outlives the container's textures.
  explicit ArchiveTextureSource(vx::GraphicsDevice* device) : device_(device) {}

  int32_t getFileCount(int32_t fileGroup) override;
  int32_t getSubgroupFileCount(int32_t fileGroup, int32_t subgroup) override;
  Result loadTexture(int32_t fileGroup, int32_t fileIndex, int32_t entryNumber) override;

 private:
  vx::GraphicsDevice* device_;
};
