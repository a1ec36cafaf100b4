/*
 * Gathers the voice ids that characters use and tests each against the voice file list, reporting
 * those without a clip of their own. Names are counted over the whole list first, because an entry
 * alone can't show that another shares its name.
 */
#include "game/sound/voicecontentcheck.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/files/filesystem.h"
#include "game/sound/soundenums.h"
#include "game/sound/voiceids.h"
#include "game/sound/voicetables.h"

std::vector<int> CharacterVoiceIds() {
  std::vector<int> ids = {
#define ORRIN_VOICE_ID_VALUE(name, id) id,
      ORRIN_VOICE_IDS(ORRIN_VOICE_ID_VALUE)
#undef ORRIN_VOICE_ID_VALUE
  };
  for (const ActorVoiceSet& set : AllActorVoiceSets()) {
    for (const auto& group : set.groups) ids.insert(ids.end(), group.begin(), group.end());
  }
  for (const PartnerStatusVoices& row : AllPartnerStatusVoices()) {
    ids.insert(ids.end(), std::begin(row.voices), std::end(row.voices));
  }
  for (int id : AllPlayerSampleVoices()) ids.push_back(id);
  // Sorting comes first because std::unique drops only neighbouring duplicates.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

bool CheckCharacterVoiceClips(std::vector<std::string>& problems) {
  FileSystem& files = FileSystem::Instance();
  const uint32_t count = files.getFileCount(FileGroup::Voice);
  // How many entries of the list go by each name.
  std::map<std::string, int> uses;
  for (uint32_t i = 0; i < count; ++i) {
    if (const FileRecord* record = files.findRecord(FileGroup::Voice, i)) ++uses[record->name];
  }
  // The list may already hold the caller's entries, so success means that this call added none.
  const size_t before = problems.size();
  for (int id : CharacterVoiceIds()) {
    // VoiceName takes the enumeration value, one above the id.
    const std::string line = std::string(VoiceName(id + 1)) + " (voice " + std::to_string(id) + ")";
    const FileRecord* record =
        id >= 0 && static_cast<uint32_t>(id) < count ? files.findRecord(FileGroup::Voice, static_cast<uint32_t>(id)) : nullptr;
    // A record can be listed while no mounted archive holds it; its archivePath is then null and
    // it counts as missing.
    if (record == nullptr || record->archivePath == nullptr) {
      problems.push_back(line + ": no clip in voice.snd");
    } else if (uses[record->name] > 1) {
      problems.push_back(line + ": \"" + record->name + "\" is shared by " + std::to_string(uses[record->name]) +
                         " entries, not a clip of its own");
    }
  }
  return problems.size() == before;
}
