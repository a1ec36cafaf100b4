// The content packer's manifests and the text-pool builder's tables: what
// they make, and the faults they refuse.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <map>

#include "game/files/archiveformat.h"
#include "game/files/compressionutil.h"
#include "game/resource/effecttextures.h"
#include "packmanifest.h"
#include "textkeys.h"
#include "vx/graphics/imagedecoder.h"

namespace {

// Two sources hold the same bytes, "alpha", so the tests can see equal payloads shared, and the
// 300 repeated letters are sure to shrink under zstd. Changing either breaks the checks on offsets
// and stored size in the first test.
const std::map<std::string, std::string> kSources = {
    {"a.txt", "alpha"}, {"b.txt", "beta"}, {"same.txt", "alpha"}, {"@build/gen.bin", std::string(300, 'g')}};

// Stands in for the file system. An unknown name gives nullopt, which is how the "missing.txt"
// case below reaches the packer's refusal.
std::optional<std::string> readSource(const std::string& src) {
  const auto found = kSources.find(src);
  if (found == kSources.end()) return std::nullopt;
  return found->second;
}

// A reader of the given sources, which must outlive it.
SourceReader readerOf(const std::map<std::string, std::string>& sources) {
  return [&sources](const std::string& src) -> std::optional<std::string> {
    const auto found = sources.find(src);
    if (found == sources.end()) return std::nullopt;
    return found->second;
  };
}

// Packs the manifest over kSources and parses the result into the index. False means the packer
// refused, with its reason in error and both index and bytes left as they were. An archive that
// packs but does not parse is recorded as a test failure, yet still returns true.
bool pack(const std::string& manifest, ArchiveIndex& index, std::string& error, std::string* bytes = nullptr) {
  std::string archive;
  std::vector<std::string> sources;
  if (!packArchiveFromManifest(manifest, readSource, archive, sources, error)) return false;
  if (bytes) *bytes = archive;
  // The parser gets its own string, so that error holds only what the packer said.
  std::string parseError;
  EXPECT_TRUE(index.parse(std::vector<uint8_t>(archive.begin(), archive.end()), parseError)) << parseError;
  return true;
}

TEST(PackManifestTest, MembersListsAndSharedPayloads) {
  ArchiveIndex index;
  std::string error;
  std::string bytes;
  // "repeat" and "optional" act on the list alone: "gen" is one member listed twice, and "later"
  // is listed although no member has that name. The empty second subgroup must survive as a place
  // of its own, since subgroups are known by position.
  ASSERT_TRUE(pack(R"({
    "files": [{"name": "a", "src": "a.txt"}, {"name": "same", "src": "same.txt"},
              {"name": "gen", "src": "@build/gen.bin", "pack": "zstd"}],
    "top": ["a", {"name": "gen", "repeat": 2}, {"name": "later", "optional": true}],
    "subgroups": [["same"], []]
  })", index, error, &bytes)) << error;
  // Asserted rather than expected, because the lines below index entries up to 3.
  ASSERT_EQ(index.entryCount(), 4u);  // three members and the file list
  EXPECT_EQ(index.name(3), "filelist.dat");
  EXPECT_EQ(index.entry(0).dataOffset, index.entry(1).dataOffset);  // equal payloads stored once
  EXPECT_TRUE(index.entry(2).isPacked());
  EXPECT_LT(index.entry(2).storedSize, 300u);
  for (size_t i = 0; i < index.entryCount(); ++i) EXPECT_FALSE(index.entry(i).isScrambled());

  // The list is read in place from the archive's bytes with its unpacked size as the length, which
  // works only while the packer stores it uncompressed. FileList holds string_views, which own no
  // text, so bytes has to stay alive and unchanged while the names are read.
  const ArchiveIndexEntry list = index.entry(3);
  FileList names;
  ASSERT_TRUE(parseFileList(reinterpret_cast<const uint8_t*>(bytes.data()) + list.dataOffset, list.unpackedSize,
                            names, error)) << error;
  EXPECT_EQ(names.topLevel, (std::vector<std::string_view>{"a", "gen", "gen", "later"}));
  ASSERT_EQ(names.subgroups.size(), 2u);
  EXPECT_EQ(names.subgroups[0], (std::vector<std::string_view>{"same"}));
  EXPECT_TRUE(names.subgroups[1].empty());
}

TEST(PackManifestTest, WithoutListsThereIsNoFileList) {
  ArchiveIndex index;
  std::string error;
  // With neither "top" nor "subgroups" the packer adds no list, so the one member is the whole
  // archive and find answers -1 for the list's name.
  ASSERT_TRUE(pack(R"({"files": [{"name": "b", "src": "b.txt"}]})", index, error)) << error;
  EXPECT_EQ(index.entryCount(), 1u);
  EXPECT_EQ(index.find("filelist.dat"), -1);
}

TEST(PackManifestTest, RefusesFaults) {
  // Each repeat of 40000 fits the limit by itself. Only their sum, 80000, passes 65535, so the
  // packer has to count over the whole list and not item by item.
  const std::string tooMany = R"({"files": [{"name": "a", "src": "a.txt"}], "top": [{"name": "a", "repeat": 40000},
                                   {"name": "a", "repeat": 40000}]})";
  // The message is a fragment looked for in the packer's error, so rewording an error there means
  // changing it here too.
  struct Case {
    const char* what;
    std::string manifest;
    const char* message;
  };
  const Case cases[] = {
      {"not JSON", "{", "not a JSON object"},
      {"unknown key", R"({"file": []})", "unknown key"},
      {"unreadable source", R"({"files": [{"name": "x", "src": "missing.txt"}]})", "cannot be read"},
      {"name given twice", R"({"files": [{"name": "a", "src": "a.txt"}, {"name": "a", "src": "b.txt"}]})", "twice"},
      {"unknown pack", R"({"files": [{"name": "a", "src": "a.txt", "pack": "lz4"}]})", "\"pack\""},
      {"listed name without member", R"({"files": [], "top": ["ghost"]})", "no member"},
      {"filelist as member", R"({"files": [{"name": "filelist.dat", "src": "a.txt"}]})", "written by the packer"},
      {"more than 65535 names", tooMany, "65535"},
      {"repeat out of range", R"({"files": [{"name": "a", "src": "a.txt"}], "top": [{"name": "a", "repeat": 0}]})", "repeat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each case, so a message left by an earlier case cannot satisfy the search.
    ArchiveIndex index;
    std::string error;
    EXPECT_FALSE(pack(c.manifest, index, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// A placed subgroup takes the place it names; the places between it and the
// subgroup before it are empty, and a place behind its neighbours is refused.
TEST(PackManifestTest, PlacedSubgroupsLeaveThePlacesBeforeThemEmpty) {
  ArchiveIndex index;
  std::string error;
  std::string bytes;
  // "a" takes place 0, the item at 4 leaves 1 to 3 empty, and the plain ["b"] carries on at 5. The
  // last item names 6, the very next place, which is allowed, and it counts although it has no
  // names: seven subgroups in all.
  ASSERT_TRUE(pack(R"({
    "files": [{"name": "a", "src": "a.txt"}, {"name": "b", "src": "b.txt"}],
    "subgroups": [["a"], {"at": 4, "names": ["b", "a"]}, ["b"], {"at": 6, "names": []}]
  })", index, error, &bytes)) << error;
  // Subgroups alone, without "top", are enough for a list to be written. If it were absent, find's
  // -1 would become a huge index in this cast.
  const ArchiveIndexEntry list = index.entry(static_cast<size_t>(index.find("filelist.dat")));
  FileList names;
  ASSERT_TRUE(parseFileList(reinterpret_cast<const uint8_t*>(bytes.data()) + list.dataOffset, list.unpackedSize,
                            names, error)) << error;
  using Names = std::vector<std::string_view>;
  EXPECT_EQ(names.subgroups, (std::vector<Names>{{"a"}, {}, {}, {}, {"b", "a"}, {"b"}, {}}));

  // Each fault is only the "subgroups" array; the loop below wraps it in a manifest with members
  // "a" and "b". In the first, two subgroups already fill places 0 and 1, so "at" 1 lies behind
  // the next free place, 2. In the last, the error says "subgroup 2" for the array's first item:
  // it counts by place, not by position in the array.
  const struct {
    const char* what;
    const char* subgroups;
    const char* message;
  } faults[] = {
      {"behind the one before", R"([["a"], ["b"], {"at": 1, "names": ["a"]}])", "\"at\" 1 is not between"},
      {"past the format's limit", R"([{"at": 65535, "names": []}])", "\"at\" 65535"},
      {"no whole place", R"([{"at": 2.5, "names": []}])", "whole number"},
      {"no names", R"([{"at": 2}])", "\"names\""},
      {"unknown key", R"([{"at": 2, "names": [], "name": "a"}])", "unknown key"},
      {"a name no member", R"([{"at": 2, "names": ["ghost"]}])", "subgroup 2: \"ghost\" is no member"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    // The opening piece is made a std::string so that + can join the C strings after it; the
    // closing brace ends the manifest.
    EXPECT_FALSE(pack(std::string(R"({"files": [{"name": "a", "src": "a.txt"}, {"name": "b", "src": "b.txt"}],
                                      "subgroups": )") + f.subgroups + "}",
                      index, error));
    EXPECT_NE(error.find(f.message), std::string::npos) << error;
  }
}

// A registry item lists every name of a game registry in its order; each
// name's own source where there is one, the fallback elsewhere.
TEST(PackManifestTest, RegistryItemsListEveryNameOfTheRegistry) {
  // Of all the registry's names only color_poly has a source of its own, so every other member
  // must come from the stub.
  const std::map<std::string, std::string> sources = {{"fx/color_poly.png", "bar"}, {"fx/stub.png", "stub"}};
  const SourceReader reader = readerOf(sources);
  std::string archive;
  std::vector<std::string> used;
  std::string error;
  // {name} is filled in for both the member's name and its source. The item stands in "top"
  // without any "files", so it has to create the members as well as list them.
  ASSERT_TRUE(packArchiveFromManifest(R"({"top": [{"registry": "eEffectTex", "name": "{name}.png",
                                                   "src": "fx/{name}.png", "fallback": "fx/stub.png"}]})",
                                      reader, archive, used, error)) << error;
  ArchiveIndex index;
  ASSERT_TRUE(index.parse(std::vector<uint8_t>(archive.begin(), archive.end()), error)) << error;
  // One member for each registry name, then the file list. The list is therefore the entry at
  // index kEffectTexCount, which is where it is read below.
  ASSERT_EQ(index.entryCount(), static_cast<size_t>(kEffectTexCount) + 1);
  // A member's index equals its place in the registry, so 223 and 2 are registry positions. The
  // offsets then tell a name with its own source from one that fell back to the stub.
  EXPECT_EQ(index.name(223), "color_poly.png");
  EXPECT_EQ(index.name(2), "EffectTex_002.png");
  EXPECT_NE(index.entry(223).dataOffset, index.entry(2).dataOffset);
  EXPECT_EQ(index.entry(2).dataOffset, index.entry(931).dataOffset);  // the stub, stored once
  const ArchiveIndexEntry list = index.entry(static_cast<size_t>(kEffectTexCount));
  FileList names;
  ASSERT_TRUE(parseFileList(reinterpret_cast<const uint8_t*>(archive.data()) + list.dataOffset, list.unpackedSize,
                            names, error)) << error;
  ASSERT_EQ(names.topLevel.size(), static_cast<size_t>(kEffectTexCount));
  EXPECT_EQ(names.topLevel[223], "color_poly.png");

  // The first fault has a readable fallback, leaving the registry's name as the only thing to
  // refuse. The third names a fallback, "x", that the reader does not have.
  const struct {
    const char* what;
    const char* manifest;
  } faults[] = {
      {"unknown registry", R"({"top": [{"registry": "eNothing", "name": "{name}", "src": "{name}", "fallback": "fx/stub.png"}]})"},
      {"no fallback", R"({"top": [{"registry": "eAnim", "name": "{name}", "src": "{name}"}]})"},
      {"unreadable fallback", R"({"top": [{"registry": "eAnim", "name": "{name}", "src": "{name}", "fallback": "x"}]})"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    EXPECT_FALSE(packArchiveFromManifest(f.manifest, reader, archive, used, error));
  }
}

// A "dds" member is its picture as one plain RGBA surface, packed: the game
// reads the same texels as from the picture, without decoding it.
TEST(PackManifestTest, DdsMembersHoldThePicturesTexelsUncompressedAndPacked) {
  std::vector<uint8_t> rgba;
  // Fifteen texels that all differ, so swapped channels, rows or columns would show: texel 3 is
  // 48, 252, 9, 255. Even texels have alpha 40, which would expose colours being multiplied by
  // alpha on the way.
  for (int i = 0; i < 5 * 3; ++i) {
    rgba.insert(rgba.end(), {uint8_t(i * 16), uint8_t(255 - i), uint8_t(i * 3), uint8_t(i % 2 ? 255 : 40)});
  }
  std::string png;
  // stb takes a plain function pointer, so the lambda captures nothing and reaches the string
  // through the context pointer. Appending keeps the PNG whole however many pieces it arrives in.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<char*>(data), size_t(size));
  };
  stbi_write_png_to_func(append, &png, 5, 3, 4, rgba.data(), 5 * 4);
  const std::map<std::string, std::string> sources = {{"sheet.png", png}, {"a.txt", "alpha"}};
  const SourceReader reader = readerOf(sources);
  std::string archive;
  std::vector<std::string> used;
  std::string error;
  ASSERT_TRUE(packArchiveFromManifest(R"({"files": [{"name": "sheet.dds", "src": "sheet.png", "pack": "dds"}]})",
                                      reader, archive, used, error)) << error;
  ArchiveIndex index;
  ASSERT_TRUE(index.parse(std::vector<uint8_t>(archive.begin(), archive.end()), error)) << error;
  const ArchiveIndexEntry entry = index.entry(0);
  EXPECT_TRUE(entry.isPacked());
  // The "DDS " mark, the 124-byte header and 5 x 3 x 4 = 60 bytes of texels make 188. Any further
  // header or smaller mip levels would break this sum.
  EXPECT_EQ(entry.unpackedSize, 4u + 124u + rgba.size());
  std::string dds(entry.unpackedSize, '\0');
  ASSERT_EQ(zstdDecompress(dds.data(), dds.size(), archive.data() + entry.dataOffset, entry.storedSize),
            int32_t(dds.size()));
  EXPECT_EQ(dds.substr(0, 4), "DDS ");
  const std::optional<vx::DecodedImage> image = vx::decodeDDS(dds.data(), dds.size(), 16);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 5);
  EXPECT_EQ(image->height, 3);
  EXPECT_EQ(image->format, vx::PixelFormat::R8G8B8A8_UNORM);
  EXPECT_TRUE(image->pixels == rgba);

  // A source that is no picture is refused, naming the member and why.
  EXPECT_FALSE(packArchiveFromManifest(R"({"files": [{"name": "x.dds", "src": "a.txt", "pack": "dds"}]})", reader,
                                       archive, used, error));
  EXPECT_NE(error.find("\"x.dds\""), std::string::npos) << error;
  EXPECT_NE(error.find("no picture"), std::string::npos) << error;
}

TEST(PackManifestTest, TheHalfSizeDataHoldsTheMembersDrawnAtHalfSize) {
  const std::string manifest = R"({
    "files": [{"name": "a", "src": "a.txt"}, {"name": "sheet", "src": "@build/art/sheet.png", "pack": "zstd"},
              {"name": "flat", "src": "@build/gen.bin"}, {"name": "icons", "src": "@build/art/icons.png"}],
    "top": ["a", "sheet", "flat", "icons"]
  })";
  std::vector<std::string> asked;
  // Records each question and answers yes for all but the icons, so the test sees both which
  // sources are looked up and what a missing drawing does to its member.
  const auto halfExists = [&asked](const std::string& src) {
    asked.push_back(src);
    return src != "@build/art/half/icons.png";
  };
  std::string error;
  const std::optional<std::string> half = halfSizeManifest(manifest, halfExists, error);
  ASSERT_TRUE(half.has_value()) << error;
  // Only "@build/" sources in a folder can have a half-size drawing; the list stays the normal archive's.
  EXPECT_EQ(asked, (std::vector<std::string>{"@build/art/half/sheet.png", "@build/art/half/icons.png"}));
  // Compared as text, so key order and spacing count. "pack" is carried over, the source gains
  // "half/" before its file name, and "top" is dropped.
  EXPECT_EQ(*half, R"({"files":[{"name":"sheet","pack":"zstd","src":"@build/art/half/sheet.png"}]})");

  // Without any half-size drawing there is no half-size archive; a manifest that is no object is refused.
  EXPECT_EQ(halfSizeManifest(manifest, [](const std::string&) { return false; }, error), std::string());
  // "[1]" is valid JSON but an array, and is refused with nullopt. That differs from the result
  // just above, which holds a value, an empty manifest, when there is nothing to pack.
  EXPECT_FALSE(halfSizeManifest("[1]", halfExists, error).has_value());
  EXPECT_EQ(error, "not a JSON object");
}

TEST(TextKeysTest, ReadsKeysTextsAndEscapes) {
  std::vector<TextPoolLib::TextEntry> entries;
  std::string error;
  // The comment and the blank line yield no entry, which leaves five. Tabs separate a key's texts,
  // the written \n becomes a real line break, and k2 must lose its carriage return and come out
  // with no texts. Tags and placeholders are checked but kept as written.
  ASSERT_TRUE(parseTextKeys("# comment\n\nk1\tone\\ntwo\tsecond\nk2\r\nk3\t<icon = {0}> and <color r = 1>{1}</color>\n"
                            "k4\t{0}/{1:02} {2:>6}\nk5\t{0} {0|coin|coins}\n",
                            entries, error)) << error;
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].key, "k1");
  EXPECT_EQ(entries[0].texts, (std::vector<std::string>{"one\ntwo", "second"}));
  EXPECT_TRUE(entries[1].texts.empty());
  EXPECT_EQ(entries[2].texts[0], "<icon = {0}> and <color r = 1>{1}</color>");
  // Placeholders may carry a format option.
  EXPECT_EQ(entries[3].texts[0], "{0}/{1:02} {2:>6}");
  // And a choice of two words by a count.
  EXPECT_EQ(entries[4].texts[0], "{0} {0|coin|coins}");
}

TEST(TextKeysTest, RefusesFaultsNamingTheLine) {
  struct Case {
    const char* what;
    std::string tsv;
    const char* message;
  };
  // C3 opens a two-byte sequence that 28 cannot continue, and C0 AF spells "/" in two bytes where
  // one is due. The duplicate key has no partner here: it clashes with the "ok" line that the loop
  // puts before each case.
  const Case cases[] = {
      {"bad UTF-8", "k\t\xC3\x28", "UTF-8"},
      {"overlong UTF-8", "k\t\xC0\xAF", "UTF-8"},
      {"duplicate key", "ok\tb", "twice"},
      {"unclosed placeholder", "k\t{0", "never closed"},
      {"stray closing brace", "k\t0}", "closes no"},
      {"placeholder without number", "k\t{name}", "placeholder number"},
      {"format option without number", "k\t{:02}", "placeholder number"},
      {"word choice without number", "k\t{|coin|coins}", "placeholder number"},
      {"word choice of one word", "k\t{0|coins}", "two words"},
      {"word choice of three words", "k\t{0|a|b|c}", "two words"},
      {"unclosed tag", "k\t<color r = 1", "never closed"},
      {"closing tag without opening", "k\ttext</color>", "closes no open tag"},
      {"unknown escape", "k\ta\\q", "escape"},
      {"empty key", "\ttext", "non-empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TextPoolLib::TextEntry> entries;
    std::string error;
    EXPECT_FALSE(parseTextKeys("ok\tfine\n" + c.tsv, entries, error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
