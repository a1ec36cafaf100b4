#pragma once
// A program started as a child process with its own working folder and
// environment, its output in a file, and waited for with a time limit; what
// its threads are and whether it catches a signal. Used by the tests that
// send faults and signals to a whole run.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace orrin::test {

// The sanitizers leave the faults to the program's own handlers, and a fault
// abandons frames whose memory is never freed: no leak check.
inline constexpr const char* kFaultTestAsanOptions =
    "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:handle_abort=0:"
    "allow_user_segv_handler=1:detect_leaks=0";

// This process's environment with the given "NAME=value" entries in place of
// any of the same names, plus kFaultTestAsanOptions.
inline std::vector<std::string> faultTestEnvironment(const std::vector<std::string>& entries) {
  std::vector<std::string> env;
  const auto replaced = [&entries](const std::string& entry) {
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0) return true;
    // A child started from a test shard runs the tests it names, not a shard of them.
    if (entry.rfind("GTEST_TOTAL_SHARDS=", 0) == 0 || entry.rfind("GTEST_SHARD_INDEX=", 0) == 0) return true;
    for (const std::string& own : entries) {
      if (entry.compare(0, own.find('=') + 1, own, 0, own.find('=') + 1) == 0) return true;
    }
    return false;
  };
  for (char** e = environ; *e != nullptr; ++e) {
    if (!replaced(*e)) env.push_back(*e);
  }
  env.insert(env.end(), entries.begin(), entries.end());
  env.push_back(kFaultTestAsanOptions);
  return env;
}

// Starts the program in the folder with standard output and error going to
// outputPath; its pid, or -1.
inline pid_t startChild(const std::string& program, std::vector<std::string> args, std::vector<std::string> env,
                        const std::string& folder, const std::string& outputPath) {
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int outputFd = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (outputFd < 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(outputFd, STDOUT_FILENO);
    ::dup2(outputFd, STDERR_FILENO);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(outputFd);
  return pid;
}

struct ChildEnd {
  bool hung = false;  // still running at the limit (then killed)
  int exitCode = -1;  // -1 when it did not exit
  int signal = 0;     // the signal that ended it, 0 for none
};

inline ChildEnd waitForChild(pid_t pid, std::chrono::seconds limit) {
  ChildEnd end;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  pid_t ended = 0;
  while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (ended == 0) {
    end.hung = true;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return end;
  }
  if (ended != pid) return end;
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

// The ids of a process's threads other than its main one.
inline std::vector<pid_t> otherThreads(pid_t pid) {
  std::vector<pid_t> threads;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    const pid_t tid = static_cast<pid_t>(std::stol(entry.path().filename().string()));
    if (tid != pid) threads.push_back(tid);
  }
  return threads;
}

// The names of a process's threads (as the system keeps them, 15 bytes at most).
inline std::vector<std::string> threadNames(pid_t pid) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    if (std::getline(comm, name)) names.push_back(name);
  }
  return names;
}

// True while one of the process's threads has the name (cut to 15 bytes, as the system keeps it).
inline bool hasThreadNamed(pid_t pid, const std::string& name) {
  const std::string kept = name.substr(0, 15);
  for (const std::string& thread : threadNames(pid)) {
    if (thread == kept) return true;
  }
  return false;
}

// True once the process runs `program` (not the test's own copy before the
// exec) and catches the signal.
inline bool catchesSignal(pid_t pid, const std::string& program, int signal) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::error_code ec;
  if (std::filesystem::read_symlink(proc + "/exe", ec) != std::filesystem::path(program)) return false;
  std::ifstream status(proc + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (signal - 1)) & 1;
  }
  return false;
}

// Waits until catchesSignal; false when it does not within `limit`.
inline bool waitUntilCatches(pid_t pid, const std::string& program, int signal, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!catchesSignal(pid, program, signal)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace orrin::test
