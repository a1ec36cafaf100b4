/*
 * Locates the earlier title's save, reads it whole under size checks and hands the bytes to a
 * callback. TryTakeOver drives the sequence and maps each ReadResult to an Outcome. The bytes live
 * in a local buffer, so accept must copy whatever it wants to keep after it returns.
 */
#include "game/scene/inheritsearch.h"

#include <cerrno>
#include <cstring>

#include "game/save/saveimage.h"
#include "vx/platform/fileutil.h"
#include "vx/system/logging.h"
#include "vx/text/path.h"

namespace EarlierSave {

vx::WString GetPath() {
  const vx::WString documents = vx::getSpecialFolder(vx::SpecialFolder::Documents);
  // The empty path travels on to ReadWhole, which reports it as NoFile without logging.
  if (documents.empty()) return {};
  return vx::joinPath(documents, {u"My Games", u"ZEP PC", u"g00.sav"});
}

// Not vx::readWholeFile: the size is checked before anything is allocated, and
// a file that is there but cannot be read says why.
ReadResult ReadWhole(vx::WStringView path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // A regular file only: a folder, a pipe or a device in its place is no save.
  if (path.empty() || !vx::isFile(path)) return ReadResult::NoFile;
  const vx::FileHandle file = vx::openFile(path, vx::IO_OPEN_EXISTING | vx::IO_READ);
  if (file == vx::kInvalidFileHandle) {
    VX_LOG_WARNING << "The earlier title's save " << path << " cannot be opened: " << std::strerror(errno);
    return ReadResult::Failed;
  }
  const int64_t size = vx::getFileSize(file);
  // Tested before the resize below, where a negative size cast to size_t would become an enormous
  // allocation.
  if (size < 0 || size > static_cast<int64_t>(SaveImage::kMaxPayload)) {
    if (size < 0) {
      VX_LOG_WARNING << "The size of the earlier title's save " << path << " cannot be read: " << std::strerror(errno);
    } else {
      VX_LOG_WARNING << "The earlier title's save " << path << " is " << size << " bytes long, larger than any save.";
    }
    vx::closeFile(file);
    return ReadResult::Failed;
  }
  bytes.resize(static_cast<size_t>(size));
  const int64_t read = vx::readFile(file, bytes.data(), bytes.size());
  // Kept before closeFile, which may overwrite errno.
  const int error = errno;
  vx::closeFile(file);
  // A short read is a failure too: 900 of 1000 bytes leaves an empty buffer, not a partial save.
  // The errno text is added only for a negative result, as a short count sets no error.
  if (read != size) {
    VX_LOG_WARNING << "The earlier title's save " << path << " gave " << read << " of its " << size << " bytes"
                   << (read < 0 ? std::string(": ") + std::strerror(error) : std::string("."));
    bytes.clear();
    return ReadResult::Failed;
  }
  return ReadResult::Read;
}

Outcome TryTakeOver(bool saveExists, const AcceptFn& accept) {
  if (saveExists) return Outcome::SaveExists;
  std::vector<uint8_t> bytes;
  switch (ReadWhole(GetPath(), bytes)) {
    case ReadResult::NoFile:
      return Outcome::NoFile;
    case ReadResult::Failed:
      return Outcome::ReadFailed;
    case ReadResult::Read:
      break;
  }
  // An empty function is tested first, because calling it would throw. A file of zero bytes still
  // reaches accept, as an empty span.
  return accept && accept(bytes) ? Outcome::Accepted : Outcome::Refused;
}

}  // namespace EarlierSave
