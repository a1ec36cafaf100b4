#pragma once
// An "animation.spk" for tests: library chunks (sub-list 0), scripts
// (sub-list 1) and effect files (sub-list 2) given as Lua text, packed into
// the temporary run folder and mounted as the game mounts it, with an
// animation container over them whose sound cues are recorded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/anim/animcontainer.h"
#include "game/files/filesystem.h"
#include "game/resource/texturecontainer.h"
#include "game_archives.h"

namespace orrin::test {

// A file listed in a sub-list that the archive does not hold.
inline constexpr const char* kAbsentAnimationFile = "<absent>";

// The bytes of an "animation.spk" with the three sub-lists, each file named
// by its place.
inline std::string AnimationArchive(const std::vector<std::string>& library, const std::vector<std::string>& scripts,
                                    const std::vector<std::string>& effects) {
  std::vector<ArchiveMember> members;
  FileListNames names;
  names.subgroups.resize(3);
  const auto add = [&](size_t sub, const std::vector<std::string>& files) {
    for (size_t i = 0; i < files.size(); ++i) {
      const std::string name = "s" + std::to_string(sub) + "_" + std::to_string(i) + ".lua";
      if (files[i] != kAbsentAnimationFile) members.push_back({name, files[i], false});
      names.subgroups[sub].push_back(name);
    }
  };
  add(0, library);
  add(1, scripts);
  add(2, effects);
  return gameArchive(members, names);
}

class AnimFilesTest : public GameFilesTest {
 protected:
  static constexpr const char* kAbsentFile = kAbsentAnimationFile;

  struct Cue {
    int kind;
    int id;
    bool operator==(const Cue&) const = default;
  };

  // Packs the three sub-lists and mounts them.
  void writeAnimation(const std::vector<std::string>& library, const std::vector<std::string>& scripts,
                      const std::vector<std::string>& effects) {
    put("data/default/animation.spk", AnimationArchive(library, scripts, effects));
    ASSERT_TRUE(mount());
  }
  // The container's state and sets, as start-up makes them.
  bool load() {
    anims_.SetSoundPlayer([this](uint8_t kind, uint16_t id) { cues_.push_back({kind, id}); });
    if (!anims_.createScriptManager(FileGroup::Animation, CAnimContainer::kLibrarySubgroup)) return false;
    return anims_.Load(FileGroup::Animation, CAnimContainer::kSetSubgroup, CAnimContainer::kScriptSubgroup);
  }
  void TearDown() override {
    anims_.Finalize();
    GameFilesTest::TearDown();
  }

  CTextureContainer textures_;  // not running: on-demand textures stay unfetched
  CAnimContainer anims_{&textures_};
  std::vector<Cue> cues_;
};

}  // namespace orrin::test
