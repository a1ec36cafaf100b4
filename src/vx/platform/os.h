#pragma once
// Thin operating-system services for the framework, declared here so that
// src/vx never includes a system header; src/platform/posix defines them.
// Nothing here logs; any thread may call them.
#include <cstdint>
#include <string>
#include <string_view>

namespace vx::os {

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

// uname(2)'s release, e.g. "6.1.0-18-amd64"; empty on failure.
std::string osRelease();
// The working folder as UTF-8; false when it can't be read.
bool currentDirectory(std::string& out);
// The locale the user's messages use: LC_ALL, else LC_MESSAGES, else LANG
// (the first one set and not empty); empty when none is.
std::string userLocale();
// An environment variable's value; null when unset.
const char* environmentValue(const char* name);

}  // namespace vx::os
