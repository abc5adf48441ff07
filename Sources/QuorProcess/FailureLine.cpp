#include "QuorProcess/FailureLine.hpp"

#include <algorithm>
#include <array>

#include "QuorKit/TextCut.hpp"
#include "QuorProcess/LineLabel.hpp"
#include "QuorProcess/ServiceLog.hpp"

namespace quor {
namespace {

// The words that open an error report, alone or after a tool's name: yarn's "error …", pip's
// "ERROR: …", a compiler's "error: …" or "error[E0425]: …", docker's "Error response …".
constexpr std::array<std::string_view, 6> errorWords{"error", "error:", "Error", "Error:", "ERROR", "ERROR:"};
// Words that open one only with their colon: git's "fatal: …", Go's "panic: …".
constexpr std::array<std::string_view, 3> colonWords{"fatal:", "FATAL:", "panic:"};
// Said anywhere in a line: "bash: go: command not found", "docker: unknown command: …".
constexpr std::array<std::string_view, 3> missingCommandPhrases{"command not found", "unknown command",
                                                                "Unknown command"};
// How dash, the sh that runs npm's, pnpm's and yarn's scripts, ends its line for a missing
// command: "sh: 1: vite: not found".
constexpr std::string_view missingCommandEnd = ": not found";

// pnpm sets its error's code off with it, on both sides.
constexpr std::string_view thinSpace = "\u2009";

constexpr std::string_view tracebackStart = "Traceback (most recent call last):";

// How the JVM reports an exception nothing caught ("Exception in thread "main"
// java.net.UnknownHostException: services.gradle.org") and each exception that caused it, the
// deepest last ("Caused by: java.net.BindException: Address already in use"), each followed by
// its stack frames.
constexpr std::string_view uncaughtInThread = "Exception in thread ";
constexpr std::string_view causedBy = "Caused by: ";

// How a Rust program reports a panic: "thread 'main' panicked at src/main.rs:5:10:", its message
// on the next line since Rust 1.73 (before, in quotes on the same line).
constexpr std::string_view panicThread = "thread '";
constexpr std::string_view panickedAt = "' panicked at ";

std::vector<std::string_view> firstWords(std::string_view line, std::size_t count) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (words.size() < count) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) break;
    const auto end = std::min(line.find_first_of(" \t", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

template <std::size_t N>
bool isOneOf(std::string_view word, const std::array<std::string_view, N>& table) {
  return std::ranges::find(table, word) != table.end();
}

bool isErrorWord(std::string_view word) {
  // "error[E0425]:" is Rust's error with its code.
  if (word.starts_with("error[") && word.ends_with("]:")) return true;
  return isOneOf(word, errorWords) || isOneOf(word, colonWords);
}

// "ModuleNotFoundError:", "java.lang.IllegalStateException:", or such a name followed by its
// code in brackets ("SystemError [ERR_TTY_INIT_FAILED]: …"), as programming languages report an
// error that nothing caught.
bool namesException(const std::vector<std::string_view>& words) {
  std::string_view name = words[0];
  const bool colon = name.ends_with(':');
  if (colon) name.remove_suffix(1);
  const bool named = (name.ends_with("Error") && name.size() > 5) || name.ends_with("Exception");
  return named && (colon || (words.size() > 1 && words[1].starts_with('[')));
}

// A tool's own error prefix ("npm error", "npm ERR!", "gcc: error:", "gyp ERR!"): its name, then
// an error word. The prefix is returned, so the lines of one report can be told apart from the
// rest.
std::optional<std::string_view> toolPrefix(std::string_view line, const std::vector<std::string_view>& words) {
  if (words.size() < 2) return std::nullopt;
  const bool named = words[1] == "ERR!" || (words[0].ends_with(':') && isErrorWord(words[1])) ||
                     (words[0] == "npm" && words[1] == "error");
  if (!named) return std::nullopt;
  return line.substr(0, static_cast<std::size_t>(words[1].data() - line.data()) + words[1].size());
}

// A tool's name, then what kind of error: "sharp: Installation error: getaddrinfo …",
// "gcc: fatal error: no input files", "app.c:3:10: fatal error: stdio.h: No such file …".
bool namesKindOfError(const std::vector<std::string_view>& words) {
  return words.size() >= 3 && words[0].ends_with(':') && (words[2] == "error:" || words[2] == "Error:");
}

bool isPanic(std::string_view line) {
  return line.starts_with(panicThread) && line.find(panickedAt) != std::string_view::npos;
}

bool isIndented(std::string_view line) { return line.starts_with(' ') || line.starts_with('\t'); }

bool isDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// A frame of a stack a program printed, which says where, never what, failed: the JVM's and
// node's "\tat …", the JVM's "\t... 12 more" and "\t... 15 common frames omitted".
bool isStackFrame(std::string_view line) {
  if (!isIndented(line)) return false;
  const auto words = firstWords(line, 3);
  if (words.size() >= 2 && words[0] == "at") return true;
  return words.size() == 3 && words[0] == "..." && isDigits(words[1]) && (words[2] == "more" || words[2] == "common");
}

// The code pnpm sets off by a thin space on each side at the start of its summary lines, so the
// line starts with a space although it is no stack frame (" ERROR  packages field missing or
// empty", " ELIFECYCLE  Command failed."). Copied text has plain spaces there.
std::optional<std::string_view> pnpmCode(std::string_view line) {
  const auto skipSpace = [&](std::string_view& text) {
    for (std::string_view space : {std::string_view(" "), thinSpace})
      if (text.starts_with(space)) {
        text.remove_prefix(space.size());
        return true;
      }
    return false;
  };
  if (!skipSpace(line)) return std::nullopt;
  const std::size_t end = std::min({line.find(' '), line.find(thinSpace), line.size()});
  const std::string_view code = line.substr(0, end);
  line.remove_prefix(end);
  if (code.empty() || !skipSpace(line)) return std::nullopt;
  return code;
}

// pnpm's summary of an error: "ERROR", or a code like "ERR_PNPM_TARBALL_INTEGRITY".
bool isPnpmSummary(std::string_view line) {
  const auto code = pnpmCode(line);
  return code && (*code == "ERROR" || code->starts_with("ERR_PNPM_"));
}

// The lines npm, pnpm and yarn close a failed script or install with say only that it failed
// and where to read more: pnpm's " ELIFECYCLE  Command failed with exit code 1.", yarn's "error
// Command failed with exit code 1." and "info Visit https://yarnpkg.com/…", npm's "npm error A
// complete log of this run can be found in: …". The line above them says what failed.
bool isPackageManagersClosingLine(std::string_view line) {
  if (pnpmCode(line) == "ELIFECYCLE") return true;
  if (line.starts_with("error Command failed") || line.starts_with("info Visit ")) return true;
  for (std::string_view npm : {"npm error ", "npm ERR! "})
    if (line.starts_with(npm) && line.substr(npm.size()).starts_with("A complete log of this run")) return true;
  return false;
}

// npm's update notice ("npm notice New minor version of npm available!") may come between the
// lines of its error report and their last one: it never ends a report.
bool isNpmNotice(std::string_view line) { return line == "npm notice" || line.starts_with("npm notice "); }

// pnpm prefixes each line a dependency's install script prints with the package and the
// script (".../cypress@13.6.0/node_modules/cypress postinstall: Error: getaddrinfo ENOTFOUND …"):
// the script's own line is read for what failed.
std::string_view withoutInstallScriptPrefix(std::string_view line) {
  constexpr std::array<std::string_view, 4> stages{"preinstall: ", "install: ", "postinstall: ", "prepare: "};
  const auto words = firstWords(line, 2);
  if (words.size() < 2 || words[0].find("node_modules/") == std::string_view::npos) return line;
  const std::string_view rest = line.substr(static_cast<std::size_t>(words[1].data() - line.data()));
  for (std::string_view stage : stages)
    if (rest.starts_with(stage)) return rest.substr(stage.size());
  return line;
}

// The levels Maven opens each line of a failure with: "[ERROR] Failed to execute goal …",
// "[FATAL] Non-resolvable parent POM …".
constexpr std::array<std::string_view, 2> mavenLevels{"[ERROR]", "[FATAL]"};

// The level `line` opens with, when Maven's.
std::optional<std::string_view> mavenLevel(std::string_view line) {
  for (std::string_view level : mavenLevels)
    if (line.starts_with(level) && (line.size() == level.size() || line[level.size()] == ' ')) return level;
  return std::nullopt;
}

// The labels of the tools that run several commands (concurrently's "[0] ", "[client] ") say
// whose line it is, not what it says: "[0] Error: …" reads as "Error: …". Maven's levels are
// no such label.
std::string_view withoutLabels(std::string_view line) {
  for (std::string_view label = LineLabel::leading(line); !label.empty() && !mavenLevel(line);
       label = LineLabel::leading(line))
    line.remove_prefix(label.size());
  return line;
}

// A line as read for its words: as a terminal shows it, without pnpm's install script prefix
// and the labels of the command that printed it.
std::string lineAsRead(std::string_view line) {
  return std::string(withoutLabels(withoutInstallScriptPrefix(ServiceLog::plainText(line))));
}

// What a failure passes over, given a line's plain text, when no line reads as an error: the
// closing lines of the package managers and the frames of a stack.
bool isPassedOver(std::string_view plainLine) {
  const std::string_view read = withoutInstallScriptPrefix(plainLine);
  return isPackageManagersClosingLine(read) || isStackFrame(read);
}

bool readsAsError(std::string_view line) {
  if (isPackageManagersClosingLine(line)) return false;
  if (isPnpmSummary(line) || mavenLevel(line)) return true;
  if (line.empty() || isIndented(line)) return false;
  if (line.starts_with(uncaughtInThread) || line.starts_with(causedBy) || isPanic(line)) return true;
  const auto words = firstWords(line, 3);
  if (words.empty()) return false;
  if (isErrorWord(words[0]) || namesException(words) || toolPrefix(line, words) || namesKindOfError(words))
    return true;
  if (line.ends_with(missingCommandEnd)) return true;
  return std::ranges::any_of(missingCommandPhrases,
                             [&](std::string_view phrase) { return line.find(phrase) != std::string_view::npos; });
}

// The code of a failed system call as Node names it: "ENOTFOUND", "ECONNREFUSED", "EAI_AGAIN",
// "EACCES:", or npm's own "ERESOLVE"; not the "ERR!" or "ERROR" of a tool's prefix.
bool isErrorCode(std::string_view word) {
  while (!word.empty() && (word.back() == ':' || word.back() == ',' || word.back() == '.')) word.remove_suffix(1);
  if (word.size() < 5 || word[0] != 'E' || word.starts_with("ERR")) return false;
  return std::ranges::all_of(word, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

// A word that names an error with its message after it: "Error:", "FetchError:", "error:".
bool isNamedError(std::string_view word) {
  return word.ends_with("Error:") || word.ends_with("error:") || word.ends_with("Exception:");
}

// Whether a line of a tool's report says what failed, past the tool's own prefix ("gyp ERR!
// stack Error: 404 response downloading …", "network request to … failed, reason: getaddrinfo
// ENOTFOUND …", "ERESOLVE unable to resolve dependency tree"), rather than how it went
// ("gyp info using node@20.20.2", "gyp ERR! configure error", "sharp: Downloading …").
bool namesFailure(std::string_view said) {
  if (const auto inner = toolPrefix(said, firstWords(said, 2))) said.remove_prefix(inner->size());
  std::size_t at = 0;
  while ((at = said.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const auto end = std::min(said.find_first_of(" \t", at), said.size());
    const std::string_view word = said.substr(at, end - at);
    if (isNamedError(word) || isErrorCode(word)) return true;
    at = end;
  }
  return readsAsError(trimmingSpacesAndTabs(said));
}

// The lines of a report that only frame it: npm's "code 1", "errno -3008", "syscall
// getaddrinfo", "path …", "command failed", "command sh -c vite", "workspace web@0.0.0",
// "location …", "Lifecycle script `dev` failed with error:", npm 6's "web@1.0.0 dev: `vite`",
// "Exit status 1", "Failed at the …" and "This is probably not a problem with npm…", and
// node-gyp's "System Linux …", "cwd …", "node -v …", "not ok"; a blank or indented line (a stack
// frame, a field of a dumped object).
bool isFrameLine(std::string_view said) {
  constexpr std::array<std::string_view, 11> fields{"code", "errno", "syscall", "path", "dest", "command",
                                                    "signal", "workspace", "location", "cwd", "System"};
  constexpr std::array<std::string_view, 8> phrases{
      "Lifecycle script ", "Exit status ", "Failed at the ", "This is probably not a problem with npm",
      "A complete log of this run", "Log files were not written", "node -v ", "node-gyp -v "};
  if (trimmingSpacesAndTabs(said).empty() || isIndented(said) || said == "not ok") return true;
  const auto words = firstWords(said, 2);
  if (words.size() == 2 && isOneOf(words[0], fields)) return true;
  if (said.ends_with('`') && said.find(": `") != std::string_view::npos) return true;
  return std::ranges::any_of(phrases, [&](std::string_view phrase) { return said.starts_with(phrase); });
}

// The first line of the report `lines[at]` belongs to: the lines before it with its tool prefix,
// across npm's notices.
std::size_t reportStart(const std::vector<std::string>& lines, std::size_t at, std::string_view prefix) {
  const auto sharesPrefix = [&](const std::string& line) {
    return line.starts_with(prefix) && (line.size() == prefix.size() || line[prefix.size()] == ' ');
  };
  std::size_t start = at;
  for (std::size_t before = at; before-- > 0;) {
    if (sharesPrefix(lines[before])) start = before;
    else if (!isNpmNotice(lines[before])) break;
  }
  return start;
}

// A warning a tool of the report gave on its way ("prebuild-install warn install request to …
// failed", "gyp WARN …"): it names a failure the tool got past.
bool isWarning(std::string_view said) {
  const auto words = firstWords(said, 2);
  return std::ranges::any_of(words, [](std::string_view word) { return word == "warn" || word == "WARN"; });
}

// The line of a tool's report, `lines[start]` to `lines[end]`, that says what failed: the first
// that names a failure, one that is no warning before one that is, else the first that is more
// than a frame; none when the report is all frame (npm's report of a script that failed says
// only that it did).
std::optional<std::size_t> reportMessage(const std::vector<std::string>& lines, std::size_t start, std::size_t end,
                                         std::string_view prefix) {
  std::optional<std::size_t> firstWarning, firstMessage;
  for (std::size_t i = start; i <= end; ++i) {
    if (!lines[i].starts_with(prefix)) continue;
    const std::string_view said = std::string_view(lines[i]).substr(std::min(prefix.size() + 1, lines[i].size()));
    if (isFrameLine(said)) continue;
    if (namesFailure(said)) {
      if (!isWarning(said)) return i;
      if (!firstWarning) firstWarning = i;
    }
    if (!firstMessage) firstMessage = i;
  }
  return firstWarning ? firstWarning : firstMessage;
}

// The last of `lines[0]` to `lines[end - 1]` that shows what a script printed: neither blank,
// passed over, npm's echo of the script it runs ("> web@0.0.0 dev", "> vite"), nor another line
// of npm's own ("npm warn deprecated …").
std::optional<std::size_t> lastPrinted(const std::vector<std::string>& lines, std::size_t end) {
  for (std::size_t i = end; i-- > 0;) {
    const std::string_view line = trimmingSpacesAndTabs(lines[i]);
    if (!line.empty() && !line.starts_with("> ") && !line.starts_with("npm ") && !isPassedOver(lines[i])) return i;
  }
  return std::nullopt;
}

// What a line of Maven's report says past its level and the indentation of its lists.
std::string_view mavenSaid(std::string_view line) {
  const auto level = mavenLevel(line);
  return trimmingSpacesAndTabs(level ? line.substr(level->size()) : line);
}

// Maven's summary of each error that failed the build ends by pointing to a help page, the
// error's causes joined before it ("… Unknown host repo.maven.apache.org: Name or service not
// known -> [Help 2]"); the pointer alone ("-> [Help 1]", after a list of compiler errors) is none.
bool summarisesError(std::string_view said) {
  return !said.starts_with("->") && said.ends_with(']') && said.find(" -> [Help ") != std::string_view::npos;
}

// The lines that close Maven's report and say only where to read more: the links of its help
// pages ("[Help 2] http://cwiki.apache.org/…"), the pointer alone, and its advice ("To see the
// full stack trace …", "Re-run Maven using the -X switch …", "After correcting the problems, …"
// and the command to resume with).
bool isMavenFrame(std::string_view said) {
  constexpr std::array<std::string_view, 7> frames{"[Help ", "->", "To see the full stack trace", "Re-run Maven",
                                                   "For more information about the errors",
                                                   "After correcting the problems", "mvn "};
  return said.empty() || std::ranges::any_of(frames, [&](std::string_view frame) { return said.starts_with(frame); });
}

// The line of Maven's failure, `lines[end]` its last one, that says what failed. Maven lists the
// build's failure and then each project's errors, each summary with its causes: the last summary
// says the most ("The project … has 1 error", then "Non-resolvable parent POM …: Unknown host
// repo.maven.apache.org: …"). Without one, the fatal problem it found ("[FATAL] Non-resolvable
// parent POM …"), else the first line of its closing report that is more than its frame.
std::size_t mavenMessage(const std::vector<std::string>& lines, std::size_t end) {
  std::optional<std::size_t> fatal;
  for (std::size_t i = end + 1; i-- > 0;) {
    if (!mavenLevel(lines[i])) continue;
    if (summarisesError(mavenSaid(lines[i]))) return i;
    if (!fatal && lines[i].starts_with("[FATAL]")) fatal = i;
  }
  if (fatal) return *fatal;
  std::size_t start = end;
  while (start > 0 && mavenLevel(lines[start - 1])) --start;
  for (std::size_t i = start; i <= end; ++i)
    if (!isMavenFrame(mavenSaid(lines[i]))) return i;
  return end;
}

// pip's "ERROR: No matching distribution found for aerich==0.7.2" says only that the index
// offered nothing. When pip retried its connection on the way ("WARNING: Retrying (…) after
// connection broken by 'NewConnectionError(…: Failed to establish a new connection: [Errno -2]
// Name or service not known)'"), it never reached the index, and that warning says why.
bool isPipsNothingFound(std::string_view line) {
  return line.starts_with("ERROR: No matching distribution found for ") ||
         line.starts_with("ERROR: Could not find a version that satisfies the requirement ");
}

bool isPipsConnectionRetry(std::string_view line) {
  return line.starts_with("WARNING: Retrying (") && line.find(" after connection broken by ") != std::string_view::npos;
}

std::size_t pipsCause(const std::vector<std::string>& lines, std::size_t at) {
  for (std::size_t i = at; i-- > 0;)
    if (isPipsConnectionRetry(lines[i])) return i;
  return at;
}

// The line of `lines[0]` to `lines[end - 1]` that says what failed (`FailureLine`).
std::optional<std::size_t> errorLineBefore(const std::vector<std::string>& lines, std::size_t end) {
  std::optional<std::size_t> found;
  bool inTraceback = false;
  for (std::size_t i = 0; i < end; ++i) {
    const std::string& line = lines[i];
    if (line.starts_with(tracebackStart)) {
      inTraceback = true;
      continue;
    }
    // A traceback's frames are indented; the first line that is not names what was raised.
    const bool endsTraceback = inTraceback && !line.empty() && !isIndented(line);
    if (endsTraceback) inTraceback = false;
    if (endsTraceback || readsAsError(line)) found = i;
  }
  if (!found) return std::nullopt;
  if (mavenLevel(lines[*found])) return mavenMessage(lines, *found);
  if (isPipsNothingFound(lines[*found])) return pipsCause(lines, *found);
  const auto prefix = toolPrefix(lines[*found], firstWords(lines[*found], 2));
  if (!prefix) return found;
  const std::size_t start = reportStart(lines, *found, *prefix);
  if (auto message = reportMessage(lines, start, *found, *prefix)) return message;
  // What failed was printed above the report, by the script it ran.
  if (auto above = errorLineBefore(lines, start)) return above;
  return lastPrinted(lines, start).value_or(start);
}

// Among the last `FailureLine::lookBack` of `lines`, the position of the line that says what failed.
std::optional<std::size_t> errorLine(const std::vector<std::string_view>& lines) {
  const std::size_t first = lines.size() > FailureLine::lookBack ? lines.size() - FailureLine::lookBack : 0;
  std::vector<std::string> read;
  read.reserve(lines.size() - first);
  for (std::size_t i = first; i < lines.size(); ++i) read.push_back(lineAsRead(lines[i]));
  const auto found = errorLineBefore(read, read.size());
  if (!found) return std::nullopt;
  return first + *found;
}

// A quote follows a colon ("Exited with code 1: …"): the space a line opens with (pnpm's before
// its code, " ERR_PNPM_…", in thin spaces or plain ones) and the indentation of Maven's lists
// ("[ERROR]     Non-resolvable …") would show as a gap in it.
std::string quoted(std::string text) {
  std::size_t start = 0;
  for (;;) {
    if (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    else if (std::string_view(text).substr(start).starts_with(thinSpace)) start += thinSpace.size();
    else break;
  }
  text.erase(0, start);
  if (const auto level = mavenLevel(text)) text = std::string(*level) + " " + std::string(mavenSaid(text));
  return text;
}

}  // namespace

std::optional<std::string> FailureLine::errorText(const std::vector<std::string_view>& lines) {
  const auto at = errorLine(lines);
  if (!at) return std::nullopt;
  std::string text = ServiceLog::plainText(lines[*at]);
  // A panic since Rust 1.73 says where on its own line and what on the next.
  if (isPanic(withoutInstallScriptPrefix(text)) && text.ends_with(':') && *at + 1 < lines.size()) {
    const std::string message = ServiceLog::plainText(lines[*at + 1]);
    if (!trimmingSpacesAndTabs(message).empty() && !message.starts_with("note: ")) text += " " + message;
  }
  return quoted(std::move(text));
}

std::optional<std::string> FailureLine::of(const ServiceLog& log) {
  const std::size_t first = log.size() > lookBack ? log.size() - lookBack : 0;
  std::vector<std::string_view> newest;
  for (std::size_t i = first; i < log.size(); ++i) newest.push_back(log[i]);
  if (auto text = errorText(newest)) return text;
  if (auto line = log.lastShownLine(isPassedOver)) return quoted(std::move(*line));
  // Some tools close with nothing but their closing lines.
  if (auto line = log.lastShownLine()) return quoted(std::move(*line));
  return std::nullopt;
}

}  // namespace quor
