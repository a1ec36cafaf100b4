// Low-end mode on software GL: the run folder mounted with its half-size data
// (data_half) laid over the normal archives, and the texture container using
// pictures at their pixel size. The sprite sheets' pages, the item sheets and
// the menu pictures come from the half-size data and draw as the content
// build's half-size drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/resource/archivetexturesource.h"
#include "game/resource/texturecontainer.h"
#include "game/resource/texturegroups.h"
#include "support/build_paths.h"
#include "support/engine_gl.h"
#include "support/mounted_game_files.h"
#include "support/run_folder.h"

namespace {

constexpr uint8_t kLoadPictureNow = 0x02;

class LowEndPictures : public orrin::test::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    runFolder_.emplace();
    files_ = std::make_unique<orrin::test::MountedGameFiles>(true);
    source_ = std::make_unique<ArchiveTextureSource>(&device());
    container_.setSource(source_.get());
    container_.setLowSpec(true);
    ASSERT_TRUE(container_.initialize());
    ASSERT_TRUE(addTextureGroups(container_));
  }
  void TearDown() override {
    container_.finalize();
    files_.reset();
    runFolder_.reset();
    EngineGLTest::TearDown();
  }

  // A drawing the content build made (content-obj/<path>), on the GL device; null when it does not load.
  std::shared_ptr<vx::Texture> drawing(const std::string& path) {
    return pngTexture(std::string(ORRIN_RUN_DIR) + "/../content-obj/" + path);
  }
  // The frame's pixels with the texture drawn at its size at the top left over black.
  std::vector<uint8_t> drawn(vx::Texture* texture, int width, int height) {
    auto target = makeTarget(width, height);
    scaleCanvasTo(width, height);
    frame(*target, [&] {
      sprites().fillRect({0.0f, 0.0f, 0.0f, 1.0f}, nullptr);
      const Orrin::Graphics::Rect whole{0.0f, 0.0f, float(texture->getWidth()), float(texture->getHeight())};
      sprites().draw(texture, &whole, nullptr);
    });
    return pixels_;
  }

  CTextureContainer container_;

 private:
  std::optional<orrin::test::InRunFolder> runFolder_;
  std::unique_ptr<orrin::test::MountedGameFiles> files_;
  std::unique_ptr<ArchiveTextureSource> source_;
};

TEST_F(LowEndPictures, TheHalfSizeDataIsReadAndDrawnAtItsPixelSize) {
  struct Case {
    int32_t group;
    int32_t entry;        // the subgroup in a group of subgroups
    const char* picture;  // under content-obj/<folder>/ and content-obj/<folder>/half/
  };
  for (const Case& c : {Case{TextureGroup::ActorTp, 0, "actor_tp/0/#page_000.png"},
                        Case{TextureGroup::ActorTp, 264, "actor_tp/264/#page_000.png"},  // a place past the gap
                        Case{TextureGroup::ObjectItem, 0, "object_item/#item_sheet.png"},
                        Case{TextureGroup::ObjectItem, 3, "object_item/#stairs_type2.png"},
                        Case{TextureGroup::MenuDungeon, 6, "art/#ui_common.png"},
                        Case{TextureGroup::MenuDungeon, 8, "art/#common_icons.png"},
                        Case{TextureGroup::MenuDungeon, 89, "art/#minimap_atlas.png"}}) {
    std::string normalPath = c.picture;
    std::string halfPath = c.picture;
    normalPath.erase(normalPath.find('#'), 1);
    halfPath.replace(halfPath.find('#'), 1, "half/");
    SCOPED_TRACE(halfPath);
    const std::shared_ptr<vx::Texture> normal = drawing(normalPath);
    const std::shared_ptr<vx::Texture> half = drawing(halfPath);
    ASSERT_TRUE(normal && half);
    ASSERT_EQ(half->getDesc().width * 2, normal->getDesc().width);

    TextureEntry* entry = container_.getTexture(c.group, c.entry, kLoadPictureNow);
    vx::Texture* texture = container_.resolveTexture(entry);
    ASSERT_NE(texture, nullptr);
    // The picture's own pixels are the half-size drawing's, and nothing halves them again.
    EXPECT_EQ(texture->getDesc().width, half->getDesc().width);
    EXPECT_EQ(texture->getDesc().height, half->getDesc().height);
    EXPECT_EQ(texture->getWidth(), half->getDesc().width);
    const int width = std::max(texture->getWidth(), 1);
    const int height = std::max(texture->getHeight(), 1);
    EXPECT_EQ(drawn(texture, width, height), drawn(half.get(), width, height));
    container_.releaseTexture(entry);
  }
}

}  // namespace
