/*
 * Reads, writes and searches timed texts. load() takes the binary form that save() writes and
 * loadText() takes lines of delimited text; both finish in setEntries(), which builds an interval
 * tree and then replaces the old table. getTexts() walks that tree from the root for one moment in
 * milliseconds. A load that fails returns before setEntries(), so the earlier entries stay.
 */
#include "vx/movie/subtitle.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "vx/archive/archivesystem.h"
#include "vx/platform/fileutil.h"
#include "vx/system/logging.h"
#include "vx/text/encoding.h"
#include "vx/text/path.h"
#include "vx/text/wstringutil.h"

namespace vx {

namespace {

constexpr char kMagic[4] = {'S', 'U', 'B', '0'};
constexpr size_t kChunkHeaderBytes = 5;

uint32_t readU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void appendU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A decimal integer as the C library reads one (leading blanks and a sign
// allowed, 0 without digits), held to the 32-bit range.
int64_t readNumber(WStringView piece) {
  const std::string text = wideToUtf8(piece);
  errno = 0;
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  return std::clamp<long long>(v, INT_MIN, INT_MAX);
}

}  // namespace

// The entries and the interval index over them. Each node keeps the entries
// that contain its centre, sorted by start (ascending) and by end
// (descending); entries entirely before or after the centre go to the
// children.
struct Subtitle::Table {
  // The lists hold indices into Table::entries, so that vector must not be reordered once the tree
  // is built.
  struct Node {
    uint32_t centre = 0;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    std::vector<std::pair<uint32_t, uint32_t>> byStart;  // (entry, start)
    std::vector<std::pair<uint32_t, uint32_t>> byEnd;    // (entry, end)
  };

  std::vector<Entry> entries;
  std::unique_ptr<Node> root;

  void build() {
    std::vector<uint32_t> all;
    for (uint32_t i = 0; i < entries.size(); ++i) {
      // An entry that ends at or before its start never shows.
      if (entries[i].end > entries[i].start) all.push_back(i);
    }
    if (!all.empty()) root = buildNode(all);
  }

  // Splits a list around a centre and recurses into what lies to either side. Entries 1000-3000
  // and 2000-5000 give lo = 1000, hi = 5000 and centre = 3000, and both stay in this node. The
  // list must not be empty, or lo and hi would keep their starting values. Each child's list is
  // shorter than this one, which ends the recursion.
  std::unique_ptr<Node> buildNode(const std::vector<uint32_t>& list) {
    auto node = std::make_unique<Node>();
    uint32_t lo = UINT32_MAX, hi = 0;
    for (uint32_t i : list) {
      lo = std::min(lo, entries[i].start);
      hi = std::max(hi, entries[i].end);
    }
    // Written as a difference because lo + hi could pass 32 bits.
    node->centre = lo + (hi - lo) / 2;
    std::vector<uint32_t> left, right, here;
    for (uint32_t i : list) {
      if (entries[i].end < node->centre) left.push_back(i);
      else if (entries[i].start >= node->centre) right.push_back(i);
      else here.push_back(i);
    }
    // Entries that would all go to one child (1 ms entries starting at the
    // centre) stay here: the child would be this node again.
    if (left.size() == list.size()) std::swap(here, left);
    // This happens when hi - lo is 1: entries 7-8 give centre 7 and would all go right.
    if (right.size() == list.size()) std::swap(here, right);
    if (!left.empty()) node->left = buildNode(left);
    if (!right.empty()) node->right = buildNode(right);
    for (uint32_t i : here) {
      node->byStart.emplace_back(i, entries[i].start);
      node->byEnd.emplace_back(i, entries[i].end);
    }
    std::stable_sort(node->byStart.begin(), node->byStart.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    std::stable_sort(node->byEnd.begin(), node->byEnd.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return node;
  }
};

Subtitle::Subtitle() = default;
Subtitle::~Subtitle() = default;

const std::vector<Subtitle::Entry>& Subtitle::getEntries() const {
  static const std::vector<Entry> kNone;
  return table_ ? table_->entries : kNone;
}

// Pointers from an earlier getTexts() point into the old table and end with it.
void Subtitle::setEntries(std::vector<Entry> entries) {
  auto table = std::make_unique<Table>();
  table->entries = std::move(entries);
  table->build();
  table_ = std::move(table);
}

bool Subtitle::load(WStringView path) {
  ArchiveSystem* archives = ArchiveSystem::get();
  if (!archives) return false;
  std::shared_ptr<DataStream> stream = archives->openFile(makeStringId(path));
  return stream && load(*stream);
}

// After the magic come chunks: a kind byte, a little-endian 32-bit size and that many bytes. Other
// kinds are skipped; a size of 0 or a cut-off header ends the reading. Once the magic matches, the
// result is true with the entries read so far.
bool Subtitle::load(DataStream& stream) {
  char magic[4];
  if (!stream.isOpen() || stream.read(magic, 4) != 4 || std::memcmp(magic, kMagic, 4) != 0) return false;

  std::vector<Entry> entries;
  std::vector<uint8_t> payload;
  while (!stream.isEof()) {
    uint8_t header[kChunkHeaderBytes];
    if (stream.read(header, kChunkHeaderBytes) != kChunkHeaderBytes) break;
    const uint32_t declared = readU32(header + 1);
    if (declared == 0) break;
    // Never more than the bytes the stream still holds.
    const uint64_t left = stream.size() - stream.tell();
    const auto size = static_cast<size_t>(std::min<uint64_t>(declared, left));
    if (header[0] != kChunkEntries) {
      stream.skip(size);
      continue;
    }
    payload.assign(size, 0);
    // Cut to what was really read, so the zero filling is not parsed as records.
    payload.resize(stream.read(payload.data(), size));
    size_t at = 0;
    // A record is start, end and zero-terminated UTF-8 text: "Hi" takes 4 + 4 + 2 + 1 = 11 bytes.
    while (payload.size() - at >= 8) {
      Entry e;
      e.start = readU32(&payload[at]);
      e.end = readU32(&payload[at + 4]);
      const auto* text = reinterpret_cast<const char*>(&payload[at + 8]);
      const size_t room = payload.size() - at - 8;
      const auto* zero = static_cast<const char*>(std::memchr(text, 0, room));
      const size_t length = zero ? static_cast<size_t>(zero - text) : room;  // unterminated: to the chunk's end
      e.text = utf8ToWide(std::string_view(text, length));
      entries.push_back(std::move(e));
      at += 8 + length + 1;
      // Unterminated text puts the offset one past the end; the subtraction in the loop test would
      // then wrap around.
      if (at > payload.size()) break;
    }
  }
  setEntries(std::move(entries));
  return true;
}

// Takes seconds with optional minutes and hours before them. Digits after the dot are a count of
// milliseconds, not a decimal fraction. "1:02:03.250" gives ((1 * 60 + 2) * 60 + 3) * 1000 + 250 =
// 3723250. Too many colons or dots give 0.
uint32_t Subtitle::parseTime(WStringView field) {
  std::vector<WString> parts = splitString(field, u":");
  if (parts.size() > 3) return 0;
  int64_t hours = 0, minutes = 0;
  if (parts.size() == 3) {
    hours = readNumber(parts.front());
    parts.erase(parts.begin());
  }
  if (parts.size() == 2) {
    minutes = readNumber(parts.front());
    parts.erase(parts.begin());
  }
  const std::vector<WString> pieces = splitString(parts.front(), u".");
  if (pieces.size() > 2) return 0;
  const int64_t seconds = readNumber(pieces[0]);
  const int64_t millis = pieces.size() == 2 ? readNumber(pieces[1]) : 0;
  const int64_t total = ((hours * 60 + minutes) * 60 + seconds) * 1000 + millis;
  return static_cast<uint32_t>(static_cast<uint64_t>(total));
}

bool Subtitle::loadText(WStringView path, WStringView delimiters) {
  FileStream file(path, IO_READ);
  if (!file.isOpen()) return false;
  const std::string text = file.readAll();
  std::vector<Entry> entries;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    WString line = utf8ToWide(std::string_view(text).substr(at, end - at));
    at = end + 1;
    while (!line.empty() && line.back() == u'\r') line.pop_back();
    const std::vector<WString> fields = splitString(line, delimiters);
    if (fields.size() != 3) {
      VX_LOG_FATAL << "Assertion failed: texts.size() == 3. ";
      // With more than three fields the first three are taken.
      if (fields.size() < 3) continue;  // a line without three fields has no entry to take
    }
    entries.push_back({parseTime(fields[0]), parseTime(fields[1]), fields[2]});
  }
  setEntries(std::move(entries));
  return true;
}

// Writes the magic and one chunk, built in memory first because the chunk's size stands before its
// records. Without entries that size is 0, where load() stops with an empty list.
bool Subtitle::save(WStringView path) const {
  WString folder, name;
  splitPath(path, folder, name);
  if (!folder.empty() && !isDirectory(folder)) createDirectories(folder);

  std::string records;
  for (const Entry& e : getEntries()) {
    appendU32(records, e.start);
    appendU32(records, e.end);
    records += wideToUtf8(e.text);
    records.push_back('\0');
  }
  std::string out(kMagic, 4);
  out.push_back(static_cast<char>(kChunkEntries));
  appendU32(out, static_cast<uint32_t>(records.size()));
  out += records;

  FileStream file(path, IO_CREATE | IO_WRITE);
  if (!file.isOpen()) {
    VX_LOG_ERROR << "Cannot write the subtitle file " << path;
    return false;
  }
  if (file.write(out.data(), out.size()) != out.size()) {
    VX_LOG_ERROR << "Short write of the subtitle file " << path;
    return false;
  }
  return true;
}

// Follows one path down the tree. Texts come node by node, not in overall start order, and the
// pointers hold until the entries are set again.
std::vector<const WString*> Subtitle::getTexts(uint32_t time) const {
  std::vector<const WString*> out;
  if (!table_) return out;
  const Table::Node* node = table_->root.get();
  while (node) {
    if (time == node->centre) {
      for (const auto& [i, start] : node->byStart) out.push_back(&table_->entries[i].text);
      break;
    }
    if (time < node->centre) {
      // Entries kept here end at or after the centre, so before it only the start decides, and the
      // first later start ends the scan. With entries 1000-3000 and 2000-5000, time 2500 finds
      // both.
      for (const auto& [i, start] : node->byStart) {
        if (start > time) break;
        out.push_back(&table_->entries[i].text);
      }
      node = node->left.get();
    } else {
      // Past the centre they have all started and only the end decides: at 4000 the entry ending
      // at 5000 is taken and the one ending at 3000 stops the scan.
      for (const auto& [i, end] : node->byEnd) {
        if (end <= time) break;
        out.push_back(&table_->entries[i].text);
      }
      node = node->right.get();
    }
  }
  return out;
}

}  // namespace vx
