#pragma once
// Writers of the archive and file-list formats (archiveformat.h), used by the
// content packer and by tests that build fixtures. The output depends only on
// the input: same members, same bytes.
#include <cstdint>
#include <string>
#include <vector>

struct ArchiveMember {
  std::string name;   // unique within the archive, no NUL
  std::string bytes;  // the file's contents
  bool pack = false;  // stored as one zstd frame
};

// The level the content packer uses for packed members.
inline constexpr int32_t kContentZstdLevel = 19;

// Header, entries in member order, names, then the stored bytes; stored
// bytes equal to an earlier member's are written once and shared. Never sets
// a scrambled flag. False, with error, for more than 65535 members, an empty
// or repeated name, a name holding a NUL, a member larger than 4 GiB or a
// failed compression.
bool writeArchive(const std::vector<ArchiveMember>& members, int32_t zstdLevel, std::string& out, std::string& error);

struct FileListNames {
  std::vector<std::string> topLevel;
  std::vector<std::vector<std::string>> subgroups;
};

// Header, top-level list, subgroup table, the subgroups' lists, then the
// names (each distinct name once). False, with error, for more than 65535
// top-level names or subgroups, or a name holding a NUL.
bool writeFileList(const FileListNames& names, std::string& out, std::string& error);
