#pragma once
// A fixture over the game files the build lays into the run folder, mounted
// as the game mounts them, with the pixel size of any picture in them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "game/resource/archivetexturesource.h"
#include "platform/null/nullgraphicsdevice.h"
#include "mounted_game_files.h"
#include "run_folder.h"
#include "vx/graphics/texture.h"

namespace orrin::test {

class RunFolderPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runFolder_.emplace();
    files_ = std::make_unique<MountedGameFiles>();
  }
  void TearDown() override {
    files_.reset();
    runFolder_.reset();
  }
  // Pixel size of the picture; (0, 0) when it does not load.
  std::pair<uint32_t, uint32_t> PictureSize(uint32_t group, int32_t subgroup, int32_t entry) {
    const ITextureSource::Result result = source_.loadTexture(static_cast<int32_t>(group), subgroup, entry);
    if (!result.texture) return {0, 0};
    return {result.texture->getWidth(), result.texture->getHeight()};
  }

 private:
  std::optional<orrin::test::InRunFolder> runFolder_;
  std::unique_ptr<MountedGameFiles> files_;
  vx::null::NullGraphicsDevice device_;
  ArchiveTextureSource source_{&device_};
};

}  // namespace orrin::test
