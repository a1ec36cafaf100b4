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

bool ConvertUtf8ToUtf16(std::string_view utf8, vx::WString& out);
bool ConvertUtf16ToUtf8(vx::WStringView wide, std::string& out);
void EncodeUtf8CodePoint(std::string& out, uint32_t codePoint);
// Reads at most up to `end` (never past the text); returns the sequence length, 0 for a continuation byte.
uint8_t DecodeUtf8CodePoint(uint32_t& codePoint, const char* bytes, const char* end);
uint8_t DecodeUtf8CodePoint(uint32_t& codePoint, const char* zeroTerminated);
uint8_t Utf8SequenceLength(uint8_t leadByte);
bool ConvertWideToAscii(vx::WStringView wide, std::string& out);

uint32_t CountBits(uint32_t x);
uint32_t CountTrailingZeros(uint32_t x);
uint32_t CountLeadingZeros(uint32_t x);
