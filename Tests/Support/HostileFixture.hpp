#pragma once
#include <filesystem>
#include <string>

#include "TestEnvironment.hpp"

namespace quor::test {

// Files that a downloaded folder can hold to hurt a program that reads it, made for real in a
// temporary folder, and a way to run a program on them from outside, where a fault shows as an
// abort, a hang or runaway memory rather than as a wrong value.
namespace hostile {

// A sparse file that claims `gibibytes` GiB and uses no disk.
std::filesystem::path sparseFile(const TempDir& dir, const std::filesystem::path& relative, int gibibytes = 100);
// A named pipe nobody writes to: opening it for reading the usual way blocks for ever.
std::filesystem::path fifo(const TempDir& dir, const std::filesystem::path& relative);
// A symbolic link to `target` (/dev/zero, /proc/self/pagemap ...): a link survives a clone.
std::filesystem::path link(const TempDir& dir, const std::filesystem::path& relative, const std::filesystem::path& target);

// Runs one simple shell command (a program and its quoted arguments) with its address space
// capped at 1.5 GB, killed if it takes longer than `seconds`. The sanitizers reserve far more
// address space than they use, so their builds run without the cap. Standard output, then a
// last line "exit <status>".
std::string limitedRun(const std::string& command, int seconds = 60);

// Words for a shell line: `text` in single quotes.
std::string quoted(const std::string& text);

}  // namespace hostile
}  // namespace quor::test
