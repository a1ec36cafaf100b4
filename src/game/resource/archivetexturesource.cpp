#include "game/resource/archivetexturesource.h"

#include <limits>
#include <new>

#include "game/files/filesystem.h"
#include "game/files/zepharchive.h"
#include "vx/archive/archivesystem.h"
#include "vx/archive/datastream.h"
#include "vx/graphics/graphicsdevice.h"
#include "vx/graphics/pixelbytes.h"
#include "vx/text/encoding.h"

namespace {

int32_t toCount(uint32_t count) { return int32_t(std::min<uint32_t>(count, std::numeric_limits<int32_t>::max())); }

}  // namespace

int32_t ArchiveTextureSource::getFileCount(int32_t fileGroup) {
  if (fileGroup < 0) return 0;
  return toCount(FileSystem::Instance().getFileCount(uint32_t(fileGroup)));
}

int32_t ArchiveTextureSource::getSubgroupFileCount(int32_t fileGroup, int32_t subgroup) {
  if (fileGroup < 0 || subgroup < 0) return 0;
  return toCount(FileSystem::Instance().getSubgroupFileCount(uint32_t(fileGroup), uint32_t(subgroup)));
}

ITextureSource::Result ArchiveTextureSource::loadTexture(int32_t fileGroup, int32_t fileIndex, int32_t entryNumber) {
  if (device_ == nullptr) return {nullptr, "no graphics device"};
  vx::ArchiveSystem* archives = vx::ArchiveSystem::get();
  if (archives == nullptr) return {nullptr, "no archive system"};
  const uint32_t id = vx::makeStringId(makeArchiveFileName(uint8_t(fileGroup), fileIndex, entryNumber));
  std::shared_ptr<vx::DataStream> stream = archives->openFile(id);
  if (!stream) return {nullptr, "no archive holds the file"};
  // The archive that serves the file, read while the stream holds it.
  std::string fullSizeArchive;
  if (const auto* file = dynamic_cast<const ZEPHFileStream*>(stream.get())) {
    const std::string* path = file->reader().getArchivePath();
    if (path != nullptr && !isHalfSizeArchivePath(*path)) fullSizeArchive = *path;
  }
  const uint64_t size = stream->size();
  // Images are read whole; a size the decoders' own limits refuse anyway
  // is not worth the allocation.
  if (size == 0 || size > uint64_t(std::numeric_limits<int32_t>::max())) {
    return {nullptr, "unusable file size " + std::to_string(size)};
  }
  // Uncleared, and a large file in whole (possibly large) pages: a 32 MB
  // sheet touched page by page costs more than its decompression.
  vx::PixelBytes bytes;
  try {
    bytes.allocate(size_t(size));
  } catch (const std::bad_alloc&) {
    return {nullptr, "no memory for its " + std::to_string(size) + " bytes"};
  }
  if (stream->read(bytes.data(), size) != size) return {nullptr, "the file reads short"};
  std::shared_ptr<vx::Texture> texture = device_->createTexture(id);
  if (!texture) return {nullptr, "the device makes no texture"};
  if (!texture->loadFromMemory(std::move(bytes))) return {nullptr, "the image does not decode"};
  return {std::move(texture), {}, std::move(fullSizeArchive)};
}
