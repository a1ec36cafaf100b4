#pragma once
// Text conversion between UTF-8 and UTF-16, the identifier hash and bit counts.
//
// Two families:
//  - vx::utf8ToWide / vx::wideToUtf8: the "system" converters. Malformed input
//    becomes U+FFFD; conversion stops at the first zero unit.
//  - ConvertUtf8ToUtf16 and friends: the table-driven converters of the game's
//    text handling. They never fail; what they cannot use is skipped or dropped.
#include <cstdint>
#include <string>
#include <string_view>

#include "vx/text/wstring.h"

namespace vx {

WString utf8ToWide(std::string_view utf8);
std::string wideToUtf8(WStringView wide);

// XXH32, seed 0x9E3779B1, over the UTF-16LE bytes; 0 for an empty string.
uint32_t makeStringId(WStringView s);
// The narrow overload hashes the bytes as they are.
uint32_t makeStringId(std::string_view s);
uint32_t makeStringIdFromChars(const char16_t* s);
uint32_t makeStringIdFromChars(const char* s);

}  // namespace vx

// The table-driven family. Lead bytes C0-FF start sequences of 2 to 7 bytes
// (overlong and old long forms accepted); continuation bytes contribute their
// low six bits without a pattern check.

// Clears `out`; a stray continuation byte is skipped, a character cut short by
// the end is dropped, values above U+10FFFF are dropped. U+FEFF is kept.
bool ConvertUtf8ToUtf16(std::string_view utf8, vx::WString& out);
// Clears `out`. A high surrogate takes the next unit as its low half unchecked;
// a trailing high surrogate ends the conversion; U+FEFF is left out.
bool ConvertUtf16ToUtf8(vx::WStringView wide, std::string& out);
// Replaces `out` with one code point; U+FEFF and values above U+10FFFF give nothing.
void EncodeUtf8CodePoint(std::string& out, uint32_t codePoint);

// What DecodeUtf8CodePoint yields for a sequence whose value is above U+10FFFF
// (five- to seven-byte forms): never a character.
inline constexpr uint32_t kInvalidCodePoint = 0xFFFFFFFFu;

// Decodes the sequence at `bytes` and returns its length (1-7). Returns 0 with
// code point 0 for a continuation byte or for a sequence that the end of the
// text cuts short; nothing at or past the end is read. Callers advance by the
// result, or by one byte when it is 0.
uint8_t DecodeUtf8CodePoint(uint32_t& codePoint, const char* bytes, const char* end);
// The same for zero-terminated text: the terminator is the end.
uint8_t DecodeUtf8CodePoint(uint32_t& codePoint, const char* zeroTerminated);
// 1 to 7 for a lead byte, 255 for a continuation byte.
uint8_t Utf8SequenceLength(uint8_t leadByte);
// The length of the longest start of the text of at most `limit` bytes that
// ends between characters: a cut there never leaves part of a UTF-8 character.
size_t Utf8CutLength(std::string_view text, size_t limit);
// Clears `out` and keeps the units below 0x80 as bytes; every other unit is dropped.
bool ConvertWideToAscii(vx::WStringView wide, std::string& out);

uint32_t CountBits(uint32_t x);
// 32 for 0.
uint32_t CountTrailingZeros(uint32_t x);
// 32 for 0.
uint32_t CountLeadingZeros(uint32_t x);
