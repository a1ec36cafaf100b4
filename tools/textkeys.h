#pragma once
// The text table of the sample content (content/text/keys.tsv and its
// language copies) read into text-pool entries. One entry per line:
//
//   key<TAB>text[<TAB>further text...]
//
// Lines that are empty or start with '#' are skipped. In texts, "\n", "\t"
// and "\\" stand for a line break, a tab and a backslash. Every key and text
// must be valid UTF-8, keys must be unique, "{" and "}" must pair up around
// a placeholder number ("{0}", "{1:02}") or a choice of two words by a count
// ("{0|coin|coins}"), and a tag "<...>" must close on its line;
// "</name>" must close an open "<name ...>" (tags such as "<icon = {0}>"
// need no closing).
#include <string>
#include <vector>

#include "game/files/textpool.h"

// False, with error naming the line and the fault.
bool parseTextKeys(const std::string& tsv, std::vector<TextPoolLib::TextEntry>& entries, std::string& error);
