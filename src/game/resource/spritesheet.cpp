/*
 * Converts sprite-sheet frame lists between MessagePack bytes and SpriteSheetFrame values. The
 * data is an array of maps, one per frame, with a texture number and two four-number rectangles;
 * reader and writer spell the same three keys, so a renamed key must change in both. Reading is
 * all or nothing: the first malformed frame empties the output and gives a reason, which goes to
 * the caller's string or else to the log.
 */
#include "game/resource/spritesheet.h"

#include <msgpack.hpp>

#include <string>

#include "vx/system/logging.h"

namespace {

// A frame list nests three deep: the outer array, a frame's map and a rectangle's array. Nesting
// beyond this limit makes unpack throw, which is reported as a refusal.
constexpr size_t kMaxDepth = 8;

bool readNumber(const msgpack::object& value, float& out) {
  switch (value.type) {
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64:
      // msgpack keeps both float widths in via.f64.
      out = float(value.via.f64);
      return true;
    case msgpack::type::POSITIVE_INTEGER:
      out = float(value.via.u64);
      return true;
    case msgpack::type::NEGATIVE_INTEGER:
      out = float(value.via.i64);
      return true;
    default:
      return false;
  }
}

bool readRect(const msgpack::object& value, float out[4]) {
  if (value.type != msgpack::type::ARRAY || value.via.array.size < 4) return false;
  // Numbers are gathered here first, so out keeps its old values when a later element is not a
  // number. Elements past the fourth are ignored.
  float read[4];
  for (uint32_t i = 0; i < 4; ++i) {
    if (!readNumber(value.via.array.ptr[i], read[i])) return false;
  }
  std::copy(read, read + 4, out);
  return true;
}

bool keyIs(const msgpack::object& key, std::string_view name) {
  return key.type == msgpack::type::STR && std::string_view(key.via.str.ptr, key.via.str.size) == name;
}

}  // namespace

bool ParseSpriteSheetFrames(const uint8_t* data, size_t size, std::vector<SpriteSheetFrame>& frames,
                            std::string_view name, std::string* failure) {
  frames.clear();
  auto refuse = [&](const std::string& why) {
    frames.clear();
    if (failure) {
      *failure = why;
    } else {
      VX_LOG_ERROR << "sprite-sheet frame list " << name << ": " << why;
    }
    return false;
  };
  if (data == nullptr || size == 0) return refuse("empty file");
  // Owns the memory behind root, so it is declared outside the try and must outlive the loop over
  // the frames.
  msgpack::object_handle handle;
  try {
    // No container may claim more elements than there are bytes, so a short
    // file cannot ask for a huge allocation.
    const msgpack::unpack_limit limit(size, size, size, size, size, kMaxDepth);
    size_t offset = 0;
    handle = msgpack::unpack(reinterpret_cast<const char*>(data), size, offset, nullptr, nullptr, limit);
  } catch (const std::exception& error) {
    return refuse(std::string("does not unpack: ") + error.what());
  }
  const msgpack::object& root = handle.get();
  if (root.type != msgpack::type::ARRAY) return refuse("not an array of frames");
  frames.reserve(root.via.array.size);
  // Kept across frames: a key that a map leaves out keeps the value of the frame before. After a
  // frame with texture 3, a map without "texture" also gets 3.
  SpriteSheetFrame current;
  for (uint32_t i = 0; i < root.via.array.size; ++i) {
    const msgpack::object& element = root.via.array.ptr[i];
    if (element.type != msgpack::type::MAP) return refuse("frame " + std::to_string(i) + " is not a map");
    for (uint32_t k = 0; k < element.via.map.size; ++k) {
      const msgpack::object_kv& pair = element.via.map.ptr[k];
      if (keyIs(pair.key, "texture")) {
        // The bounds keep the casts from wrapping: 2147483647 is accepted, 2147483648 refused.
        if (pair.val.type == msgpack::type::POSITIVE_INTEGER && pair.val.via.u64 <= uint64_t(INT32_MAX)) {
          current.texture = int32_t(pair.val.via.u64);
        } else if (pair.val.type == msgpack::type::NEGATIVE_INTEGER && pair.val.via.i64 >= INT32_MIN) {
          current.texture = int32_t(pair.val.via.i64);
        } else {
          return refuse("frame " + std::to_string(i) + ": \"texture\" is not a 32-bit integer");
        }
      } else if (keyIs(pair.key, "frame")) {
        if (!readRect(pair.val, current.frame)) {
          return refuse("frame " + std::to_string(i) + ": \"frame\" is not four numbers");
        }
      } else if (keyIs(pair.key, "spriteSourceSize")) {
        if (!readRect(pair.val, current.source)) {
          return refuse("frame " + std::to_string(i) + ": \"spriteSourceSize\" is not four numbers");
        }
      }
    }
    frames.push_back(current);
  }
  return true;
}

std::vector<uint8_t> WriteSpriteSheetFrames(const std::vector<SpriteSheetFrame>& frames) {
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> packer(buffer);
  packer.pack_array(uint32_t(frames.size()));
  for (const SpriteSheetFrame& frame : frames) {
    // The count must equal the number of key and value pairs packed below, or a reader would take
    // the following bytes for the wrong element.
    packer.pack_map(3);
    packer.pack(std::string_view("texture"));
    packer.pack_int32(frame.texture);
    packer.pack(std::string_view("frame"));
    packer.pack_array(4);
    for (float v : frame.frame) packer.pack_float(v);
    packer.pack(std::string_view("spriteSourceSize"));
    packer.pack_array(4);
    for (float v : frame.source) packer.pack_float(v);
  }
  return std::vector<uint8_t>(buffer.data(), buffer.data() + buffer.size());
}
