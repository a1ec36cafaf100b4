/*
 * Wraps the strings as TextArg values in argument order, so {0} takes the first, then calls
 * FormatText.
 */
#include "game/item/itemtext.h"

#include <vector>

#include "game/state/textformat.h"

std::string FormatItemText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::vector<TextArg> values;
  values.reserve(args.size());
  for (std::string_view a : args) values.emplace_back(a);
  return FormatText("item message", pattern, values);
}
