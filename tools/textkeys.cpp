/*
 * Turns a tab-separated text table into a list of entries, each a key and its texts, and stops at
 * the first faulty line with an error that gives its number. A line is checked as UTF-8, split at
 * its tabs, and then each text has its escapes resolved before its placeholders and tags are
 * checked. The helpers keep no state between calls. The set of keys seen so far lives for one
 * parse, so a repeated key is caught within one table only.
 */
#include "textkeys.h"

#include <algorithm>
#include <set>

namespace {

// Strict UTF-8: no overlong forms, surrogates or values above U+10FFFF.
bool validUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t length = 0;
    uint32_t value = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      value = c & 0x07;
    } else {
      return false;
    }
    // Checked before the bytes that follow are read, so a sequence cut off by the end of the text
    // is refused.
    if (i + length > s.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      value = (value << 6) | (d & 0x3F);
    }
    // The least value that needs each length, indexed by length. The bytes C0 AF decode to 0x2F,
    // below the 0x80 of length 2, and are refused as overlong.
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// False on an unknown escape or a lone backslash at the end; out then holds the part done so far.
bool unescape(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    if (++i == in.size()) return false;
    switch (in[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

// Placeholders and tags of one text; empty when they are balanced.
std::string checkMarkup(const std::string& text) {
  std::vector<std::string> open;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') return "a \"}\" closes no \"{\"";
    if (text[i] == '{') {
      const size_t close = text.find('}', i);
      if (close == std::string::npos) return "a \"{\" is never closed";
      const std::string inside = text.substr(i + 1, close - i - 1);
      // A placeholder number, optionally with a format option after ":"
      // ("{1:02}"), or a word choice by the count of one: "{0|coin|coins}".
      const size_t bar = inside.find('|');
      // The number ends at the first "|", else at the first ":", else it is everything inside:
      // "1:02" gives "1" and "0|coin|coins" gives "0".
      const std::string number = inside.substr(0, bar != std::string::npos ? bar : inside.find(':'));
      if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        return "\"{" + inside + "}\" is no placeholder number";
      }
      if (bar != std::string::npos && std::count(inside.begin(), inside.end(), '|') != 2) {
        return "\"{" + inside + "}\" is no choice of two words";
      }
      // Going on from the closing brace keeps it from being met above as a stray one.
      i = close;
      continue;
    }
    if (text[i] == '>') return "a \">\" closes no tag";
    if (text[i] != '<') continue;
    size_t close = std::string::npos;
    for (size_t k = i + 1; k < text.size() && close == std::string::npos; ++k) {
      if (text[k] == '<') return "a tag opens inside a tag";
      if (text[k] == '>') close = k;
    }
    if (close == std::string::npos) return "a \"<\" is never closed";
    const std::string tag = text.substr(i + 1, close - i - 1);
    if (!tag.empty() && tag[0] == '/') {
      const std::string name = tag.substr(1);
      bool matched = false;
      // Searched from the latest open tag back, so tags may overlap: "<b><i></b></i>" passes.
      for (size_t k = open.size(); k-- > 0 && !matched;) {
        if (open[k] == name) {
          open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
          matched = true;
        }
      }
      if (!matched) return "\"<" + tag + ">\" closes no open tag";
    } else {
      // The name ends at a space or "=", so "<size=3>" is closed by "</size>".
      const size_t end = tag.find_first_of(" =");
      open.push_back(tag.substr(0, end));
      // Placeholders inside the tag are checked too.
      const std::string inner = checkMarkup(tag);
      if (!inner.empty()) return inner;
    }
    i = close;
  }
  return {};
}

}  // namespace

// On failure, entries keeps the lines read before the faulty one.
bool parseTextKeys(const std::string& tsv, std::vector<TextPoolLib::TextEntry>& entries, std::string& error) {
  entries.clear();
  std::set<std::string> keys;
  size_t lineNumber = 0;
  size_t start = 0;
  while (start < tsv.size()) {
    size_t end = tsv.find('\n', start);
    if (end == std::string::npos) end = tsv.size();
    std::string line = tsv.substr(start, end - start);
    start = end + 1;
    // Blank lines and comments count too, so the number matches the file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (!validUtf8(line)) {
      error = where + "not valid UTF-8";
      return false;
    }
    std::vector<std::string> fields;
    size_t at = 0;
    for (;;) {
      const size_t tab = line.find('\t', at);
      // Split before unescaping, so a text can hold a tab written as \t. Empty fields are kept, so
      // later texts hold their positions: "k", tab, tab, "b" gives the texts "" and "b".
      fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    TextPoolLib::TextEntry entry;
    entry.key = fields[0];
    if (entry.key.empty() || entry.key.find(' ') != std::string::npos) {
      error = where + "a key must be non-empty and without spaces";
      return false;
    }
    if (!keys.insert(entry.key).second) {
      error = where + "the key \"" + entry.key + "\" is given twice";
      return false;
    }
    for (size_t f = 1; f < fields.size(); ++f) {
      std::string text;
      if (!unescape(fields[f], text)) {
        error = where + "a backslash starts no known escape (\\n, \\t, \\\\)";
        return false;
      }
      const std::string markup = checkMarkup(text);
      if (!markup.empty()) {
        error = where + markup;
        return false;
      }
      entry.texts.push_back(std::move(text));
    }
    entries.push_back(std::move(entry));
  }
  return true;
}
