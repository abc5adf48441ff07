#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quor {

class ServiceLog;

// The parts of one run of a service that said they crashed while its process runs on: a watcher
// that waits for a change after its app crashed (nodemon's "[nodemon] app crashed - waiting for
// file changes before starting...", node --watch's "Failed running 'server.js'"), or one of the
// commands a tool runs side by side that exited with an error (concurrently's "[1] npm run
// client exited with code 127", npm-run-all's "ERROR: "client" exited with 1."). A part is known
// by the labels its lines carry ("[1] ", none for a lone watcher). It runs again once it says so
// (nodemon's "[nodemon] restarting due to changes..." or "[nodemon] starting `node server.js`",
// node's "Restarting 'server.js'") or announces a port. A crash is told as a failure is: by the
// line among the part's own lines above it, since it last started, that says what failed
// (`FailureLine`), else by its crash line. Lives with its service's run, on the main thread.
class CrashedParts {
 public:
  // False when no line of `text` can start, end or tell of a crash: one pass over a whole read
  // spares a chatty service's lines the look one by one.
  bool mayChange(std::string_view text) const;
  // Reads the newest `count` lines of `log`, just appended to it.
  void read(const ServiceLog& log, std::size_t count);
  // What the newest crash of a part that has not run again says; none while every part runs.
  std::optional<std::string> text() const;

 private:
  void crashed(const ServiceLog& log, std::size_t at, const std::string& part);

  // Each crashed part's labels and what its crash says, oldest first.
  std::vector<std::pair<std::string, std::string>> crashes_;
};

}  // namespace quor
