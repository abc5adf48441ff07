#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quor::test {

// What a test program and every process it starts write to standard error (those inherit it)
// passes through a watcher that copies it on to the real standard error and keeps the lines
// its picker chooses. The watcher is a process of its own, forked before any thread exists:
// the last words of a test program that crashes are still copied on. Started once, first
// thing in main.
class StderrWatch {
 public:
  using Picker = bool (*)(std::string_view line);

  static void start(Picker picker);
  // The lines picked since the last call, once everything written before this call has been
  // read; none when the watch was not started.
  static std::vector<std::string> collect();
  // The real standard error, for what is already being dealt with and must not be picked.
  static int realStderr();
};

}  // namespace quor::test
