// The voice check of the content build: every voice id a character plays is
// a clip of its own in the mounted "voice.snd"; an id without a clip, or one
// whose clip other entries share (the stand-in murmur, another line's clip),
// is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/sound/voicecontentcheck.h"
#include "game/sound/voiceids.h"
#include "support/game_archives.h"

namespace orrin::test {
namespace {

class VoiceCheckTest : public GameFilesTest {
 protected:
  // A voice.snd whose entries 0 .. count - 1 are named by `names` (an entry
  // not there is the murmur), one member per distinct name.
  bool mountVoices(size_t count, const std::map<int, std::string>& names) {
    std::vector<std::string> top(count, "murmur.ogg");
    for (const auto& [id, name] : names) {
      if (id >= 0 && static_cast<size_t>(id) < count) top[static_cast<size_t>(id)] = name;
    }
    std::vector<std::string> distinct = top;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<ArchiveMember> members;
    for (const std::string& name : distinct) members.push_back({name, "clip", false});
    put("data/default/voice.snd", gameArchive(members, FileListNames{top, {}}));
    return mount();
  }
  static std::string own(int id) { return "voice_" + std::to_string(id) + ".ogg"; }
};

TEST_F(VoiceCheckTest, TheIdsCoverTheFixedLinesOnceEachInOrder) {
  const std::vector<int> ids = CharacterVoiceIds();
  ASSERT_FALSE(ids.empty());
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "each once";
  for (int fixed : {voiceid::Talvo_Chapter_01_073, voiceid::Talvo_Chapter_01_075, voiceid::Talvo_Chapter_01_076,
                    voiceid::Dalla_Chapter_05_027, voiceid::Dalla_Chapter_05_065}) {
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), fixed)) << fixed;
  }
}

TEST_F(VoiceCheckTest, AnIdWithoutAClipOfItsOwnIsNamed) {
  const std::vector<int> ids = CharacterVoiceIds();
  const int first = ids.front();
  const int second = ids[1];
  const int last = ids.back();
  std::map<int, std::string> everyOwn;
  for (int id : ids) everyOwn[id] = own(id);
  const struct {
    const char* name;
    size_t count;                         // entries in the list
    std::map<int, std::string> changes;   // names other than the id's own
    std::vector<std::string> problems;    // the start of each problem line
  } cases[] = {
      {"every line its own clip", static_cast<size_t>(last) + 1, {}, {}},
      {"a line on the murmur", static_cast<size_t>(last) + 1, {{second, "murmur.ogg"}}, {"(voice " + std::to_string(second) + "): \"murmur.ogg\" is shared"}},
      {"two lines on one clip", static_cast<size_t>(last) + 1, {{second, own(first)}},
       {"(voice " + std::to_string(first) + "): \"" + own(first) + "\" is shared",
        "(voice " + std::to_string(second) + "): \"" + own(first) + "\" is shared"}},
      {"the list ends before the last line", static_cast<size_t>(last), {}, {"(voice " + std::to_string(last) + "): no clip"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<int, std::string> names = everyOwn;
    for (const auto& [id, name] : c.changes) names[id] = name;
    ASSERT_TRUE(mountVoices(c.count, names));
    std::vector<std::string> problems;
    EXPECT_EQ(CheckCharacterVoiceClips(problems), c.problems.empty());
    ASSERT_EQ(problems.size(), c.problems.size());
    for (size_t i = 0; i < problems.size(); ++i) {
      EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
    }
    FileSystem::Instance().finalize();
  }
}

}  // namespace
}  // namespace orrin::test
