/*
 * Makes troublesome files inside a TempDir and runs shell commands under a time limit and, where
 * possible, a memory limit.
 */
#include "HostileFixture.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace quor::test::hostile {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSpaceCapped = false;
#else
constexpr bool addressSpaceCapped = true;
#endif

// `ulimit -v` counts in KiB: 1536 * 1024 = 1572864 KiB, which is 1.5 GiB.
constexpr long capKiB = 1536L * 1024;

std::filesystem::path prepared(const TempDir& dir, const std::filesystem::path& relative) {
  const auto full = dir / relative;
  std::filesystem::create_directories(full.parent_path());
  return full;
}

}  // namespace

std::filesystem::path sparseFile(const TempDir& dir, const std::filesystem::path& relative, int gibibytes) {
  const auto full = prepared(dir, relative);
  // Widened before the shift, since 100 << 30 = 107374182400 doesn't fit an int. The file must
  // exist before truncate() can stretch it.
  if (truncate(dir.write(relative, "{").c_str(), static_cast<off_t>(gibibytes) << 30) != 0) std::abort();
  return full;
}

std::filesystem::path fifo(const TempDir& dir, const std::filesystem::path& relative) {
  const auto full = prepared(dir, relative);
  if (mkfifo(full.c_str(), 0600) != 0) std::abort();
  return full;
}

std::filesystem::path link(const TempDir& dir, const std::filesystem::path& relative,
                           const std::filesystem::path& target) {
  const auto full = prepared(dir, relative);
  std::filesystem::create_symlink(target, full);
  return full;
}

std::string quoted(const std::string& text) {
  std::string result = "'";
  // A single quote can't be escaped inside single quotes, so the quoting is closed, a \' added and
  // the quoting opened again: it's becomes 'it'\''s'.
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

std::string limitedRun(const std::string& command, int seconds) {
  std::string line = "(";
  if (addressSpaceCapped) line += "ulimit -v " + std::to_string(capKiB) + " && ";
  // The parentheses keep the limit and the exec in a subshell, so the outer shell is still there
  // to print the status, 137 after a timeout's KILL.
  line += "exec timeout -s KILL " + std::to_string(seconds) + " " + command + "); echo \"exit $?\"";
  return shellOutput(line);
}

}  // namespace quor::test::hostile
