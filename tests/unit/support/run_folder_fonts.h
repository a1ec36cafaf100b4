#pragma once
// For GL tests that draw with the game's own fonts: the run folder's sample
// content mounted as the game mounts it, a texture container over its
// archives with the game's texture groups, and the three fonts loaded at the
// game's scale. Tests that add their own steps call SetUp first and TearDown last.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine_gl.h"
#include "game/files/filesystem.h"
#include "game/resource/archivetexturesource.h"
#include "game/resource/bmpfont.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "mounted_game_files.h"
#include "run_folder.h"

namespace orrin::test {

class RunFolderFontsGLTest : public EngineGLTest {
 protected:
  static constexpr int kFontCount = 3;

  void SetUp() override {
    EngineGLTest::SetUp();
    runFolder_.emplace();
    files_ = std::make_unique<MountedGameFiles>();
    source_ = std::make_unique<ArchiveTextureSource>(&device());
    container_.setSource(source_.get());
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(addTextureGroups(container_));
    for (int i = 0; i < kFontCount; ++i) {
      fonts_[i].setRenderer(renderer_);
      ASSERT_TRUE(fonts_[i].load(TextureGroup::Font, FileGroup::Font, i)) << i;
      fonts_[i].setScale(0.5f);  // the pages hold twice the drawn size
    }
  }
  void TearDown() override {
    for (Orrin::FontLib::CBmpFont& font : fonts_) font.clear();
    container_.finalize();
    files_.reset();
    runFolder_.reset();
    EngineGLTest::TearDown();
  }

  CTextureContainer container_;
  Orrin::FontLib::CBmpFont fonts_[kFontCount] = {Orrin::FontLib::CBmpFont(&container_),
                                                 Orrin::FontLib::CBmpFont(&container_),
                                                 Orrin::FontLib::CBmpFont(&container_)};

 private:
  std::optional<InRunFolder> runFolder_;
  std::unique_ptr<MountedGameFiles> files_;
  std::unique_ptr<ArchiveTextureSource> source_;
};

}  // namespace orrin::test
