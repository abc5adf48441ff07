#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuorProcess/LineBatch.hpp"

namespace quor {

// Turns the byte stream of a service or agent into text lines: split at line feeds only (a
// carriage return stays in its line), each line decoded as UTF-8 with invalid bytes replaced.
// Bytes wait for their line feed, so a character split across reads is decoded whole; output
// that never sends a line feed (progress bars, binary dumps) is broken at the cap so the
// waiting bytes stay bounded.
class LineSplitter {
 public:
  // A service's log line; no one reads more of one line.
  static constexpr std::size_t serviceLineBytes = 64 * 1024;
  // An agent's JSON event, which can carry a whole file the agent read: it must arrive whole.
  static constexpr std::size_t agentLineBytes = 64 * 1024 * 1024;

  explicit LineSplitter(std::size_t maxLineBytes = serviceLineBytes) : maxLineBytes_(maxLineBytes) {}

  // The lines these bytes complete, in order (empty lines included), as one batch: the bytes
  // are copied once and the lines are found in place.
  LineBatch split(std::string_view bytes);
  // The same into `batch`, whose storage is reused: a reader that recycles its batches
  // touches no fresh memory per read.
  void split(std::string_view bytes, LineBatch& batch);
  // The same lines, each a string of its own.
  std::vector<std::string> feed(std::string_view bytes) { return split(bytes).strings(); }

  // At the end of the stream: the bytes still waiting as a last line, if any.
  LineBatch finishBatch();
  std::optional<std::string> finish();

 private:
  std::size_t maxLineBytes_;
  // Bytes of the line not yet ended: never a line feed, never more than the cap.
  std::string pending_;
};

}  // namespace quor
