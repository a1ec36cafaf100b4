/*
 * Reads packed picture members out of archives held in memory, makes pictures of half their size
 * and compares existing pairs. The checking path parses the index of both archives, extracts each
 * member, keeps those that start like a picture and looks up the same name in the half archive.
 * The making path works on one picture's bytes and touches no archive. Both follow the same
 * rounding on the 2 x 2 grid, so a change to the padding in one must be matched by halfSide.
 * Failures travel as a reason in `why`, which the checker turns into fault lines.
 */
#include "halfpictures.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "game/files/archiveformat.h"
#include "game/files/compressionutil.h"
#include "imagekit/imagekit.h"
#include "vx/graphics/imagedecoder.h"

namespace orrin::tools {

namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::string_view kDdsMagic{"DDS ", 4};

// More than the largest picture of the largest side (65536 x 65536 is
// larger still, but no content picture comes near this).
constexpr uint32_t kMaxMemberBytes = 1u << 30;

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// A member's bytes as they were packed, or why they cannot be read.
std::optional<std::string> memberBytes(std::string_view archive, const ArchiveIndexEntry& entry, std::string& why) {
  // The offset is tested first so that the subtraction cannot wrap below zero. In an archive of
  // 100 bytes, a member at 90 with 20 stored bytes fails, as 20 is more than the 10 left.
  if (entry.dataOffset > archive.size() || entry.storedSize > archive.size() - entry.dataOffset) {
    why = "lies outside the archive";
    return std::nullopt;
  }
  const std::string_view stored = archive.substr(size_t(entry.dataOffset), entry.storedSize);
  if (!entry.isPacked()) return std::string(stored);
  // The size comes from the archive's index, so it is capped before that much memory is allocated.
  // The cap also keeps the int32_t cast below from turning negative.
  if (entry.unpackedSize > kMaxMemberBytes) {
    why = "unpacks to " + std::to_string(entry.unpackedSize) + " bytes, more than a picture holds";
    return std::nullopt;
  }
  std::string bytes(entry.unpackedSize, '\0');
  if (zstdDecompress(bytes.data(), bytes.size(), stored.data(), stored.size()) != int32_t(entry.unpackedSize)) {
    why = "does not unpack to its size";
    return std::nullopt;
  }
  return bytes;
}

// The archive's index, or why it cannot be read.
std::optional<ArchiveIndex> indexOf(std::string_view archive, std::string& why) {
  if (archive.size() < kArchiveHeaderSize) {
    why = "is cut short before its index";
    return std::nullopt;
  }
  const ArchiveHeader header = decodeArchiveHeader(reinterpret_cast<const uint8_t*>(archive.data()));
  // Must precede the copy below, which reads indexSize bytes from the archive's start, header
  // included.
  if (header.indexSize > archive.size()) {
    why = "is cut short inside its index";
    return std::nullopt;
  }
  ArchiveIndex index;
  const auto* first = reinterpret_cast<const uint8_t*>(archive.data());
  if (!index.parse(std::vector<uint8_t>(first, first + header.indexSize), why)) return std::nullopt;
  return index;
}

}  // namespace

// Looks at the leading bytes alone, so a damaged picture still counts as one and the checker
// reports it instead of passing over it.
bool isPictureFile(std::string_view bytes) { return bytes.starts_with(kPngSignature) || bytes.starts_with(kDdsMagic); }

std::optional<std::string> makeHalfTwin(std::string_view picture, bool dds, std::string& why) {
  std::optional<vx::DecodedImage> image = vx::decodeImage(picture.data(), picture.size(), vx::kMaxImageDimension);
  if (!image) {
    why = "it does not decode";
    return std::nullopt;
  }
  // The canvas is filled from width, height and one run of RGBA pixels, so other formats, several
  // surfaces or depth are refused before it is built.
  if (image->type != vx::TextureType::Texture2D || image->format != vx::PixelFormat::R8G8B8A8_UNORM ||
      image->surfaceCount() != 1 || image->depth != 1) {
    why = "it is no 8-bit RGBA picture of one surface";
    return std::nullopt;
  }
  // An odd offset starts the stored pixels in the middle of a block: one
  // clear column or row before them puts them back on the canvas's grid.
  const vx::TexelOffset offset = image->canvasOffset;
  // A picture 7 wide at x offset 5 gets one column, making 8, and halves to 4; halfSide(7, 5)
  // gives the same 4, and the twin's offset is 5 / 2 = 2.
  const int padX = offset.x % 2, padY = offset.y % 2;
  Canvas whole = Canvas::fromPixels(image->width, image->height, image->pixels.data());
  if (padX != 0 || padY != 0) {
    Canvas padded(image->width + padX, image->height + padY);
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) padded.at(x + padX, y + padY) = whole.at(x, y);
    }
    whole = std::move(padded);
  }
  image->pixels.clear();
  const Canvas half = whole.halved();
  if (dds) {
    vx::DecodedImage out;
    out.type = vx::TextureType::Texture2D;
    out.format = vx::PixelFormat::R8G8B8A8_UNORM;
    out.width = half.width();
    out.height = half.height();
    // Widened to size_t before multiplying, so that large sides do not overflow int. The copy
    // below relies on the canvas's rows lying end to end.
    const size_t bytes = size_t(half.width()) * size_t(half.height()) * sizeof(Rgba);
    out.pixels.allocate(bytes);
    std::memcpy(out.pixels.data(), &half.at(0, 0), bytes);
    const std::vector<uint8_t> file = vx::encodeDDS(out);
    if (file.empty()) {
      why = "its twin is no plain RGBA surface";
      return std::nullopt;
    }
    return std::string(file.begin(), file.end());
  }
  std::vector<unsigned char> png;
  const Canvas::Placement at{offset.x / 2, offset.y / 2};
  // The test is on the full offset, not the halved one: a picture at 1,0 still passes a placement,
  // of 0,0, while one at 0,0 passes none.
  if (!half.encodePng(png, why, offset == vx::TexelOffset{} ? nullptr : &at)) return std::nullopt;
  return std::string(png.begin(), png.end());
}

// An unreadable index ends the check with that single line, whereas a fault in one member is noted
// and the loop goes on to the next.
std::vector<std::string> checkHalfTwins(const std::string& name, std::string_view normal, const std::string* half) {
  std::vector<std::string> faults;
  std::string why;
  const std::optional<ArchiveIndex> index = indexOf(normal, why);
  if (!index) return {name + ": " + why};
  std::optional<ArchiveIndex> halfIndex;
  if (half != nullptr) {
    halfIndex = indexOf(*half, why);
    if (!halfIndex) return {name + " (half size): " + why};
  }
  for (size_t i = 0; i < index->entryCount(); ++i) {
    const std::string member(index->name(i));
    const std::optional<std::string> bytes = memberBytes(normal, index->entry(i), why);
    if (!bytes) {
      faults.push_back(name + ": \"" + member + "\" " + why);
      continue;
    }
    if (!isPictureFile(*bytes)) continue;
    const std::optional<vx::DecodedImage> shape =
        vx::readImageShape(bytes->data(), bytes->size(), vx::kMaxImageDimension);
    if (!shape) {
      faults.push_back(name + ": \"" + member + "\" is no picture the game reads");
      continue;
    }
    const std::string size = sizeText(shape->width, shape->height);
    // -1 stands for both a missing half archive and a missing member, so without a half archive
    // each readable picture gets its own line. Past this test `half` is not null.
    const int64_t at = halfIndex ? halfIndex->find(member) : -1;
    if (at < 0) {
      faults.push_back(name + ": \"" + member + "\" (" + size + ") has no half-size twin");
      continue;
    }
    // A twin that cannot be extracted and one that is no picture share the same fault line; the
    // reason left in `why` is not shown.
    const std::optional<std::string> twinBytes = memberBytes(*half, halfIndex->entry(size_t(at)), why);
    const std::optional<vx::DecodedImage> twin =
        twinBytes ? vx::readImageShape(twinBytes->data(), twinBytes->size(), vx::kMaxImageDimension) : std::nullopt;
    if (!twin) {
      faults.push_back(name + ": \"" + member + "\" (" + size + ") has a half-size twin that is no picture the game reads");
      continue;
    }
    const vx::TexelOffset offset = shape->canvasOffset;
    const vx::TexelOffset halfOffset{offset.x / 2, offset.y / 2};
    // A 101 x 50 picture at offset 3,4 needs a twin of 51 x 25 at 1,2: the odd x offset adds a
    // column before rounding up, the even y offset adds nothing.
    const int width = halfSide(shape->width, offset.x), height = halfSide(shape->height, offset.y);
    // Only size and placement are compared; a twin showing different pixels passes.
    if (twin->width != width || twin->height != height || twin->canvasOffset != halfOffset) {
      std::string fault = name + ": \"" + member + "\" is " + size + ", its half-size twin " +
                          sizeText(twin->width, twin->height) + " (half size is " + sizeText(width, height) + ")";
      if (twin->canvasOffset != halfOffset) {
        fault += ", placed at " + std::to_string(twin->canvasOffset.x) + "," + std::to_string(twin->canvasOffset.y) +
                 " (half its offset is " + std::to_string(halfOffset.x) + "," + std::to_string(halfOffset.y) + ")";
      }
      faults.push_back(std::move(fault));
    }
  }
  return faults;
}

}  // namespace orrin::tools
