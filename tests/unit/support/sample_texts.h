#pragma once
// The sample content's English texts (content/text/keys.tsv), each key with
// its first text, for tests that check what the game shows with them. A table
// that does not read fails the test and gives no texts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "build_paths.h"
#include "files.h"
#include "textkeys.h"

namespace orrin::test {

inline std::map<std::string, std::string> SampleTexts() {
  std::vector<TextPoolLib::TextEntry> entries;
  std::string error;
  if (!parseTextKeys(readText(std::string(ORRIN_SOURCE_DIR) + "/content/text/keys.tsv"), entries, error)) {
    ADD_FAILURE() << error;
    return {};
  }
  std::map<std::string, std::string> texts;
  for (const auto& entry : entries) {
    if (!entry.texts.empty()) texts[entry.key] = entry.texts[0];
  }
  return texts;
}

}  // namespace orrin::test
