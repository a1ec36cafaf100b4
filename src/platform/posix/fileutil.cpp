// File and folder operations over POSIX.
#include "vx/platform/fileutil.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "vx/platform/os.h"
#include "vx/text/encoding.h"
#include "vx/text/path.h"
#include "vx/text/wstringutil.h"

namespace vx {

namespace {

constexpr uint64_t kMaxPiece = 0xFFFFFFFFull;  // one system call moves at most this much
// Transfers report their count as int64_t, with -1 for failure, so a request is cut to what that
// type can hold.
constexpr uint64_t kMaxLength = static_cast<uint64_t>(INT64_MAX);
constexpr int64_t kSecondsFrom1601To1970 = 11644473600;

std::string native(WStringView path) { return os::toNativePath(path); }

// Must come before fdOf(), which casts without looking: a handle above INT_MAX would be cut down
// to some other number.
bool validHandle(FileHandle handle) { return handle >= 0 && handle <= INT_MAX; }
int fdOf(FileHandle handle) { return static_cast<int>(handle); }

// Milliseconds since 1601: Unix time 0 gives 11644473600000, and 1 s with 500000000 ns gives
// 11644473601500. An earlier time becomes 0 instead of wrapping to a huge unsigned value.
uint64_t fileTimeMs(int64_t seconds, int64_t nanoseconds) {
  const int64_t ms = (seconds + kSecondsFrom1601To1970) * 1000 + nanoseconds / 1000000;
  return ms < 0 ? 0 : static_cast<uint64_t>(ms);
}

// Status of a path with its three times; false when it can't be examined.
bool statTimes(const std::string& path, FileStatus& out, bool& isDir, bool& isReg) {
  struct statx sx {};
  // With no flags statx() follows symbolic links, so a link reports what it points to and a
  // dangling one fails.
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
  isDir = S_ISDIR(sx.stx_mode);
  isReg = S_ISREG(sx.stx_mode);
  out.size = sx.stx_size;
  out.lastWriteTime = fileTimeMs(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
  out.lastAccessTime = fileTimeMs(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
  // Not every file system keeps a birth time. stx_mask tells whether one came back; if not, the
  // last status change stands in.
  const auto& created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime;
  out.creationTime = fileTimeMs(created.tv_sec, created.tv_nsec);
  return true;
}

// Directory entries other than "." and "..", sorted by name.
bool readFolder(const std::string& path, std::vector<std::string>& names) {
  DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    names.push_back(name);
  }
  ::closedir(dir);
  // readdir() promises no order; sorting by bytes makes listings repeatable.
  std::sort(names.begin(), names.end());
  return true;
}

// Identifies a folder however it was reached. The device is needed too, since inode numbers repeat
// between file systems.
struct FolderId {
  dev_t dev;
  ino_t ino;
  bool operator==(const FolderId&) const = default;
};

// Lists one folder, then goes depth first into its subfolders. `folder` stays relative to base at
// each level, and `trail` holds the ids of the folders now being listed, from the starting one
// down to the parent.
void listStep(WStringView base, const WString& folder, WStringView pattern, std::vector<FolderId>& trail,
              std::vector<FileInfo>& out) {
  const WString searched = normalizePath(joinPath(base, {folder}, true));
  const std::string nativeFolder = native(searched);
  struct stat folderStat {};
  if (::stat(nativeFolder.empty() ? "." : nativeFolder.c_str(), &folderStat) != 0) return;
  // A symbolic link back up the tree would make the listing endless.
  const FolderId id{folderStat.st_dev, folderStat.st_ino};
  // Only folders above this one are in the trail, so a folder reached through two separate links
  // is listed under both; just the loop is cut.
  if (std::find(trail.begin(), trail.end(), id) != trail.end()) return;
  std::vector<std::string> names;
  if (!readFolder(nativeFolder, names)) return;
  // Pushed after the last early return and popped at the end. A return between the two would leave
  // a stale id, and that folder would then be skipped wherever it turned up again.
  trail.push_back(id);
  for (const std::string& utf8Name : names) {
    if (utf8Name[0] == '.') continue;  // hidden
    const WString name = utf8ToWide(utf8Name);
    FileInfo info;
    bool dir = false, reg = false;
    // The name is appended without a separator, so nativeFolder has to be empty or end with '/'.
    // Entries that vanished meanwhile and dangling links are passed over.
    if (!statTimes(nativeFolder + utf8Name, info, dir, reg)) continue;
    if (dir) {
      // Folders are entered without testing the pattern, since files further down may still match
      // it.
      listStep(base, joinPath(folder, {name}), pattern, trail, out);
      continue;
    }
    if (!reg) continue;
    info.path = normalizePath(joinPath(folder, {name}));
    // The pattern sees the path below base, not the bare name: with folder "a", the file "b.txt"
    // is tested as "a/b.txt".
    if (pattern != u"*" && !wildcardMatch(info.path, pattern)) continue;
    info.fullPath = joinPath(base, {info.path});
    out.push_back(std::move(info));
  }
  trail.pop_back();
}

std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}
// Touch the slot only while holding hookMutex(); one thread may set the hook while another
// replaces a file.
ReplaceFaultHook& hookSlot() {
  static ReplaceFaultHook hook;
  return hook;
}

// 0 when the step may run; otherwise errno is set and false comes back.
bool stepAllowed(ReplaceStep step) {
  // Copied under the lock but called after it is released, so a hook that itself calls
  // setReplaceFaultHook() does not deadlock.
  ReplaceFaultHook hook;
  {
    std::lock_guard<std::mutex> lock(hookMutex());
    hook = hookSlot();
  }
  if (!hook) return true;
  const int error = hook(step);
  if (error == 0) return true;
  // The hook's number passes for a system call's error, so callers handle both alike. EXDEV at
  // LinkBackup, for example, sends replaceFile() on to its copy.
  errno = error;
  return false;
}

// fsync() flushes the file itself, not just what this descriptor wrote, so data written through an
// earlier, closed handle is covered. On a folder it makes changed entries, such as a rename,
// durable.
bool syncPath(const std::string& path, bool folder) {
  const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  // close() may change errno, and callers report the one from fsync().
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return ok;
}

bool copyFileSynced(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    // Zero is the end of the file and -1 an error. A file of 150000 bytes arrives as 65536, 65536
    // and 18928, then 0.
    const int64_t got = readFile(in, buffer, sizeof buffer);
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    if (writeFile(out, buffer, static_cast<uint64_t>(got)) != got) {
      ok = false;
      break;
    }
  }
  // Flushed before returning because the caller next renames this copy over the previous backup.
  if (ok) ok = ::fsync(out) == 0;
  const int saved = errno;
  ::close(in);
  ::close(out);
  errno = saved;
  return ok;
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
std::string parentFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Reads up to length bytes, one system call (`piece`, given where to put the
// bytes, how many and how many came before) at a time, until the file ends or
// a call fails; a call the signal interrupted is made again.
template <typename Piece>
int64_t readPieces(void* buffer, uint64_t length, Piece piece) {
  auto* p = static_cast<char*>(buffer);
  uint64_t total = 0;
  while (total < length) {
    const ssize_t got = piece(p + total, std::min(length - total, kMaxPiece), total);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Pieces already read are not reported: after an error the caller can't tell how much of the
      // buffer was filled.
      return -1;
    }
    if (got == 0) break;  // end of the file
    total += static_cast<uint64_t>(got);
  }
  return static_cast<int64_t>(total);
}

}  // namespace

FileHandle openFile(WStringView path, uint32_t mode) {
  int flags = O_CLOEXEC;
  // The low two bits choose what happens to the file: 0 needs an existing one, 1 creates or
  // empties it, 2 creates it if missing but keeps its content. 3 is refused.
  switch (mode & 3) {
    case 0: break;
    case 1: flags |= O_CREAT | O_TRUNC; break;
    case 2: flags |= O_CREAT; break;
    default: return kInvalidFileHandle;
  }
  const bool read = mode & IO_READ;
  const bool write = mode & IO_WRITE;
  // A mode with neither flag opens for reading.
  flags |= read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  const int fd = ::open(native(path).c_str(), flags, 0644);
  if (fd < 0) return kInvalidFileHandle;
  struct stat st {};
  // open() accepts a folder for reading, so folders are turned away here with EISDIR. st starts
  // zeroed, so when fstat() itself fails the folder test is false and its own errno is kept.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int saved = errno;
    ::close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : saved;
    return kInvalidFileHandle;
  }
  return fd;
}

void closeFile(FileHandle handle) {
  if (validHandle(handle)) ::close(fdOf(handle));
}

// Continues after short reads, so a count below length means the end of the file, not a pause in
// the data.
int64_t readFile(FileHandle handle, void* buffer, uint64_t length) {
  if (!validHandle(handle)) return -1;
  const int fd = fdOf(handle);
  return readPieces(buffer, std::min(length, kMaxLength),
                    [fd](char* at, uint64_t n, uint64_t) { return ::read(fd, at, n); });
}

// pread() leaves the handle's position alone, so this can be mixed with readFile() on one handle.
int64_t readFileAt(FileHandle handle, uint64_t offset, void* buffer, uint64_t length) {
  if (!validHandle(handle) || offset > kMaxLength) return -1;
  const int fd = fdOf(handle);
  // Cutting the length to what remains above offset keeps offset + done from overflowing off_t.
  return readPieces(buffer, std::min(length, kMaxLength - offset), [fd, offset](char* at, uint64_t n, uint64_t done) {
    return ::pread(fd, at, n, static_cast<off_t>(offset + done));
  });
}

// Partial writes are continued. The result can still be below length when the system takes no more
// without an error, so callers compare it with what they asked for.
int64_t writeFile(FileHandle handle, const void* buffer, uint64_t length) {
  if (!validHandle(handle)) return -1;
  if (length == 0) return 0;
  length = std::min(length, kMaxLength);
  const auto* p = static_cast<const char*>(buffer);
  uint64_t total = 0;
  while (total < length) {
    const ssize_t put = ::write(fdOf(handle), p + total, std::min(length - total, kMaxPiece));
    if (put < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (put == 0) break;
    total += static_cast<uint64_t>(put);
  }
  return static_cast<int64_t>(total);
}

// Gives the new position from the start of the file, so distance 0 with origin 1 just asks where
// the handle stands.
int64_t seekFile(FileHandle handle, int64_t distance, int origin) {
  if (!validHandle(handle)) return -1;
  int whence;
  switch (origin) {
    case 0: whence = SEEK_SET; break;
    case 1: whence = SEEK_CUR; break;
    case 2: whence = SEEK_END; break;
    default: return -1;
  }
  const off_t pos = ::lseek(fdOf(handle), distance, whence);
  return pos < 0 ? -1 : static_cast<int64_t>(pos);
}

int64_t getFileSize(FileHandle handle) {
  if (!validHandle(handle)) return -1;
  struct stat st {};
  if (::fstat(fdOf(handle), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

std::optional<std::string> readWholeFile(WStringView path) {
  const FileHandle file = openFile(path, IO_OPEN_EXISTING | IO_READ);
  if (file == kInvalidFileHandle) return std::nullopt;
  std::optional<std::string> text;
  const int64_t size = getFileSize(file);
  if (size >= 0) {
    std::string bytes(static_cast<size_t>(size), '\0');
    // A file that shrank after its size was taken reads short and gives nullopt. An empty file
    // gives an empty string, so the two stay distinct.
    if (readFile(file, bytes.data(), bytes.size()) == size) text = std::move(bytes);
  }
  closeFile(file);
  return text;
}

bool deleteFile(WStringView path) { return ::unlink(native(path).c_str()) == 0; }

bool moveFile(WStringView from, WStringView to) {
  // rename() refuses a trailing '/' on anything but a folder. A lone "/" is kept, as trimming it
  // would leave an empty path.
  auto trimmed = [](std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  };
  return ::rename(trimmed(native(from)).c_str(), trimmed(native(to)).c_str()) == 0;
}

// Only regular files and folders count, after following links; a socket, a device or a dangling
// link gives false.
bool fileExists(WStringView path) {
  struct stat st {};
  if (path.empty() || ::stat(native(path).c_str(), &st) != 0) return false;
  return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
}

bool isFile(WStringView path) {
  struct stat st {};
  return !path.empty() && ::stat(native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(WStringView path) {
  struct stat st {};
  return !path.empty() && ::stat(native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An empty result means there is no problem; otherwise it is a phrase to put after the folder's
// name. Nothing is created, not even when the folder is missing.
std::string folderWriteProblem(WStringView path) {
  std::string folder = native(path);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty()) return "it is empty";
  // Empty when the folder can be written and entered, else the system's reason.
  const auto denied = [](const std::string& at) -> std::string {
    return ::access(at.c_str(), W_OK | X_OK) == 0 ? std::string() : os::errorText(errno);
  };
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return "it is not a folder";
    if (st.st_uid != ::geteuid()) return "it belongs to another user";
    const std::string why = denied(folder);
    return why.empty() ? why : "it cannot be written (" + why + ")";
  }
  // Only ENOENT leads on to the folders above. Another error, such as a parent that can't be
  // entered, is the answer itself.
  if (errno != ENOENT) return os::errorText(errno);
  // Not there yet: a screenshot makes it inside the nearest folder that is.
  std::string above = folder;
  // With only "/a" present, "/a/b/c" tries "/a/b", then judges "/a". A relative path ends at "."
  // and an absolute one at "/".
  while (above != "/" && above != ".") {
    const size_t slash = above.find_last_of('/');
    above = slash == std::string::npos ? "." : slash == 0 ? "/" : above.substr(0, slash);
    if (::stat(above.c_str(), &st) != 0) {
      if (errno == ENOENT) continue;
      return "it does not exist, and " + above + " cannot be looked at (" + os::errorText(errno) + ")";
    }
    if (!S_ISDIR(st.st_mode)) return "it does not exist, and " + above + " is not a folder";
    const std::string why = denied(above);
    return why.empty() ? why : "it does not exist, and " + above + " cannot be written (" + why + ")";
  }
  return "it does not exist, and no folder above it does";
}

int compareFileTime(WStringView a, WStringView b) {
  struct stat sa {}, sb {};
  // 2 and -2 mark a file that can't be examined, apart from the -1, 0 and 1 of a real comparison.
  // The first path is checked first, so two missing files give -2.
  if (::stat(native(a).c_str(), &sa) != 0) return -2;
  if (::stat(native(b).c_str(), &sb) != 0) return 2;
  // File times count 100 ns.
  auto ticks = [](const timespec& t) { return int64_t(t.tv_sec) * 10000000 + t.tv_nsec / 100; };
  const int64_t ta = ticks(sa.st_mtim), tb = ticks(sb.st_mtim);
  return ta < tb ? -1 : ta > tb ? 1 : 0;
}

bool createDirectories(WStringView path) {
  std::string prefix;
  int firstError = 0;
  for (const WString& piece : splitString(toSlashPath(path), u"/", -1)) {
    prefix += wideToUtf8(piece);
    prefix += '/';
    // A failure does not end the loop: mkdir() may be refused for an upper folder that is there
    // already, while the ones below can still be made.
    if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST && firstError == 0) firstError = errno;
  }
  struct stat st {};
  // The last folder being there decides, not the mkdir() results, so a path that already exists
  // succeeds.
  if (!prefix.empty() && ::stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  // EEXIST everywhere but no folder: a file stands in a folder's place.
  errno = firstError != 0 ? firstError : (prefix.empty() ? ENOENT : ENOTDIR);
  return false;
}

void removeDirectory(WStringView folder) {
  std::string path = native(folder);
  if (path.empty() || path.back() != '/') path += '/';
  std::vector<std::string> names;
  // The names are collected and the folder closed before going deeper, so nesting does not pile up
  // open descriptors.
  if (!readFolder(path, names)) return;
  for (const std::string& name : names) {
    const std::string entry = path + name;
    struct stat st {};
    // lstat() does not follow links, so a link to a folder is unlinked and the folder it points to
    // keeps its content.
    if (::lstat(entry.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      removeDirectory(utf8ToWide(entry + '/'));
    } else {
      ::unlink(entry.c_str());
    }
  }
  ::rmdir(path.c_str());
}

std::vector<FileInfo> listFiles(WStringView base, WStringView folder, WStringView pattern) {
  const WString slashedPattern = toSlashPath(pattern);
  std::vector<FileInfo> out;
  std::vector<FolderId> trail;
  listStep(base, WString(folder), slashedPattern, trail, out);
  return out;
}

WString getSpecialFolder(SpecialFolder) {
  // Documents and roaming application data are the same place here.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG convention asks.
  if (xdg != nullptr && xdg[0] == '/') return toSlashPath(utf8ToWide(xdg));
  std::string home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r() also returns 0 when the user has no entry, with found left null. pw_dir points
    // into buffer, so it is copied before the block ends.
    if (::getpwuid_r(::getuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir) {
      home = found->pw_dir;
    }
  }
  if (home.empty()) return {};
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // Keeps a home of "/" from giving "//.local/share".
  if (home == "/") home.clear();
  return utf8ToWide(home + "/.local/share");
}

// An empty hook switches the checks off again.
void setReplaceFaultHook(ReplaceFaultHook hook) {
  std::lock_guard<std::mutex> lock(hookMutex());
  hookSlot() = std::move(hook);
}

bool replaceWholeFile(WStringView path, std::string_view bytes, WStringView bak) {
  // The new bytes go next to the target, so the later rename stays within one folder and its file
  // system.
  const WString temp = WString(path) + u".tmp";
  const FileHandle file = openFile(temp, IO_CREATE | IO_WRITE);
  if (file == kInvalidFileHandle) return false;
  // Cleared so that a short write without an error can be told from a failed one.
  errno = 0;
  bool ok = writeFile(file, bytes.data(), bytes.size()) == static_cast<int64_t>(bytes.size());
  if (!ok && errno == 0) errno = ENOSPC;  // a write that stopped short without an error
  int saved = errno;
  closeFile(file);
  errno = saved;
  if (ok) ok = replaceFile(path, temp, bak);
  if (!ok) {
    saved = errno;
    ::unlink(native(temp).c_str());
    errno = saved;
  }
  return ok;
}

// The order carries the guarantee: the new file is flushed, the old content gets its second name,
// one rename swaps the target, then the folders are flushed. Until that rename the target keeps
// its old content.
bool replaceFile(WStringView target, WStringView newFile, WStringView bak) {
  const std::string targetPath = native(target);
  const std::string newPath = native(newFile);
  const std::string bakPath = native(bak);

  // The bytes must reach the disk before the name points to them, or a crash after the rename
  // could leave the target empty or cut short.
  if (!stepAllowed(ReplaceStep::SyncNew) || !syncPath(newPath, false)) return false;

  struct stat st {};
  const bool targetExists = ::lstat(targetPath.c_str(), &st) == 0;
  if (targetExists && !bakPath.empty()) {
    const std::string bakTemp = bakPath + ".tmp";
    ::unlink(bakTemp.c_str());  // left over from an interrupted replace
    // A hard link keeps the old content under a second name without copying, and the target never
    // goes missing meanwhile.
    bool backedUp = stepAllowed(ReplaceStep::LinkBackup) && ::link(targetPath.c_str(), bakTemp.c_str()) == 0;
    if (!backedUp && (errno == EXDEV || errno == EPERM || errno == EMLINK || errno == EOPNOTSUPP)) {
      // The file system can't link: fall back to a synced copy.
      backedUp = stepAllowed(ReplaceStep::CopyBackup) && copyFileSynced(targetPath, bakTemp);
    }
    // The backup is completed under its temporary name and then renamed, so an earlier bak
    // survives until its successor is whole.
    if (!backedUp || !stepAllowed(ReplaceStep::RenameBackup) || ::rename(bakTemp.c_str(), bakPath.c_str()) != 0) {
      const int saved = errno;
      ::unlink(bakTemp.c_str());
      errno = saved;
      return false;
    }
    // When bak already was a link to the target, rename() leaves both names.
    ::unlink(bakTemp.c_str());
  }

  if (!stepAllowed(ReplaceStep::RenameNew) || ::rename(newPath.c_str(), targetPath.c_str()) != 0) return false;

  // The target already has the new content here. False from now on means that the change may not
  // survive a power loss, not that it was undone.
  if (!stepAllowed(ReplaceStep::SyncFolder)) return false;
  const std::string targetFolder = parentFolder(targetPath);
  bool synced = syncPath(targetFolder, true);
  // syncPath() stands to the left of && so that the second folder is flushed even when the first
  // one failed.
  if (!bakPath.empty() && parentFolder(bakPath) != targetFolder) synced = syncPath(parentFolder(bakPath), true) && synced;
  return synced;
}

}  // namespace vx
