/*
 * Builds an archive from a JSON manifest and, on request, a second one with half-size versions of
 * its members. The name lists are first rewritten into plain form, which can add members to the
 * manifest's file list, so this has to happen before any member is read. Each member's source is
 * then fetched, converted if needed and collected. Last, the lists are checked against the
 * collected names and stored as a member of their own, and the archives are written. Failures
 * return false with a message in error.
 */
#include "packmanifest.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "game/files/archiveformat.h"
#include "game/files/archivewriter.h"
#include "game/resource/effecttextures.h"
#include "game/script/drawenums.h"
#include "halfpictures.h"
#include "vx/graphics/imagedecoder.h"

namespace {

using nlohmann::json;

// The picture in `bytes` (any format the game decodes) as a DDS file of one
// uncompressed 32-bit RGBA surface: the game copies it to the texture as it
// stands, where a PNG of the same picture costs a full decode at start-up.
std::optional<std::string> ddsOf(const std::string& bytes, std::string& why) {
  std::optional<vx::DecodedImage> image = vx::decodeImage(bytes.data(), bytes.size(), vx::kMaxImageDimension);
  if (!image) {
    why = "it is no picture the game decodes";
    return std::nullopt;
  }
  const std::vector<uint8_t> file = vx::encodeDDS(*image);
  // encodeDDS reports a picture it does not store by an empty result, which is turned into a
  // reason here.
  if (file.empty()) {
    why = "it is not one plain RGBA surface";
    return std::nullopt;
  }
  return std::string(file.begin(), file.end());
}

// Refusing unknown keys catches misspellings: "optionl" would otherwise be ignored and the item
// treated as required. The value must already be known to be an object.
bool onlyKeys(const json& object, const std::set<std::string>& allowed, const std::string& where, std::string& error) {
  for (const auto& [key, value] : object.items()) {
    if (allowed.count(key) == 0) {
      error = where + ": unknown key \"" + key + "\"";
      return false;
    }
  }
  return true;
}

// Appends the names of one list of the manifest.
bool readList(const json& list, const std::set<std::string>& members, const std::string& where,
              std::vector<std::string>& out, std::string& error) {
  if (!list.is_array()) {
    error = where + " is not an array";
    return false;
  }
  for (const json& item : list) {
    std::string name;
    bool optional = false;
    // Kept signed and 64 bits wide so that a negative or huge repeat is still visible to the range
    // check below, before the cast to size_t.
    int64_t repeat = 1;
    if (item.is_string()) {
      name = item.get<std::string>();
    } else if (item.is_object() && item.contains("name") && item["name"].is_string()) {
      if (!onlyKeys(item, {"name", "optional", "repeat"}, where, error)) return false;
      name = item["name"].get<std::string>();
      optional = item.value("optional", false);
      repeat = item.value("repeat", int64_t{1});
    } else {
      error = where + ": an item is neither a name nor {\"name\": ...}";
      return false;
    }
    if (repeat < 1 || repeat > int64_t(kMaxArchiveEntries)) {
      error = where + ": \"" + name + "\" has a repeat outside 1 to 65535";
      return false;
    }
    // Names are checked against the archive's members, so the members must be complete before a
    // list is read. An optional name goes into the list even when no member has it.
    if (!optional && members.count(name) == 0) {
      error = where + ": \"" + name + "\" is no member of the archive (mark it optional if meant)";
      return false;
    }
    // A repeat of 3 lists the name three times in a row. As repeat is already limited, the list
    // can pass the limit by one item's worth at most before the next test refuses it.
    out.insert(out.end(), static_cast<size_t>(repeat), name);
    if (out.size() > kMaxArchiveEntries) {
      error = where + " lists more than 65535 names";
      return false;
    }
  }
  return true;
}

// The game's name registries a list may be generated from.
struct Registry {
  const char* name;
  int count;
  // Gives the entry's name for an index from 0 to count - 1.
  const char* (*nameOf)(int);
};
constexpr Registry kRegistries[] = {{"eEffectTex", kEffectTexCount, &EffectTexName}, {"eAnim", kAnimCount, &AnimName}};

std::string withName(std::string pattern, const std::string& name) {
  // The search goes on behind the inserted name, so a name that itself contains "{name}" is not
  // expanded again and the loop ends. "fx/{name}.png" with "Spark" gives "fx/Spark.png".
  for (size_t at = pattern.find("{name}"); at != std::string::npos; at = pattern.find("{name}", at + name.size())) {
    pattern.replace(at, 6, name);
  }
  return pattern;
}

// Replaces each registry item of a list by one name per registry entry, and
// adds a member for each: its own source when there is one, else the fallback.
bool expandRegistries(json& list, json& files, const SourceReader& readSource, const std::string& where,
                      std::string& error) {
  // Left alone here; readList refuses it later with its own message.
  if (!list.is_array()) return true;
  json out = json::array();
  for (const json& item : list) {
    if (!item.is_object() || !item.contains("registry")) {
      out.push_back(item);
      continue;
    }
    if (!onlyKeys(item, {"registry", "name", "src", "fallback", "pack"}, where, error)) return false;
    const std::string registry = item.value("registry", std::string());
    const Registry* r = nullptr;
    for (const Registry& known : kRegistries)
      if (registry == known.name) r = &known;
    if (!r || !item.contains("name") || !item.contains("src") || !item.contains("fallback")) {
      error = where + ": a registry item needs a known \"registry\", \"name\", \"src\" and \"fallback\"";
      return false;
    }
    for (int i = 0; i < r->count; ++i) {
      const std::string entry = r->nameOf(i);
      const std::string name = withName(item["name"].get<std::string>(), entry);
      const std::string own = withName(item["src"].get<std::string>(), entry);
      // This read only asks whether the entry has its own source; the bytes are dropped, and the
      // main loop reads the chosen source again. Many entries may end up sharing the fallback.
      json member = {{"name", name}, {"src", readSource(own) ? own : item["fallback"].get<std::string>()}};
      if (item.contains("pack")) member["pack"] = item["pack"];
      files.push_back(std::move(member));
      // The list receives the same name as the new member, so the later check against the members
      // finds it.
      out.push_back(name);
    }
  }
  // Replaced only after every item has been expanded, so an error leaves the list as it was.
  list = std::move(out);
  return true;
}

// Replaces each {"at": j, "names": [...]} item of the subgroups by its list,
// after empty subgroups up to place j.
bool placeSubgroups(json& subgroups, std::string& error) {
  if (!subgroups.is_array()) return true;  // refused where the lists are read
  json out = json::array();
  for (json& item : subgroups) {
    if (!item.is_object()) {
      out.push_back(std::move(item));
      continue;
    }
    // The number is the place reached in the output, counting the empty subgroups already filled
    // in, not the item's position in the manifest.
    const std::string where = "subgroup " + std::to_string(out.size());
    if (!onlyKeys(item, {"at", "names"}, where, error)) return false;
    if (!item.contains("at") || !item["at"].is_number_integer() || !item.contains("names")) {
      error = where + ": a placed subgroup needs a whole number \"at\" and \"names\"";
      return false;
    }
    const int64_t at = item["at"].get<int64_t>();
    // Places may only move forward: after two lists, "at" must be 2 or more. This also keeps the
    // subtraction below from wrapping around.
    if (at < int64_t(out.size()) || at >= int64_t(kMaxArchiveEntries)) {
      error = where + ": \"at\" " + std::to_string(at) + " is not between the subgroups before it and 65535";
      return false;
    }
    // With two lists so far and "at" 5, three empty ones fill places 2 to 4 and the names land at
    // 5.
    out.insert(out.end(), size_t(at) - out.size(), json::array());
    out.push_back(std::move(item["names"]));
  }
  subgroups = std::move(out);
  return true;
}

}  // namespace

// The half-size twins of one archive's pictures, each made once for every
// source and packing (a registry's stand-in fills hundreds of members).
class HalfTwins {
 public:
  // Keeps references to both arguments, which must outlive this object.
  HalfTwins(const SourceReader& readSource, std::vector<std::string>& sources)
      : readSource_(readSource), sources_(sources) {}

  // The twin of the member `bytes` read from `src`: the tool's own
  // half-size version "@build/<dir>/half/<file>" where there is one, else
  // for a picture the picture halved. Nothing, with `why` empty, for any
  // other member without a half-size version.
  std::optional<std::string> of(const std::string& src, const std::string& pack, const std::string& bytes,
                                std::string& why) {
    // The packing is part of the key because one source gives different bytes as DDS and as raw.
    const std::string key = pack + "|" + src;
    if (const auto made = made_.find(key); made != made_.end()) return made->second;
    const bool picture = orrin::tools::isPictureFile(bytes);
    std::optional<std::string> twin;
    constexpr std::string_view kBuild = "@build/";
    const size_t slash = src.rfind('/');
    // The last slash must lie beyond the prefix, so a file directly under "@build/" has no drawn
    // version to look for. "@build/icons/a.png" leads to "@build/icons/half/a.png".
    if (src.rfind(kBuild, 0) == 0 && slash != std::string::npos && slash >= kBuild.size()) {
      const std::string drawn = src.substr(0, slash) + "/half" + src.substr(slash);
      if (std::optional<std::string> half = readSource_(drawn)) {
        sources_.push_back(drawn);
        // Converted only for a picture packed as DDS; otherwise the drawn version is stored as
        // read.
        twin = picture && pack == "dds" ? ddsOf(*half, why) : std::move(half);
        if (!twin) why = "its half-size drawing \"" + drawn + "\" cannot be stored as DDS: " + why;
      }
    }
    // A non-empty why means a drawn version exists but could not be converted. That is reported
    // and not covered up by halving the picture, so the caller must pass why in empty.
    if (!twin && why.empty() && picture) twin = orrin::tools::makeHalfTwin(bytes, pack == "dds", why);
    if (!twin) return std::nullopt;
    return made_.emplace(key, std::move(*twin)).first->second;
  }

 private:
  // Also receives the path of each drawn version used, once per cached twin, since a cache hit
  // returns earlier.
  const SourceReader& readSource_;
  std::vector<std::string>& sources_;
  std::map<std::string, std::string> made_;
};

bool packArchiveFromManifest(const std::string& manifest, const SourceReader& readSource, std::string& archive,
                             std::vector<std::string>& sources, std::string& error, std::string* halfArchive) {
  json root = json::parse(manifest, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return false;
  }
  if (!onlyKeys(root, {"files", "top", "subgroups"}, "manifest", error)) return false;
  // Registry items add their members here, so the array has to exist even in a manifest that lists
  // no files.
  if (!root.contains("files")) root["files"] = json::array();
  if (root.contains("top") && !expandRegistries(root["top"], root["files"], readSource, "\"top\"", error)) {
    return false;
  }
  // Placed items must become plain lists first, because their "names" may hold registry items that
  // the loop below expands.
  if (root.contains("subgroups") && !placeSubgroups(root["subgroups"], error)) return false;
  if (root.contains("subgroups") && root["subgroups"].is_array()) {
    for (size_t j = 0; j < root["subgroups"].size(); ++j) {
      const std::string where = "subgroup " + std::to_string(j);
      if (!expandRegistries(root["subgroups"][j], root["files"], readSource, where, error)) return false;
    }
  }
  const json files = root.value("files", json::array());
  if (!files.is_array()) {
    error = "\"files\" is not an array";
    return false;
  }
  std::vector<ArchiveMember> members;
  std::vector<ArchiveMember> halfMembers;
  HalfTwins twins(readSource, sources);
  std::set<std::string> names;
  for (const json& file : files) {
    if (!file.is_object() || !file.contains("name") || !file["name"].is_string() || !file.contains("src") ||
        !file["src"].is_string()) {
      error = "a member needs \"name\" and \"src\" strings";
      return false;
    }
    if (!onlyKeys(file, {"name", "src", "pack"}, "member", error)) return false;
    ArchiveMember member;
    member.name = file["name"].get<std::string>();
    const std::string pack = file.value("pack", std::string("raw"));
    if (pack != "raw" && pack != "zstd" && pack != "dds") {
      error = "\"" + member.name + "\": \"pack\" is not \"raw\", \"zstd\" or \"dds\"";
      return false;
    }
    // Both "zstd" and "dds" set the flag; a DDS member is converted first and then packed like the
    // other.
    member.pack = pack != "raw";
    if (member.name == kFileListName) {
      error = "\"filelist.dat\" is written by the packer, not listed as a member";
      return false;
    }
    const std::string src = file["src"].get<std::string>();
    std::optional<std::string> bytes = readSource(src);
    if (!bytes) {
      error = "\"" + member.name + "\": its source \"" + src + "\" cannot be read";
      return false;
    }
    sources.push_back(src);
    if (halfArchive != nullptr) {
      std::string why;
      // Made from the source bytes as read, before the DDS conversion below replaces them. No twin
      // and an empty why just means the member has no half-size version and stays out of that
      // archive.
      std::optional<std::string> twin = twins.of(src, pack, *bytes, why);
      if (!twin && !why.empty()) {
        error = "\"" + member.name + "\": its source \"" + src + "\" has no half-size twin: " + why;
        return false;
      }
      if (twin) halfMembers.push_back({member.name, std::move(*twin), member.pack});
    }
    if (pack == "dds") {
      std::string why;
      std::optional<std::string> dds = ddsOf(*bytes, why);
      if (!dds) {
        error = "\"" + member.name + "\": its source \"" + src + "\" cannot be stored as DDS: " + why;
        return false;
      }
      bytes = std::move(dds);
    }
    member.bytes = std::move(*bytes);
    // Has to come before the move in the next line, which takes the name away.
    names.insert(member.name);
    members.push_back(std::move(member));
  }

  // With neither list in the manifest, the archive gets no "filelist.dat" at all.
  if (root.contains("top") || root.contains("subgroups")) {
    FileListNames list;
    if (root.contains("top") && !readList(root["top"], names, "\"top\"", list.topLevel, error)) return false;
    if (root.contains("subgroups")) {
      const json& subgroups = root["subgroups"];
      if (!subgroups.is_array() || subgroups.size() > kMaxArchiveEntries) {
        error = "\"subgroups\" is not an array of at most 65535 lists";
        return false;
      }
      for (size_t j = 0; j < subgroups.size(); ++j) {
        // Added before reading, so an empty subgroup still holds its place and later ones keep
        // their numbers.
        list.subgroups.emplace_back();
        const std::string where = "subgroup " + std::to_string(j);
        if (!readList(subgroups[j], names, where, list.subgroups.back(), error)) return false;
      }
    }
    std::string listBytes;
    if (!writeFileList(list, listBytes, error)) return false;
    members.push_back({kFileListName, std::move(listBytes), false});
  }
  if (halfArchive != nullptr) {
    // Cleared first, so the result is an empty string when no member has a twin. The half-size
    // archive carries no file list.
    halfArchive->clear();
    if (!halfMembers.empty() && !writeArchive(halfMembers, kContentZstdLevel, *halfArchive, error)) {
      error = "the half-size data: " + error;
      return false;
    }
  }
  return writeArchive(members, kContentZstdLevel, archive, error);
}
