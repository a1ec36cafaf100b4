#pragma once
// Message texts of the item code: a text-pool pattern with numbered
// placeholders {0}, {1}, ... filled in. A placeholder without an argument and
// any other brace text stay as written, so a damaged text never fails.
#include <initializer_list>
#include <string>
#include <string_view>

std::string FormatItemText(std::string_view pattern, std::initializer_list<std::string_view> args);
