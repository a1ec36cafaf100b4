#pragma once
// The half-size twins of the content's pictures. Low-end mode mounts
// data_half/ and mod_half/ over the normal archives and draws their pictures
// at their pixel size, so every picture member of an archive has a twin of
// the same name there, of half its pixel size: the packer writes them
// (packmanifest.h), the build's content check (orrin-halfcheck) finds a
// member without one or a twin of another size.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrin::tools {

// A picture as the content ships it: a PNG or a DDS file.
bool isPictureFile(std::string_view bytes);

// A twin's side: half the picture's, rounded up, on the canvas's grid of 2 x
// 2 blocks; a picture stored from an odd canvas offset (a cropped one) counts
// the clear pixel before it. The twin's offset is half the even offset below.
constexpr int halfSide(int side, int offset = 0) { return (side + offset % 2 + 1) / 2; }

// The twin of a picture file: decoded, halved by an area filter on its
// canvas's grid of 2 x 2 blocks, placed at half its canvas offset, as a PNG
// file or, with `dds`, as an uncompressed RGBA DDS file. Nothing, with why,
// when it is no 8-bit RGBA picture of one surface.
std::optional<std::string> makeHalfTwin(std::string_view picture, bool dds, std::string& why);

// The faults of one archive's half-size data, a line each naming the archive
// (`name`), the member and both sizes: a picture member of `normal` (the
// archive's bytes) that `half` (its half-size archive's bytes, null when it
// has none) lacks, or whose twin there is not half its size or not placed at
// half its canvas offset. A damaged archive is one line too.
std::vector<std::string> checkHalfTwins(const std::string& name, std::string_view normal, const std::string* half);

}  // namespace orrin::tools
