#pragma once
// File and folder operations over the operating system. Paths are '/'-separated
// wide strings; a '\' is turned into '/' where the path reaches the system.
// Nothing here logs or throws: every failure is a return value. No state is
// kept (apart from the test hook of replaceFile), so any thread may call them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vx/text/wstring.h"

namespace vx {

// Open-mode word shared by openFile and the streams.
enum : uint32_t {
  IO_OPEN_EXISTING = 0x0,  // creation bits (mode & 3)
  IO_CREATE = 0x1,         // create, truncating an existing file
  IO_OPEN_ALWAYS = 0x2,    // open, creating a missing file; a file stream starts at the end
  IO_READ = 0x10,
  IO_WRITE = 0x20,
  IO_SHARE_WRITE = 0x200,    // others may write while open (not enforced on this platform)
  IO_OWN_BUFFER = 0x10000,   // memory streams: free the buffer on destruction
};

// An open file; kInvalidFileHandle (all bits set) when there is none. Every
// handle operation accepts the invalid handle and fails at once.
using FileHandle = int64_t;
inline constexpr FileHandle kInvalidFileHandle = -1;

// The part of a listed file that archives hand out as its status.
struct FileStatus {
  WString path;                 // relative to the listing base; the archive's name of the file
  uint64_t size = 0;            // bytes
  uint64_t lastWriteTime = 0;   // milliseconds since 1601-01-01 00:00 UTC
  uint64_t lastAccessTime = 0;
  uint64_t creationTime = 0;
};

struct FileInfo : FileStatus {
  WString fullPath;  // how the file is opened
};

// Creation bits 3, a folder, or a refused open give the invalid handle.
FileHandle openFile(WStringView path, uint32_t mode);
void closeFile(FileHandle handle);
// Bytes moved, fewer when the file ends first; 0 for length 0; -1 for the
// invalid handle or a failing system call.
int64_t readFile(FileHandle handle, void* buffer, uint64_t length);
// As readFile, from `offset` and without moving the file's position, so that
// threads may share one handle; an offset past the system's range gives -1.
int64_t readFileAt(FileHandle handle, uint64_t offset, void* buffer, uint64_t length);
int64_t writeFile(FileHandle handle, const void* buffer, uint64_t length);
// origin 0 start, 1 current, 2 end. The new position from the start, or -1.
int64_t seekFile(FileHandle handle, int64_t distance, int origin);
int64_t getFileSize(FileHandle handle);
// The whole content of an existing file; nothing when it can't be opened or read in full.
std::optional<std::string> readWholeFile(WStringView path);

bool deleteFile(WStringView path);
// Renames a file or folder in one step (rename(2)), within one file system;
// an existing file at `to` is replaced, an existing folder only when empty.
// A '/' at the end of either path is ignored. False when it fails.
bool moveFile(WStringView from, WStringView to);
// A regular file or a folder.
bool fileExists(WStringView path);
// A regular file (the closest thing to the archive attribute here).
bool isFile(WStringView path);
bool isDirectory(WStringView path);
// Empty when the program may keep its files in the folder: an existing folder
// of this user's that it can write and enter, or one not made yet whose
// nearest existing folder above it it can write and enter. Otherwise why not
// ("it is not a folder", "it belongs to another user", the system's text).
std::string folderWriteProblem(WStringView path);
// -1, 0, 1 as a's last write is earlier, equal, later than b's; -2 when a
// can't be examined, 2 when b can't.
int compareFileTime(WStringView a, WStringView b);
// Creates every folder of the path in turn ("a/", "a/b/", ...). Both '/' and
// '\' separate. True when the whole path is a folder afterwards; otherwise the
// last error is the first step's failure (a missing permission, a file in a
// folder's place).
bool createDirectories(WStringView path);
// Removes the folder and everything in it, hidden entries too; symbolic links
// are removed, never followed. A missing '/' at the end is added.
void removeDirectory(WStringView folder);
// Every visible file below base/folder, depth first, each folder's entries in
// name order. Hidden entries (a name starting with '.') are skipped, folders
// too. A file is listed when pattern is "*" or wildcardMatch(path, pattern).
std::vector<FileInfo> listFiles(WStringView base, WStringView folder, WStringView pattern);

enum class SpecialFolder {
  Documents,
  RoamingAppData,
};
// Both are $XDG_DATA_HOME, else $HOME/.local/share; '/'-separated, no
// trailing '/', not created. Empty when no home folder can be found.
WString getSpecialFolder(SpecialFolder folder);

// Durable replacement of target by newFile, keeping target's previous contents
// as bak (no backup when bak is empty):
//   sync newFile; if target exists: link (or copy) it to bak + ".tmp", rename
//   that to bak; rename newFile to target; sync the folders.
// The target exists at every instant and is always one whole version. False
// when a step failed; newFile is then left in place unless it was already
// renamed (only a failed folder sync comes after that).
bool replaceFile(WStringView target, WStringView newFile, WStringView bak);

// Writes bytes to path + ".tmp" and moves it over path with replaceFile
// (keeping the previous version as bak unless bak is empty). False when a step
// failed: the temporary file is gone, path is untouched or wholly replaced,
// and the last error is that step's.
bool replaceWholeFile(WStringView path, std::string_view bytes, WStringView bak);

// Tests only: called before each step of replaceFile. Return 0 to let the step
// run, or an errno value to make it fail with that error (EXDEV at LinkBackup
// takes the copy path). The hook may also throw to stop the replace as a crash
// would. An empty function removes the hook.
enum class ReplaceStep {
  SyncNew,
  LinkBackup,
  CopyBackup,
  RenameBackup,
  RenameNew,
  SyncFolder,
};
using ReplaceFaultHook = std::function<int(ReplaceStep)>;
void setReplaceFaultHook(ReplaceFaultHook hook);

}  // namespace vx
