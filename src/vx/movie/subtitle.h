#pragma once
// The timed texts of one movie. `getTexts` answers, for a playback time in
// milliseconds, which texts are showing: an entry shows from its start time
// up to, not including, its end time. Texts come from a "SUB0" file read
// through the archive system, or from a text import (one "start,end,text"
// line per entry) that `save` writes out as such a file; that is how the
// content tools make subtitle files. Leading "[...]" tags in a text mean
// something to the game's movie player only. Used on the main thread.
//
// SUB0 file, little-endian: "SUB0", then chunks {u8 type, u32 payload size,
// payload}. Type 1 holds records {u32 start ms, u32 end ms, UTF-8 text, 0}.
#include <cstdint>
#include <memory>
#include <vector>

#include "vx/archive/datastream.h"
#include "vx/text/wstring.h"

namespace vx {

class Subtitle {
 public:
  struct Entry {
    uint32_t start = 0;  // milliseconds
    uint32_t end = 0;
    WString text;
    bool operator==(const Entry&) const = default;
  };

  static constexpr uint8_t kChunkEntries = 1;

  Subtitle();
  ~Subtitle();
  Subtitle(const Subtitle&) = delete;
  Subtitle& operator=(const Subtitle&) = delete;

  // Reads the file at `path` in the archive system (by its string id). A
  // missing file or one without the magic keeps the current table and gives
  // false; otherwise the table is replaced, even by an empty one.
  bool load(WStringView path);
  bool load(DataStream& stream);
  // Imports a text file of the file system: one entry per line, three fields
  // split at any of `delimiters`. False when the file cannot be opened.
  bool loadText(WStringView path, WStringView delimiters);
  // Writes the table as a SUB0 file (an empty entries chunk without a table),
  // creating missing folders. False when the file cannot be written.
  bool save(WStringView path) const;

  // Pointers into the table, valid until it is next replaced.
  std::vector<const WString*> getTexts(uint32_t time) const;

  // The entries in file order; empty without a table.
  const std::vector<Entry>& getEntries() const;
  void setEntries(std::vector<Entry> entries);

  // [[hours:]minutes:]seconds[.milliseconds] in milliseconds; 0 for a field
  // of more than three ":" parts or more than two "." pieces.
  static uint32_t parseTime(WStringView field);

 private:
  struct Table;
  std::unique_ptr<Table> table_;
};

}  // namespace vx
