// libFuzzer target over the item-name completion tree: a sequence of inserts,
// registrations and prefix queries read from the input, checked against a
// plain map of every key (the values under a prefix, their order, the count).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/dictionaries/autocompletetree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  AutoCompleteTree tree;
  std::map<std::string, std::string> model;
  while (in.remaining_bytes() > 0) {
    const int op = in.ConsumeIntegralInRange(0, 3);
    const std::string key = in.ConsumeRandomLengthString(24);
    if (op == 0) {
      const std::string value = in.ConsumeRandomLengthString(8);
      if (tree.Insert(key, value) != model.emplace(key, value).second) std::abort();
    } else if (op == 1) {
      const int32_t category = in.ConsumeIntegralInRange(0, 14);
      const std::string text = in.ConsumeRandomLengthString(8);
      const uint32_t before = tree.Count();
      tree.Register(category, in.ConsumeIntegral<uint8_t>(), key, text);
      if (tree.Count() > before) {
        const std::vector<std::string> under = tree.FindByPrefix(key);
        if (under.empty()) std::abort();
        model.emplace(key, std::string());  // the key now holds a value
        model[key] = tree.Find(key).node->value;
      }
    } else {
      std::vector<std::string> expected;
      for (const auto& [k, v] : model) {
        if (k.compare(0, key.size(), key) == 0) expected.push_back(v);
      }
      std::sort(expected.begin(), expected.end());
      if (tree.FindByPrefix(key) != expected) std::abort();
      std::vector<std::string> texts;
      tree.QueryForCategory(key, op, texts);
    }
    if (tree.Count() != model.size()) std::abort();
  }
  return 0;
}
