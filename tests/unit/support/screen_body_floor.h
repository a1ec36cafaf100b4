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

// A picture shown for half a second.
inline constexpr const char* kScreenBodyShortSet =
    "function setup_effect() local img = AnimSys.regist_image(4, 1, 0, 0, 10, 10, 0) "
    "AnimSys.image_anim(img, 0, 1, 10, 0, 1) AnimSys.image_animplay(img, 0, false, 0.5) end";

class ScreenBodyFloorTest : public CharFloorTest {
 protected:
  // The sets 0 .. setCount - 1, each a looping picture; with `onlyLooping`,
  // that set alone loops and the others play for half a second, as a skill's
  // sets do.
  void loadScreenSets(size_t setCount, int onlyLooping = -1) {
    run_.enter(temp_.path());
    std::vector<std::string> sets(setCount, onlyLooping >= 0 ? kScreenBodyShortSet : kScreenBodyLoopingSet);
    if (onlyLooping >= 0 && static_cast<size_t>(onlyLooping) < setCount) {
      sets[static_cast<size_t>(onlyLooping)] = kScreenBodyLoopingSet;
    }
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
      loaded_ = false;
    }
    CharFloorTest::TearDown();
  }

  TempDir temp_;
  RunFolder run_;
  bool loaded_ = false;
};

}  // namespace orrin::test
