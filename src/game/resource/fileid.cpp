/*
 * Turns a group, subgroup and entry into a file count, a malloc buffer or a parsed frame list. A
 * negative subgroup selects the whole group, any other value one part of it, both when counting
 * and when opening. Sprite sheets go through the same loader, and their buffer is freed here once
 * parsed.
 */
#include "game/resource/fileid.h"

#include <cstdlib>
#include <string>

#include "game/files/filereader.h"
#include "game/files/filesystem.h"

int32_t FileId::getCount() const {
  if (group < 0) return 0;
  FileSystem& files = FileSystem::Instance();
  const uint32_t count =
      subgroup < 0 ? files.getFileCount(uint32_t(group)) : files.getSubgroupFileCount(uint32_t(group), uint32_t(subgroup));
  return int32_t(std::min<uint32_t>(count, INT32_MAX));
}

namespace {

bool openFile(FileReader& reader, int32_t group, int32_t subgroup, int32_t entry) {
  // Checked before the casts to unsigned, where -1 would become 4294967295.
  if (group < 0 || entry < 0) return false;
  return subgroup < 0 ? reader.open(uint32_t(group), uint32_t(entry))
                      : reader.openSubgroup(uint32_t(group), uint32_t(subgroup), uint32_t(entry));
}

}  // namespace

void* LoadFileToMemory(const FileId& id, int32_t entry, int32_t* size) {
  if (size == nullptr) return nullptr;
  FileReader reader;
  if (!openFile(reader, id.group, id.subgroup, entry)) return nullptr;
  const uint32_t length = reader.getSize();
  // A buffer even for an empty file, so success is never null.
  void* buffer = std::malloc(length == 0 ? 1 : length);
  if (buffer == nullptr) return nullptr;
  // The caller gets the count that read() returns, not the length asked for; an empty file skips
  // the read and gives 0.
  const uint32_t read = length == 0 ? 0 : reader.read(buffer, length);
  *size = int32_t(std::min<uint32_t>(read, INT32_MAX));
  reader.close();
  return buffer;
}

bool LoadSpriteSheet(int32_t sheet, std::vector<SpriteSheetFrame>& frames, std::string* failure) {
  frames.clear();
  FileId id;
  id.set(FileGroup::ActorTp, sheet);
  int32_t size = 0;
  void* bytes = LoadFileToMemory(id, 0, &size);
  if (bytes == nullptr) {
    if (failure) *failure = "the sheet has no frame list";
    return false;
  }
  const bool read = ParseSpriteSheetFrames(static_cast<const uint8_t*>(bytes), size_t(size), frames,
                                           "actor_tp.cat (" + std::to_string(sheet) + ", 0)", failure);
  std::free(bytes);
  // A list that parses but holds no frames leaves the parser's failure text unset, so the reason
  // is added here.
  if (read && frames.empty() && failure) *failure = "its frame list holds no frames";
  return read && !frames.empty();
}
