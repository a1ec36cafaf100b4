#pragma once
// The texts GetConstText answers with while it lives: a text pool packed from
// key-text pairs and installed as the constant-text pool; removed again at
// the end. Call set() from a test body or SetUp (ASSERT_NO_FATAL_FAILURE).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/files/textkeyhash.h"
#include "game/files/textpool.h"
#include "game/state/consttext.h"

namespace orrin::test {

class ScopedConstTexts {
 public:
  ScopedConstTexts() = default;
  ~ScopedConstTexts() { SetConstTextPool(nullptr); }
  ScopedConstTexts(const ScopedConstTexts&) = delete;
  ScopedConstTexts& operator=(const ScopedConstTexts&) = delete;

  void set(const std::map<std::string, std::string>& texts) {
    std::vector<TextPoolLib::TextEntry> entries;
    for (const auto& [key, text] : texts) entries.push_back({key, {text}});
    const std::string bytes = TextPoolLib::packTextPool(entries);
    const auto hash = [](std::string_view k) { return HashFnv1(k.data(), k.size()); };
    ASSERT_TRUE(pool_.load(bytes.data(), bytes.size(), hash));
    SetConstTextPool(&pool_);
  }

 private:
  TextPoolLib::TextPool pool_;
};

}  // namespace orrin::test
