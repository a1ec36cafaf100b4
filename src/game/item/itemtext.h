#pragma once
// Message texts of the item code: a text-pool pattern whose placeholders
// {0}, {1}, ... are filled with strings by the game's one text-format rule
// (FormatText, game/state/textformat.h): a pattern it refuses is logged and
// shown unformatted, so a damaged text never fails.
#include <initializer_list>
#include <string>
#include <string_view>

std::string FormatItemText(std::string_view pattern, std::initializer_list<std::string_view> args);
