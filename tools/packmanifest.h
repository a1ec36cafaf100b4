#pragma once
// The archive manifests of the sample content (content/groups/<folder>/<archive>.json)
// turned into archive bytes. A manifest is one JSON object:
//
//   {
//     "files": [                                   the archive's members, in index order
//       {"name": "title.msgpack", "src": "@build/text/default.msgpack", "pack": "zstd"},
//       {"name": "stub.lua", "src": "lua/stub.lua"},          "pack" is "zstd", "raw" (default) or
//       {"name": "sheet.dds", "src": "@build/art/sheet.png", "pack": "dds"}
//     ],                                           "dds": the picture as an uncompressed RGBA DDS, zstd-packed
//     "top": ["title.msgpack", {"name": "stub.lua", "repeat": 3},
//             {"name": "later.png", "optional": true}],
//     "subgroups": [["stub.lua"], [], {"at": 9, "names": ["stub.lua"]}]
//   }
//
// "top" and "subgroups" make the archive's "filelist.dat": the position of a
// name is its entry number; "repeat" lists a name several times (each one a
// record of the same entry), "optional" lets a name resolve to no member.
// A subgroup {"at": j, "names": [...]} is subgroup j, the places between it
// and the one before it empty (a numbered group with a few far places costs
// no members).
// Without both keys the archive has no file list. A list item
// {"registry": "eEffectTex" | "eAnim", "name": "{name}.png", "src": "...{name}...",
//  "fallback": "...", "pack": ...} stands for one name per entry of that game
// registry, in its order, each a member of its own whose source is "src"
// with the entry's name when that can be read, else "fallback". "src" is read through the
// caller's reader: a path under the content folder, or "@build/..." for a
// file another tool wrote into the build's content folder.
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The bytes of a source, or nothing when it cannot be read.
using SourceReader = std::function<std::optional<std::string>(const std::string& src)>;

// False, with error naming the manifest's fault: bad JSON or an unknown key,
// an unreadable source, a listed name that is no member and not optional,
// or a limit of the formats (65535 members, top-level names or subgroups).
//
// With `halfArchive` it also makes the archive's half-size data in the same
// pass (data_half/<folder>/<archive>, read in low-end mode over the normal
// archive): a twin of every picture member (halfpictures.h) under the same
// name and packing, the tool's own half-size drawing "@build/<dir>/half/
// <file>" where the member's source "@build/<dir>/<file>" has one, else the
// picture halved by an area filter; and the tool's own half-size version of
// any other member that has one (a font's description of its half-size
// pages). It has no file list: the normal archive's names the entries.
// Empty when the archive holds neither; a picture that cannot be halved is
// a fault of the manifest.
bool packArchiveFromManifest(const std::string& manifest, const SourceReader& readSource, std::string& archive,
                             std::vector<std::string>& sources, std::string& error,
                             std::string* halfArchive = nullptr);
