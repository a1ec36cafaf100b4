#pragma once
// A character floor whose game animation container holds screen sets of
// ours up to a chosen number, loaded from an animation archive in a
// temporary run folder: for the bosses whose bodies are screen sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/anim/animcontainer.h"
#include "game/files/filesystem.h"
#include "anim_files.h"
#include "char_floor.h"
#include "files.h"
#include "run_folder.h"
#include "temp_dir.h"

namespace orrin::test {

// A looping set of one small picture.
inline constexpr const char* kScreenBodyLoopingSet =
    "function setup_effect() local img = AnimSys.regist_image(4, 1, 0, 0, 10, 10, 0) "
    "AnimSys.image_anim(img, 0, 1, 10, 0, 1) AnimSys.image_animplay(img, 0, true, 0) end";

class ScreenBodyFloorTest : public CharFloorTest {
 protected:
  // The sets 0 .. setCount - 1, each a looping picture.
  void loadScreenSets(size_t setCount) {
    run_.enter(temp_.path());
    const std::vector<std::string> sets(setCount, kScreenBodyLoopingSet);
    writeTextMakingFolders(std::filesystem::path(temp_.path()) / "run/data/default/animation.spk",
                           AnimationArchive({"local none = 0"}, {"local none = 0"}, sets));
    addStandardMounts(FileSystem::Instance(), 0, false);
    ASSERT_TRUE(FileSystem::Instance().createMountFileList());
    CAnimContainer& anims = CAnimContainer::getInstance();
    ASSERT_TRUE(anims.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup));
    ASSERT_TRUE(anims.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup));
    ASSERT_EQ(anims.GetSetCount(), setCount);
    loaded_ = true;
  }
  void TearDown() override {
    map_.SetCamera(nullptr);
    if (loaded_) {
      CAnimContainer::getInstance().Finalize();
      FileSystem::Instance().finalize();
      run_.restore();
    }
    CharFloorTest::TearDown();
  }

  TempDir temp_;
  RunFolder run_;
  bool loaded_ = false;
};

}  // namespace orrin::test
