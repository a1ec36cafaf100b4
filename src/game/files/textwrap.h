#pragma once
// Breaking UTF-8 text into lines that fit a pixel width, and splitting a
// string at a character. Widths come from a measuring function, so the
// wrapping works with any font: the bitmap font hands in its own text width.
// Stateless; any thread may call them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The width in pixels of a single line of UTF-8 text drawn at the given
// integer size (the bitmap font's text width with that spacing).
using TextWidthFunction = std::function<int32_t(std::string_view text, int32_t size)>;

// The pieces between the delimiters, as a line-reading loop extracts them:
// two delimiters in a row give an empty piece, a delimiter at the very end
// gives no empty last piece, and an empty text gives none.
std::vector<std::string> splitByChar(std::string_view text, char delimiter);

// The text with line breaks put between words so that each line fits
// maxWidth, measured at fontSize truncated toward zero. Lines that fit stay as
// written; only the ASCII space separates words and a word is never split, so
// a word wider than maxWidth stands alone on its line. The break test counts
// one space even for a line's first word: such a word that is too wide moves
// behind a line break of its own.
std::string wrapTextToWidth(const TextWidthFunction& measure, std::string_view text, float maxWidth, float fontSize);
