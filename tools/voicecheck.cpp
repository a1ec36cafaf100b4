// orrin-voicecheck <stamp> <data folder>: mounts the "voice.snd" of the data
// folder as the game's base archive and checks that every voice a character
// plays is a clip of its own there (CheckCharacterVoiceClips); writes the
// stamp when it is, otherwise prints each voice without one and exits with
// status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "contentcheck.h"
#include "game/files/filesystem.h"
#include "game/sound/voicecontentcheck.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orrin-voicecheck <stamp> <data folder>\n");
    return 2;
  }
  if (!orrin::tools::MountOnlyArchives(argv[2], {FileGroup::Voice})) return 1;
  std::vector<std::string> problems;
  const bool ok = CheckCharacterVoiceClips(problems);
  return orrin::tools::FinishContentCheck(ok, problems, "orrin-voicecheck: ", argv[1], "character voices checked");
}
