#pragma once
// FileSystem: every game data file, addressed by numbers.
//
// The game knows 33 archive names (kArchiveNames); each is one file group.
// For every group the file system keeps the archive files found in a fixed
// sequence of data folders (addStandardMounts), later folders laid over
// earlier ones. "filelist.dat", taken from the last archive of the group that
// holds one, names the group's files in order: entry n of the top-level list,
// or entry k of subgroup j. Each name resolves to the last archive holding it.
// A variant set (a costume) can replace some files; applyVariant and
// restoreVariant re-point them at run time.
//
// How other code reads a file:
//   FileReader reader;                                   // filereader.h
//   if (reader.open(FileGroup::Text, 0)) {               // (group, entry)
//     std::vector<uint8_t> bytes(reader.getSize());
//     reader.read(bytes.data(), bytes.size());
//   }
//   reader.openSubgroup(FileGroup::Font, 1, 0);          // (group, subgroup, entry)
//   reader.openByName("se.snd", 12);                     // group found by archive name
// Framework services (audio clips, movies, textures) open the same files by
// name through the archive system: makeArchiveFileName(group, index, entry)
// gives the name, vx::makeStringId of it the id (zepharchive.h).
//
// Threads: the game manager fills the mounts and builds the lists on the main
// thread at start-up; afterwards readers on any thread read the records. The
// only later writes are variant switches, each under the replaced file's
// exclusive lock (readers hold it shared while open, so a switch waits for
// them: never switch while holding such a file open on the same thread), and
// preloads, which happen on the main thread before readers of the file exist.
// The archives open for reading (archiveFile) are kept under a lock of their
// own, so readers on any thread may ask for them.
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/files/archiveformat.h"
#include "vx/platform/syncprimitives.h"

class SharedArchiveFile;

// The file groups: rows of the archive-name table.
namespace FileGroup {
enum : uint32_t {
  Font = 0,
  Adventure,
  MapchipProcedural,
  MapchipFixed,
  TiledBin,
  FloorAnnounce,
  Effects,
  Cutin,
  EquipWeapon,
  EquipShield,
  ActorTp,
  ObjectItem,
  ObjectLandform,
  StatusEffects,
  MenuTitle,
  MenuDungeon,
  MenuDictionary,
  MenuResultImage,
  Bgm,
  Se,
  Jingle,
  Voice,
  Movies,
  Actor,
  ItemDesc,
  Library,
  Dictionary,
  Animation,
  Dungeon,
  ExtendFontCharacter,
  VendalMap,
  Text,
  Subtitle,
  Count
};
}  // namespace FileGroup

// Archive file names that other code names too (the movie test scene opens
// the movie archive by its constant); the table below uses the same constants.
inline constexpr const char kMapChipProceduralArchiveName[] = "mapchip_procedural.cat";
inline constexpr const char kMapChipFixedArchiveName[] = "mapchip_fixed.cat";
inline constexpr const char kTiledMapArchiveName[] = "tiled_bin.dat";
inline constexpr const char kActorTextureArchiveName[] = "actor_tp.cat";
inline constexpr const char kBgmArchiveName[] = "bgm.snd";
inline constexpr const char kSeArchiveName[] = "se.snd";
inline constexpr const char kJingleArchiveName[] = "jingle.snd";
inline constexpr const char kVoiceArchiveName[] = "voice.snd";
inline constexpr const char kMovieArchiveName[] = "movies.mov";

inline constexpr const char* kArchiveNames[FileGroup::Count] = {
    "font.cat",          "adventure.cat",        kMapChipProceduralArchiveName, kMapChipFixedArchiveName,
    kTiledMapArchiveName,     "floor_announce.cat",   "effects.cat",            "cutin.cat",
    "equip_weapon.cat",  "equip_shield.cat",     kActorTextureArchiveName,           "object_item.cat",
    "object_landform.cat", "status_effects.cat", "menu_title.cat",         "menu_dungeon.cat",
    "menu_dictionary.cat", "menu_resultimage.cat", kBgmArchiveName,              kSeArchiveName,
    kJingleArchiveName,        kVoiceArchiveName,            kMovieArchiveName,             "actor.spk",
    "item_desc.spk",     "Library.spk",          "Dictionary.spk",         "animation.spk",
    "dungeon.spk",       "extend_font_character.spk", "vendalmap.spk",     "text.cat",
    "subtitle.cat",
};

// Language folders by game language (0 Japanese, 1 English, 2 Traditional
// Chinese, 3 Simplified Chinese).
inline constexpr const char* kLanguageFolders[] = {"default/", "us/", "tw/", "cn/"};
inline constexpr uint32_t kExtensionFolderCount = 28;  // "1_01/" to "1_28/"
inline constexpr const char* kVariantNames[] = {"Talvo_Santa", "Talvo_R", "Talvo_Swim"};

// One addressable file.
struct FileRecord {
  const std::string* archivePath = nullptr;  // null when no archive of the group holds it
  std::string name;                          // the name the file list gives it
  ArchiveIndexEntry entry;
  // Set only by the preloads: the first bytes of a plain file, or the stored
  // bytes of a packed one; copySize counts whichever is present.
  std::unique_ptr<uint8_t[]> plainCopy;
  std::unique_ptr<uint8_t[]> storedCopy;
  uint32_t copySize = 0;
  SharedMutex* lock = nullptr;  // set when a variant set replaces this file
};

struct FileRecordList {
  std::unique_ptr<FileRecord[]> records;
  uint32_t count = 0;
};

struct MountGroup {
  uint32_t nameHash = 0;
  FileRecordList files;
  std::vector<FileRecordList> subgroups;
  std::list<std::string> archivePaths;  // mount order; records point into it
  bool hasBaseArchive = false;          // the first path is the base folder's archive
};

struct VariantRecord {
  FileRecord* record = nullptr;
  const std::string* standardPath = nullptr;
  ArchiveIndexEntry standardEntry;
  const std::string* variantPath = nullptr;
  ArchiveIndexEntry variantEntry;
  SharedMutex lock;
};

struct VariantSet {
  static constexpr uint32_t kChunkSize = 32;
  struct Item {
    uint32_t group = 0;
    std::list<std::string> archivePaths;
  };
  uint32_t nameHash = 0;
  std::vector<std::unique_ptr<VariantRecord[]>> chunks;  // records never move
  uint32_t recordCount = 0;
  std::vector<Item> items;

  VariantRecord& newRecord();
  VariantRecord& record(uint32_t i) { return chunks[i / kChunkSize][i % kChunkSize]; }
};

class FileSystem {
 public:
  static constexpr uint32_t kNoGroup = 0xFFFFFFFFu;

  static FileSystem& Instance();

  FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  // Building, on the main thread before any file is opened.
  void addBaseMount(std::string_view folder, std::string_view archiveName);
  void addMountPath(std::string_view folder, std::string_view archiveName);
  void addVariant(std::string_view variantName);
  void addVariantMount(std::string_view folder, std::string_view variantName, std::string_view archiveName);
  void addVariantMountPath(std::string_view folder, std::string_view variantName, std::string_view archiveName);
  // Builds every group's file records and every variant record. False, with
  // a line naming the archive and the reason, when an archive cannot be
  // opened or read whole, is not an archive, its index is damaged, a base
  // archive holds files but no file list, or its file list cannot be read;
  // the groups before it stay built, the rest empty.
  bool createMountFileList();
  bool initialize() { return true; }
  // Frees every record, copy, path and variant set, and lets go of the open
  // archives; the tables are empty.
  void finalize();

  // The archive at `path` opened for reading, one open file shared by every
  // reader of the mounted files until the mounts are built again or
  // finalized (a reader still holding it keeps it open). Its size is read
  // anew at each call, so an archive cut short since is seen as such. Null,
  // logged with the system's reason, when it does not open; the next call
  // tries again. Any thread may call it.
  std::shared_ptr<const SharedArchiveFile> archiveFile(const std::string& path);

  uint32_t getGroupCount() const { return static_cast<uint32_t>(groups_.size()); }
  // The top-level file count, or the subgroup count when that is 0.
  uint32_t getFileCount(uint32_t group) const;
  uint32_t getSubgroupFileCount(uint32_t group, uint32_t subgroup) const;
  uint32_t getFileCountByName(std::string_view archiveName) const;
  uint32_t getSubgroupFileCountByName(std::string_view archiveName, uint32_t subgroup) const;
  // kNoGroup when no group has the name.
  uint32_t findGroup(std::string_view archiveName) const;

  // Switch variant set n on or off; nothing when n is not registered.
  void applyVariant(uint32_t n);
  void restoreVariant(uint32_t n);

  // Hold a file in memory: a packed file's stored bytes, or a plain file's
  // first limit bytes (all of it when limit is 0 or not below its size).
  // False when out of range, held already, or the read fails.
  bool preload(uint32_t group, uint32_t entry, uint32_t limit);
  bool preloadSubgroup(uint32_t group, uint32_t subgroup, uint32_t entry, uint32_t limit);

  // The record of a file; null when the numbers are out of range.
  FileRecord* findRecord(uint32_t group, uint32_t entry);
  FileRecord* findSubgroupRecord(uint32_t group, uint32_t subgroup, uint32_t entry);
  const std::vector<MountGroup>& groups() const { return groups_; }

 private:
  MountGroup* groupByHash(uint32_t hash);
  VariantSet* variantByHash(uint32_t hash);
  bool buildGroup(MountGroup& group, uint32_t groupNumber);
  bool preloadRecord(FileRecord* record, uint32_t limit);
  void switchVariant(uint32_t n, bool apply);

  void closeArchiveFiles();

  std::vector<MountGroup> groups_;
  std::vector<VariantSet> variants_;
  std::mutex archiveFilesMutex_;
  std::unordered_map<std::string, std::shared_ptr<const SharedArchiveFile>> archiveFiles_;
};

// How a log line names a game file: the group's archive name, the numbers,
// the file list's name of it and the archive that serves it, for example
//   menu_dungeon.cat entry 4 ("frame.png" in ./data/default/menu_dungeon.cat)
//   font.cat subgroup 0 entry 1 ("page_0.png", in no mounted archive)
// An entry of -1 is a top-level file. Main thread, or once the lists are built.
std::string describeGameFile(uint32_t group, int32_t index, int32_t entry);

// The name a script chunk or a data file goes by in log lines and script
// error positions: the file list's name of the entry, the name a mod's
// archive gives it too ("d001_floor01.lua"), or, for an entry the lists do
// not name or no mounted archive holds, "<archive>[<entry>]" and
// "<archive>[<sub>/<entry>]" (a negative subList: a top-level entry). Main
// thread, or once the lists are built.
std::string gameFileName(uint32_t group, int32_t subList, int32_t entry);

// The folders of the half-size data, mounted in low-end mode only: their
// pictures are drawn at their pixel size, where every other folder's are
// authored at twice their drawn size.
inline constexpr std::string_view kHalfSizeDataFolder = "./data_half/";
inline constexpr std::string_view kHalfSizeVariantFolder = "./mod_half/";
// Whether an archive path of the mounts lies in the half-size data.
bool isHalfSizeArchivePath(std::string_view path);

// The game's mount sequence for a language (0 to 3) and, in low-end mode,
// the half-size data folders: base "./data/default/", extension folders,
// language folders, then the variant folders. All paths are relative to the
// working folder.
void addStandardMounts(FileSystem& fs, uint32_t language, bool lowSpec);
