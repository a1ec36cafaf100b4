/*
 * Turns a MessagePack file into a table of texts addressed by key hash, and writes the same format
 * back. Loading parses the bytes, copies them into entries, and only then replaces the pool and
 * builds the index over it. The index and the key list hold pointers into the entry vector, so
 * that vector must not be resized or reallocated while they are in use.
 */
#include "game/files/textpool.h"

#include <msgpack.hpp>

#include <cstring>
#include <exception>

#include "game/files/filereader.h"
#include "game/files/textkeyhash.h"
#include "vx/system/logging.h"

namespace TextPoolLib {

namespace {

// Nesting beyond the format's three levels is refused by the parser.
constexpr size_t kMaxDepth = 8;

// Copies the bytes, so the entries do not depend on the parser's memory once it is released.
// Binary values are taken as strings too.
bool asString(const msgpack::object& o, std::string& out) {
  if (o.type == msgpack::type::STR) {
    out.assign(o.via.str.ptr, o.via.str.size);
    return true;
  }
  if (o.type == msgpack::type::BIN) {
    out.assign(o.via.bin.ptr, o.via.bin.size);
    return true;
  }
  return false;
}

bool convert(const msgpack::object& root, std::vector<TextEntry>& out, std::string& error) {
  if (root.type != msgpack::type::ARRAY) {
    error = "the top level is not an array";
    return false;
  }
  out.resize(root.via.array.size);
  for (uint32_t i = 0; i < root.via.array.size; ++i) {
    const msgpack::object& item = root.via.array.ptr[i];
    if (item.type != msgpack::type::ARRAY) {
      error = "entry " + std::to_string(i) + " is not an array";
      return false;
    }
    const msgpack::object_array& fields = item.via.array;
    // An empty element keeps its slot as an entry with an empty key, so entry numbers match the
    // file's order.
    if (fields.size == 0) continue;
    if (!asString(fields.ptr[0], out[i].key)) {
      error = "the key of entry " + std::to_string(i) + " is not a string";
      return false;
    }
    if (fields.size == 1) continue;
    if (fields.ptr[1].type != msgpack::type::ARRAY) {
      error = "the texts of entry " + std::to_string(i) + " are not an array";
      return false;
    }
    const msgpack::object_array& texts = fields.ptr[1].via.array;
    out[i].texts.resize(texts.size);
    for (uint32_t t = 0; t < texts.size; ++t) {
      if (!asString(texts.ptr[t], out[i].texts[t])) {
        error = "text " + std::to_string(t) + " of entry " + std::to_string(i) + " is not a string";
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool TextPool::load(const void* bytes, size_t count, const KeyHashFunction& hash) {
  std::vector<TextEntry> converted;
  std::string error;
  try {
    // No container or string can hold more elements or bytes than the input.
    const size_t most = count;
    // Map pairs get half the limit because each pair takes at least two bytes. The limits make a
    // forged or damaged length fail before it leads to a huge allocation.
    const msgpack::unpack_limit limit(most, most / 2, most, most, most, kMaxDepth);
    const msgpack::object_handle handle =
        msgpack::unpack(static_cast<const char*>(bytes), count, nullptr, nullptr, limit);
    // The result can be ignored: convert sets error on every path that returns false, and error is
    // tested below.
    convert(handle.get(), converted, error);
  } catch (const std::exception& e) {
    error = std::string("not complete, well-formed MessagePack (") + e.what() + ")";
  }
  if (!error.empty()) {
    VX_LOG_ERROR << "Text pool: " << error;
    return false;
  }

  // The old pool is untouched up to here, which is what lets a failed load keep it. Until the
  // index and keys are cleared, they still point at the old entries, so no lookup may run in
  // between.
  entries_ = std::move(converted);  // never grows again: the index points into it
  index_.clear();
  index_.max_load_factor(1.0f);
  index_.reserve(entries_.size());
  keys_.clear();
  for (const TextEntry& entry : entries_) {
    const uint32_t h = hash(std::string_view(entry.key.c_str()));
    // emplace refuses a hash already present, so a later duplicate stays in entries_ but gets no
    // place in the index or keys_.
    if (index_.emplace(h, &entry).second) keys_.push_back({h, &entry});
  }
  return true;
}

const char* TextPool::find(uint32_t hash, size_t index) const {
  const auto found = index_.find(hash);
  if (found == index_.end() || index >= found->second->texts.size()) return "";
  return found->second->texts[index].c_str();
}

std::string packTextPool(const std::vector<TextEntry>& entries) {
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> packer(buffer);
  packer.pack_array(static_cast<uint32_t>(entries.size()));
  for (const TextEntry& entry : entries) {
    // An entry with key "a" and the text "b" becomes the array ["a", ["b"]]; without texts it is
    // just ["a"].
    packer.pack_array(entry.texts.empty() ? 1 : 2);
    packer.pack_str(static_cast<uint32_t>(entry.key.size()));
    packer.pack_str_body(entry.key.data(), static_cast<uint32_t>(entry.key.size()));
    if (entry.texts.empty()) continue;
    packer.pack_array(static_cast<uint32_t>(entry.texts.size()));
    for (const std::string& text : entry.texts) {
      packer.pack_str(static_cast<uint32_t>(text.size()));
      packer.pack_str_body(text.data(), static_cast<uint32_t>(text.size()));
    }
  }
  return std::string(buffer.data(), buffer.size());
}

std::shared_ptr<TextPool> createTextPool() {
  FileReader reader;
  if (!reader.open(FileGroup::Text, 0)) return nullptr;
  std::vector<uint8_t> bytes(reader.getSize(), 0);
  if (reader.read(bytes.data(), static_cast<uint32_t>(bytes.size())) != bytes.size()) {
    VX_LOG_ERROR << "Text pool: file 0 of " << kArchiveNames[FileGroup::Text] << " cannot be read whole";
    return nullptr;
  }
  reader.close();
  auto pool = std::make_shared<TextPool>();
  // load cuts the key at its first zero byte, so this equals HashFnv1String except for the empty
  // key, which hashes to 0.
  const bool loaded = pool->load(bytes.data(), bytes.size(), [](std::string_view key) { return HashFnv1(key.data(), key.size()); });
  return loaded ? pool : nullptr;
}

}  // namespace TextPoolLib
