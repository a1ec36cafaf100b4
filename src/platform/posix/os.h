#pragma once
// Thin operating-system services for the framework. This header includes no
// system header; the definitions live in os.cpp.
#include <cstdint>
#include <string>
#include <string_view>

namespace vx::posix {

struct LocalTime {
  int year, month, day, hour, minute, second, millisecond;
};

LocalTime localTimeNow();
// Local calendar time of a file's last modification; false when it can't be read.
bool fileModifiedLocalTime(const std::string& utf8Path, LocalTime& out);

uint64_t monotonicNanoseconds();
uint32_t currentThreadId();
uint32_t currentProcessId();

// One write(2) of the whole text, so lines from several threads stay whole.
void writeStderr(std::string_view text);
// Opens (creating if needed), appends, closes. False when the file can't be opened.
bool appendToFile(const std::string& utf8Path, std::string_view data);

// unlink(2); false when it fails.
bool removeFile(const std::string& utf8Path);

int lastErrorCode();
void setLastErrorCode(int code);
// The system's text for an error code, without trailing white space; empty when unknown.
std::string errorText(int code);

bool isDebuggerAttached();
void debugBreak();

// '\' becomes '/'; UTF-16 to UTF-8.
std::string toNativePath(std::u16string_view path);

}  // namespace vx::posix
