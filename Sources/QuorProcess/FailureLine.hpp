#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

class ServiceLog;

// The line of a failed program's output that says what failed, as plain text. Tools often close
// with a line of their own after the error ("Node.js v20.20.2", "Run 'docker --help' for more
// information", yarn's "info Visit …"), so among the newest lines the last one that reads as an
// error is quoted, not the last line: a line that opens with an error word ("Error: …",
// "error …", "fatal: …", "ERROR: …", "panic: …", "gcc: error: …") or a tool's name and a kind of
// error ("sharp: Installation error: …", "gcc: fatal error: …"), names an exception
// ("ModuleNotFoundError: …", "SystemError [ERR_…]: …", the JVM's "Exception in thread "main"
// …" and "Caused by: …", of which the last names the deepest cause), reports a Rust panic
// ("thread 'main' panicked at …", quoted with its message, which Rust prints on the next line),
// ends a Python traceback, or says a command was not found or is unknown ("sh: 1: vite: not
// found"). A tool that prints its error over several lines of one prefix ("npm error code
// ECONNREFUSED", "npm error syscall connect", …; node-gyp's "gyp ERR! …") is quoted by the line
// of that report that says what failed, also when npm's update notice comes between them: the
// first that names a failure ("npm error gyp ERR! stack Error: 404 response downloading …",
// "npm error network request to … failed, reason: getaddrinfo ENOTFOUND …", "npm error sharp:
// Installation error: …"), else the first that is more than the report's frame ("npm error code
// 1", "npm error path …", "npm error command failed", "npm error Lifecycle script `dev` failed
// with error:"). A report that is all frame says only that a script failed: the script's own
// error above it is quoted ("sh: 1: vite: not found"). An indented line (a stack frame, a field
// of a dumped object) never counts, but pnpm's error summary, which opens with a space (" ERROR
// packages field missing or empty"), does; a line of a dependency's install script is read past
// pnpm's prefix for it, and a command's line past the label concurrently gives it ("[0] Error:
// …"). Maven's report ("[ERROR] …", "[FATAL] …") is quoted by its last summary of an error, which
// names the causes before its help pointer ("… Unknown host repo.maven.apache.org: Name or
// service not known -> [Help 2]"), else by its fatal problem, else by the first line of its
// closing report that is more than its help links and advice. pip's "ERROR: No matching
// distribution found for …" after pip retried its connection is quoted by the retry's warning
// ("WARNING: Retrying (…) after connection broken by 'NewConnectionError(…)'"), which says why.
// The closing lines of npm, pnpm and yarn (" ELIFECYCLE  Command failed.",
// "error Command failed with exit code 1.", "npm error A complete log of this run …") never
// count. Without any such line, the last line that is not blank is quoted, passing over those
// closing lines and the frames of a stack ("\tat …", "\t... 12 more"). The quoted line is what a
// terminal shows of it (`ServiceLog::plainText`: no escape sequence or control character),
// without the space it opens with or the indentation after Maven's level, so every view,
// notification and sheet gets plain text that reads well after a colon.
class FailureLine {
 public:
  // How many of the newest lines are read: a Node crash prints some twenty lines of stack and
  // error fields after its "Error:" line.
  static constexpr std::size_t lookBack = 40;

  // The text a failure quotes of `lines` (oldest first): among the last `lookBack` of them, the
  // line that says what failed, as above, as plain text, a panic's message after it; none when
  // no line there reads as an error.
  static std::optional<std::string> errorText(const std::vector<std::string_view>& lines);

  // What a failure of the service whose output `log` holds quotes: its error line, else its last
  // line that shows something, as plain text.
  static std::optional<std::string> of(const ServiceLog& log);
};

}  // namespace quor
