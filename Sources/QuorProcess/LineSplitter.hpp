#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// How long one line may grow, and what happens to a longer one: broken at the cap and
// continued as the next line, or cut there (with the cut notice) and the rest of it dropped.
struct LineCap {
  std::size_t bytes;
  bool cutsOverlongLines;
};

// Turns the byte stream of a service or agent into text lines: split at line feeds only (a
// carriage return stays in its line), each line decoded as UTF-8 with invalid bytes replaced.
// Bytes wait for their line feed, so a character split across reads is decoded whole; output
// that never sends a line feed (progress bars, binary dumps) is broken at the cap so the
// waiting bytes stay bounded.
class LineSplitter {
 public:
  // A service's log line; no one reads more of one line.
  static constexpr std::size_t serviceLineBytes = 64 * 1024;
  // An agent's JSON event, which can carry a file the agent read: it must arrive whole, up to
  // a size no real event reaches. A longer one is cut, so what one line holds stays bounded.
  static constexpr std::size_t agentLineBytes = 16 * 1024 * 1024;
  static constexpr LineCap serviceCap{serviceLineBytes, false};
  static constexpr LineCap agentCap{agentLineBytes, true};

  explicit LineSplitter(std::size_t maxLineBytes = serviceLineBytes) : LineSplitter(LineCap{maxLineBytes, false}) {}
  explicit LineSplitter(LineCap cap) : maxLineBytes_(cap.bytes), cutsOverlongLines_(cap.cutsOverlongLines) {}

  // The lines these bytes complete, in order (empty lines included).
  std::vector<std::string> feed(std::string_view bytes);

  // At the end of the stream: the bytes still waiting as a last line, if any.
  std::optional<std::string> finish();

 private:
  void breakAtCap(std::vector<std::string>& lines);

  std::size_t maxLineBytes_;
  bool cutsOverlongLines_;
  // The rest of a cut line is being skipped, up to its line feed.
  bool skipping_ = false;
  std::string pending_;
};

}  // namespace quor
