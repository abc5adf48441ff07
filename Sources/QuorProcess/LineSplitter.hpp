#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quor {

// Turns the byte stream of a service or agent into text lines: split at line feeds only (a
// carriage return stays in its line), each line decoded as UTF-8 with invalid bytes replaced.
// Bytes wait for their line feed, so a character split across reads is decoded whole; output
// that never sends a line feed (progress bars, binary dumps) is broken at `maxLineBytes` so the
// waiting bytes stay bounded.
class LineSplitter {
 public:
  static constexpr std::size_t maxLineBytes = 64 * 1024;

  // The lines these bytes complete, in order (empty lines included).
  std::vector<std::string> feed(std::string_view bytes);

  // At the end of the stream: the bytes still waiting as a last line, if any.
  std::optional<std::string> finish();

 private:
  void breakAtCap(std::vector<std::string>& lines);

  std::string pending_;
};

}  // namespace quor
